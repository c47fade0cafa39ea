// The world table: thirteen worlds that cover every level and restaurant once, in order, each with its
// own map scene, and the world of a level at the band edges.
#include "game/map/world_table.h"

#include <gtest/gtest.h>

#include "game/map/scene_numbers.h"
#include "game/state/level_bands.h"

namespace {

namespace worlds = game::worlds;

TEST(WorldTable, WorldsCoverEveryLevelAndRestaurantInOrder) {
    int nextLevel = 1, nextRestaurant = 1;
    for (int w = 1; w <= game::kWorldCount; ++w) {
        const worlds::WorldRow* row = worlds::worldRow(w);
        ASSERT_NE(row, nullptr) << w;
        EXPECT_EQ(row->world, w);
        EXPECT_EQ(row->firstLevel, nextLevel) << "world " << w;
        EXPECT_EQ(row->firstRestaurant, nextRestaurant) << "world " << w;
        EXPECT_EQ(row->levelCount(), w == 1 ? 110 : 120) << "world " << w;
        EXPECT_EQ(row->firstLevel, game::levelRestaurant(row->firstRestaurant)) << "world " << w;
        EXPECT_EQ(row->lastLevel, game::lastLevelOf(row->lastRestaurant)) << "world " << w;
        EXPECT_EQ(row->mapScene, game::scenes::worldMap(w));
        EXPECT_EQ(game::scenes::entry(row->mapScene)->name, "Map" + std::to_string(w));
        nextLevel = row->lastLevel + 1;
        nextRestaurant = row->lastRestaurant + 1;
    }
    EXPECT_EQ(nextLevel, game::kLevelCount + 1);
    EXPECT_EQ(nextRestaurant, game::kRestaurantCount + 1);
    EXPECT_EQ(worlds::worldRow(0), nullptr);
    EXPECT_EQ(worlds::worldRow(14), nullptr);
}

TEST(WorldTable, WorldOfALevelAtTheBandEdges) {
    const std::pair<int, int> cases[] = {{-3, 1},    {0, 1},     {1, 1},     {110, 1},   {111, 2},
                                         {230, 2},   {231, 3},   {350, 3},   {351, 4},   {1310, 11},
                                         {1311, 12}, {1430, 12}, {1431, 13}, {1550, 13}, {9999, 13}};
    for (auto [level, world] : cases) {
        EXPECT_EQ(worlds::worldOfLevel(level), world) << "level " << level;
        if (level >= 1 && level <= game::kLevelCount) {
            EXPECT_TRUE(worlds::worldRow(world)->holdsLevel(level)) << "level " << level;
        }
    }
}

}  // namespace
