// What each kitchen can serve: the menu numbers of a food-table row that its dish generators and stations
// accept, read from the kitchen records. Header-only so the table generator and the table checks share one
// statement of the rules.
#pragma once

#include <string>

#include "game/kitchens/kitchen_record.h"
#include "game/state/keys.h"

namespace game::tables {

// Which pattern table a kitchen's customers order from.
using PatternTable = PatternTableId;

// One kitchen's rules, by kitchen number (1 to 40, then the seasonal restaurants and the endless mode).
struct KitchenRules : MenuRules {
    PatternTable patterns = PatternTable::Standard;
};

[[nodiscard]] inline bool isSecondDishLate(int restaurant) noexcept {
    const KitchenRecord& k = kitchenRecord(restaurant);
    return k.restaurant() && k.patterns == PatternTable::SecondDishLate;
}

[[nodiscard]] inline KitchenRules kitchenRules(int kitchen) noexcept {
    const KitchenRecord& record = kitchenRecord(kitchen);
    KitchenRules k;
    static_cast<MenuRules&>(k) = record.rules;
    k.patterns = record.patterns;
    return k;
}

// Kitchens whose burritos are whole pictures: variant 3 orders only the plain one, as variant 1 does.
[[nodiscard]] inline bool wholePictureBurritos(int kitchen) noexcept {
    return kitchenRecord(kitchen).wholePictureBurritos();
}

// First pattern that asks for the second dish line, and first that asks for the side.
[[nodiscard]] inline int firstSecondDishPattern(PatternTable t) noexcept {
    return t == PatternTable::SecondDishLate ? 11 : 6;
}
[[nodiscard]] inline int firstSidePattern(PatternTable t) noexcept {
    return t == PatternTable::SecondDishLate ? 6 : 11;
}

// Why a row's menu cannot be served by the kitchen, or empty when it can.
[[nodiscard]] inline std::string checkMenu(int kitchen, int food1, int food2, int food3, int numFood) {
    const KitchenRules k = kitchenRules(kitchen);
    if (numFood < 2) return "NUM_FOOD below 2";
    if (numFood > k.maxPattern) return "NUM_FOOD above the kitchen's last pattern";
    if (food1 < k.minFood1 || food1 > k.maxFood1) return "Burger variant outside what the kitchen makes";
    if (food2 < 0 || food2 > k.maxFood2) return "Hotdog variant outside what the kitchen makes";
    if (food2 > 1 && food1 < k.minFood1ForFood2Above1)
        return "Hotdog variant needs a topping station not shown";
    if (food3 != 0 && food3 != 1) return "Potato is not 0 or 1";
    if (numFood >= firstSecondDishPattern(k.patterns) && food2 < 1)
        return "patterns order the second dish it leaves off";
    if (numFood >= firstSidePattern(k.patterns) && food3 != 1) return "patterns order the side it leaves off";
    return {};
}

}  // namespace game::tables
