// Sweep runs, their CSV rows, the verdict on the curve, the plot and the summary page.
#include "sweep.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <map>
#include <sstream>

#include "engine/log.h"
#include "game/app.h"
#include "game/kitchens/kitchen_record.h"
#include "game/state/level_bands.h"
#include "recipes.h"

namespace autoplay {
namespace {

// Plays single runs, turns them into CSV rows and back, and draws conclusions from a whole set of
// them. playRun fills a Run, and csvLine and parseCsvLine carry it as text, so these two must
// agree on the order and number of columns. judge and summaryPage group a finished vector of runs
// through byLevel, whose result points into that vector. The page takes its totals and its verdict
// text from judge, so judge has to run first, on the same runs. playRun replaces the log sink
// while it plays, so runs within one process must not overlap.
const char* statusName(Run::Status s) {
    switch (s) {
        case Run::Status::Crashed:
            return "crashed";
        case Run::Status::Hung:
            return "hung";
        case Run::Status::Played:
            break;
    }
    return "played";
}

// Starts with one empty cell and opens another at each comma, so an empty line gives one cell and
// a trailing comma gives an empty last one. A row without a first error therefore still has all
// its columns. Quotes have no special meaning here, which is why csvLine passes free text through
// cell first.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out(1);
    for (const char c : line) {
        if (c == ',')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// A text that fits one CSV cell.
std::string cell(std::string text) {
    // A comma would add a column and make parseCsvLine refuse the row; a line break would cut the
    // row short where it is read line by line. Each becomes one space, so the length stays the
    // same.
    for (char& c : text)
        if (c == ',' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// std::fixed keeps large and tiny values out of exponent form, and the precision then counts
// digits after the point: 12.345 with one digit gives "12.3", with none "12".
std::string fixed(double v, int digits) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(digits) << v;
    return o.str();
}

// Names the unit in which a level's star thresholds are counted, for the goal column of the page.
// A finish number without a case of its own reads as coins, so a new kind counted in something
// else needs a case here.
const char* measureName(int finish) {
    switch (finish) {
        case 3:
        case 10:
        case 13:
        case 15:
            return "likes";
        case 4:
        case 12:
        case 14:
            return "dishes";
        default:
            return "coins";
    }
}

// The runs of one level under one set-up.
struct Group {
    std::vector<const Run*> runs;
    // True for a group without runs, as std::all_of is on an empty range; judge therefore asks for
    // at least one run before it counts the level as won.
    [[nodiscard]] bool allWon() const {
        return std::all_of(runs.begin(), runs.end(), [](const Run* r) { return r->outcome.won; });
    }
    [[nodiscard]] int wins() const {
        return static_cast<int>(
            std::count_if(runs.begin(), runs.end(), [](const Run* r) { return r->outcome.won; }));
    }
    [[nodiscard]] int minStars() const {
        // Three is the top of the scale, so the search starts there and can only go down. The
        // empty group is caught at the return, or it would pass for a perfect one.
        int m = 3;
        for (const Run* r : runs) m = std::min(m, r->outcome.stars);
        return runs.empty() ? 0 : m;
    }
    // Most runs (more than half) took three stars.
    [[nodiscard]] bool mostlyThreeStars() const {
        const auto three =
            std::count_if(runs.begin(), runs.end(), [](const Run* r) { return r->outcome.stars == 3; });
        // Doubling avoids a fraction and keeps the comparison strict: of 6 runs, 4 give 8 > 6 and
        // pass, while 3 give 6 > 6 and do not. An empty group gives 0 > 0, which is false.
        return 2 * static_cast<std::size_t>(three) > runs.size();
    }
    [[nodiscard]] int maxStars() const {
        int m = 0;
        for (const Run* r : runs) m = std::max(m, r->outcome.stars);
        return m;
    }
    // Takes a pointer to an int member of Outcome, such as &Outcome::score, so one loop serves
    // whichever field is averaged. An empty group yields 0 instead of dividing by zero.
    [[nodiscard]] double mean(int Outcome::*field) const {
        double sum = 0;
        for (const Run* r : runs) sum += r->outcome.*field;
        return runs.empty() ? 0 : sum / static_cast<double>(runs.size());
    }
};

// Both set-ups of one level side by side. The index into `by` is fixed by byLevel, and judge,
// summaryPage and the table rows rely on it.
struct Level {
    std::array<Group, 2> by;  // base, full
    const Run* any = nullptr;
};

// Sorts the runs into levels, in the order of LevelRef, which is also the order of the page's rows
// and of judge's second pass. The groups keep pointers to the elements of `runs`, so that vector
// must outlive the map and must not grow or be sorted while the map is in use.
std::map<LevelRef, Level> byLevel(const std::vector<Run>& runs) {
    std::map<LevelRef, Level> out;
    for (const Run& r : runs) {
        Level& l = out[r.ref];
        l.by[r.stations == Stations::Full ? 1 : 0].runs.push_back(&r);
        // Set by the first run met, whatever its set-up, so it is never null for a level in the
        // map.
        if (!l.any) l.any = &r;
    }
    return out;
}

// Digits 0 to 9 in a 3 by 5 grid, rows from the top, three bits a row.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{{7, 5, 5, 5, 7},
                                                               {2, 6, 2, 2, 7},
                                                               {7, 1, 7, 4, 7},
                                                               {7, 1, 7, 1, 7},
                                                               {5, 5, 7, 1, 1},
                                                               {7, 4, 7, 1, 7},
                                                               {7, 4, 7, 5, 7},
                                                               {7, 1, 1, 1, 1},
                                                               {7, 5, 7, 5, 7},
                                                               {7, 5, 7, 1, 7}}};

// Draws the decimal digits from left to right, with x and y as the top left corner. The value must
// not be negative: a minus sign would give an index outside kDigits.
void number(Picture& p, int x, int y, int value, std::uint32_t colour, int scale = 2) {
    const std::string text = std::to_string(value);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The digit characters are consecutive, so subtracting '0' turns '7' into index 7.
        const auto& d = kDigits[static_cast<std::size_t>(text[i] - '0')];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (d[static_cast<std::size_t>(row)] & (4 >> col)) {
                    // Each digit takes three columns and one blank one, so at scale 2 the digits
                    // start 8 pixels apart. The mask 4 >> col tests the leftmost bit first. rect
                    // takes its far corner as part of the box, hence the - 1.
                    const int px = x + (static_cast<int>(i) * 4 + col) * scale, py = y + row * scale;
                    p.rect(px, py, px + scale - 1, py + scale - 1, colour);
                }
    }
}

// The plot's group of a level: its restaurant (0 to 39), then each mode after the last restaurant.
constexpr int kGroups = game::kRestaurantCount + static_cast<int>(std::size(kModes));
// Gives an index below kGroups, which starsPlot uses directly on its arrays. Restaurants count
// from 1 and groups from 0, hence the - 1. A mode that is not in kModes falls into the last group,
// so the index stays in range.
int group(const LevelRef& l) {
    if (l.mode == game::Mode::Main) return game::restaurantOfLevel(l.level) - 1;
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        if (kModes[i] == l.mode) return game::kRestaurantCount + static_cast<int>(i);
    return kGroups - 1;
}

// The modes' labels under their groups, in the order of kModes: C, E, H, T, S and an infinity sign, each
// five columns wide, five bits a row.
constexpr std::array<std::array<std::uint8_t, 5>, 6> kModeGlyphs{{{14, 16, 16, 16, 14},
                                                                  {30, 16, 28, 16, 30},
                                                                  {18, 18, 30, 18, 18},
                                                                  {31, 4, 4, 4, 4},
                                                                  {15, 16, 14, 1, 30},
                                                                  {0, 27, 21, 27, 0}}};

// Works like number but for a single sign of five columns, so the mask starts at 16. At the
// default scale a glyph covers 10 by 10 pixels.
void glyph(Picture& p, int x, int y, const std::array<std::uint8_t, 5>& rows, std::uint32_t colour,
           int scale = 2) {
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            if (rows[static_cast<std::size_t>(row)] & (16 >> col)) {
                const int px = x + col * scale, py = y + row * scale;
                p.rect(px, py, px + scale - 1, py + scale - 1, colour);
            }
}

}  // namespace

std::string levelName(const LevelRef& l) {
    return l.mode == game::Mode::Main ? std::to_string(l.level)
                                      : modeWord(l.mode) + " " + std::to_string(l.level);
}

std::vector<LevelRef> playableLevels() {
    std::vector<LevelRef> out;
    // Levels count from 1 up to and including levelCount. A level enters the list only when
    // Recipes::of finds something for its kitchen, so the sweep plans no runs for kitchens the
    // player has no recipes for.
    const auto add = [&out](game::Mode mode) {
        for (int level = 1; level <= levelCount(mode); ++level)
            if (Recipes::of(kitchenOfLevel({mode, level}))) out.push_back({mode, level});
    };
    add(game::Mode::Main);
    for (const game::Mode mode : kModes) add(mode);
    return out;
}

Run playRun(const LevelRef& level, Stations stations, int seed) {
    Run run;
    run.ref = level;
    run.stations = stations;
    run.seed = seed;
    // The sink holds a reference to the local `run`, so it must be taken away before the function
    // returns. Lines of other levels than Error are dropped.
    engine::log::setSink([&run](engine::log::Level l, std::string_view line) {
        if (l != engine::log::Level::Error) return;
        // The count is compared before it is raised, so only the first error's text is kept while
        // later ones are just counted.
        if (run.errors++ == 0) run.firstError = std::string(line);
    });
    {
        // The game lives in an inner block so that it is destroyed while the sink is still in
        // place; errors logged during its shutdown then count towards this run too.
        game::App app(platform::makeMemoryStore());
        // Seeding comes before boot, so that random numbers drawn while booting also follow from
        // the seed.
        app.world().random().seed(static_cast<std::uint64_t>(seed));
        app.boot();
        // The stations are set in the store after boot and before the level is played. If that
        // fails, the level is not played: the outcome keeps its defaults, and the logged error
        // goes through the sink into run.errors, which judge reports as a failure.
        if (applyStations(app.store(), kitchenOfLevel(level), stations))
            run.outcome = playLevel(app.world(), level);
        else
            engine::log::error("level ", levelName(level), " has no upgrade table");
    }
    // Removes the sink that refers to `run`; a later log line would otherwise write through a
    // dangling reference.
    engine::log::setSink({});
    return run;
}

std::string csvHeader() {
    return "mode,level,stations,seed,status,ended,won,stars,score,coins,seconds,limit,presses,finish,star1,"
           "star2,"
           "star3,"
           "errors,first_error";
}

// The columns follow csvHeader, and parseCsvLine reads them by position, so a new column means a
// change in all three. The flags are written as 0 or 1. Seconds are rounded to hundredths and the
// limit to a whole number, so a run that has passed through text comes back with those rounded
// values.
std::string csvLine(const Run& r) {
    const Outcome& o = r.outcome;
    std::ostringstream s;
    s << modeWord(r.ref.mode) << ',' << r.ref.level << ',' << stationsName(r.stations) << ',' << r.seed << ','
      << statusName(r.status) << ',' << o.ended << ',' << o.won << ',' << o.stars << ',' << o.score << ','
      << o.coins << ',' << fixed(o.seconds, 2) << ',' << fixed(o.limit, 0) << ',' << o.presses << ','
      << o.goal.finish << ',' << o.goal.star1 << ',' << o.goal.star2 << ',' << o.goal.star3 << ',' << r.errors
      << ',' << cell(r.firstError);
    return s.str();
}

std::optional<Run> parseCsvLine(const std::string& line) {
    const auto all = split(line);
    // The 19 columns of csvHeader. A row cut off in the middle has fewer and is refused here.
    if (all.size() != 19) return std::nullopt;
    const auto mode = modeOfWord(all[0]);
    if (!mode) return std::nullopt;
    // The mode is already read, so it is dropped and each index below is one less than its column:
    // f[0] is the level and f[17] the first error.
    const std::vector<std::string> f(all.begin() + 1, all.end());
    try {
        Run r;
        r.ref.mode = *mode;
        // std::stoi and std::stod throw on text that does not start with a number or is out of
        // range; the handler turns that into an empty result. The header row already fails
        // earlier, unless its first word names a mode.
        r.ref.level = std::stoi(f[0]);
        const auto stations = stationsNamed(f[1]);
        if (!stations) return std::nullopt;
        r.stations = *stations;
        r.seed = std::stoi(f[2]);
        if (f[3] == "crashed")
            r.status = Run::Status::Crashed;
        else if (f[3] == "hung")
            r.status = Run::Status::Hung;
        else if (f[3] != "played")
            return std::nullopt;
        Outcome& o = r.outcome;
        o.ended = f[4] == "1";
        o.won = f[5] == "1";
        o.stars = std::stoi(f[6]);
        o.score = std::stoi(f[7]);
        o.coins = std::stoi(f[8]);
        o.seconds = std::stod(f[9]);
        o.limit = std::stod(f[10]);
        o.presses = std::stoi(f[11]);
        // Fills Goal by position: finish, then the thresholds for one, two and three stars.
        o.goal = {std::stoi(f[12]), std::stoi(f[13]), std::stoi(f[14]), std::stoi(f[15])};
        r.errors = std::stoi(f[16]);
        r.firstError = f[17];
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Lines are compared as whole strings with those of the known list, so any change to this wording
// also has to be made in that file. Unlike levelName, it spells out the mode for main-map levels
// too.
std::string sightLine(const LevelRef& level, Stations stations) {
    return "sight " + modeWord(level.mode) + " " + std::to_string(level.level) + " " +
           std::string(stationsName(stations)) +
           (stations == Stations::Base ? ": not won by sight" : ": not three stars by sight");
}

// Covers a whole kitchen under both set-ups: judge accepts this one line for a lost base run as
// well as for a full run short of three stars.
std::string sightKitchenLine(const LevelRef& level) {
    const std::string where = level.mode == game::Mode::Main
                                  ? "restaurant " + std::to_string(game::restaurantOfLevel(level.level))
                                  : modeWord(level.mode);
    return "sight " + where + ": not won by sight";
}

std::set<std::string> readSightLines(std::istream& in) {
    std::set<std::string> out;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // rfind with position 0 tests only the start of the line, so an indented entry is not
        // taken. The set drops repeated entries, and the loop above has removed trailing spaces
        // and carriage returns that would spoil the exact comparison in judge.
        if (line.rfind("sight ", 0) == 0) out.insert(line);
    }
    return out;
}

// Works in two passes: first over single runs for crashes, runs that did not end and logged
// errors, then over levels for wins and stars. Afterwards it checks the known list and the share
// of easy levels. Both passes feed `occurring`, so the check of the list has to come after them.
Verdict judge(const std::vector<Run>& runs, const std::set<std::string>& known) {
    Verdict v;
    const auto say = [&v](const LevelRef& level, const Run& r, const std::string& what) {
        v.failures.push_back("level " + levelName(level) + " (" + std::string(stationsName(r.stations)) +
                             ", seed " + std::to_string(r.seed) + ") " + what);
    };
    // Lines of the known list that the runs could name, and those that still occur, in the runs' order.
    std::set<std::string> nameable, occurring;
    const auto once = [](std::vector<std::string>& list, const std::string& line) {
        if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
    };
    // Tells whether a failed run is excused by the known list, and records the answer: a matching
    // line goes into v.known once, and a run without one adds its line to v.unlisted. Because of
    // these side effects it must be called only for runs that have failed, which is why it stands
    // last in each condition.
    const auto byKnown = [&](const Run& r) {
        // The level's own line is tried before the kitchen's, and the first match ends the search.
        // A kitchen line therefore counts as occurring only if some failed run has no line of its
        // own.
        const std::string line = sightLine(r.ref, r.stations), kitchen = sightKitchenLine(r.ref);
        for (const std::string* l : {&line, &kitchen})
            if (known.count(*l)) {
                if (occurring.insert(*l).second) v.known.push_back(*l);
                return true;
            }
        once(v.unlisted, line);
        return false;
    };
    for (const Run& r : runs) {
        nameable.insert(sightLine(r.ref, r.stations));
        nameable.insert(sightKitchenLine(r.ref));
        // Crashes and hangs never consult the known list, and neither do logged errors below; a
        // listed level still fails for them.
        if (r.status != Run::Status::Played)
            say(r.ref, r, statusName(r.status));
        else if (!r.outcome.ended && !byKnown(r))
            say(r.ref, r, "did not end within " + fixed(r.outcome.limit, 0) + " s");
        if (r.errors > 0) say(r.ref, r, "logged " + std::to_string(r.errors) + " errors: " + r.firstError);
    }
    for (const auto& [level, l] : byLevel(runs)) {
        ++v.levels;
        const Group& base = l.by[0];
        const Group& full = l.by[1];
        // Only runs that were played and ended are judged here, since the first pass has already
        // dealt with the others. Otherwise one run could be reported twice for the same cause.
        for (const Run* r : base.runs)
            if (r->status == Run::Status::Played && r->outcome.ended && !r->outcome.won && !byKnown(*r))
                say(level, *r, "was lost with base stations");
        for (const Run* r : full.runs)
            if (r->status == Run::Status::Played && r->outcome.ended && r->outcome.stars < 3 && !byKnown(*r))
                say(level, *r, "took " + std::to_string(r->outcome.stars) + " stars with full upgrades");
        // Booleans are added as 0 or 1, so each level raises a total by at most one. Known losses
        // still keep a level out of these totals; the list affects only the failures.
        v.baseWon += !base.runs.empty() && base.allWon();
        const bool baseThree = base.mostlyThreeStars();
        v.baseThreeStars += baseThree;
        v.fullThreeStars += !full.runs.empty() && full.minStars() == 3;
        // Restaurant 1 is left out of the share of easy levels, while levels of the other modes
        // count in it whatever their number.
        if (level.mode != game::Mode::Main || game::restaurantOfLevel(level.level) > 1) {
            ++v.levelsPastFirst;
            v.baseThreeStarsPastFirst += baseThree;
        }
    }
    // Only lines that this set of runs could have produced are checked, so a sweep over a few
    // levels does not complain about entries for the rest.
    for (const std::string& line : known)
        if (nameable.count(line) && !occurring.count(line))
            v.failures.push_back("tests/screen/known.txt lists \"" + line + "\", which no longer occurs");
    // Half is already too many: of 100 levels, 50 give 100 >= 100 and fail, while 49 give 98 and
    // pass. Without the first test a sweep of restaurant 1 alone would fail on 0 >= 0.
    if (v.levelsPastFirst > 0 && 2 * v.baseThreeStarsPastFirst >= v.levelsPastFirst)
        v.failures.push_back(
            "three stars with base stations on " + std::to_string(v.baseThreeStarsPastFirst) + " of " +
            std::to_string(v.levelsPastFirst) + " levels past restaurant 1: not fewer than half");
    return v;
}

Picture starsPlot(const std::vector<Run>& runs) {
    // Mean stars of each restaurant and mode over its levels and seeds: base stations and full upgrades
    // side by side, so the whole game reads at a page's width.
    constexpr int kBar = 9, kGroupWidth = 2 * kBar + 7, kLeft = 36, kTop = 14, kPanel = 240, kBottom = 34;
    constexpr int kModeGap = 12;
    const int width = kLeft + kGroups * kGroupWidth + kModeGap + 12;
    const int floor = kTop + kPanel;
    Picture p(width, floor + kBottom, 0xFFFFFF);
    constexpr std::uint32_t kGrid = 0xDDDDDD, kAxis = 0x444444, kBase = 0x3366CC, kFull = 0xEE8822;
    for (int s = 0; s <= 3; ++s) {
        // One star is 80 pixels high, so with the floor at y = 254 the lines lie at 254, 174, 94
        // and 14. The bars below use the same scale.
        const int y = floor - s * kPanel / 3;
        p.rect(kLeft, y, width - 8, y, s == 0 ? kAxis : kGrid);
        number(p, kLeft - 14, y - 5, s, kAxis);
    }
    // Left edge of a group's first bar. Groups from the first mode on are shifted by the gap,
    // which makes room for the dividing line.
    const auto left = [&](int g) {
        return kLeft + 4 + g * kGroupWidth + (g >= game::kRestaurantCount ? kModeGap : 0);
    };
    // The modes stand apart from the restaurants, behind a line.
    const int split = left(game::kRestaurantCount) - 5;
    p.rect(split, kTop, split, floor + 4, kAxis);
    std::array<std::array<double, 2>, kGroups> sum{};
    std::array<std::array<int, 2>, kGroups> count{};
    for (const Run& r : runs) {
        const auto g = static_cast<std::size_t>(group(r.ref));
        const std::size_t set = r.stations == Stations::Full ? 1 : 0;
        // Each run weighs the same, so a restaurant's mean is over runs, not over the means of its
        // levels.
        sum[g][set] += r.outcome.stars;
        ++count[g][set];
    }
    for (int g = 0; g < kGroups; ++g) {
        const int x = left(g);
        for (std::size_t set = 0; set < 2; ++set) {
            const auto gi = static_cast<std::size_t>(g);
            // Skips only the bar, which avoids a division by zero; the label underneath is still
            // drawn.
            if (count[gi][set] == 0) continue;
            const double stars = sum[gi][set] / count[gi][set];
            // Adding 0.5 before the cut rounds to the nearest pixel: a mean of 2.33 stars gives
            // 186.4 + 0.5, so 186 pixels.
            const int h = static_cast<int>(stars * kPanel / 3 + 0.5);
            // The second bar starts 10 pixels after the first, leaving one blank column between
            // them at x + 9, the centre used for the labels.
            const int bx = x + static_cast<int>(set) * (kBar + 1);
            if (h > 0) p.rect(bx, floor - h, bx + kBar - 1, floor - 1, set ? kFull : kBase);
        }
        // Restaurant numbers, centred under their bars; the modes by their glyph.
        if (g < game::kRestaurantCount) {
            // A number is 6 pixels wide with one digit and 14 with two, which is digits * 8 - 2.
            // Number 12 therefore starts at x + 9 - 7 = x + 2. Three digits are not provided for.
            const int n = g + 1, digits = n < 10 ? 1 : 2;
            number(p, x + kBar - (digits * 8 - 2) / 2, floor + 8, n, kAxis);
        } else {
            glyph(p, x + kBar - 5, floor + 8,
                  kModeGlyphs[static_cast<std::size_t>(g - game::kRestaurantCount)], kAxis);
        }
    }
    return p;
}

bool laterKitchen(const LevelRef& level) {
    return game::kitchenRecord(kitchenOfLevel(level)).later.present;
}

std::string summaryPage(const std::vector<Run>& runs, const Verdict& v, const std::string& plotFile,
                        int seeds, int laterSeeds, double wallSeconds) {
    const auto levels = byLevel(runs);
    std::ostringstream md;
    md << "# Levels as the automated player plays them\n\n"
       << "Written by `kitchora_sweep --page docs` (tools/autoplay): every level that plays, " << seeds
       << " seeds each (" << laterSeeds
       << " in the later kitchen: restaurants 7 to 40, the events and the endless run), with every station "
          "at level 1 (base) and at level 3 (full). The player plays by sight: it decides only from what is "
          "drawn (the dish pictures on banners, plates and pans, the clock dials, the patience bars) and "
          "presses "
          "only at screen points, at a person's pace: at most three presses a second, each judged on what "
          "the screen showed a quarter second before.\n\n"
       << "![Mean stars by restaurant: base stations in blue, full upgrades in orange](" << plotFile
       << ")\n\n"
       << "Mean stars of each restaurant over its levels and seeds, 0 to 3: base stations (blue, left) and "
          "full upgrades (orange, right) side by side, restaurants 1 to 40, then behind the line the "
          "Christmas, Easter, Halloween, Thanksgiving and Spring restaurants (C, E, H, T, S) and the "
          "endless run (the infinity sign).\n\n"
       << "| | levels | won with base (every seed) | three stars with base (most seeds) | three stars with "
          "full (every seed) |\n"
       << "| --- | --- | --- | --- | --- |\n";
    struct Count {
        int levels = 0, won = 0, baseThree = 0, fullThree = 0;
    };
    // Restaurants in order, then each mode.
    std::map<std::pair<game::Mode, int>, Count> byRestaurant;
    for (const auto& [level, l] : levels) {
        // Levels of a mode share restaurant 0 and so fall into one row. The map sorts by mode
        // first and then by restaurant number.
        Count& c = byRestaurant[{level.mode,
                                 level.mode == game::Mode::Main ? game::restaurantOfLevel(level.level) : 0}];
        ++c.levels;
        c.won += l.by[0].allWon();
        c.baseThree += l.by[0].mostlyThreeStars();
        c.fullThree += !l.by[1].runs.empty() && l.by[1].minStars() == 3;
    }
    for (const auto& [r, c] : byRestaurant)
        md << "| "
           << (r.first == game::Mode::Main ? "restaurant " + std::to_string(r.second) : modeWord(r.first))
           << " | " << c.levels << " | " << c.won << " | " << c.baseThree << " | " << c.fullThree << " |\n";
    md << "| all | " << v.levels << " | " << v.baseWon << " | " << v.baseThreeStars << " | "
       << v.fullThreeStars << " |\n\n"
       << "Past restaurant 1, three stars with base stations on " << v.baseThreeStarsPastFirst << " of "
       << v.levelsPastFirst << " levels. " << runs.size() << " runs in " << fixed(wallSeconds, 1)
       << " s wall time.\n\n";
    if (!v.known.empty()) {
        md << "Not won by sight, because their kitchens draw dishes the player must serve empty (the `sight` "
              "lines of tests/screen/known.txt, until the pictures are fixed):\n\n";
        // Cuts off the six characters of "sight ", which each of these lines starts with because
        // it equals one made by sightLine or sightKitchenLine.
        for (const std::string& line : v.known) md << "- " << line.substr(6) << "\n";
        md << "\n";
    }
    // Known lines do not make the verdict fail, so a pass with some of them left needs the weaker
    // wording; the plain claim about every level is kept for a pass without any.
    if (v.passed() && !v.known.empty()) {
        md << "The curve holds for the rest: every other level is won with base stations and takes three "
              "stars with full upgrades.\n\n";
    } else if (v.passed()) {
        md << "The curve holds: every level is won with base stations and takes three stars with full "
              "upgrades.\n\n";
    } else {
        md << "The curve does not hold:\n\n";
        for (const std::string& f : v.failures) md << "- " << f << "\n";
        md << "\n";
    }
    md << "| level | goal | stars at | base: won | base: stars | base: score | full: stars | full: score |\n"
       << "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
    // Shows one number when all runs agree, such as "3", and otherwise the span, such as "1-3". A
    // group without runs shows "0".
    const auto range = [](const Group& g) {
        const int lo = g.minStars(), hi = g.maxStars();
        return lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
    };
    for (const auto& [level, l] : levels) {
        const Goal& goal = l.any->outcome.goal;
        md << "| " << levelName(level) << " | " << measureName(goal.finish) << " (type " << goal.finish
           << ") | " << goal.star1 << " / " << goal.star2 << " / " << goal.star3 << " | " << l.by[0].wins()
           << "/" << l.by[0].runs.size() << " | " << range(l.by[0]) << " | "
           << fixed(l.by[0].mean(&Outcome::score), 0) << " | " << range(l.by[1]) << " | "
           << fixed(l.by[1].mean(&Outcome::score), 0) << " |\n";
    }
    return md.str();
}

}  // namespace autoplay
