// Level numbers by restaurant: restaurant 1 holds levels 1 to 15, 2 holds 16 to 40, 3 holds 41 to 70,
// 4 holds 71 to 110, and every later one 40 levels. World 1 holds restaurants 1 to 4, every later world
// three.
#pragma once

#include "game/kitchens/kitchen_numbers.h"

namespace game {

inline constexpr int kLevelCount = 1550;
inline constexpr int kWorldCount = 13;

// First level of restaurant n (also past 40: 1551 for 41, 1591 for 42).
[[nodiscard]] constexpr int levelRestaurant(int n) noexcept {
    if (n <= 1) return 1;
    if (n == 2) return 16;
    if (n == 3) return 41;
    if (n == 4) return 71;
    return 111 + 40 * (n - 5);
}
[[nodiscard]] constexpr int lastLevelOf(int restaurant) noexcept {
    return levelRestaurant(restaurant + 1) - 1;
}

// The restaurant whose band holds a level; levels below 1 read as restaurant 1, above 1550 as 40.
[[nodiscard]] constexpr int restaurantOfLevel(int level) noexcept {
    if (level <= 15) return 1;
    if (level <= 40) return 2;
    if (level <= 70) return 3;
    if (level <= 110) return 4;
    const int n = 5 + (level - 111) / 40;
    return n > 40 ? 40 : n;
}

// World of a restaurant: 1 for restaurants 1 to 4, then (n + 1) / 3.
[[nodiscard]] constexpr int worldOfRestaurant(int restaurant) noexcept {
    return restaurant <= 4 ? 1 : (restaurant + 1) / 3;
}
// Every restaurant but the last has one after it.
[[nodiscard]] constexpr bool hasNextRestaurant(int restaurant) noexcept {
    return restaurant < kRestaurantCount;
}
// Restaurant 1 opens with the game; every later one waits behind its gate.
[[nodiscard]] constexpr bool opensWithoutGate(int restaurant) noexcept {
    return restaurant <= 1;
}
[[nodiscard]] constexpr int firstRestaurantOfWorld(int world) noexcept {
    return world <= 1 ? 1 : 3 * world - 1;
}

}  // namespace game
