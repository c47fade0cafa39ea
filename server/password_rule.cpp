// cracklib is not thread-safe: one check at a time.
#include "server/password_rule.h"

#include <crack.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "server/log.h"

namespace cloud {
namespace {

// Decides whether a new password is acceptable, with the cheap tests first and cracklib last.
// checkNewPassword tests the length, then the built-in list and the part of the e-mail before the
// '@', and goes on to cracklib only when dictionaryInstalled finds its files. The path is resolved
// through dictionaryPath first, so the file test and the check look at the same dictionary. A
// default PasswordCheck means Good, so the returns with empty braces accept the password. The log
// flag and the cracklib lock are statics shared by the calling threads.
constexpr std::size_t kMinCharacters = 8, kMaxBytes = 128;

// The most used passwords of public breach lists, for machines without cracklib's dictionary.
constexpr std::string_view kCommon[] = {
    "123456789",   "12345678",   "1234567890", "password",     "password1",     "password12",
    "password123", "qwertyuiop", "qwerty123",  "1q2w3e4r",     "1q2w3e4r5t",    "qwerty12",
    "11111111",    "00000000",   "88888888",   "87654321",     "123123123",     "12341234",
    "11223344",    "12344321",   "1qaz2wsx",   "zaq12wsx",     "q1w2e3r4",      "qazwsxedc",
    "iloveyou",    "iloveyou1",  "sunshine",   "princess",     "football",      "baseball",
    "welcome1",    "welcome123", "abc12345",   "abcd1234",     "abcdefgh",      "aaaaaaaa",
    "asdfghjk",    "asdfghjkl",  "zxcvbnm1",   "superman",     "batman123",     "starwars",
    "trustno1",    "letmein1",   "passw0rd",   "p@ssw0rd",     "p@ssword",      "master123",
    "monkey123",   "dragon123",  "shadow12",   "michael1",     "jennifer",      "jordan23",
    "computer",    "whatever",   "internet",   "samsung1",     "chocolate",     "butterfly",
    "liverpool",   "charlie1",   "freedom1",   "mustang1",     "access14",      "qwertyui",
    "changeme",    "secret123",  "letmein123", "admin123",     "administrator", "default1",
    "loveyou1",    "hello123",   "hellokitty", "pokemon1",     "minecraft",     "fortnite",
    "987654321",   "123qweasd",  "qweasdzxc",  "1234qwer",     "qwer1234",      "asdf1234",
    "zxcv1234",    "123abc123",  "a1b2c3d4",   "myspace1",     "blink182",      "summer2024",
    "winter2024",  "spring2024", "autumn2024", "password2024", "password2025",  "password2026",
    "gaming123",   "cooking1",   "kitchen1",   "restaurant",   "burger123",     "chicken1",
    "cheese123",   "pizza123",   "football1",  "basketball",   "soccer12",      "hockey12",
    "princess1",   "sunshine1",  "flower123",  "rainbow1",     "angel123",      "lovely12",
};

// Changes ASCII letters only, whatever the locale, so UTF-8 bytes pass through untouched. Entries
// of kCommon must be written in lower case, or onCommonList could not find them.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9 and counts as 1,
// so eight of them reach the minimum with 16 bytes.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string dictionaryPath(const std::string& dictionary) {
    return dictionary.empty() ? GetDefaultCracklibDict() : dictionary;
}

}  // namespace

bool dictionaryInstalled(const std::string& dictionary) {
    const std::string path = dictionaryPath(dictionary);
    std::error_code ec;
    // Both files must be there. The error_code overload makes a failed lookup count as absent
    // instead of throwing.
    return std::filesystem::exists(path + ".pwd", ec) && std::filesystem::exists(path + ".pwi", ec);
}

bool onCommonList(std::string_view password) {
    const std::string l = lower(password);
    return std::find(std::begin(kCommon), std::end(kCommon), l) != std::end(kCommon);
}

PasswordCheck checkNewPassword(std::string_view password, std::string_view email,
                               const std::string& dictionary) {
    if (characters(password) < kMinCharacters)
        return {PasswordVerdict::TooShort, "the password must hold at least 8 characters"};
    if (password.size() > kMaxBytes)
        return {PasswordVerdict::TooLong, "the password must hold at most 128 bytes"};
    // Without an '@' the whole e-mail is taken. Only the password is lowered in the comparison
    // below, so the caller must pass the e-mail in lower case, as registerAccount does through
    // normalEmail.
    const std::string local(email.substr(0, email.find('@')));
    if (onCommonList(password) || lower(password) == local)
        return {PasswordVerdict::Common, "the password is one of the most common ones; choose another"};

    const std::string path = dictionaryPath(dictionary);
    static std::once_flag told;
    if (!dictionaryInstalled(path)) {
        std::call_once(told, [] {
            log::line("no cracklib dictionary; new passwords are checked against the built-in list only");
        });
        return {};
    }
    static std::mutex lock;
    std::string pw(password);
    std::lock_guard guard(lock);
    const char* why = FascistCheckUser(pw.c_str(), path.c_str(), local.c_str(), nullptr);
    std::fill(pw.begin(), pw.end(), '\0');
    // cracklib answers null for a password it accepts, otherwise a text with its reason.
    if (!why) return {};
    return {PasswordVerdict::Common, std::string("the password is too easy to guess: ") + why};
}

}  // namespace cloud
