// The account's names: the user name the registration makes from the e-mail (never shown to other
// players), and the rule a display name must meet before it is stored or sent.
#pragma once

#include <string>
#include <string_view>

#include "engine/random.h"

namespace game {

// The e-mail's ASCII letters and digits, in order.
[[nodiscard]] std::string ReturnEmailWithoutSpecialChars(std::string_view email);
// Padded to at least 4 characters with letters a to y, then a number 0 to 9998 when it has 15 or fewer,
// then cut to 20: 5 to 20 letters and digits.
[[nodiscard]] std::string GetLegalUsername(std::string name, engine::Random& random);

// The same rule as the cloud service's: 1 to 32 bytes of valid UTF-8 without control characters.
inline constexpr std::size_t kDisplayNameMaxBytes = 32;
[[nodiscard]] bool displayNameAllowed(std::string_view name) noexcept;

}  // namespace game
