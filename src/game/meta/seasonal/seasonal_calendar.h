// The seasonal calendar (data/meta/seasons.csv): each event's window of month and day, which recurs every
// year and may run over the new year, the main level its button waits for and its tap text; and the
// moments the buttons and countdowns read from it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/keys.h"

namespace game::seasonal {

struct MonthDay {
    int month = 1, day = 1;
};

struct SeasonRow {
    std::string name;                   // "Christmas" ... "Spring", or "Winter" for the winter button
    Mode mode = Mode::Main;             // Main for the winter row
    int aboveLevel = 0;                 // the button shows while "Levels" is above this
    std::string tap;                    // the text its button's tap names
    MonthDay start, end, countdownEnd;  // each at 00:00 local time; end is the first day outside
};

// The rows of a calendar file; empty (logged) when it does not read. A row with a date that is no
// month and day, or an unknown event, is left out (logged).
[[nodiscard]] std::vector<SeasonRow> loadSeasonRows(const std::filesystem::path& file);
[[nodiscard]] const std::vector<SeasonRow>& seasonRows();
[[nodiscard]] const SeasonRow* seasonRow(Mode mode);
[[nodiscard]] const SeasonRow* seasonRow(std::string_view name);

// The end of the occurrence of a window that holds `now` (stored moments), or none outside it.
[[nodiscard]] std::optional<double> activeEnd(const SeasonRow& row, double now);
// The next moment on or after the start of the current occurrence at which `date` falls: the end of
// the running window, or of the next one when none runs.
[[nodiscard]] double countdownEnd(const SeasonRow& row, double now);
// Less than a minute left: the days, hours and minutes of end - now are all zero or below.
[[nodiscard]] bool underAMinute(double end, double now);
// "05 days 03 hours 07 minutes" with the unit words given; negative parts print with their sign.
[[nodiscard]] std::string countdownText(double end, double now, std::string_view days, std::string_view hours,
                                        std::string_view minutes);

}  // namespace game::seasonal
