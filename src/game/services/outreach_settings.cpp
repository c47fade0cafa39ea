// Build settings of the outside pages, and the feedback mail link.
#include "game/services/outreach_settings.h"

#include <array>

namespace game::outreach {
namespace {

// The views point at string literals, which live as long as the program, so the page functions can
// return them without copying.
struct StoreLinks {
    std::string_view googlePlay, amazon, appStore, macAppStore;
};

constexpr StoreLinks kGame{"https://play.google.com/store/apps/details?id=com.kitchora.game",
                           "https://www.amazon.com/gp/mas/dl/android?p=com.kitchora.game",
                           "https://apps.apple.com/app/kitchora/id6400000001",
                           "https://apps.apple.com/app/kitchora/id6400000002?mt=12"};

// Ordered by promoted game number: game 1 sits at index 0. The array's size is kPromotedGames, the
// same constant that bounds the range check in promotedGamePage.
constexpr std::array<StoreLinks, kPromotedGames> kPromoted{{
    {"https://play.google.com/store/apps/details?id=com.kitchora.bakery",
     "https://www.amazon.com/gp/mas/dl/android?p=com.kitchora.bakery",
     "https://apps.apple.com/app/kitchora-bakery/id6400000011",
     "https://apps.apple.com/app/kitchora-bakery/id6400000011"},
    {"https://play.google.com/store/apps/details?id=com.kitchora.noodles",
     "https://www.amazon.com/gp/mas/dl/android?p=com.kitchora.noodles",
     "https://apps.apple.com/app/kitchora-noodles/id6400000012",
     "https://apps.apple.com/app/kitchora-noodles/id6400000012"},
    {"https://play.google.com/store/apps/details?id=com.kitchora.sweets",
     "https://www.amazon.com/gp/mas/dl/android?p=com.kitchora.sweets",
     "https://apps.apple.com/app/kitchora-sweets/id6400000013",
     "https://apps.apple.com/app/kitchora-sweets/id6400000013"},
}};

// Spelled out as ASCII ranges, so the result doesn't depend on the locale and bytes from 0x80 up
// always fail. A "~" is not in the set and becomes "%7E".
bool unreserved(unsigned char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '*';
}

}  // namespace

std::string_view gameStorePage(BuildType build) noexcept {
    switch (build) {
        case BuildType::GooglePlay:
            return kGame.googlePlay;
        case BuildType::Amazon:
            return kGame.amazon;
        case BuildType::IOS:
            return kGame.appStore;
        case BuildType::Mac:
            return kGame.macAppStore;
        case BuildType::Windows:
            return kGame.appStore;
    }
    // Reached only by a value that matches none of the cases; openStorePage in the review prompt
    // takes the empty view as nothing to open.
    return {};
}

std::string_view feedbackSubject(BuildType build) noexcept {
    switch (build) {
        case BuildType::Amazon:
            return "Kitchora Ama";
        case BuildType::IOS:
            return "Kitchora IOS";
        case BuildType::Mac:
            return "Kitchora MAC";
        // Google Play and Windows builds share this subject.
        default:
            return "Kitchora GP";
    }
}

// Builds that are not a phone's or the Mac's store promote game 1 only.
std::string_view promotedGamePage(int game, BuildType build) noexcept {
    // Must come before the index is formed: game 0 would give -1, which the cast to size_t turns
    // into a huge index.
    if (game < 1 || game > kPromotedGames) return {};
    const StoreLinks& links = kPromoted[static_cast<std::size_t>(game - 1)];
    switch (build) {
        case BuildType::GooglePlay:
            return links.googlePlay;
        case BuildType::Amazon:
            return links.amazon;
        case BuildType::IOS:
            return links.appStore;
        case BuildType::Mac:
            return links.macAppStore;
        default:
            return kPromoted[0].appStore;
    }
}

std::string MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // A byte grows to three characters at most, so the string is allocated once.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Plain char may be signed; without the cast a UTF-8 byte such as 0xC3 could be negative
        // and c >> 4 would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            // High half first, then low: 0xC3 gives 12 and 3, written "%C3".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string feedbackMailto(BuildType build, int version) {
    const std::string body =
        "version = " + std::to_string(version) + "\r\n Please tell us how we can improve the game!";
    // Only the subject and body are escaped, so the "?", "&" and "=" written here stay separators
    // while those inside the text cannot end a field. For version 12 the body starts
    // "version%20%3D%2012%0D%0A%20Please".
    return "mailto:" + std::string(kSupportMail) + "?subject=" + MyEscapeURL(feedbackSubject(build)) +
           "&body=" + MyEscapeURL(body);
}

}  // namespace game::outreach
