// What each kitchen can serve: the menu numbers of a food-table row that its dish generators and stations
// accept. Header-only so the table generator and the table checks share one statement of the rules.
#pragma once

#include <string>

#include "game/state/keys.h"

namespace game::tables {

// Which pattern table a kitchen's customers order from.
enum class PatternTable { Restaurant1, Standard, SecondDishLate };

// One kitchen's rules, by kitchen number (1 to 40, then the seasonal restaurants and the endless mode).
struct KitchenRules {
    PatternTable patterns = PatternTable::Standard;
    int maxPattern = 18;
    int minFood1 = 1;  // lowest first-line variant whose ordered dishes the kitchen shows stations for
    int maxFood1 = 4;
    int maxFood2 = 4;
    int minFood1ForFood2Above1 =
        2;                      // the guacamole taco needs the guacamole station, shown from this variant
    bool food1Ignored = false;  // generator ignores the variant: stations still follow it
};

[[nodiscard]] inline bool isSecondDishLate(int restaurant) noexcept {
    return restaurant == 2 || restaurant == 21 || (restaurant >= 28 && restaurant <= 35);
}

[[nodiscard]] inline KitchenRules kitchenRules(int kitchen) noexcept {
    KitchenRules k;
    if (kitchen == 1) {
        // Burgers up to three toppings on the kitchen's stations; hot dogs with or without ketchup.
        k.patterns = PatternTable::Restaurant1;
        k.maxPattern = 19;
        k.minFood1 = 0;
        k.maxFood1 = 3;
        k.maxFood2 = 2;
        k.minFood1ForFood2Above1 = 0;
        return k;
    }
    if (kitchen >= 1 && kitchen <= 40 && isSecondDishLate(kitchen)) k.patterns = PatternTable::SecondDishLate;
    switch (kitchen) {
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 12:
        case 14:
        case 15:
        case 23:
        case 24:
        case 25:
        case 27:
        case 29:
        case 30:
        case 33:
        case 36:
        case 37:
        case kKitchenEaster:
        case kKitchenHalloween:
        case kKitchenThanksgiving:
        case kKitchenSpring:
            // The plain order puts its sauce on the chilli station, which shows from variant 2.
            k.minFood1 = 2;
            break;
        case 11:
        case 22:
            // Every first-line dish carries the yogurt layer, whose station shows at variant 4 only.
            k.minFood1 = 4;
            break;
        case 13:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 32:
            k.minFood1 = 4;
            k.food1Ignored = true;
            break;
        case kKitchenChristmas:
            // Layered orders on the second restaurant's stations: both sauces and the salad from variant 3.
            k.minFood1 = 3;
            k.minFood1ForFood2Above1 = 3;
            break;
        default:
            // Restaurants 2, 3, 4, 7, 38 to 40 (the plain order's sauce on the cheese station), the
            // whole-picture burritos of 21, 26, 28, 31, 34, 35 and the endless mode.
            break;
    }
    return k;
}

// Kitchens whose burritos are whole pictures: variant 3 orders only the plain one, as variant 1 does.
[[nodiscard]] inline bool wholePictureBurritos(int kitchen) noexcept {
    switch (kitchen) {
        case 2:
        case 21:
        case 26:
        case 28:
        case 31:
        case 34:
        case 35:
        case kKitchenInfinity:
            return true;
        default:
            return false;
    }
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
