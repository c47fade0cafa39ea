// The continue offer popup.
#include "game/level/need_buy_cus.h"

#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/services/ads_c.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

void NeedBuyCus::SetPrice() {
    const GameManage* gm = GameManage::instance.get();
    if (gm && gm->seasonalEvent()) {
        GameConstan::gem_buyCus = 30;
        return;
    }
    // Integer division drops the half: level 1 gives 0 + 10 = 10 gems, level 25 gives 12 + 10 =
    // 22.
    GameConstan::gem_buyCus = state::readLevelsReached(1) / 2 + 10;
}

void NeedBuyCus::UpdateCurrentGems() {
    if (txtSpoon) txtSpoon->text = std::to_string(GameConstan::GetGem());
}

void NeedBuyCus::onShow() {
    intance = engine::Ref<NeedBuyCus>(this);
    if (txtShort) txtShort->object().setActive(false);
    // Registers this popup as the current offer, so gem changes can reach it through refreshGems.
    state::setContinueOffer(this);
    // Must run before the price label is filled, since it sets the gem_buyCus shown there.
    SetPrice();
    if (txtPrice)
        txtPrice->text = std::to_string(timeOffer ? GameConstan::gem_buyTime : GameConstan::gem_buyCus);
    GameManage* gm = GameManage::instance.get();
    if (txtCoins && gm && gm->topBar) txtCoins->text = gm->topBar->progressText();
    if (LoadBar && gm) {
        // The bar shows measured value over goal, so 30 of 40 fills it to 0.75. The casts keep the
        // division from truncating to 0.
        const int goal = gm->GetCorrectGoal();
        const int value = gm->measuredValue();
        // A goal of 0 or less is already met.
        LoadBar->setFill(goal > 0 ? static_cast<float>(value) / static_cast<float>(goal) : 1.0f);
    }
    if (gm && gm->effects) gm->effects->PauseMusic();
    UpdateCurrentGems();
    GameSetting::_gameState = GameState::isPause;
    if (gm) gm->ActualFreezeEverything();
    // Cancelling first keeps a repeated show from stacking a second timer; the gem count then
    // refreshes every 2 seconds.
    cancelInvoke("updateTextCoinGem");
    invokeRepeating("updateTextCoinGem", 2, 2, [this] { UpdateCurrentGems(); });
    // Done on the first show only. Measures other than likes and dishes keep the sprite set in the
    // scene.
    if (!iconSet_) {
        iconSet_ = true;
        const Measure measure = finishRule(GameSetting::isFinish).measure;
        if (icon && measure == Measure::Likes) icon->sprite = heartIco;
        if (icon && measure == Measure::Dishes) icon->sprite = dishIco;
    }
}

void NeedBuyCus::onHide() {
    cancelInvoke("updateTextCoinGem");
    // Clears the hook only while it still points here, so another offer that has registered since
    // is left in place.
    if (state::continueOffer() == this) state::setContinueOffer(nullptr);
}

void NeedBuyCus::onDestroy() {
    // Repeats the check so that no pointer to a destroyed popup remains registered.
    if (state::continueOffer() == this) state::setContinueOffer(nullptr);
}

// True means the purchase must stop. With 7 gems and a price of 10 the text reports 3 missing.
bool NeedBuyCus::explainShortGems(int price) {
    const int gems = GameConstan::GetGem();
    if (gems >= price) return false;
    GameSetting::PopupNotEnoughGem();
    if (engine::Text* t = txtShort.get()) {
        // gems < price here, so the difference cannot overflow.
        t->setLocalized(std::string(kShortGemsKey), {std::to_string(price - gems)});
        t->object().setActive(true);
    }
    return true;
}

void NeedBuyCus::NeedCusbuy() {
    if (explainShortGems(GameConstan::gem_buyCus)) return;
    if (GameManage* gm = GameManage::instance.get()) gm->NeedCusbuy();
}

void NeedBuyCus::NeedTimeBuy() {
    if (explainShortGems(GameConstan::gem_buyTime)) return;
    if (GameManage* gm = GameManage::instance.get()) gm->NeedTimeBuy();
}

void NeedBuyCus::WatchVideo() {
    // A request already under way blocks a second one; FreeContinue clears the flag.
    if (GameConstan::watchAds) return;
    AdsC* ads = AdsC::instance.get();
    // Checked before watchAds is set, so a missing ad component does not leave the flag on.
    if (!ads) return;
    intance = engine::Ref<NeedBuyCus>(this);
    GameConstan::watchAds = true;
    AdsC::adsFree = std::string(ads::kFreeContinue);
    ads->showReward();
}

void NeedBuyCus::FreeContinue() {
    GameConstan::watchAds = false;
    GameManage* gm = GameManage::instance.get();
    if (!gm) return;
    if (timeOffer) {
        gm->continueWithTime(0);
    } else {
        gm->continueWithCustomers(0);
    }
}

void NeedBuyCus::Quit() {
    if (GameLost) GameLost->setActive(true);
    object().setActive(false);
    // Only a pause is turned back into play; any other state set meanwhile is kept.
    if (GameSetting::_gameState == GameState::isPause) GameSetting::_gameState = GameState::isPlaying;
}

}  // namespace game
