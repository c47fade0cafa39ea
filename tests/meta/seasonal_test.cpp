// The seasonal events on the shipped maps of a whole game on a pinned clock: the event buttons by level
// and yearly window, the tap, the countdown, the winter button and the collectible counter; and the
// calendar's own rules.
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "game/meta/seasonal/seasonal_calendar.h"
#include "game/meta/seasonal/seasonal_events.h"
#include "game/state/game_setting.h"
#include "map/map_fixture.h"
#include "platform/moment.h"

namespace {

using game::Mode;
namespace keys = game::keys;
namespace seasonal = game::seasonal;

// Drives a whole game through the yearly events: each test sets the saved progress and the clock,
// opens a map, and then reads which parts are shown. The order matters, since the level, the date
// and the stored marks have to be in place before the map is opened. The last two tests need no
// scene and call the calendar functions directly, with dates given as day numbers or rows read
// from a file.
class Seasonal : public map_test::MapTest {
  protected:
    // The hour defaults to noon, so a test that names only a day stays clear of the window edges
    // at midnight.
    void at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
        app.setClockTo({y, mo, d, h, mi, s, 0, 0});
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with the map that was open
    // before.
    void openEvent(Mode m) { ASSERT_TRUE(w.loadSceneNow(*game::scenes::eventMap(m))); }
};

TEST_F(Seasonal, EventButtonsShowAboveTheirLevelInsideTheirYearlyWindow) {
    struct Case {
        const char* button;
        int levels;
        int y, mo, d, h, mi, s;
        bool shown;
    };
    // The level must be above the limit, so 72 hides Christmas and 73 shows it. The button goes in
    // the last minute before the window closes: 23:58:30 on 30 December still shows it, 23:59:30
    // does not. The 2028 rows check that the same window opens again the next year.
    const Case cases[] = {
        {"Christmas", 72, 2027, 12, 15, 12, 0, 0, false},
        {"Christmas", 73, 2027, 12, 15, 12, 0, 0, true},
        {"Christmas", 73, 2027, 12, 30, 23, 58, 30, true},  // a minute and a half left
        {"Christmas", 73, 2027, 12, 30, 23, 59, 30, false},
        {"Christmas", 73, 2028, 1, 5, 12, 0, 0, false},
        {"Christmas", 73, 2028, 11, 30, 23, 0, 0, false},
        {"Christmas", 73, 2028, 12, 1, 0, 0, 0, true},
        {"Halloween", 42, 2027, 10, 20, 12, 0, 0, false},
        {"Halloween", 43, 2027, 10, 20, 12, 0, 0, true},
        {"Halloween", 43, 2027, 11, 3, 12, 0, 0, false},
        {"Thanksgiving", 43, 2028, 11, 20, 12, 0, 0, true},
        {"Easter", 43, 2028, 4, 1, 12, 0, 0, true},
        {"Spring", 43, 2028, 3, 7, 23, 58, 0, true},
        {"Spring", 43, 2028, 3, 7, 23, 59, 30, false},
        {"Spring", 43, 2027, 6, 1, 12, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.levels << " " << c.y << "-" << c.mo << "-"
                                        << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
        progress(c.levels);
        at(c.y, c.mo, c.d, c.h, c.mi, c.s);
        openMap(1);
        EXPECT_EQ(shown(std::string("WorldMap/Seasonal/") + c.button), c.shown);
    }
    // A claimed end prize hides its button for good; another event stays.
    progress(100);
    at(2027, 12, 20);
    // Level and date would both show the button here, so only the stored end mark can hide it.
    store.setInt(keys::seasonEnded(Mode::Christmas), 1);
    openMap(1);
    EXPECT_FALSE(shown("WorldMap/Seasonal/Christmas"));
    at(2027, 10, 20);
    openMap(1);
    EXPECT_TRUE(shown("WorldMap/Seasonal/Halloween"));
}

TEST_F(Seasonal, TheWinterButtonShowsInItsWindowAndTheButtonsStayOffTheEventMaps) {
    progress(100);
    // The window opens on 22 December and ends as 7 January begins, so noon on the 7th is already
    // outside.
    for (const auto& [y, mo, d, on] : {std::tuple{2027, 12, 21, false}, std::tuple{2027, 12, 22, true},
                                       std::tuple{2028, 1, 3, true}, std::tuple{2028, 1, 7, false}}) {
        at(y, mo, d);
        openMap(1);
        EXPECT_EQ(shown("WorldMap/Seasonal/Winter"), on) << y << "-" << mo << "-" << d;
    }
    // This day lies in both the Christmas and the winter window, so the buttons are hidden because
    // of the map and not the date.
    at(2027, 12, 23);
    openEvent(Mode::Christmas);
    EXPECT_FALSE(shown("WorldMap/Seasonal/Christmas"));
    EXPECT_FALSE(shown("WorldMap/Seasonal/Winter"));
    EXPECT_TRUE(shown("WorldMap/Seasonal/EventTimer"));
}

TEST_F(Seasonal, ATapRecordsTheStartOnceAndOpensTheEventsOwnMap) {
    progress(100);
    // Dates are packed as year, month and day digits: 20271215 / 10000 is 2027, 20271215 / 100 %
    // 100 is 12, and 20271215 % 100 is 15.
    for (const auto& [mode, button, date] : {std::tuple{Mode::Christmas, "Christmas", 20271215},
                                             std::tuple{Mode::Thanksgiving, "Thanksgiving", 20281120}}) {
        // The second pass finds the start mark already stored; it must stay 1 and the tap must
        // still open the map.
        for (int tap = 0; tap < 2; ++tap) {
            at(date / 10000, date / 100 % 100, date % 100);
            openMap(1);
            press(std::string("WorldMap/Seasonal/") + button);
            EXPECT_EQ(store.getInt(keys::seasonStarted(mode)), 1);
            // The event map is not open straight after the press, so time has to pass before the
            // scene is checked.
            run(1.5);
            EXPECT_EQ(w.activeSceneNumber(), *game::scenes::eventMap(mode)) << button << " tap " << tap;
        }
    }
}

TEST_F(Seasonal, TheCountersRecountThreeStarCollectibleLevelsAndOnlyRise) {
    // Levels 2, 4 and 30 count with three stars each. Level 10 has only two stars, so the recount
    // gives 3.
    store.setInt(keys::modeStar(Mode::Christmas, 2), 3);
    store.setInt(keys::modeStar(Mode::Christmas, 4), 3);
    store.setInt(keys::modeStar(Mode::Christmas, 30), 3);
    store.setInt(keys::modeStar(Mode::Christmas, 10), 2);
    store.setInt(keys::modeStar(Mode::Christmas, 3), 3);  // not a snowflake level
    // A saved 1 rises to the recounted 3, while a saved 5 stays 5 because a lower recount never
    // takes anything away.
    for (const auto& [saved, reads] : {std::pair{1, 3}, std::pair{5, 5}}) {
        store.setInt(keys::kNrCurrentSnowflake, saved);
        openEvent(Mode::Christmas);
        EXPECT_EQ(w.find("WorldMap/Seasonal/Collected/Count")->get<engine::Text>()->text,
                  std::to_string(reads) + "/ 10");
        EXPECT_EQ(store.getInt(keys::kNrCurrentSnowflake), reads);
    }
    store.setInt(keys::modeStar(Mode::Easter, 12), 3);
    openEvent(Mode::Easter);
    EXPECT_EQ(w.find("WorldMap/Seasonal/Collected/Count")->get<engine::Text>()->text, "1/ 10");
    // Halloween has no collectible, so the counter must be hidden there as it is on the ordinary
    // map.
    openEvent(Mode::Halloween);
    EXPECT_FALSE(shown("WorldMap/Seasonal/Collected"));
    openMap(1);
    EXPECT_FALSE(shown("WorldMap/Seasonal/Collected"));
}

TEST(SeasonalCalendar, CountdownsReadTheEndOfTheRunningOrNextWindow) {
    const seasonal::SeasonRow* christmas = seasonal::seasonRow(Mode::Christmas);
    const seasonal::SeasonRow* winter = seasonal::seasonRow("Winter");
    ASSERT_TRUE(christmas && winter);
    // These dates are doubles counting days, which is why half a minute is added below as 30.0 /
    // 86400.
    const auto oa = [](int y, int mo, int d, int h = 0, int mi = 0) {
        return platform::toOaDate({y, mo, d, h, mi, 0, 0, 0});
    };
    // Inside the window the countdown aims at this year's end; in February, with the window over,
    // it aims at the end of the next one.
    EXPECT_EQ(seasonal::countdownEnd(*christmas, oa(2027, 12, 25, 20, 53)), oa(2027, 12, 31));
    EXPECT_EQ(seasonal::countdownEnd(*christmas, oa(2028, 2, 1)), oa(2028, 12, 31));
    // The winter window runs over the new year.
    EXPECT_EQ(seasonal::activeEnd(*winter, oa(2028, 1, 2)), oa(2028, 1, 7));
    EXPECT_EQ(seasonal::activeEnd(*winter, oa(2027, 12, 22)), oa(2028, 1, 7));
    // One minute before the window opens there is no active end at all.
    EXPECT_FALSE(seasonal::activeEnd(*winter, oa(2027, 12, 21, 23, 59)));

    // From 20:53 on the 25th, five full days lead to 20:53 on the 30th, and 3 hours 7 minutes
    // remain to midnight.
    EXPECT_EQ(seasonal::countdownText(oa(2027, 12, 31), oa(2027, 12, 25, 20, 53), "days", "hours", "minutes"),
              "05 days 03 hours 07 minutes");
    // Two days past the end the count goes negative, with the sign in front of the two padded
    // digits.
    EXPECT_EQ(seasonal::countdownText(oa(2027, 12, 31), oa(2028, 1, 2), "d", "h", "m"), "-02 d 00 h 00 m");
    // 2028 is a leap year, so 1 January to 31 December is 365 days; a third digit is kept, not
    // cut.
    EXPECT_EQ(seasonal::countdownText(oa(2028, 12, 31), oa(2028, 1, 1), "d", "h", "m"), "365 d 00 h 00 m");
    EXPECT_TRUE(seasonal::underAMinute(oa(2027, 12, 31), oa(2027, 12, 30, 23, 59) + 30.0 / 86400));
    EXPECT_FALSE(seasonal::underAMinute(oa(2027, 12, 31), oa(2027, 12, 30, 23, 58)));
}

TEST(SeasonalCalendar, ABrokenRowIsLeftOutAndTheRestRead) {
    const auto file = std::filesystem::temp_directory_path() / "kitchora_seasons_test.csv";
    {
        // The inner block closes the stream at its end, so the whole text is on disk before the
        // rows are loaded.
        std::ofstream out(file);
        // Easter is dropped for its month 13. Carnival has well-formed dates and is still dropped,
        // so a row must also name something the calendar knows.
        out << "event,above_level,tap,start,end,countdown_end\n"
               "Christmas,72,christmas,12-01,12-31,12-31\n"
               "Easter,42,easter,13-01,04-21,04-21\n"
               "Carnival,42,carnival,02-01,02-10,02-10\n";
    }
    const auto rows = seasonal::loadSeasonRows(file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mode, Mode::Christmas);
    // A file that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(seasonal::loadSeasonRows(file.string() + ".missing").empty());
    std::filesystem::remove(file);
}

}  // namespace
