// The three order-pattern tables and the thief's one-dish orders.
#include <optional>

#include "game/customers/kitchen_menus.h"

namespace game {
namespace {

// Holds the order patterns as constant tables and looks them up by number. patternRow takes the
// table id from the kitchen's menu, gets the table from patternTable and uses the pattern number
// as a position in it. thiefRow stands apart: it needs no kitchen and maps four pattern numbers
// straight to a single dish.
constexpr auto M1 = DishKind::Main1;
constexpr auto M2 = DishKind::Main2;
constexpr auto D = DishKind::Drink;
constexpr auto S = DishKind::Side;
constexpr std::optional<DishKind> X = std::nullopt;

// Unused places in the order are filled with 0, which is also a real slot, so only the first
// `calls` entries count. {1, 0} with 2 calls means slot 1, then slot 0.
constexpr PatternRow row(int banner, std::optional<DishKind> a, std::optional<DishKind> b,
                         std::optional<DishKind> c, std::array<std::int8_t, 3> order, std::int8_t calls) {
    return {banner, {a, b, c}, order, calls};
}

// Each row's position matches its banner. Call order affects the random sequence when two main
// dishes both draw: pattern 13 asks for main dish 2 first here, but main dish 1 first in the other
// two tables.
constexpr PatternRow kStandard[]{
    row(1, M1, X, X, {0}, 1),         row(2, D, X, X, {0}, 1),         row(3, M1, D, X, {1, 0}, 2),
    row(4, D, D, X, {0, 1}, 2),       row(5, M1, M1, X, {0, 1}, 2),    row(6, M2, X, X, {0}, 1),
    row(7, D, M2, X, {1, 0}, 2),      row(8, M2, M2, X, {0, 1}, 2),    row(9, M2, M1, X, {0, 1}, 2),
    row(10, M1, M2, D, {0, 1, 2}, 3), row(11, D, M1, S, {1, 0, 2}, 3), row(12, M2, S, D, {0, 2, 1}, 3),
    row(13, M2, M1, S, {0, 1, 2}, 3), row(14, M2, S, X, {0, 1}, 2),    row(15, M1, S, X, {0, 1}, 2),
    row(16, D, S, X, {0, 1}, 2),      row(17, S, S, X, {0, 1}, 2),     row(18, S, X, X, {0}, 1),
};

// Pattern 13 ends with a drink instead of a side, and the extra pattern 19 is a lone side under
// its own banner.
constexpr PatternRow kRestaurant1[]{
    row(1, M1, X, X, {0}, 1),         row(2, D, X, X, {0}, 1),         row(3, M1, D, X, {0, 1}, 2),
    row(4, D, D, X, {0, 1}, 2),       row(5, M1, M1, X, {0, 1}, 2),    row(6, M2, X, X, {0}, 1),
    row(7, D, M2, X, {0, 1}, 2),      row(8, M2, M2, X, {0, 1}, 2),    row(9, M2, M1, X, {0, 1}, 2),
    row(10, M1, M2, D, {0, 1, 2}, 3), row(11, D, M1, S, {0, 1, 2}, 3), row(12, M2, S, D, {0, 2, 1}, 3),
    row(13, M2, M1, D, {1, 0, 2}, 3), row(14, M2, S, X, {0, 1}, 2),    row(15, M1, S, X, {0, 1}, 2),
    row(16, D, S, X, {0, 1}, 2),      row(17, S, S, X, {0, 1}, 2),     row(18, S, X, X, {0}, 1),
    row(19, S, X, X, {0}, 1),
};

// Main dish 2 only from pattern 11 on; each row shows the banner of the standard row with its contents.
constexpr PatternRow kSecondDishLate[]{
    row(1, M1, X, X, {0}, 1),        row(2, D, X, X, {0}, 1),          row(3, M1, D, X, {0, 1}, 2),
    row(4, D, D, X, {0, 1}, 2),      row(5, M1, M1, X, {0, 1}, 2),     row(15, M1, S, X, {0, 1}, 2),
    row(16, D, S, X, {0, 1}, 2),     row(17, S, S, X, {0, 1}, 2),      row(18, S, X, X, {0}, 1),
    row(11, D, M1, S, {0, 1, 2}, 3), row(6, M2, X, X, {0}, 1),         row(7, D, M2, X, {1, 0}, 2),
    row(8, M2, M2, X, {0, 1}, 2),    row(9, M2, M1, X, {0, 1}, 2),     row(10, M1, M2, D, {0, 1, 2}, 3),
    row(12, M2, S, D, {0, 2, 1}, 3), row(13, M2, M1, S, {1, 0, 2}, 3), row(14, M2, S, X, {0, 1}, 2),
};

}  // namespace

// The spans view static arrays, so rows taken from them stay valid; an unknown id gives an empty
// span.
std::span<const PatternRow> patternTable(PatternTableId id) noexcept {
    switch (id) {
        case PatternTableId::Restaurant1:
            return kRestaurant1;
        case PatternTableId::Standard:
            return kStandard;
        case PatternTableId::SecondDishLate:
            return kSecondDishLate;
    }
    return {};
}

const PatternRow* patternRow(int kitchen, int pattern) noexcept {
    const KitchenMenu* menu = kitchenMenu(kitchen);
    if (!menu) return nullptr;
    const auto table = patternTable(menu->patterns);
    // Testing for values below 1 first keeps a negative number from being cast to a large size.
    // Pattern 19 passes only with the restaurant 1 table.
    if (pattern < 1 || static_cast<std::size_t>(pattern) > table.size()) return nullptr;
    return &table[static_cast<std::size_t>(pattern - 1)];
}

// The accepted numbers are those in kThiefPatterns, and each gives the banner and dish of the
// one-slot row with that number in kStandard.
std::optional<ThiefRow> thiefRow(int foodOrder) noexcept {
    switch (foodOrder) {
        case 1:
            return ThiefRow{1, DishKind::Main1};
        case 2:
            return ThiefRow{2, DishKind::Drink};
        case 6:
            return ThiefRow{6, DishKind::Main2};
        case 18:
            return ThiefRow{18, DishKind::Side};
        default:
            return std::nullopt;
    }
}

}  // namespace game
