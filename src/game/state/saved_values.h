// Small helpers over the save store shared by every feature: flags read as "exactly 1", and moments
// stored as the text of an OLE automation date (days since 30 December 1899).
#pragma once

#include <chrono>
#include <string_view>

namespace game::saved {

using Moment = std::chrono::system_clock::time_point;

// True exactly when the stored integer is 1; a missing key reads as the fallback.
[[nodiscard]] bool getBool(std::string_view key, bool fallback = false);
void setBool(std::string_view key, bool value);

// OLE automation dates count days (with a fraction) from 30 December 1899, 00:00 UTC here.
[[nodiscard]] double toOADate(Moment moment) noexcept;
[[nodiscard]] Moment fromOADate(double days) noexcept;

// Moments are written as locale-free round-trip text. A missing key reads as the fallback (day 0 unless
// told); an empty or unreadable text reads as day 0 and logs, so a broken save never stops a feature.
void writeMoment(std::string_view key, Moment moment);
[[nodiscard]] Moment readMoment(std::string_view key, Moment fallback = fromOADate(0));
void deleteKey(std::string_view key);

}  // namespace game::saved
