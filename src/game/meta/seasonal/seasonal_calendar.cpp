// The yearly seasonal calendar.
#include "game/meta/seasonal/seasonal_calendar.h"

#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "game/map/event_table.h"
#include "platform/csv.h"
#include "platform/moment.h"

namespace game::seasonal {
namespace {

// Reads yearly seasonal rows from a CSV file and answers, for a moment counted in days, whether a
// row's window is open and when it closes. Loading keeps a row only if its name is known and its
// three dates parse, and seasonRows() holds the result for the lookups. activeEnd and countdownEnd
// both go through window(), which turns month-days into moments for one start year, so the
// new-year step sits in one place. Their results feed underAMinute and countdownText.
constexpr double kSecondsPerDay = 86'400;

struct FileRow {
    std::string event, tap, start, end, countdownEnd;
    int aboveLevel = 0;
};

std::optional<MonthDay> monthDay(std::string_view text) {
    int month = 0, day = 0;
    char tail = 0;
    const std::string s(text);
    // The %c catches trailing text: "12-25" converts two fields and passes, "12-25x" converts
    // three and is refused, as is a lone "12".
    if (std::sscanf(s.c_str(), "%d-%d%c", &month, &day, &tail) != 2) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return MonthDay{month, day};
}

double at(int year, MonthDay d) {
    return platform::toOaDate({year, d.month, d.day, 0, 0, 0, 0, 0});
}

// An end on the start day counts as wrapping too, which gives a window of a full year instead of
// an empty one.
bool wraps(const SeasonRow& row) {
    return row.end.month < row.start.month ||
           (row.end.month == row.start.month && row.end.day <= row.start.day);
}

// The window of the occurrence that starts in `year`.
std::pair<double, double> window(const SeasonRow& row, int year, MonthDay end) {
    // A row from 12-20 to 01-05 gives, for 2024, 2024-12-20 to 2025-01-05. The year step follows
    // row.end even when another date is passed as end.
    return {at(year, row.start), at(wraps(row) ? year + 1 : year, end)};
}

}  // namespace

std::vector<SeasonRow> loadSeasonRows(const std::filesystem::path& file) {
    static const platform::CsvSchema<FileRow> schema{
        {"event", &FileRow::event}, {"above_level", &FileRow::aboveLevel},
        {"tap", &FileRow::tap},     {"start", &FileRow::start},
        {"end", &FileRow::end},     {"countdown_end", &FileRow::countdownEnd},
    };
    auto result = platform::readCsvFile<FileRow>(file, schema);
    if (!result) {
        engine::log::error("seasonal calendar rejected: ", result.describe());
        return {};
    }
    std::vector<SeasonRow> rows;
    for (auto& in : std::move(result).take()) {
        SeasonRow row;
        row.name = in.event;
        // "Winter" skips modeNamed, so that row keeps Mode::Main.
        const bool named = in.event == "Winter" || modeNamed(in.event, row.mode);
        const auto start = monthDay(in.start), end = monthDay(in.end), countdown = monthDay(in.countdownEnd);
        if (!named || !start || !end || !countdown) {
            engine::log::error("seasonal calendar: row \"", in.event,
                               "\" names no event or has a date that is no",
                               " month-day; that event never shows");
            continue;
        }
        row.aboveLevel = in.aboveLevel;
        row.tap = std::move(in.tap);
        row.start = *start;
        row.end = *end;
        row.countdownEnd = *countdown;
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<SeasonRow>& seasonRows() {
    // Loaded on the first call and then kept, so pointers from seasonRow stay valid; a failed load
    // stays empty until a restart.
    static const std::vector<SeasonRow> rows =
        loadSeasonRows(std::filesystem::path(KITCHORA_DATA_DIR) / "meta" / "seasons.csv");
    return rows;
}

const SeasonRow* seasonRow(Mode mode) {
    // The winter row carries Main, so without this test a search for Main would return it.
    if (mode == Mode::Main) return nullptr;
    for (const SeasonRow& r : seasonRows())
        if (r.mode == mode) return &r;
    return nullptr;
}

const SeasonRow* seasonRow(std::string_view name) {
    for (const SeasonRow& r : seasonRows())
        if (r.name == name) return &r;
    return nullptr;
}

std::optional<double> activeEnd(const SeasonRow& row, double now) {
    const int year = platform::fromOaDate(now).year;
    // Last year's start must be tried as well: on 3 January a window that opened in December may
    // still run.
    for (int y = year - 1; y <= year; ++y) {
        const auto [from, to] = window(row, y, row.end);
        if (from <= now && now < to) return to;
    }
    return std::nullopt;
}

double countdownEnd(const SeasonRow& row, double now) {
    const int year = platform::fromOaDate(now).year;
    // The ends come in rising order, so the first one after now is the nearest.
    for (int y = year - 1; y <= year + 1; ++y) {
        const double to = window(row, y, row.countdownEnd).second;
        if (now < to) return to;
    }
    return at(year + 1, row.countdownEnd);
}

bool underAMinute(double end, double now) {
    return (end - now) * kSecondsPerDay < 60;
}

std::string countdownText(double end, double now, std::string_view days, std::string_view hours,
                          std::string_view minutes) {
    // Each part truncates toward zero, as a span's parts do.
    const auto total = static_cast<long long>(std::trunc((end - now) * kSecondsPerDay));
    // 443,250 seconds give 5 days, 3 hours and 7 minutes; the last 30 seconds are dropped.
    const long long d = total / 86'400, h = total % 86'400 / 3'600, m = total % 3'600 / 60;
    const auto two = [](long long v) {
        char buf[24];
        // The sign is written apart because %02lld counts it in the width and would print -1, not
        // -01.
        std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
        return std::string(buf);
    };
    std::string out = two(d);
    out.append(" ").append(days).append(" ").append(two(h)).append(" ").append(hours).append(" ");
    out.append(two(m)).append(" ").append(minutes);
    return out;
}

}  // namespace game::seasonal
