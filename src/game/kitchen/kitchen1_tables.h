// Restaurant 1's kitchen as data: what each station kind publishes as its price, the burger topping
// lattice, the dish prices the serving tiles sum and the achievement ids of each dish family.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "game/state/game_setting.h"

namespace game::kitchen1 {

using IntMember = int GameSettingData::*;

// The price a station publishes when shown: price table row, the station level that picks the column,
// and the GameSetting field it writes. Row 0 publishes nothing.
struct StationPrice {
    int row = 0;
    IntMember level = nullptr;
    IntMember price = nullptr;
};

// Station kinds in scene-value order (DragButton::Function).
inline constexpr int kStationKinds = 14;
[[nodiscard]] const StationPrice& stationPrice(int kind) noexcept;

// Burger plate states: 0 empty, 1 bun, from 2 on the dish id + 1.
inline constexpr int kBurgerEmpty = 0;
inline constexpr int kBurgerBun = 1;
inline constexpr int kBurgerPatty = 2;
[[nodiscard]] constexpr int burgerDishOfState(int state) noexcept {
    return state >= 2 ? state - 1 : 0;
}

enum class Topping { Tomato, Lettuce, Cheese };
// The plate state after a topping, or nothing when the plate does not take it.
[[nodiscard]] std::optional<int> afterTopping(int state, Topping topping) noexcept;

// Hot dog plate states and their dish ids.
inline constexpr int kHotdogBun = 1;
inline constexpr int kHotdogSausage = 2;
inline constexpr int kHotdogKetchup = 3;
inline constexpr int kHotdogDish = 6;
inline constexpr int kHotdogKetchupDish = 7;
inline constexpr int kDrinkDish = 8;
inline constexpr int kFriesDish = 9;

// The ingredient prices a dish costs (dish ids 1 to 9); empty for any other id.
[[nodiscard]] std::span<const IntMember> dishIngredients(int dishId) noexcept;
// The sum of those prices now; nothing for a dish with no price.
[[nodiscard]] std::optional<int> dishPrice(int dishId) noexcept;

enum class Family { Burger, Hotdog, Drink, Fries, None };
[[nodiscard]] Family familyOf(int dishId) noexcept;
// Achievement ids a serve of that family reports.
[[nodiscard]] std::span<const char* const> serveAchievements(Family family) noexcept;

// Fryer baskets a machine level fills: 1 one, 2 two, anything else all three.
[[nodiscard]] constexpr int basketsOf(int machineLevel) noexcept {
    return machineLevel == 1 ? 1 : machineLevel == 2 ? 2 : 3;
}

}  // namespace game::kitchen1
