// The outside pages and the support address a store build ships with: the game's store page, the
// feedback mail's subject, the newsletter page and the store pages of the three promoted games.
#pragma once

#include <string>
#include <string_view>

#include "game/state/game_constan.h"

namespace game::outreach {

using BuildType = GameConstan::BuildType;

inline constexpr std::string_view kSupportMail = "support@kitchora.example";
inline constexpr std::string_view kNewsletterPage = "https://kitchora.example/newsletter";
inline constexpr int kPromotedGames = 3;

// Empty for a build type that has no store page.
[[nodiscard]] std::string_view gameStorePage(BuildType build) noexcept;
[[nodiscard]] std::string_view feedbackSubject(BuildType build) noexcept;
// Promoted game 1 to 3; empty outside that range.
[[nodiscard]] std::string_view promotedGamePage(int game, BuildType build) noexcept;

// Form-data escaping of UTF-8 bytes, a space written as "%20" (a "+" in the text as "%2B").
[[nodiscard]] std::string MyEscapeURL(std::string_view text);
// The feedback mail to the support address: subject and body both escaped.
[[nodiscard]] std::string feedbackMailto(BuildType build, int version);

}  // namespace game::outreach
