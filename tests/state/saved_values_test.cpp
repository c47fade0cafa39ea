// Flags read as exactly 1, and moments as OLE automation date text.
#include "game/state/saved_values.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

namespace {

using namespace std::chrono;
namespace saved = game::saved;

// Puts raw values into the store and reads them through the saved-value helpers, then does the
// reverse, so both the stored form and the parsed result are pinned. A moment is kept as text
// holding a count of days. A missing key yields the caller's fallback, while text that is present
// but unusable yields day 0, and the tests keep these two cases apart.
class SavedValuesTest : public state_test::StateTest {};

TEST_F(SavedValuesTest, FlagsAreTrueOnlyForOne) {
    EXPECT_FALSE(saved::getBool("flag"));
    EXPECT_TRUE(saved::getBool("flag", true));
    for (const auto& [stored, expected] :
         {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}, std::pair{-1, false}}) {
        store->setInt("flag", stored);
        EXPECT_EQ(saved::getBool("flag", true), expected) << stored;
    }
    saved::setBool("flag", true);
    EXPECT_EQ(store->getInt("flag"), 1);
}

TEST_F(SavedValuesTest, MomentsRoundTripAsAutomationDates) {
    // Automation dates count days from 30 December 1899, and 1 January 1970 is day 25569.
    EXPECT_DOUBLE_EQ(saved::toOADate(system_clock::from_time_t(0)), 25569.0);
    EXPECT_DOUBLE_EQ(saved::toOADate(saved::fromOADate(0)), 0.0);
    const auto moment = system_clock::from_time_t(1'798'000'000) + milliseconds(250);
    saved::writeMoment("reactivateX", moment);
    EXPECT_EQ(store->kindOf("reactivateX"), platform::Store::Kind::String);
    const auto back = saved::readMoment("reactivateX");
    // The time passes through a day count in text form, so the result is compared within a
    // millisecond, not for equality.
    EXPECT_LT(std::abs(duration<double>(back - moment).count()), 1e-3);
}

TEST_F(SavedValuesTest, MissingEmptyCommaAndBrokenMoments) {
    const auto fallback = system_clock::from_time_t(1000);
    EXPECT_EQ(saved::readMoment("none", fallback), fallback);
    EXPECT_EQ(saved::readMoment("none"), saved::fromOADate(0));
    store->setString("empty", "");
    // The key exists, so the fallback of second 1000 does not apply and the empty text reads as
    // day 0.
    EXPECT_EQ(saved::readMoment("empty", fallback), saved::fromOADate(0));
    store->setString("comma", "45000,5");
    EXPECT_DOUBLE_EQ(saved::toOADate(saved::readMoment("comma")), 45000.5);
    engine::log::Capture capture;
    store->setString("broken", "yesterday");
    EXPECT_EQ(saved::readMoment("broken", fallback), saved::fromOADate(0));
    EXPECT_TRUE(capture.contains("broken"));
    saved::deleteKey("comma");
    EXPECT_FALSE(store->hasKey("comma"));
}

// A broken saved value is reported by its key alone; the value stays out of the log.
TEST_F(SavedValuesTest, LogsNameTheKeyButNeverTheSavedValue) {
    store->setString("lastGift", "note 48151623");
    store->setInt("ColorBg_3", 48151623);
    engine::log::Capture capture;
    (void)saved::readMoment("lastGift");
    // The stored number lies far above the range of 0 to 4, so the upper bound comes back and one
    // warning is logged.
    EXPECT_EQ(game::state::readIndex("ColorBg_3", 0, 0, 4), 4);
    ASSERT_EQ(capture.count(engine::log::Level::Warn), 2);
    EXPECT_TRUE(capture.contains("lastGift"));
    EXPECT_TRUE(capture.contains("ColorBg_3"));
    EXPECT_FALSE(capture.contains("48151623"));
}

}  // namespace
