// Shared kitchen helpers.
#include "game/kitchen/kitchen_common.h"

#include <algorithm>

#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/level_flags.h"
#include "game/level/restaurant_core.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game::kitchen {

void play(void (SoundManager::*effect)()) {
    if (SoundManager* s = SoundManager::instance()) (s->*effect)();
}

bool tutorialRunning() noexcept {
    return TutorialController::isTutorial;
}
int tutorialStep() noexcept {
    return TutorialController::CurrentStep;
}

void requestTutorialStep(int step) {
    if (!TutorialController::isTutorial) return;
    if (TutorialController* t = TutorialController::instance.get()) t->SetStep(step);
}

float cookTime(float seconds) noexcept {
    return GameConstan::fastCooking ? seconds / 2 : seconds;
}

void popTile(engine::Object& tile, engine::Vec3 grow, engine::Vec3 settle) {
    engine::TweenSystem& tweens = tile.world().tweens();
    tweens.cancel(tile);
    engine::Tween back = tweens.scaleTo(tile, settle, 0.3f);
    back.ease(engine::Ease::OutBack);
    tweens.scaleTo(tile, grow, 0.3f).ease(engine::Ease::InBack).then(back);
}

void takeBinPenalty() noexcept {
    int& coins = GameSetting::Current_Coins;
    coins -= kBinPenalty;
    if (coins < 1) coins = 0;
}

bool binFails() noexcept {
    return finishRule(GameSetting::isFinish).fail == FailCondition::Bin;
}

void loseAtOnce(GameManage* gm) {
    LevelFlags::data().errorPlay = true;
    if (gm && gm->restaurantCore) RestaurantCore::show(gm->restaurantCore->_gameLose, true);
}

}  // namespace game::kitchen
