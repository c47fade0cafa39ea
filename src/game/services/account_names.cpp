// The user name from the e-mail and the display-name rule.
#include "game/services/account_names.h"

namespace game {

std::string ReturnEmailWithoutSpecialChars(std::string_view email) {
    std::string out;
    for (char c : email)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out.push_back(c);
    return out;
}

std::string GetLegalUsername(std::string name, engine::Random& random) {
    if (name.size() <= 3)
        for (int i = 0; i < 5; ++i) name.push_back(static_cast<char>(random.range(97, 122)));
    if (name.size() <= 15) name += std::to_string(random.range(0, 9999));
    if (name.size() >= 21) name.resize(20);
    return name;
}

namespace {

// The length of the UTF-8 sequence that starts at text[i], 0 when it is not a valid one.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    // Overlong forms and surrogates are not text.
    const auto b1 = static_cast<unsigned char>(n > 1 ? text[i + 1] : 0);
    if ((n == 2 && b < 0xC2) || (n == 3 && b == 0xE0 && b1 < 0xA0) || (n == 3 && b == 0xED && b1 >= 0xA0) ||
        (n == 4 && b == 0xF0 && b1 < 0x90) || (n == 4 && (b > 0xF4 || (b == 0xF4 && b1 >= 0x90))))
        return 0;
    return n;
}

}  // namespace

bool displayNameAllowed(std::string_view name) noexcept {
    if (name.empty() || name.size() > kDisplayNameMaxBytes) return false;
    for (std::size_t i = 0; i < name.size();) {
        const auto b = static_cast<unsigned char>(name[i]);
        if (b < 0x20 || b == 0x7f) return false;
        const std::size_t n = sequenceAt(name, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace game
