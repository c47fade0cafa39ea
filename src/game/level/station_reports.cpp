// The level's answer to its stations' reports: the top bar's XP bar and its coin goal text.
#include <string>

#include "engine/text.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/top_bar.h"
#include "game/state/game_setting.h"

namespace game {

// Turns a station's report into top bar updates. The method passes itself on to the free function,
// which prefers the bar's static instance, falls back to the level's own bar and drops the report
// when there is neither.
void GameManage::report(const StationReport& report) {
    reportToLevel(this, report);
}

void reportToLevel(GameManage* level, const StationReport& report) {
    TopBar* bar = TopBar::instance.get();
    if (!bar && level) bar = dynamic_cast<TopBar*>(level->topBar.get());
    if (!bar) return;
    switch (report.goal) {
        case GoalMoved::Coins:
            bar->updateProgressCoin();
            break;
        case GoalMoved::Dishes:
            bar->updateProgressNrDishes();
            break;
        case GoalMoved::Likes:
            bar->updateProgressNrLikes();
            break;
        case GoalMoved::None:
            break;
    }
    // A zero change is skipped, so the XP bar is touched just when a report moves it.
    if (report.xpChange != 0) bar->updateProcessXP(report.xpChange);
    const FinishRule rule = finishRule(GameSetting::isFinish);
    // The "current/STAR1" text is written just under a valid finish rule that measures coins, so
    // under other goals it stays as it is.
    if (report.coinsChanged && bar->txtCoins && rule.valid && rule.measure == Measure::Coins)
        bar->txtCoins->text =
            std::to_string(GameSetting::Current_Coins) + "/" + std::to_string(GameSetting::STAR1);
}

}  // namespace game
