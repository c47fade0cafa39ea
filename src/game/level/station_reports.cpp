// The level's answer to its stations' reports: the counts of the level in play, the top bar's goal, coin
// and XP texts, the combo bar, and the fail conditions a station's act can break.
#include <string>

#include "engine/text.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/top_bar.h"
#include "game/level/level_flags.h"
#include "game/level/restaurant_core.h"
#include "game/state/game_setting.h"

namespace game {

namespace {

void count(const StationReport& report) {
    int& coins = GameSetting::Current_Coins;
    if (report.coins > 0) coins += report.coins;
    if (report.coins < 0) {
        coins += report.coins;
        if (coins < 1) coins = 0;
    }
    if (report.goal == GoalMoved::Dishes) ++GameSetting::Current_NrDishes;
    if (report.goal == GoalMoved::Likes) ++GameSetting::Current_NrLikes;
}

// A fail condition of the finish type was hit: the cause noted and the lose screen shown.
void loseAtOnce(GameManage* level) {
    LevelFlags::data().errorPlay = true;
    if (level && level->restaurantCore) RestaurantCore::show(level->restaurantCore->_gameLose, true);
}

void show(GameManage* level, const StationReport& report) {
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
    if (report.xpChange != 0) bar->updateProcessXP(report.xpChange);
    const FinishRule rule = finishRule(GameSetting::isFinish);
    if (report.coins < 0 && bar->txtCoins && rule.valid && rule.measure == Measure::Coins)
        bar->txtCoins->text =
            std::to_string(GameSetting::Current_Coins) + "/" + std::to_string(GameSetting::STAR1);
}

}  // namespace

void GameManage::report(const StationReport& report) {
    reportToLevel(this, report);
}

void reportToLevel(GameManage* level, const StationReport& report) {
    count(report);
    show(level, report);
    if (report.combo && level) level->UpdateComboBar();
    const FailCondition fail = finishRule(GameSetting::isFinish).fail;
    if ((report.thrownAway && fail == FailCondition::Bin) || (report.burnt && fail == FailCondition::Burnt))
        loseAtOnce(level);
}

}  // namespace game
