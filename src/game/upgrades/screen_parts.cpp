// Wallet display and tutorial step buttons of the upgrade screen.
#include "game/upgrades/screen_parts.h"

#include "game/state/game_constan.h"
#include "game/upgrades/upgrade_manage.h"

namespace game {

// Puts the coin and gem counts into the wallet's texts while it is the map's registered top bar,
// and turns tutorial button presses into step changes.
void UpgradeWallet::updateCoinGem() {
    if (engine::Text* t = coins.get()) t->text = std::to_string(GameConstan::GetCoin());
    if (engine::Text* t = gems.get()) t->text = std::to_string(GameConstan::GetGem());
}

void UpgradeWallet::onShow() {
    state::setMapTopBar(this);
    updateCoinGem();
}

void UpgradeWallet::onHide() {
    // Another bar may have registered since, so only our own entry is cleared; onDestroy can then
    // repeat this call without effect.
    if (state::mapTopBar() == this) state::setMapTopBar(nullptr);
}

void TutorialStepButton::Next() {
    UpgradeTutorial* t = tutorial.get();
    if (!t) return;
    if (step >= kLastStep)
        t->FinishTutorial();
    else
        t->SetStep(step + 1);
}

}  // namespace game
