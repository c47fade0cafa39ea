// The walk over the game's scenes and popups: a plan of driver commands, presses at screen points and
// looks, run in a game of its own; every look hands the screen to the checks.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/world.h"
#include "findings.h"

namespace screencheck {

// One line of the plan after `look NAME`: the screen is judged under that name.
using Looker = std::function<void(engine::World& world, const std::string& state)>;

struct WalkOptions {
    std::string language = "English";  // the game's language for the whole walk
    std::string shotsDir;              // where `shot` and --shots put pictures; empty: none taken
    bool shootEveryLook = false;
};

// Runs a plan: driver commands, plus
//   begin [NAME]             a fresh game on an empty memory store in the walk's language, its clock
//                            on a fixed day (a `date` line after it names another); NAME names the
//                            steps before its first look in findings
//   press PATH [SECONDS]     a press at the point where a person reaches PATH, then half a second (or
//                            SECONDS) of play; a PATH no point reaches is a `walk` finding
//   press-if-shown PATH [SECONDS]  the same, skipped when PATH is not shown
//   look STATE               judges the screen
//   finish LEVEL [MODE]      the automated player plays that level, fully upgraded, to its result screen
// Driver answers that are errors become `walk` findings too.
void walk(std::istream& plan, const WalkOptions& options, const Looker& looker, std::vector<Finding>& out);

}  // namespace screencheck
