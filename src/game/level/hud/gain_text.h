// The "+" and amount text of every gain the level shows: combo and tip popups, the win screen's counts.
#pragma once

#include <string>

namespace game {

// Appended rather than joined with operator+, which GCC 12 flags with a false -Wrestrict once inlined.
[[nodiscard]] inline std::string plusAmount(int amount) {
    std::string text = "+";
    text += std::to_string(amount);
    return text;
}

}  // namespace game
