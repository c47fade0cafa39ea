// The world menu on its shared layout: worlds locked until the one before is played through, the current
// world marked and scrolled into view, three-star shares, and the jump to another world's map.
#include "game/map/world_menu.h"

#include "engine/image.h"
#include "engine/scroll_view.h"
#include "game/state/keys.h"
#include "map/map_parts_fixture.h"

namespace map_parts_test {
namespace {

namespace keys = game::keys;
using game::WorldMenu;

// Seeds a store with levels, open restaurants and stars, opens the world menu as one map or
// another, and reads the result back from the built objects by path. Tests that depend on progress
// fill the store before open(), so the menu is built from it. Two tests go on to press a world's
// button or call the jump directly, then advance the clock and look at which scene is active.
constexpr const char* kMenuLayout = R"({"include": "shared/map_world_menu.json"})";
const std::string kList = "WorldMenu/Panel/View/List/";

std::string entry(int world) {
    return kList + "World" + std::to_string(world);
}

class WorldMenuTest : public MapPartsTest {
  protected:
    // Loads the layout as the given map and only then activates the window. The reference belongs
    // to the scene just loaded, so a test that needs the component after a second open() looks it
    // up again.
    WorldMenu& open(int mapNumber, const std::string& mode = {}) {
        load(kMenuLayout, mapNumber, mode);
        find("WorldMenu").setActive(true);
        return part<WorldMenu>("WorldMenu");
    }
};

TEST_F(WorldMenuTest, AWorldOpensOnceTheWorldBeforeIsPlayedThroughAndItsGateIsOpen) {
    // Levels, the last restaurant open, the last world open.
    const struct {
        // A world needs both conditions: {111, 5} opens world 2, while {111, 4} has the levels but
        // not restaurant 5 and stays at world 1. {400, 10} stops at world 3 because the gate of
        // world 4 is restaurant 11.
        int levels, restaurants, lastOpen;
    } cases[] = {{0, 1, 1},    {110, 4, 1},    {111, 5, 2}, {350, 8, 3},
                 {351, 11, 4}, {1431, 38, 13}, {111, 4, 1}, {400, 10, 3}};
    for (auto [levels, restaurants, lastOpen] : cases) {
        SCOPED_TRACE(testing::Message() << "Levels " << levels << ", restaurants to " << restaurants);
        // A fresh fixture per row, because the loop below only sets restaurant keys: a row with 4
        // restaurants comes after one that opened 38.
        TearDown();
        SetUp();
        store->setInt(keys::kLevels, levels);
        for (int r = 2; r <= restaurants; ++r) store->setInt(keys::keyRestaurant(r), 1);
        WorldMenu& menu = open(1);
        ASSERT_EQ(menu.worldsButs.size(), 14u);
        for (int w = 1; w <= 13; ++w) {
            EXPECT_EQ(menu.worldsButs[static_cast<std::size_t>(w - 1)]->interactable, w <= lastOpen) << w;
            EXPECT_EQ(find(entry(w) + "/Lock").activeSelf(), w > lastOpen) << w;
        }
    }
}

TEST_F(WorldMenuTest, TheCurrentWorldIsMarkedOnWorldMapsOnly) {
    WorldMenu& menu = open(3);
    EXPECT_TRUE(find(entry(3) + "/Highlight").activeSelf());
    EXPECT_TRUE(part<engine::Text>(entry(3) + "/Name").color == menu.selectedTextCol);
    EXPECT_FLOAT_EQ(find(entry(3)).localScale.x, 1.0f);
    EXPECT_FALSE(find(entry(2) + "/Highlight").activeSelf());
    EXPECT_FLOAT_EQ(find(entry(2)).localScale.x, WorldMenu::kUnselectedScale);
    EXPECT_TRUE(part<engine::Image>(entry(2) + "/Button").color == menu.unselectedbgCol);

    // Map 105 is no world map, so no entry is marked and the 13 entries keep full size instead of
    // the unselected scale.
    open(105, "Spring");
    for (int w = 1; w <= 13; ++w) {
        EXPECT_FALSE(find(entry(w) + "/Highlight").activeSelf()) << w;
        EXPECT_FLOAT_EQ(find(entry(w)).localScale.x, 1.0f) << w;
    }
    EXPECT_EQ(textOf(entry(1) + "/Percent"), "0.0%") << "progress still shown";
    EXPECT_FALSE(part<engine::Button>(entry(2) + "/Button").interactable) << "locks still set";
}

TEST_F(WorldMenuTest, EachWorldShowsItsShareOfThreeStarLevels) {
    for (int level = 1; level <= 55; ++level) store->setInt(keys::numberStar(level), 3);
    // Level 112 has only two stars and adds nothing, so world 2 has 1 of 120 levels: 0.83 %, shown
    // as 0.8%.
    store->setInt(keys::numberStar(111), 3);
    store->setInt(keys::numberStar(112), 2);
    open(1);
    EXPECT_EQ(textOf(entry(1) + "/Percent"), "50.0%");
    EXPECT_FLOAT_EQ(find(entry(1) + "/Bar/Fill").get<engine::Image>()->fill(), 0.5f);
    EXPECT_EQ(textOf(entry(2) + "/Percent"), "0.8%");
    EXPECT_FLOAT_EQ(WorldMenu::GetProgressForWorld(2), 1.0f / 120);
    EXPECT_FLOAT_EQ(WorldMenu::GetProgressForWorld(0), 0.5f) << "another number reads world 1";
}

TEST_F(WorldMenuTest, TheCurrentWorldIsScrolledIntoView) {
    store->setInt(keys::kLevels, 1500);
    WorldMenu& menu = open(13);
    EXPECT_TRUE(shown(entry(13)));
    EXPECT_FALSE(shown(entry(1)));
    ASSERT_TRUE(menu.scrollRect);
    // Back at offset zero the list shows world 1 and not 13, which proves that scrolling brought
    // world 13 into view.
    menu.scrollRect->setOffset({0, 0});
    EXPECT_TRUE(shown(entry(1)));
    EXPECT_FALSE(shown(entry(13)));

    open(1);
    EXPECT_TRUE(shown(entry(1)));
    EXPECT_FLOAT_EQ(part<WorldMenu>("WorldMenu").scrollRect->offset().y, 0)
        << "no scroll above the first world";
}

TEST_F(WorldMenuTest, AWorldButtonOpensItsMapEvenIfTheMenuCloses) {
    store->setInt(keys::kLevels, 200);
    // World 2 needs restaurant 5 as well as the levels; without this key its button would stay
    // locked.
    store->setInt(keys::keyRestaurant(5), 1);
    addScene(11);
    open(1);
    press(entry(2) + "/Button");
    EXPECT_EQ(game::GameConstan::comingToMapFrom, "Map");
    EXPECT_TRUE(find(entry(2) + "/Highlight").activeSelf());
    press("WorldMenu/Panel/Close");
    EXPECT_FALSE(shown("WorldMenu"));
    world->advance(0.5);
    EXPECT_EQ(world->activeSceneNumber(), kMapScene) << "waits 0.6 s";
    world->advance(0.5);
    EXPECT_EQ(world->activeSceneNumber(), 11);
}

TEST_F(WorldMenuTest, WorldOneAndUnknownNumbersOpenTheFirstMap) {
    for (int id : {1, 14}) {
        TearDown();
        SetUp();
        addScene(2);
        open(3).WorldTeleport(id);
        world->advance(1);
        EXPECT_EQ(world->activeSceneNumber(), 2) << id;
    }
}

}  // namespace
}  // namespace map_parts_test
