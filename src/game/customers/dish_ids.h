// Dish ids: one integer per finished dish, the kitchen's base plus a dish code. Orders, plates, clocks and
// serving exchange dishes only as these ids and match them by plain equality; 0 means no dish.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/kitchens/kitchen_vocabulary.h"

namespace game {

class GameManage;

[[nodiscard]] std::string_view layerName(Layer layer) noexcept;

// Base of a kitchen (1 to 40 restaurants, 41 to 46 the seasonal restaurants and the endless mode);
// nothing for a number outside them.
[[nodiscard]] std::optional<int> dishBase(int kitchen) noexcept;

// The run-time base lookup of the shared later kitchen, its serving tile and its cooking clock: the
// restaurant number is tested before the mode flags, so only numbers outside 8 to 40 give 1000.
[[nodiscard]] int GetCurId(int restaurantNr, bool anyModeFlag) noexcept;
[[nodiscard]] int GetCurId(const GameManage& manage) noexcept;

// The code space of one dish kind of a kitchen; restaurants 2, 18, 21, 26, 28, 31, 34, 35, 37 and the
// endless mode draw some kinds as whole pictures and number them so.
[[nodiscard]] CodeSpace codeSpace(int kitchen, DishKind kind) noexcept;
// Every code of a space that the kitchen can make, ordered or not (drink and side: their one code).
[[nodiscard]] std::span<const int> codesOf(int kitchen, DishKind kind) noexcept;

// Layers a code shows in a layered space, plate and meat included (drink and side: meat alone);
// nothing for a whole-picture space or a code outside the space.
[[nodiscard]] std::optional<LayerSet> layersOfCode(CodeSpace space, int code) noexcept;
// The code of a layered plate from the layers it shows, whatever order the toppings went on in.
// Only the topping bits count; nothing when no code of the space shows exactly those toppings.
[[nodiscard]] std::optional<int> codeOfLayers(CodeSpace space, LayerSet shown) noexcept;
// Entry of a whole-picture code in its picture table (burrito c, restaurant-2 taco c - 20, taco c - 30).
[[nodiscard]] std::optional<int> wholeEntry(CodeSpace space, int code) noexcept;

// Plate state kept beside the tile's dish id: code + 1 for main dish 1 and the burger, the taco and
// hot dog plates their own runs (2, 3, ...). Nothing for kinds without a plate state.
[[nodiscard]] std::optional<int> plateState(CodeSpace space, int code) noexcept;
[[nodiscard]] std::optional<int> codeOfPlateState(CodeSpace space, int state) noexcept;

// Ids, and an id back to the dish of one kitchen.
[[nodiscard]] std::optional<int> makeDishId(int kitchen, DishKind kind, int code) noexcept;
struct DishRef {
    DishKind kind;
    int code;
    friend bool operator==(const DishRef&, const DishRef&) = default;
};
[[nodiscard]] std::optional<DishRef> decodeDish(int kitchen, int dishId) noexcept;

}  // namespace game
