// Kitchen numbers and modes: 1 to 40 are the restaurants, then the seasonal restaurants and the endless
// mode. The ground floor of the game: anything that names a kitchen includes this.
#pragma once

namespace game {

// Where a level is played: the main map, one of the five seasonal restaurants or the endless mode.
enum class Mode { Main, Christmas, Easter, Halloween, Thanksgiving, Spring, Infinity };
inline constexpr int kModeCount = 7;

// Kitchen numbers: 1 to 40 are the restaurants, then the seasonal restaurants and the endless mode.
inline constexpr int kRestaurantCount = 40;
inline constexpr int kKitchenChristmas = 41;
inline constexpr int kKitchenEaster = 42;
inline constexpr int kKitchenHalloween = 43;
inline constexpr int kKitchenThanksgiving = 44;
inline constexpr int kKitchenSpring = 45;
inline constexpr int kKitchenInfinity = 46;
inline constexpr int kKitchenCount = 46;

// The kitchen of a mode; the main map has none (0).
[[nodiscard]] constexpr int kitchenOf(Mode mode) noexcept {
    return mode == Mode::Main ? 0 : kRestaurantCount + static_cast<int>(mode);
}
[[nodiscard]] constexpr bool isEventKitchen(int kitchen) noexcept {
    return kitchen > kRestaurantCount && kitchen <= kKitchenCount;
}
// The mode that a scene's event flags stand for: the first set one in this order, else the main map.
[[nodiscard]] constexpr Mode modeOfFlags(bool christmas, bool easter, bool halloween, bool thanksgiving,
                                         bool spring, bool infinity = false) noexcept {
    if (christmas) return Mode::Christmas;
    if (easter) return Mode::Easter;
    if (halloween) return Mode::Halloween;
    if (thanksgiving) return Mode::Thanksgiving;
    if (spring) return Mode::Spring;
    return infinity ? Mode::Infinity : Mode::Main;
}

}  // namespace game
