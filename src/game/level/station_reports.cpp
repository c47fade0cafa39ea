// The level's answer to its stations' reports: the top bar's XP bar and its coin goal text.
#include <string>

#include "engine/text.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/top_bar.h"
#include "game/state/game_setting.h"

namespace game {

void GameManage::report(const StationReport& report) {
    TopBar* bar = TopBar::instance.get();
    if (!bar) bar = dynamic_cast<TopBar*>(topBar.get());
    if (!bar) return;
    if (report.xpChange != 0) bar->updateProcessXP(report.xpChange);
    const FinishRule rule = finishRule(GameSetting::isFinish);
    if (report.coinsChanged && bar->txtCoins && rule.valid && rule.measure == Measure::Coins)
        bar->txtCoins->text =
            std::to_string(GameSetting::Current_Coins) + "/" + std::to_string(GameSetting::STAR1);
}

}  // namespace game
