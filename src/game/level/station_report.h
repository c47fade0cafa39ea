// What a station did, told to the level: the level shows it (the top bar's goal and XP), so a station
// never writes another object's texts.
#pragma once

#include <cstdint>

namespace game {

class GameManage;

// Which goal count a served dish or order moved.
enum class GoalMoved : std::uint8_t { None, Coins, Dishes, Likes };

struct StationReport {
    bool coinsChanged = false;  // the level's coins moved outside a goal count (a bin penalty)
    int xpChange = 0;           // XP won or lost by the station's act
    GoalMoved goal = GoalMoved::None;
};

// Shows a report in the level's top bar; `level` may be null when the scene has no controller.
void reportToLevel(GameManage* level, const StationReport& report);

}  // namespace game
