// The rule for a new password (a memorised secret): at least 8 characters, at most 128 bytes, and not on
// a list of common or breached passwords. The list is cracklib's dictionary where it is installed, with a
// short built-in list of the most common passwords behind it either way.
#pragma once

#include <string>
#include <string_view>

namespace cloud {

enum class PasswordVerdict { Good, TooShort, TooLong, Common };

struct PasswordCheck {
    PasswordVerdict verdict = PasswordVerdict::Good;
    // Why, in words a player can read (no part of the password).
    std::string reason;
};

// email: a password made from the account's own address is refused too. dictionary: cracklib's
// dictionary path without its extension; empty takes the installed default.
[[nodiscard]] PasswordCheck checkNewPassword(std::string_view password, std::string_view email,
                                             const std::string& dictionary = {});

// cracklib's dictionary is there (the installed default when empty).
[[nodiscard]] bool dictionaryInstalled(const std::string& dictionary = {});

// The built-in list holds it (any case).
[[nodiscard]] bool onCommonList(std::string_view password);

}  // namespace cloud
