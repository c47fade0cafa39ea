// The words a kitchen record is written in: dish kinds, picture layers, code spaces, station classes,
// pattern tables and lesson flags. Shared by the record and everything that reads it.
#pragma once

#include <cstdint>

namespace game {

// The four dish kinds a kitchen serves.
enum class DishKind : std::uint8_t { Main1, Main2, Drink, Side };
inline constexpr int kDishKindCount = 4;

// The layer slots of a dish picture, named after slots rather than ingredients.
enum class Layer : std::uint8_t { plate, meat, tomato, salad, sauce, sauce2 };
inline constexpr int kLayerCount = 6;

// A set of layers as bits.
using LayerSet = std::uint8_t;
[[nodiscard]] constexpr LayerSet bit(Layer layer) noexcept {
    return static_cast<LayerSet>(1u << static_cast<unsigned>(layer));
}
[[nodiscard]] constexpr bool has(LayerSet set, Layer layer) noexcept {
    return (set & bit(layer)) != 0;
}
inline constexpr LayerSet kPlateAndMeat = bit(Layer::plate) | bit(Layer::meat);
inline constexpr LayerSet kToppingLayers =
    bit(Layer::tomato) | bit(Layer::salad) | bit(Layer::sauce) | bit(Layer::sauce2);

// How the codes of one dish kind of one kitchen are numbered.
enum class CodeSpace : std::uint8_t {
    Burger,        // restaurant 1: 1 to 5 ordered, 22 to 24 made only
    Hotdog,        // restaurant 1: 6, 7
    Toppings,      // layered main dish 1: 1 to 16 by the topping layer set
    Taco,          // layered main dish 2: 31 to 34
    WholeBurrito,  // whole-picture main dish 1: 1 to 8, entry c of the burrito table
    WholeTaco2,    // restaurant 2's whole-picture taco: 21, 22, entry c - 20
    WholeTaco,     // later whole-picture main dish 2: 31, 32, entry c - 30
    Drink,         // 8 in restaurant 1, 12 in restaurant 2, 62 elsewhere
    Side,          // 9 in restaurant 1, 13 in restaurant 2, 63 elsewhere
};

inline constexpr int kDrinkCode = 62;
inline constexpr int kSideCode = 63;
inline constexpr int kEventDishBase = 1000;

// The station button classes of the kitchens, in the order of LevelFlags' burnt and bin arrays:
// DragButton (restaurant 1), DragButton1 (2), DragButton3 to DragButton6 (3 to 6), DragButton7 (the rest).
enum class StationClass {
    DragButton = 0,
    DragButton1,
    DragButton3,
    DragButton4,
    DragButton5,
    DragButton6,
    DragButton7
};

// Which pattern table a kitchen's customers order from.
enum class PatternTableId : std::uint8_t { Restaurant1, Standard, SecondDishLate };

// Which tutorial flag replaces every main dish 1 order with the tutorial dish.
enum class TutorialFlag : std::uint8_t { None, Res2, Res4, Res5, Res6, Res7 };

struct TutorialDish {
    TutorialFlag flag = TutorialFlag::None;
    int code = 0;
    LayerSet toppings = 0;  // the layers it shows; may differ from what its code names
};

}  // namespace game
