// The 13 worlds of the main map as one table: each world's level band, its restaurants and its map
// scene. World 1 holds restaurants 1 to 4 (levels 1 to 110), every later world three restaurants.
#pragma once

namespace game::worlds {

struct WorldRow {
    int world = 0;
    int firstLevel = 0, lastLevel = 0;
    int firstRestaurant = 0, lastRestaurant = 0;
    int mapScene = 0;  // from the scene-number table

    [[nodiscard]] constexpr int levelCount() const noexcept { return lastLevel - firstLevel + 1; }
    [[nodiscard]] constexpr bool holdsLevel(int level) const noexcept {
        return level >= firstLevel && level <= lastLevel;
    }
};

// The row of a world 1 to 13; null for any other number.
[[nodiscard]] const WorldRow* worldRow(int world) noexcept;
// The world whose band holds a level; below 1 reads as world 1, above the last level as world 13.
[[nodiscard]] int worldOfLevel(int level) noexcept;

}  // namespace game::worlds
