// What a station did, told to the level: the level keeps the counts and shows them (the top bar's goal,
// coins, XP and combo bar) and applies its own rules (a level lost at once), so a station never writes
// the level's counts or another object's texts.
#pragma once

#include <cstdint>

namespace game {

class GameManage;

// Which goal a served dish or order moved: the coin goal, or one more dish or like.
enum class GoalMoved : std::uint8_t { None, Coins, Dishes, Likes };

struct StationReport {
    int coins = 0;     // coins earned; a penalty is negative and never takes the level below 0
    int xpChange = 0;  // XP won or lost by the station's act
    GoalMoved goal = GoalMoved::None;
    bool combo = false;       // a serve moved the combo count: the combo bar follows
    bool thrownAway = false;  // food went into the bin: lost at once where the bin is the fail condition
    bool burnt = false;       // food burnt on its pan: lost at once where burning is the fail condition
};

// Applies a report to the level's counts and shows it; `level` may be null when the scene has no
// controller (the counts still move).
void reportToLevel(GameManage* level, const StationReport& report);

}  // namespace game
