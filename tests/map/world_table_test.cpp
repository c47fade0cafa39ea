// The world table and the road built from it: every row against the level bands and scene numbers, the
// world of a level at the band edges, the path bends, the button positions, the built maps and the map
// names, and where the road stands its gates and chests.
#include "game/map/world_table.h"

#include <functional>

#include "game/map/level_path.h"
#include "game/map/scene_numbers.h"
#include "game/state/level_bands.h"
#include "map_fixture.h"

namespace {

using map_test::MapTest;

// Checks the world table first as data and then through the maps built from it. The plain tests
// compare rows, parsed path bends, chest lists and computed button positions with the level bands
// and with fixed numbers. The fixture tests open real maps and compare their buttons, gates,
// chests and culling with the same rows. A road runs from level 1 to the end of its world, so a
// later world's map also carries the levels, gates and chests of the worlds before it.
TEST(WorldTable, WorldsCoverEveryLevelAndRestaurantInOrderAgreeingWithTheLevelBands) {
    ASSERT_EQ(game::worldRows().size(), static_cast<std::size_t>(game::kWorldCount));
    // The values the next row has to start with. World 1 ends at level 110, so world 2 must start
    // at 111; a gap or an overlap between two worlds fails at the row where it occurs.
    int nextLevel = 1, nextRestaurant = 1;
    for (int w = 1; w <= game::kWorldCount; ++w) {
        const game::WorldRow* row = game::worldRow(w);
        ASSERT_NE(row, nullptr) << "world " << w;
        EXPECT_EQ(row->world, w);
        EXPECT_EQ(row->firstLevel, nextLevel) << "world " << w;
        EXPECT_EQ(row->firstRestaurant, nextRestaurant) << "world " << w;
        EXPECT_EQ(row->firstRestaurant, game::firstRestaurantOfWorld(w)) << "world " << w;
        EXPECT_EQ(row->levelCount(), w == 1 ? 110 : 120) << "world " << w;
        EXPECT_EQ(row->firstLevel, game::levelRestaurant(row->firstRestaurant)) << "world " << w;
        EXPECT_EQ(row->lastLevel, game::lastLevelOf(row->lastRestaurant)) << "world " << w;
        EXPECT_EQ(row->mapScene, game::scenes::worldMap(w));
        EXPECT_EQ(game::scenes::entry(row->mapScene)->name, "Map" + std::to_string(w));
        EXPECT_TRUE(game::parsePathBend(row->path)) << "world " << w << ": " << row->path;
        EXPECT_FALSE(row->ground.empty()) << "world " << w;
        nextLevel = row->lastLevel + 1;
        nextRestaurant = row->lastRestaurant + 1;
    }
    // After the last row both counters stand one past the end: 110 + 12 * 120 = 1550 levels, so
    // nextLevel is 1551.
    EXPECT_EQ(nextLevel, game::kLevelCount + 1);
    EXPECT_EQ(nextRestaurant, game::kRestaurantCount + 1);
    // Numbers on either side of 1 to 13 give a null row, so a caller with an unchecked number has
    // to test the pointer.
    EXPECT_EQ(game::worldRow(0), nullptr);
    EXPECT_EQ(game::worldRow(14), nullptr);
}

TEST(WorldTable, WorldOfALevelAtTheBandEdges) {
    // The levels on both sides of a border are listed in pairs, such as 110 and 111. Levels below
    // 1 count as world 1 and levels past the end as world 13.
    const std::pair<int, int> cases[] = {{-3, 1},    {0, 1},     {1, 1},     {110, 1},   {111, 2},
                                         {230, 2},   {231, 3},   {350, 3},   {351, 4},   {1310, 11},
                                         {1311, 12}, {1430, 12}, {1431, 13}, {1550, 13}, {9999, 13}};
    for (auto [level, world] : cases) {
        EXPECT_EQ(game::worldOfLevel(level), world) << "level " << level;
        // For -3, 0 and 9999 the world is only the nearest one and its row does not contain the
        // level, so holdsLevel() is asked for real levels alone.
        if (level >= 1 && level <= game::kLevelCount) {
            EXPECT_TRUE(game::worldRow(world)->holdsLevel(level)) << "level " << level;
        }
    }
}

TEST(WorldTable, PathBendsReadPointsWithRisingX) {
    // Spaces around points and separators are allowed. The x of the last point, 1000, is the
    // length after which the bend repeats.
    const auto bend = game::parsePathBend(" 0 -60; 300 180;700 -220 ; 1000 40");
    ASSERT_TRUE(bend);
    ASSERT_EQ(bend->points.size(), 4u);
    EXPECT_EQ(bend->points[1], (engine::Vec2{300, 180}));
    EXPECT_FLOAT_EQ(bend->period(), 1000);
    // The text gives the last point the height 40, but it reads back as -60, the height of the
    // first point, so one repeat joins the next without a jump.
    EXPECT_FLOAT_EQ(bend->points.back().y, -60);  // it ends where it starts
    // Refused are fewer than two points, a first x other than 0, an x that stays equal or falls
    // back, a point without its y, and a letter in place of a number.
    for (const char* bad : {"", "0 0", "10 0;20 5", "0 0;0 5", "0 0;100", "0 0;a 5", "0 0;50 5;40 0"})
        EXPECT_FALSE(game::parsePathBend(bad)) << bad;
}

TEST(WorldTable, ChestLevelsReadRisingInsideTheWorld) {
    EXPECT_EQ(game::parseChestLevels(" 8; 30;55 ;", 1, 110), (std::vector<int>{8, 30, 55}));
    EXPECT_EQ(game::parseChestLevels("", 1, 110), std::vector<int>{});
    // 0, -4 and 111 lie outside levels 1 to 110, 30;30 and 55;30 do not rise, 3x has a letter
    // after the digits, and the last number is too large for an int and must be refused, not
    // wrapped.
    for (const char* bad : {"0", "111", "30;30", "55;30", "3x", "-4", "99999999999"})
        EXPECT_FALSE(game::parseChestLevels(bad, 1, 110)) << bad;
    // Every map shows the chests of its whole road and the gates of its restaurants and the next one.
    EXPECT_EQ(game::chestLevelsUpTo(110), (std::vector<int>{8, 30, 55, 85}));
    // Level 230 ends world 2, whose map keeps the four chests of world 1 and adds 130, 170 and
    // 210.
    EXPECT_EQ(game::chestLevelsUpTo(230), (std::vector<int>{8, 30, 55, 85, 130, 170, 210}));
    // World 1 holds restaurants 1 to 4. The first needs no gate, and the gate of restaurant 5
    // stands at the end as the way into world 2.
    EXPECT_EQ(game::gateRestaurants(*game::worldRow(1)), (std::vector<int>{2, 3, 4, 5}));
    const auto last = game::gateRestaurants(*game::worldRow(13));
    ASSERT_EQ(last.size(), 39u);
    EXPECT_EQ(last.front(), 2);
    EXPECT_EQ(last.back(), 40);  // the endless mode's entry has no gate on the road
}

TEST(WorldTable, ButtonsStandAStepApartWithRoomForAGateBeforeEachRestaurant) {
    // On a straight, level path the road length equals x, so the expected positions can be worked
    // out by hand.
    const game::PathBend straight{{{0, 0}, {1000, 0}}};
    game::PathSpacing spacing;
    spacing.step = 200;
    spacing.gate = 300;
    spacing.start = {-700, 10};
    const auto at = game::levelPositions(straight, 120, spacing);
    ASSERT_EQ(at.size(), 120u);
    // Each pair is a level and the number of gates passed before it. Level 15 is the last before
    // the first gate; level 16 stands at -700 + 200 * 15 + 300 = 2600, and level 120 at -700 +
    // 23800 + 1200 = 24300.
    for (const auto& [level, gates] :
         {std::pair{1, 0}, {15, 0}, {16, 1}, {41, 2}, {111, 4}, std::pair{120, 4}})
        EXPECT_FLOAT_EQ(at[static_cast<std::size_t>(level - 1)].x,
                        -700 + 200.0f * (level - 1) + 300.0f * gates)
            << level;
    EXPECT_FLOAT_EQ(at.back().y, 10);

    // Along a bend the road length between two buttons is one step, so they never crowd.
    const auto bend = game::parsePathBend(game::worldRow(1)->path);
    const auto winding = game::levelPositions(*bend, 110, spacing);
    for (std::size_t i = 1; i < winding.size(); ++i) {
        // This is the straight distance, which on a curve is shorter than the road between the
        // buttons. At most it is a step plus a gate, 500; the lower bound of 0.6 steps, 120,
        // leaves room for sharp bends.
        const float d = (winding[i] - winding[i - 1]).length();
        EXPECT_LE(d, spacing.step + spacing.gate + 0.01f) << i;
        EXPECT_GT(d, spacing.step * 0.6f) << i;
        EXPECT_GT(winding[i].x, winding[i - 1].x) << i;
    }
}

TEST(WorldTable, EveryWorldAndSeasonalMapHasAName) {
    game::App app(platform::makeMemoryStore());
    EXPECT_EQ(game::mapNameKey(1), "UI.World.NewYork");
    EXPECT_EQ(game::mapNameKey(13), "UI.World.LittleAsia");
    EXPECT_EQ(game::mapNameKey(102), "UI.Tag.EasterEvent");
    for (int nr : {0, 14, 100, 106}) EXPECT_EQ(game::mapNameKey(nr), "") << nr;
    // Names exist for the worlds 1 to 13 and the maps 101 to 105; the numbers between are skipped.
    // The texts are looked up in the app's own localization, so a key without a text fails here.
    for (int nr = 1; nr <= 105; ++nr) {
        if (nr > 13 && nr < 101) continue;
        const std::string_view key = game::mapNameKey(nr);
        EXPECT_TRUE(app.localization().has(key)) << key;
    }
}

class WorldMaps : public MapTest {};

TEST_F(WorldMaps, EachMapHoldsAButtonPerLevelToItsWorldsEndAndAnUpgradeButtonPerRestaurant) {
    progress(1);
    // The first world with its 110 levels, one with 120, and the last, whose map is the largest.
    for (int world : {1, 2, 13}) {
        auto& map = openMap(world);
        const game::WorldRow& row = *game::worldRow(world);
        // The count is the last level, not the world's own number of levels: the map of world 2
        // holds 230 buttons, not 120.
        ASSERT_EQ(map.Drag_Level.size(), static_cast<std::size_t>(row.lastLevel));
        for (int v : {1, row.firstLevel, row.lastLevel}) {
            EXPECT_EQ(button(v).idLevel, v);
            EXPECT_EQ(button(v).object().name(), "Level" + std::to_string(v));
        }
        // The list is indexed by restaurant number, not from zero. Entries past the world's last
        // restaurant exist but are empty.
        for (int r = 1; r <= 40; ++r)
            EXPECT_EQ(static_cast<bool>(map.unlockUpgR[static_cast<std::size_t>(r)]), r <= row.lastRestaurant)
                << "world " << world << " restaurant " << r;
        EXPECT_EQ(w.scenes().byName("Map" + std::to_string(world))->number, game::scenes::worldMap(world));
        // The places the other map parts go.
        for (const char* place :
             {"WorldMap/TopBar", "WorldMap/MapPopups/WorldMenu", "WorldMap/Stage/Road/Gates",
              "WorldMap/Stage/Road/Chests", "WorldMap/MapPopups"})
            EXPECT_NE(w.find(place), nullptr) << place;
        // A gate stands in the gap before its restaurant's first level, the last one past the road's end;
        // a chest beside its level's button.
        engine::Object& gates = *w.find("WorldMap/Stage/Road/Gates");
        const auto restaurants = game::gateRestaurants(row);
        ASSERT_EQ(gates.childCount(), restaurants.size()) << "world " << world;
        for (int n : restaurants) {
            engine::Object* gate = gates.findChild("Gate" + std::to_string(n));
            ASSERT_NE(gate, nullptr) << "world " << world << " restaurant " << n;
            // The button of the level just before the restaurant's first one. The gate has to
            // stand to its right, for world 1 and restaurant 5 to the right of button 110.
            const float before = button(game::levelRestaurant(n) - 1).object().localPosition.x;
            EXPECT_GT(gate->localPosition.x, before) << "world " << world << " restaurant " << n;
            // The gate of the next world's first restaurant has no button behind it on this map,
            // so only the other gates have an upper bound.
            if (n <= row.lastRestaurant) {
                EXPECT_LT(gate->localPosition.x, button(game::levelRestaurant(n)).object().localPosition.x)
                    << "world " << world << " restaurant " << n;
            }
        }
        engine::Object& chests = *w.find("WorldMap/Stage/Road/Chests");
        const auto levels = game::chestLevelsUpTo(row.lastLevel);
        ASSERT_EQ(chests.childCount(), levels.size()) << "world " << world;
        for (int level : levels) {
            engine::Object* chest = chests.findChild("Chest" + std::to_string(level));
            ASSERT_NE(chest, nullptr) << "world " << world << " level " << level;
            EXPECT_FLOAT_EQ(chest->localPosition.x, button(level).object().localPosition.x) << level;
        }
    }
    // The largest map stays well inside what a layout may hold.
    int objects = 0, depth = 0;
    // The loop above ended with world 13, so this counts the map with all 1550 level buttons.
    w.visit([&](engine::Object&, int d) {
        ++objects;
        depth = std::max(depth, d);
        return true;
    });
    EXPECT_LT(objects, 20000);
    EXPECT_LT(depth, 16);
}

TEST_F(WorldMaps, OnlyWhatTheViewShowsIsDrawnAndHitWhileScrolling) {
    progress(1400, 40);
    auto& map = openMap(13);
    // Counts the level buttons that are not culled, whatever the reason they came into view.
    auto visible = [&] {
        int n = 0;
        for (const auto& b : map.Drag_Level) n += b->object().culled() ? 0 : 1;
        return n;
    };
    const int atStart = visible();
    EXPECT_GT(atStart, 5);
    EXPECT_LT(atStart, 30);
    // World 13 starts at level 1431 although progress stands at 1400, so the map opens at its own
    // first level and the road before it is culled.
    EXPECT_FALSE(button(1431).object().culled());
    EXPECT_TRUE(button(1).object().culled());

    // A drag to the left moves the road with the pointer and brings later levels in.
    auto& in = w.input();
    const engine::Vec2 from = in.sceneToScreen({0, -420});
    const float before = map.stageScrollRect->offset().x;
    in.pointerDown(from);
    // Ten moves of 60 with a fixed step after each let the scroll view follow the pointer as in a
    // real drag, 600 in all.
    for (int i = 1; i <= 10; ++i) {
        in.pointerMove({from.x - 60.0f * static_cast<float>(i), from.y});
        w.step(engine::World::kFixedStep);
    }
    in.pointerUp({from.x - 600, from.y});
    w.step(engine::World::kFixedStep);
    // The offset grows while the pointer goes left. The test asks for 400 of the 600, not for an
    // exact match.
    EXPECT_GT(map.stageScrollRect->offset().x, before + 400);
    EXPECT_LT(visible(), 30);
    EXPECT_TRUE(button(1425).object().culled());
}

}  // namespace
