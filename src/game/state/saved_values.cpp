// Flags and moments in the save store.
#include "game/state/saved_values.h"

#include <string>

#include "engine/log.h"
#include "game/state/services.h"
#include "platform/numbers.h"

namespace game::saved {

namespace {

// Stores flags as integers and moments as decimal day counts in the bound save store. The two
// constants shift and scale between the system clock's epoch and day numbers, and both directions
// must use the same pair or saved moments would drift.
constexpr double kUnixEpochOADate = 25569.0;  // 1 January 1970 as an OLE automation date
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

// The fallback covers a missing key only: a stored 2 reads as false even when the fallback is
// true.
bool getBool(std::string_view key, bool fallback) {
    const platform::Store& store = state::store();
    if (!store.hasKey(key)) return fallback;
    return store.getInt(key, 0) == 1;
}

void setBool(std::string_view key, bool value) {
    state::store().setInt(key, value ? 1 : 0);
}

// Noon on 1 January 1970 is 43200 seconds, half a day, and gives 25569.5.
double toOADate(Moment moment) noexcept {
    const auto seconds = std::chrono::duration<double>(moment.time_since_epoch()).count();
    return kUnixEpochOADate + seconds / kSecondsPerDay;
}

Moment fromOADate(double days) noexcept {
    const std::chrono::duration<double> seconds((days - kUnixEpochOADate) * kSecondsPerDay);
    return Moment(std::chrono::duration_cast<Moment::duration>(seconds));
}

void writeMoment(std::string_view key, Moment moment) {
    state::store().setString(key, platform::formatNumber(toOADate(moment)));
}

Moment readMoment(std::string_view key, Moment fallback) {
    const platform::Store& store = state::store();
    if (!store.hasKey(key)) return fallback;
    std::string text = store.getString(key);
    // Blank text gives day 0, not the caller's fallback, and returns before the warning.
    if (platform::trimSpaces(text).empty()) return fromOADate(0);
    auto days = platform::parseDouble(text);
    if (!days) {
        // Saves written with a comma as the decimal separator.
        if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
        // "45000,5" is parsed here as "45000.5". Only the first comma is replaced, so text with a
        // second one still ends at day 0.
        days = platform::parseDouble(text);
    }
    if (!days) {
        engine::log::warn("moment ", key, " is no date; reading day 0");
        return fromOADate(0);
    }
    return fromOADate(*days);
}

void deleteKey(std::string_view key) {
    state::store().deleteKey(key);
}

}  // namespace game::saved
