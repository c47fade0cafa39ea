// Clocks, OLE automation dates and the number text of saves, also under a comma-decimal locale.
#include "platform/moment.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

#include "engine/log.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/store.h"

namespace {

using namespace std::chrono_literals;
using platform::Clock;
using platform::LocalDateTime;

LocalDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return {y, mo, d, h, mi, s, ms, 0};
}

// Compares the parts that name a moment; the day of week is checked where it matters.
void expectSameMoment(const LocalDateTime& a, const LocalDateTime& b) {
    EXPECT_EQ(std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second, a.millisecond),
              std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second, b.millisecond));
}

TEST(OaDate, KnownDates) {
    struct Case {
        LocalDateTime local;
        double oa;
    };
    const Case cases[] = {
        {at(1899, 12, 30), 0.0},
        {at(1900, 1, 1), 2.0},
        {at(1899, 12, 31, 18), 1.75},
        {at(1899, 12, 30, 12), 0.5},
        {at(1899, 12, 29, 6), -1.25},  // whole days count down, the time of day still counts up
        {at(1899, 12, 29), -1.0},
        {at(2000, 2, 29), 36585.0},
        {at(2026, 12, 27, 18, 30, 15, 250), 46383.771009837964},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oa);
        EXPECT_DOUBLE_EQ(platform::toOaDate(c.local), c.oa);
        expectSameMoment(platform::fromOaDate(c.oa), c.local);
    }
    // -0.5 names the same moment as 0.5; out-of-range and non-finite values are held to the valid span.
    expectSameMoment(platform::fromOaDate(-0.5), at(1899, 12, 30, 12));
    EXPECT_EQ(platform::fromOaDate(1e12).year, 9999);
    EXPECT_EQ(platform::fromOaDate(-1e12).year, 100);
    expectSameMoment(platform::fromOaDate(std::nan("")), at(1899, 12, 30));
}

TEST(OaDate, EmptyOrBrokenTextIsNoMoment) {
    EXPECT_EQ(platform::parseOaDate(""), std::nullopt);
    EXPECT_EQ(platform::parseOaDate("soon"), std::nullopt);
    EXPECT_EQ(platform::parseOaDate("46383,5"), std::nullopt);  // a comma is never a decimal point in saves
    EXPECT_EQ(platform::parseOaDate(" 46383.5 "), 46383.5);
    EXPECT_EQ(platform::parseOaDateOrZero(""), 0.0);
    EXPECT_EQ(platform::parseOaDateOrZero("soon"), 0.0);
}

// Decimal comma and dot grouping, as many devices use.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Switches the process to a comma-decimal locale for one test: a C locale when one is installed, and a
// C++ global locale with a comma numpunct always.
class CommaLocale {
  public:
    CommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        oldC_ = old ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~CommaLocale() {
        std::locale::global(previous_);
        std::setlocale(LC_NUMERIC, oldC_.c_str());
    }

  private:
    std::locale previous_;
    std::string oldC_;
};

TEST(OaDate, TextRoundTripsUnderACommaDecimalLocale) {
    CommaLocale comma;
    std::ostringstream probe;
    probe << 1.5;
    ASSERT_EQ(probe.str(), "1,5");  // the locale is in force

    const LocalDateTime moments[] = {at(2026, 12, 27, 18, 30, 15, 250), at(2027, 1, 1, 0, 0, 0, 1),
                                     at(1999, 12, 31, 23, 59, 59, 999), at(1899, 12, 29, 6, 0, 0, 7),
                                     at(2038, 1, 19, 3, 14, 8, 0)};
    for (const auto& m : moments) {
        std::string text = platform::formatOaDate(platform::toOaDate(m));
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find(','), std::string::npos);
        auto back = platform::parseOaDate(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, platform::toOaDate(m));
        expectSameMoment(platform::fromOaDate(*back), m);
    }
    EXPECT_EQ(platform::formatOaDate(46383.5), "46383.5");
    EXPECT_EQ(platform::formatNumber(0.1f), "0.1");
    EXPECT_EQ(platform::parseDouble("-1.5e3"), -1500.0);
}

TEST(Numbers, IntegerText) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"0000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(platform::parseInt(text), expected) << '"' << text << '"';
    int out = 5;
    EXPECT_EQ(platform::parseNumber("99999999999", out), platform::NumberRead::OutOfRange);
    EXPECT_EQ(platform::parseNumber("12a", out), platform::NumberRead::NotANumber);
    EXPECT_EQ(platform::parseNumber("  ", out), platform::NumberRead::Empty);
    EXPECT_EQ(out, 5);
}

TEST(Moment, StoreHelpers) {
    auto store = platform::makeMemoryStore();
    EXPECT_EQ(platform::getMoment(*store, "startTimeDelayheart"), 0.0);
    EXPECT_EQ(platform::getMoment(*store, "startTimeDelayheart", 12.5), 12.5);

    platform::setMoment(*store, "startTimeDelayheart", 46383.771009837964);
    EXPECT_EQ(store->getString("startTimeDelayheart"), "46383.77100983796");
    EXPECT_EQ(platform::getMoment(*store, "startTimeDelayheart", 12.5), 46383.771009837964);

    store->setString("ClaimedCupcakes", "");
    EXPECT_EQ(platform::getMoment(*store, "ClaimedCupcakes", 12.5), 0.0);
    store->setString("ClaimedCupcakes", "not-a-date");
    engine::log::Capture log;
    EXPECT_EQ(platform::getMoment(*store, "ClaimedCupcakes", 12.5), 0.0);
    EXPECT_TRUE(log.contains("ClaimedCupcakes"));

    platform::deleteMoment(*store, "startTimeDelayheart");
    EXPECT_FALSE(store->hasKey("startTimeDelayheart"));
}

TEST(FakeClock, LocalPartsFollowItsOffset) {
    platform::FakeClock clock(at(2026, 12, 27, 23, 30), std::chrono::minutes(120));
    LocalDateTime local = clock.localNow();
    expectSameMoment(local, at(2026, 12, 27, 23, 30));
    EXPECT_EQ(local.dayOfWeek, 0);  // Sunday

    clock.advance(45min);
    local = clock.localNow();
    expectSameMoment(local, at(2026, 12, 28, 0, 15));
    EXPECT_EQ(local.dayOfWeek, 1);

    // The same moment two hours further west is still the day before.
    clock.setUtcOffset(std::chrono::minutes(0));
    expectSameMoment(clock.localNow(), at(2026, 12, 27, 22, 15));

    // Parts out of range roll over, also across a leap day and a year.
    expectSameMoment(clock.toLocal(clock.fromLocal(at(2024, 2, 28, 25, 0))), at(2024, 2, 29, 1, 0));
    expectSameMoment(clock.toLocal(clock.fromLocal(at(2026, 13, 1))), at(2027, 1, 1));
    expectSameMoment(clock.toLocal(clock.fromLocal(at(2027, 1, 0))), at(2026, 12, 31));

    // Through an OLE date and back to the same moment, to the millisecond.
    clock.set(Clock::TimePoint(std::chrono::milliseconds(1'798'000'000'123)));
    EXPECT_EQ(platform::timeOfOaDate(clock, platform::oaNow(clock)), clock.now());
}

// Runs with a time zone of its own and puts the old one back.
class TimeZone {
  public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

TEST(SystemClock, LocalPartsUseTheDevicesTimeZone) {
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    auto clock = platform::makeSystemClock();
    platform::FakeClock utc;
    auto summer = utc.fromLocal(at(2026, 7, 1, 12, 0, 0, 500));
    auto winter = utc.fromLocal(at(2026, 12, 27, 12));
    expectSameMoment(clock->toLocal(summer), at(2026, 7, 1, 14, 0, 0, 500));
    expectSameMoment(clock->toLocal(winter), at(2026, 12, 27, 13));
    EXPECT_EQ(clock->toLocal(winter).dayOfWeek, 0);
    EXPECT_EQ(clock->fromLocal(at(2026, 7, 1, 14, 0, 0, 500)), summer);
    EXPECT_EQ(clock->fromLocal(at(2026, 12, 27, 13)), winter);

    auto now = std::chrono::floor<std::chrono::milliseconds>(clock->now());
    EXPECT_EQ(clock->fromLocal(clock->toLocal(now)), now);
}

}  // namespace
