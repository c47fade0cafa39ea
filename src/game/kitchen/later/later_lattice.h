// The later kitchen's plate lattices as data: how a topping, a pan or a taco station moves a plate from
// one state to the next in a kitchen, with the dish code it makes. No scene here; the stations apply them.
#pragma once

#include <cstdint>
#include <optional>

#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/kitchens/kitchen_record.h"

namespace game::later {

using Topping = burrito::Topping;

// The picture layer a topping shows on the kitchen's plates: cheese the second sauce, chilli the first,
// yogurt the tomato layer, salad the salad layer, in every later kitchen. Only the order pictures pair
// their sauces per restaurant, and the codes follow the layers.
[[nodiscard]] constexpr Layer layerOf(Topping topping) noexcept {
    switch (topping) {
        case Topping::Cheese:
            return Layer::sauce2;
        case Topping::Chilli:
            return Layer::sauce;
        case Topping::Yogurt:
            return Layer::tomato;
        case Topping::Salad:
            return Layer::salad;
    }
    return Layer::salad;
}

// Layered burrito row: the dish code after counting one more shown topping layer on a plate (or pre-oven
// dish) in `state`; nothing when the state takes no further topping or none of its missing layers shows.
// The plate state that goes with a code is code + 1.
[[nodiscard]] std::optional<int> layerStep(int state, LayerSet shown) noexcept;

// Whole-picture burrito row: the whole-picture code cheese, chilli or salad makes of a plate in `state`.
[[nodiscard]] std::optional<int> wholeStep(int state, Topping topping) noexcept;

// A layered plate in `state` showing `shown` may take the topping (its own layer still hidden).
[[nodiscard]] bool plateTakes(const KitchenRecord& kitchen, Topping topping, int state,
                              LayerSet shown) noexcept;
// A pre-oven dish in `state` (its picture shown or not) may take the topping.
[[nodiscard]] bool preOvenTakes(const KitchenRecord& kitchen, Topping topping, int state, bool dishShown,
                                LayerSet shown) noexcept;
// The pre-oven dish is ready to bake.
[[nodiscard]] bool readyToBake(const KitchenRecord& kitchen, LayerSet shown) noexcept;

// One move on the taco row. keepsDish: the tile keeps the dish id it had; otherwise it takes base + code
// (code 0: no dish, the tile is cleared).
struct TacoMove {
    int state = 0;
    int code = 0;
    bool keepsDish = false;
};
enum class TacoStation : std::uint8_t { MeatPan, Taco, Guacamole };
// The move a station makes of a taco-row plate in `state`; nothing when the kitchen does not take it.
[[nodiscard]] std::optional<TacoMove> tacoMove(const KitchenRecord& kitchen, TacoStation station,
                                               int state) noexcept;

}  // namespace game::later
