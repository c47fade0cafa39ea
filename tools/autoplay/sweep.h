// The sweep over every level that plays: one run per level, station set-up and seed, each in a fresh
// game; their rows as CSV, the judgement of the curve they draw, and the summary page with its plot.
#pragma once

#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/kitchens/kitchen_numbers.h"
#include "png.h"
#include "session.h"

namespace autoplay {

// "12", "christmas 3", "endless 7": how rows and failures name a level.
[[nodiscard]] std::string levelName(const LevelRef& level);

// Levels whose kitchen the player knows, main-map levels first, then each mode's in order.
[[nodiscard]] std::vector<LevelRef> playableLevels();

struct Run {
    enum class Status { Played, Crashed, Hung };
    LevelRef ref;
    Stations stations = Stations::Base;
    int seed = 1;
    Status status = Status::Played;
    Outcome outcome;
    int errors = 0;          // error lines logged
    std::string firstError;  // the first of them
};

// Plays one run in this process, in a game of its own, counting the error lines it logs.
[[nodiscard]] Run playRun(const LevelRef& level, Stations stations, int seed);

// One run a line: mode, level, stations, seed, status, the outcome, the goal, errors and the first error.
[[nodiscard]] std::string csvHeader();
[[nodiscard]] std::string csvLine(const Run& run);
[[nodiscard]] std::optional<Run> parseCsvLine(const std::string& line);

// The lines of the known-findings list (tests/screen/known.txt) that name what the player cannot do by
// sight, because a kitchen draws a dish it must serve empty: "sight main 512 base: not won by sight",
// "sight main 512 full: not three stars by sight", or for a whole kitchen "sight restaurant 18: not won
// by sight" ("sight endless: ...", "sight christmas: ..." for a mode's kitchen).
[[nodiscard]] std::string sightLine(const LevelRef& level, Stations stations);
[[nodiscard]] std::string sightKitchenLine(const LevelRef& level);
// The `sight` lines of such a list; comments (#), blank lines and other checkers' lines are skipped.
[[nodiscard]] std::set<std::string> readSightLines(std::istream& in);

// What the runs say about the curve: every level won with base stations, three stars with full upgrades
// everywhere, nothing crashed, hung, logged an error or ran past its limit, and past restaurant 1 three
// stars with base stations on fewer than half the levels (a level counts when most of its seeds took them).
// A level lost, short of three stars or not ended whose line is in `known` does not fail; a known line
// about a level that was played and no longer fails does (the list only shrinks).
struct Verdict {
    std::vector<std::string> failures;
    std::vector<std::string> known;     // the known lines that still occur
    std::vector<std::string> unlisted;  // the lines to add for failures by sight not yet listed
    int levelsPastFirst = 0;
    int baseThreeStarsPastFirst = 0;
    int baseWon = 0, baseThreeStars = 0, fullThreeStars = 0, levels = 0;
    [[nodiscard]] bool passed() const noexcept { return failures.empty(); }
};
[[nodiscard]] Verdict judge(const std::vector<Run>& runs, const std::set<std::string>& known = {});

// Mean stars by level for both set-ups, one panel each: a bar a level, restaurants marked off.
[[nodiscard]] Picture starsPlot(const std::vector<Run>& runs);
// The summary page; `plotFile` is the plot's name beside it.
[[nodiscard]] std::string summaryPage(const std::vector<Run>& runs, const Verdict& verdict,
                                      const std::string& plotFile, int seeds, int laterSeeds,
                                      double wallSeconds);
// The later kitchen's levels: restaurants 7 to 40, the events and the endless run.
[[nodiscard]] bool laterKitchen(const LevelRef& level);

}  // namespace autoplay
