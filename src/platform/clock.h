// The clock the game reads: now, and local date parts; a real one and a settable fake for tests.
#pragma once

#include <chrono>
#include <memory>

namespace platform {

struct LocalDateTime {
    int year = 1899;
    int month = 12;  // 1 to 12
    int day = 30;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 6;  // 0 Sunday to 6 Saturday; ignored when converting to a time

    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    [[nodiscard]] virtual TimePoint now() const = 0;
    // Wall-clock parts of a moment in this clock's time zone, to the millisecond.
    [[nodiscard]] virtual LocalDateTime toLocal(TimePoint t) const = 0;
    // The moment of local parts; out-of-range parts roll over (25:00 is 01:00 the next day).
    [[nodiscard]] virtual TimePoint fromLocal(const LocalDateTime& local) const = 0;

    [[nodiscard]] LocalDateTime localNow() const { return toLocal(now()); }
};

// The device's clock and time zone.
[[nodiscard]] std::unique_ptr<Clock> makeSystemClock();

// Stands still until told; its time zone is a fixed offset from UTC, so tests read the same everywhere.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(TimePoint start = {}, std::chrono::minutes utcOffset = {})
        : now_(start), offset_(utcOffset) {}
    // Starts at a local date and time.
    explicit FakeClock(const LocalDateTime& local, std::chrono::minutes utcOffset = {});

    void set(TimePoint t) noexcept { now_ = t; }
    void setLocal(const LocalDateTime& local) { now_ = fromLocal(local); }
    void advance(std::chrono::system_clock::duration by) noexcept { now_ += by; }
    void setUtcOffset(std::chrono::minutes offset) noexcept { offset_ = offset; }

    [[nodiscard]] TimePoint now() const override { return now_; }
    [[nodiscard]] LocalDateTime toLocal(TimePoint t) const override;
    [[nodiscard]] TimePoint fromLocal(const LocalDateTime& local) const override;

  private:
    TimePoint now_;
    std::chrono::minutes offset_;
};

// Calendar arithmetic without a time zone: parts of a count of milliseconds since 1970-01-01 and back.
[[nodiscard]] LocalDateTime civilFromMilliseconds(long long ms);
[[nodiscard]] long long millisecondsFromCivil(const LocalDateTime& parts);

}  // namespace platform
