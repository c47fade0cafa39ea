// The video reward popups: gem and life rewards paid on close, and the watch-a-video-for-a-gem popup.
#include "game/services/reward_popups.h"

#include "engine/button.h"
#include "engine/log.h"
#include "game/map/map_top_bar.h"
#include "game/map/popup_tween.h"
#include "game/services/ads_c.h"
#include "game/services/lives.h"
#include "game/services/popup_bits.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

using popup_bits::bindClick;
using popup_bits::click;
using popup_bits::closedSound;
using popup_bits::show;

void gemSound() {
    if (SoundManager* s = SoundManager::instance()) s->Sound_CollectGem();
}

// A missing text is skipped; with one set, an amount of 3 reads "x 3".
void setCount(const engine::Ref<engine::Text>& t, int amount) {
    if (t) t->text = "x " + std::to_string(amount);
}

// The hand-over of a gem that came from the map's gem video: the top bar runs its cool-down.
void handOverGemVideo() {
    // The flag works once per video: it is cleared below, so a second close does not ask the top
    // bar for another cool-down.
    if (!GameConstan::Earn1GemVideo) return;
    GameConstan::ClosePopupEarn1GemVideo = true;
    GameConstan::Earn1GemVideo = false;
}

// The remembered level's screen, when the player had tapped a level without lives.
void openRememberedLevel() {
    if (!GameConstan::whenNoheart) return;
    if (BuyHeart* popup = BuyHeart::intance.get()) popup->showLevel(GameConstan::LevelUnlockWhenNoHeart);
    // Cleared even when no BuyHeart popup was there to open the level, so a later reward does not
    // bring the same tap up again.
    GameConstan::whenNoheart = false;
}

void refreshMapWallet() {
    if (TopBarMap* bar = TopBarMap::instance.get()) {
        bar->updateHeart();
        bar->updateCoinGem();
    }
}

}  // namespace

bool heartBoost() {
    // Having the key is what counts; the value stored under it is not read.
    return state::store().hasKey(keys::kBoostShopHeart);
}

bool livesFull() {
    const int lives = GameConstan::GetHeart();
    // The counts are compared exactly: 3 lives are full without the boost but not with it, and 5
    // are full either way.
    return lives == 5 || (lives == 3 && !heartBoost());
}

void addVideoHeart(int number) {
    click();
    if (livesFull()) return;
    GameConstan::AddHeart(number);
    refreshMapWallet();
}

void setButtonOn(const engine::Ref<engine::Object>& holder, bool on) {
    engine::Object* o = holder.get();
    if (!o) return;
    if (o->activeSelf() != on) o->setActive(on);
    // Written even when the object was already in the wanted state, so a button that was disabled
    // on its own is brought back in step with its object.
    if (auto* b = o->get<engine::Button>()) b->interactable = on;
}

void WatchAd::onCreate() {
    bindClick(WatchAdsPopup, this, &WatchAd::WatchVideo);
    bindClick(closeButton, this, &WatchAd::Closed);
}

void WatchAd::onShow() {
    intance = engine::Ref<WatchAd>(this);
    growPopup(object(), engine::Vec3::one());
    click();
    if (!withTime) {
        if (TimeWatchAds) TimeWatchAds->object().setActive(false);
        show(ReWardPopUp, false);
    }
}

void WatchAd::WatchVideo() {
    const auto build = GameConstan::buildType;
    if (build == GameConstan::BuildType::Amazon || build == GameConstan::BuildType::Mac) return;
    click();
    engine::log::debug("it's show ads here");
    // The reward's tag is set before showReward, so it is in place by the time the controller
    // handles the request.
    AdsC::adsFree = std::string(ads::kFree1Gem);
    if (AdsC* ads = AdsC::instance.get()) ads->showReward();
}

// The two reward flags are set before the reward popup shows, because watchVideoForEarn::onShow
// picks its icon and count from them. Earn1GemVideo can follow later: it is read on close, by
// handOverGemVideo.
void WatchAd::RewardGemForVideo() {
    GameConstan::isGemReward = true;
    GameConstan::isHeartReward = false;
    object().setActive(false);
    show(ReWardPopUp, true);
    GameConstan::Earn1GemVideo = true;
    setButtonOn(WatchAdsPopup, false);
}

void WatchAd::Closed() {
    shrinkPopup(object());
    closedSound();
}

void watchVideoForEarn::onCreate() {
    bindClick(closeButton, this, &watchVideoForEarn::ClosedPopup);
}

void watchVideoForEarn::onShow() {
    intance = engine::Ref<watchVideoForEarn>(this);
    growPopup(object(), engine::Vec3::one());
    click();
    // A first value for a show without a reward flag; the branches below replace it with the "x 1"
    // form. If both flags are set, the gem branch runs last and its icon is the one left showing.
    if (textNumber) textNumber->text = std::to_string(numberReward);
    if (GameConstan::isHeartReward) {
        show(iconHeart, true);
        show(iconGem, false);
        numberReward = 1;
        setCount(textNumber, numberReward);
    }
    if (GameConstan::isGemReward) {
        show(iconGem, true);
        show(iconHeart, false);
        numberReward = 1;
        setCount(textNumber, numberReward);
    }
}

// Pays what the flags say at the moment of closing, with the static numberReward as it stands
// then, so a number changed while the popup is up is the one paid. The two branches are
// independent: with both flags set, a life and a gem are handed over. Clearing a flag after its
// payment keeps a second close from paying it again.
void watchVideoForEarn::ClosedPopup() {
    if (GameConstan::isHeartReward) {
        closedSound();
        addHeart(numberReward);
        GameConstan::isHeartReward = false;
        // Comes after addHeart, so a life just won is already counted when the level's screen
        // opens.
        openRememberedLevel();
    }
    if (GameConstan::isGemReward) {
        handOverGemVideo();
        gemSound();
        GameConstan::AddGem(numberReward);
        GameConstan::isGemReward = false;
    }
    shrinkPopup(object());
}

void reward1Gem::onCreate() {
    // heartReward is read once, here; changing it after creation does not change what the button
    // does.
    bindClick(closeButton, this,
              heartReward ? &reward1Gem::ClosedPopupRewardHeart : &reward1Gem::ClosedPopup);
}

void reward1Gem::onShow() {
    growPopup(object(), engine::Vec3::one());
    click();
}

void reward1Gem::ClosedPopup() {
    // Without a gem reward waiting, the close pays nothing and just shrinks the popup.
    if (GameConstan::isGemReward) {
        handOverGemVideo();
        gemSound();
        GameConstan::AddGem(1);
    }
    shrinkPopup(object());
}

void reward1Gem::ClosedPopupRewardHeart() {
    closedSound();
    addHeart(1);
    openRememberedLevel();
    shrinkPopup(object());
}

void RewardPopUp::onCreate() {
    bindClick(closeButton, this, &RewardPopUp::ClosedPopup);
}

void RewardPopUp::onShow() {
    intance = engine::Ref<RewardPopUp>(this);
    growPopup(object(), engine::Vec3::one());
    click();
    // The free window's tab decides; without that window the caller's choice stands.
    show(iconCoin, isCoin);
    show(iconGem, !isCoin);
    setCount(textNumber, numberReward);
}

// The amount and currency are read from the statics on close: numberReward 3 with isCoin false
// pays 3 gems. isGemVideo is used up here, so the free menu's flag is raised once for each time it
// was set.
void RewardPopUp::ClosedPopup() {
    if (isGemVideo) {
        GameConstan::ClosePupupRewardAdsFreeMenu = true;
        isGemVideo = false;
    }
    if (isCoin) {
        GameConstan::AddCoin(numberReward);
    } else {
        GameConstan::AddGem(numberReward);
    }
    shrinkPopup(object());
    closedSound();
}

}  // namespace game
