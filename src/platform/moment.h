// Moments stored as text: OLE automation dates (days since 1899-12-30, local time) in locale-free number
// text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace platform {

class Store;

// Local date and time to an OLE automation date and back, to the millisecond. Before 1899-12-30 the whole
// days count down while the fraction is still the time of day (-1.25 is 1899-12-29 06:00).
[[nodiscard]] double toOaDate(const LocalDateTime& local);
[[nodiscard]] LocalDateTime fromOaDate(double oa);

[[nodiscard]] double oaDateOf(const Clock& clock, Clock::TimePoint t);
[[nodiscard]] Clock::TimePoint timeOfOaDate(const Clock& clock, double oa);
[[nodiscard]] double oaNow(const Clock& clock);

// Shortest text that reads back to the same date ("46018.5"), the same on every device.
[[nodiscard]] std::string formatOaDate(double oa);
// Empty or unparsable text is no moment.
[[nodiscard]] std::optional<double> parseOaDate(std::string_view text) noexcept;
// As the saves use it: empty or unparsable text reads as 0 (1899-12-30 00:00).
[[nodiscard]] double parseOaDateOrZero(std::string_view text) noexcept;

// The three helpers every owner of a stored moment needs.
void setMoment(Store& store, std::string_view key, double oa);
// A missing key reads as the fallback; a stored text that is empty or no number reads as 0.
[[nodiscard]] double getMoment(const Store& store, std::string_view key, double fallback = 0);
void deleteMoment(Store& store, std::string_view key);

}  // namespace platform
