// Shared kitchen helpers.
#include "game/kitchen/kitchen_common.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/level_flags.h"
#include "game/level/restaurant_core.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game::kitchen {

// Takes a pointer to a SoundManager method, so callers need not check for the service themselves;
// without one the effect is skipped silently.
void play(void (SoundManager::*effect)()) {
    if (SoundManager* s = SoundManager::instance()) (s->*effect)();
}

bool tutorialRunning() noexcept {
    return TutorialController::isTutorial;
}
int tutorialStep() noexcept {
    return TutorialController::CurrentStep;
}

// A request for the current step still goes through to SetStep; only earlier steps are dropped.
void requestTutorialStep(int step) {
    if (!TutorialController::isTutorial) return;
    // A tap only moves a lesson on: the buns, patties and plates a player works with after a slide has
    // passed (as the last slide tells them to) must not pull the lesson back to it.
    if (step < TutorialController::CurrentStep) return;
    if (TutorialController* t = TutorialController::instance.get()) t->SetStep(step);
}

float cookTime(float seconds) noexcept {
    return GameConstan::fastCooking ? seconds / 2 : seconds;
}
// Integer division drops the half second: 7 gives 3 here, where cookTime gives 3.5, and 1 gives 0.
int cookSeconds(int seconds) noexcept {
    return GameConstan::fastCooking ? seconds / 2 : seconds;
}
float drinkSeconds() noexcept {
    return GameConstan::fastCooking ? GameSetting::TimeSoda * 0.5f : GameSetting::TimeSoda;
}

void popTile(engine::Object& tile, engine::Vec3 grow, engine::Vec3 settle) {
    engine::TweenSystem& tweens = tile.world().tweens();
    // A tile tapped again during its pop would otherwise have two scale animations pulling at it.
    tweens.cancel(tile);
    // The settling tween is made before the growing one because then() needs it as the follow-up;
    // the whole pop takes 0.6 s.
    engine::Tween back = tweens.scaleTo(tile, settle, 0.3f);
    back.ease(engine::Ease::OutBack);
    tweens.scaleTo(tile, grow, 0.3f).ease(engine::Ease::InBack).then(back);
}

// Without a level object, bin or animator only the lid animation is left out; the sounds and both
// achievement counts still happen.
void openRecycleBin(GameManage* gm) {
    if (gm)
        if (engine::Object* bin = gm->RecycleBin.get())
            if (auto* anim = bin->get<engine::Animator>()) anim->setTrigger("Open");
    play(&SoundManager::SoundRecycleBin);
    play(&SoundManager::Sound_TapFood);
    GameConstan::AchievementsUpdate("25", 1);
    GameConstan::AchievementsUpdate("26", 1);
}

// Frees the pan in three places that must agree: the pictures, the state table and the level
// flags. Leaving one out would, for example, keep a pan occupied that looks empty.
void throwBurntAway(GameManage& gm, const BurntItem& burnt) {
    openRecycleBin(&gm);
    burnt.pan.releaseBurnSmoke();
    gm.report({.coins = -kBinPenalty});
    setShown(burnt.item, false);
    setShown(burnt.panPicture, false);
    GameManage::writeState(burnt.panStates, burnt.key, 0);
    // The pan's station class indexes both flag lists, so the flags stand for a whole class of
    // pans and not for this single one.
    const auto cls = static_cast<std::size_t>(burnt.pan.stationClass());
    LevelFlags::data().isBurnt[cls] = false;
    LevelFlags::data().ItemsRecycleBin[cls] = true;
    // Reported last, so that a level that ends on this report already has the penalty booked, the
    // pan at state 0 and the flags updated.
    gm.report({.thrownAway = true});
}

}  // namespace game::kitchen
