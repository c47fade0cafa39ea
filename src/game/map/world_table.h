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
    std::string ground;  // picture behind the map
    std::string path;    // "x y;x y;...": one bend, from x 0 to its period
    int mapScene = 0;    // from the scene-number table, not from the file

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

// The rows of a table file, in file order; empty (logged) when the file does not read.
[[nodiscard]] std::vector<WorldRow> loadWorldRows(const std::filesystem::path& file);
[[nodiscard]] std::filesystem::path defaultWorldTable();
// The rows of the committed table, read once per run.
[[nodiscard]] const std::vector<WorldRow>& worldRows();
// The row of a world 1 to 13; null for any other number or when the table did not read.
[[nodiscard]] const WorldRow* worldRow(int world);
// The world whose level band holds a level; below 1 reads as world 1, above the last level as world 13.
[[nodiscard]] int worldOfLevel(int level) noexcept;

// The localization key of a map's name: worlds 1 to 13 and the seasonal maps 101 to 105; empty for
// any other number.
[[nodiscard]] std::string_view mapNameKey(int mapNr) noexcept;

}  // namespace game
