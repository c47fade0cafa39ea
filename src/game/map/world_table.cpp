// World table, built from the restaurant level bands and the scene-number table.
#include "game/map/world_table.h"

#include <array>
#include <cstddef>

#include "game/map/scene_numbers.h"
#include "game/state/level_bands.h"

namespace game::worlds {
namespace {

constexpr int kLastRestaurantOfWorld1 = 4;

std::array<WorldRow, kWorldCount> buildRows() {
    std::array<WorldRow, kWorldCount> rows{};
    for (int w = 1; w <= kWorldCount; ++w) {
        WorldRow& row = rows[static_cast<std::size_t>(w - 1)];
        row.world = w;
        row.firstRestaurant = firstRestaurantOfWorld(w);
        row.lastRestaurant = w == 1 ? kLastRestaurantOfWorld1 : row.firstRestaurant + 2;
        row.firstLevel = levelRestaurant(row.firstRestaurant);
        row.lastLevel = lastLevelOf(row.lastRestaurant);
        row.mapScene = scenes::worldMap(w);
    }
    return rows;
}

const std::array<WorldRow, kWorldCount>& rows() {
    static const std::array<WorldRow, kWorldCount> table = buildRows();
    return table;
}

}  // namespace

const WorldRow* worldRow(int world) noexcept {
    if (world < 1 || world > kWorldCount) return nullptr;
    return &rows()[static_cast<std::size_t>(world - 1)];
}

int worldOfLevel(int level) noexcept {
    return worldOfRestaurant(restaurantOfLevel(level));
}

}  // namespace game::worlds
