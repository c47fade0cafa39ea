// The world maps as rows of one table (data/layouts/maps/worlds.csv): each world's levels, restaurants,
// ground picture, map scene and the bend its path of level buttons repeats; and the localized name of
// every map.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace game {

struct WorldRow {
    int world = 0;
    int firstLevel = 0, lastLevel = 0;
    int firstRestaurant = 0, lastRestaurant = 0;
    std::string ground;            // picture behind the map
    std::string path;              // "x y;x y;...": one bend, from x 0 to its period
    std::string chests;            // "30;60": the levels of the world whose chests open once they are reached
    int mapScene = 0;              // from the scene-number table, not from the file
    std::vector<int> chestLevels;  // chests as read: levels of the world's band, rising
    bool gates = true;             // false on the seasonal maps: no gates, chests or gaps between restaurants

    [[nodiscard]] int levelCount() const noexcept { return lastLevel - firstLevel + 1; }
    [[nodiscard]] bool holdsLevel(int level) const noexcept {
        return level >= firstLevel && level <= lastLevel;
    }
};

// One bend of a path: points with rising x from 0; the last point's x is the period, after which the
// bend repeats (its y is taken as the first point's, so the path joins up).
struct PathBend {
    std::vector<engine::Vec2> points;
    [[nodiscard]] float period() const noexcept { return points.empty() ? 0 : points.back().x; }
};

// "x y;x y" into a bend; none for fewer than two points, a number that does not read or x not rising.
[[nodiscard]] std::optional<PathBend> parsePathBend(std::string_view text);

// "30;60" into levels inside [first, last] and rising; none for a level that does not read, lies outside
// or does not rise.
[[nodiscard]] std::optional<std::vector<int>> parseChestLevels(std::string_view text, int first, int last);

// The rows of a table file, in file order; empty (logged) when the file does not read. A row whose chests
// do not read keeps its road without chests (logged).
[[nodiscard]] std::vector<WorldRow> loadWorldRows(const std::filesystem::path& file);
[[nodiscard]] std::filesystem::path defaultWorldTable();
// The rows of the committed table, read once per run.
[[nodiscard]] const std::vector<WorldRow>& worldRows();
// The row of a world 1 to 13; null for any other number or when the table did not read.
[[nodiscard]] const WorldRow* worldRow(int world);
// The world whose level band holds a level; below 1 reads as world 1, above the last level as world 13.
[[nodiscard]] int worldOfLevel(int level) noexcept;

// The restaurants whose gates a world's map shows: from 2 to the first restaurant past the world (its
// gate stands at the road's end), 40 at most.
[[nodiscard]] std::vector<int> gateRestaurants(const WorldRow& row);
// The chest levels of every world up to a level, rising: a map shows the chests of its whole road.
[[nodiscard]] std::vector<int> chestLevelsUpTo(int lastLevel);

// The localization key of a map's name: worlds 1 to 13 and the seasonal maps 101 to 105; empty for
// any other number.
[[nodiscard]] std::string_view mapNameKey(int mapNr) noexcept;

}  // namespace game
