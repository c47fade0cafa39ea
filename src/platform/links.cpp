// Which links the game opens.
#include "platform/links.h"

#include <cctype>

#include "engine/log.h"

namespace platform {
namespace {

// Decides which links may be opened and passes the accepted ones to launch, which each opener
// supplies. open asks isOpenableLink first, so a refused link does not reach launch. The prefix
// helper lowers only the text, so the prefixes must be written in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) noexcept {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableLink(std::string_view url) noexcept {
    std::size_t scheme = 0;
    for (std::string_view s : {"https://", "http://", "mailto:"})
        if (startsWithNoCase(url, s)) {
            scheme = s.size();
            break;
        }
    // scheme holds the prefix length, so a bare "mailto:", 7 characters long, is refused.
    if (scheme == 0 || url.size() == scheme) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool LinkOpener::open(std::string_view url) {
    if (!isOpenableLink(url)) {
        // The link itself may carry the player's text; its length is enough to find it.
        engine::log::warn("refused to open a link of ", url.size(),
                          " characters that is not a web or mail link");
        return false;
    }
    return launch(std::string(url));
}

}  // namespace platform
