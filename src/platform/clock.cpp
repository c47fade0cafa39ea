// The system clock through the C library's local time; the fake through fixed-offset calendar arithmetic.
#include "platform/clock.h"

#include <ctime>

namespace platform {
namespace {

using namespace std::chrono;

// Moments become local date parts and back, by the C library for the device's zone and by calendar
// arithmetic for a fixed offset. Both clocks share the two civil conversions, which know no time
// zone and accept times before 1970 because all splitting rounds down. The system clock also sends
// local parts through them first, to bring rolled-over values into range.
constexpr long long kMsPerDay = 86'400'000;

// Rounds towards minus infinity where plain division rounds towards zero: -1 / 1000 is 0 with
// remainder -1, so one is taken off and the result is -1. b must not be zero.
long long floorDiv(long long a, long long b) noexcept {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

class SystemClock final : public Clock {
  public:
    TimePoint now() const override { return system_clock::now(); }

    LocalDateTime toLocal(TimePoint t) const override {
        auto ms = floor<milliseconds>(t.time_since_epoch()).count();
        std::time_t seconds = static_cast<std::time_t>(floorDiv(ms, 1000));
        std::tm tm{};
        // If the library cannot express the moment, the parts are given in UTC.
        if (localtime_r(&seconds, &tm) == nullptr) return civilFromMilliseconds(ms);
        LocalDateTime out;
        out.year = tm.tm_year + 1900;
        out.month = tm.tm_mon + 1;
        out.day = tm.tm_mday;
        out.hour = tm.tm_hour;
        out.minute = tm.tm_min;
        out.second = tm.tm_sec;
        // Never negative: for ms = -1 the second is -1 and this is -1 + 1000 = 999.
        out.millisecond = static_cast<int>(ms - floorDiv(ms, 1000) * 1000);
        out.dayOfWeek = tm.tm_wday;
        return out;
    }

    TimePoint fromLocal(const LocalDateTime& local) const override {
        // Days and smaller parts go through the calendar first, so only a normal date reaches mktime.
        LocalDateTime parts = civilFromMilliseconds(millisecondsFromCivil(local));
        std::tm tm{};
        tm.tm_year = parts.year - 1900;
        tm.tm_mon = parts.month - 1;
        tm.tm_mday = parts.day;
        tm.tm_hour = parts.hour;
        tm.tm_min = parts.minute;
        tm.tm_sec = parts.second;
        // A negative value has mktime work out from the zone's rules whether summer time applies
        // at that date.
        tm.tm_isdst = -1;
        std::time_t seconds = std::mktime(&tm);
        return TimePoint(duration_cast<system_clock::duration>(std::chrono::seconds(seconds) +
                                                               milliseconds(parts.millisecond)));
    }
};

}  // namespace

LocalDateTime civilFromMilliseconds(long long ms) {
    // For ms = -1, days is -1 and rest is 86'399'999, which reads as 23:59:59.999 on 1969-12-31.
    long long days = floorDiv(ms, kMsPerDay);
    long long rest = ms - days * kMsPerDay;
    sys_days day{std::chrono::days(days)};
    year_month_day ymd{day};
    LocalDateTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(rest / 3'600'000);
    out.minute = static_cast<int>(rest / 60'000 % 60);
    out.second = static_cast<int>(rest / 1000 % 60);
    out.millisecond = static_cast<int>(rest % 1000);
    out.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    return out;
}

long long millisecondsFromCivil(const LocalDateTime& p) {
    // Months outside 1..12 roll into the year; days, hours and smaller parts are plain offsets.
    long long monthIndex = static_cast<long long>(p.year) * 12 + (p.month - 1);
    int year = static_cast<int>(floorDiv(monthIndex, 12));
    unsigned month = static_cast<unsigned>(monthIndex - static_cast<long long>(year) * 12) + 1;
    sys_days first{std::chrono::year{year} / std::chrono::month{month} / 1};
    // The day is an offset from the first of the month, so day 0 is the last day of the month
    // before.
    long long days = first.time_since_epoch().count() + (p.day - 1);
    return days * kMsPerDay + p.hour * 3'600'000LL + p.minute * 60'000LL + p.second * 1000LL + p.millisecond;
}

std::unique_ptr<Clock> makeSystemClock() {
    return std::make_unique<SystemClock>();
}

FakeClock::FakeClock(const LocalDateTime& local, std::chrono::minutes utcOffset) : offset_(utcOffset) {
    // Done in the body because fromLocal() needs offset_, which is initialised after now_.
    now_ = fromLocal(local);
}

LocalDateTime FakeClock::toLocal(TimePoint t) const {
    // The offset is added before splitting, so 23:30 UTC at +120 minutes is 01:30 on the next day;
    // fromLocal() subtracts it again.
    auto ms = floor<milliseconds>(t.time_since_epoch() + offset_).count();
    return civilFromMilliseconds(ms);
}

Clock::TimePoint FakeClock::fromLocal(const LocalDateTime& local) const {
    return TimePoint(
        duration_cast<system_clock::duration>(milliseconds(millisecondsFromCivil(local)) - offset_));
}

}  // namespace platform
