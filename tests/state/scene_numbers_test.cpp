// The scene number table: one number per screen, the main game without a gap, the seasonal scenes on
// numbers of their own, and the choices of map and upgrade scene.
#include "game/state/scene_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

namespace scenes = game::scenes;
using game::Mode;

// Checks the scene table as a whole first and then the lookups built on it. The table must have
// unique numbers and names, and entry() must return the address of the table's own row, not a
// copy. The lookups differ in how they treat input outside their range: some fall back to a
// default scene, others return an empty result that the caller has to test.
TEST(SceneNumbers, EveryScreenHasItsOwnNumberAndName) {
    std::set<int> numbers;
    std::set<std::string> names;
    for (const auto& e : scenes::table()) {
        EXPECT_TRUE(numbers.insert(e.number).second) << "number " << e.number << " twice (" << e.name << ")";
        EXPECT_TRUE(names.insert(e.name).second) << "name " << e.name << " twice";
        EXPECT_EQ(scenes::entry(e.number), &e);
    }
    for (int n = 0; n <= scenes::kLastMainScene; ++n) EXPECT_TRUE(numbers.count(n)) << "gap at " << n;
    // The main game takes 0 to 96, which is 97 numbers, and the seasonal scenes take the 12 from
    // 97 to 108.
    EXPECT_EQ(numbers.size(), 97u + 12u);
    EXPECT_EQ(scenes::entry(2)->name, "Map1");
    EXPECT_EQ(scenes::entry(11)->name, "Map2");
    EXPECT_EQ(scenes::entry(200), nullptr);
}

TEST(SceneNumbers, SeasonalScenesSitAboveTheMainGame) {
    struct Row {
        Mode mode;
        int map, level;
        std::optional<int> upgrade;
    };
    const Row rows[] = {
        {Mode::Christmas, 97, 98, 107},         {Mode::Thanksgiving, 99, 100, std::nullopt},
        {Mode::Easter, 101, 102, 108},          {Mode::Halloween, 103, 104, std::nullopt},
        {Mode::Spring, 105, 106, std::nullopt},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(scenes::eventMap(r.mode), r.map);
        EXPECT_EQ(scenes::eventLevel(r.mode), r.level);
        EXPECT_EQ(scenes::eventUpgrade(r.mode), r.upgrade);
    }
    // The endless mode is the exception among these modes: its level scene lies inside the main
    // range.
    EXPECT_EQ(scenes::eventLevel(Mode::Infinity), 80);
    EXPECT_FALSE(scenes::eventMap(Mode::Main));
    EXPECT_FALSE(scenes::eventLevel(Mode::Main));
}

TEST(SceneNumbers, LookupsAtTheEdgesOfTheirRanges) {
    EXPECT_EQ(scenes::worldMap(1), 2);
    EXPECT_EQ(scenes::worldMap(13), 90);
    // A world outside 1 to 13 falls back to the map of world 1, whereas levelScene(41) below gives
    // no scene at all.
    EXPECT_EQ(scenes::worldMap(14), 2);
    EXPECT_EQ(scenes::worldMap(-3), 2);
    EXPECT_EQ(scenes::levelScene(1), 3);
    EXPECT_EQ(scenes::levelScene(40), 95);
    EXPECT_FALSE(scenes::levelScene(41));
    EXPECT_EQ(scenes::upgradeScene(2), 5);
    EXPECT_FALSE(scenes::upgradeScene(0));

    for (const auto& [level, scene] : {std::pair{0, 4}, std::pair{15, 4}, std::pair{16, 5}, std::pair{110, 9},
                                       std::pair{111, 13}, std::pair{1550, 96}})
        EXPECT_EQ(scenes::upgradeSceneForLevel(level), scene) << "level " << level;
    EXPECT_FALSE(scenes::upgradeSceneForLevel(1551));

    EXPECT_EQ(scenes::upgradeButtonLevel(300, 231, 270), 270);
    EXPECT_EQ(scenes::upgradeButtonLevel(250, 231, 270), 250);
    EXPECT_EQ(scenes::upgradeButtonLevel(0, 1, 15), 1);
    // The level is limited on one side only. Above the last level it drops to that level, 300 to
    // 270, but below the first it becomes 1, not 231.
    EXPECT_EQ(scenes::upgradeButtonLevel(100, 231, 270), 1);
}

}  // namespace
