// The free coins and gems window.
#include "game/meta/seasonal/free_coin_gem.h"

#include <cmath>
#include <cstdio>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/map/popup_tween.h"
#include "game/map/settings.h"
#include "game/services/ads_c.h"
#include "game/services/lives.h"
#include "game/services/outreach_services.h"
#include "game/services/outreach_settings.h"
#include "game/services/reward_popups.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

constexpr std::string_view kLikeFB = keys::kLikeFB, kLikeFB2 = keys::kLikeFB2,
                           kGame = keys::kOtherGameInstalled, kNewsletter = keys::kSubscribedNewsletter;

constexpr auto& show = engine::setShown;

void setSprite(const engine::Ref<engine::Object>& o, const std::string& sprite) {
    if (auto* image = o ? o->get<engine::Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

std::string FreeCoinGem::countdown(double seconds) {
    // The span's minutes and seconds parts, truncated toward zero as a span's parts are: a fresh 3-minute
    // cool-down reads 02:59 here, where lives::minutesSeconds rounds the moments' noise up to 03:00.
    const auto total = static_cast<long long>(std::trunc(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", total % 3'600 / 60, total % 60);
    return text;
}

void FreeCoinGem::DisableButton(engine::Object* button) {
    if (!button) return;
    button->forEachChild([](engine::Object& child) {
        if (child.name() == "Checkmark") {
            child.setActive(true);
            if (auto* image = child.get<engine::Image>()) image->color = engine::Color::white();
        } else if (auto* image = child.get<engine::Image>()) {
            image->color = {0.5f, 0.5f, 0.5f, 1};
        }
    });
    if (auto* image = button->get<engine::Image>()) image->color = {0.5f, 0.5f, 0.5f, 1};
    if (auto* b = button->get<engine::Button>()) b->interactable = false;
}

void FreeCoinGem::onCreate() {
    instance = engine::Ref<FreeCoinGem>(this);
}

void FreeCoinGem::onDestroy() {
    if (instance.get() == this) instance = {};
}

void FreeCoinGem::onShow() {
    instance = engine::Ref<FreeCoinGem>(this);
    growPopup(object(), engine::Vec3::one());
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
    const platform::Store& store = state::store();
    if (store.hasKey(kLikeFB)) {
        DisableButton(coinFBLikeButton.get());
        DisableButton(gemFBLikeButton.get());
    }
    if (store.hasKey(kLikeFB2)) {
        DisableButton(coinFBLikeButton2.get());
        DisableButton(gemFBLikeButton2.get());
    }
    if (store.hasKey(kNewsletter)) {
        DisableButton(coinTwitterButton.get());
        DisableButton(gemTwitterButton.get());
    }
    if (store.hasKey(kGame)) {
        DisableButton(coinGameButton.get());
        DisableButton(gemGameButton.get());
    }
    _timeWatchAds = kCooldownMinutes;
    if (engine::Text* t = TimeWatchAds.get()) t->object().setActive(false);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (engine::Text* t = TimeWatchAds.get(); t && GameConstan::watchAds) t->object().setActive(true);
    }
}

void FreeCoinGem::ChooseFreeCoin() {
    coinChoose = true;
    setSprite(BgGem, GemDeactive);
    setSprite(BgCoin, CoinActive);
    show(panelGemFree, false);
    show(panelCoinFree, true);
}

void FreeCoinGem::ChooseFreeGem() {
    coinChoose = false;
    setSprite(BgGem, GemActive);
    setSprite(BgCoin, CoinDeactive);
    show(panelCoinFree, false);
    show(panelGemFree, true);
}

void FreeCoinGem::offer(int) {
    RewardPopUp::isCoin = coinChoose;
    RewardPopUp::numberReward = coinChoose ? kCoins : kGems;
    show(reWardPopUp, true);
}

void FreeCoinGem::FBLike() {
    (void)outreach::links().open(kSocialPage);
    offer();
    state::store().setInt(kLikeFB, 1);
    DisableButton(coinFBLikeButton.get());
    DisableButton(gemFBLikeButton.get());
}

void FreeCoinGem::FBLike2() {
    (void)outreach::links().open(kSocialPage);
    offer();
    state::store().setInt(kLikeFB2, 1);
    DisableButton(coinFBLikeButton2.get());
    DisableButton(gemFBLikeButton2.get());
}

void FreeCoinGem::GameInstall() {
    // A build without a store page opens nothing; the reward is given all the same.
    if (const std::string_view page = outreach::gameStorePage(GameConstan::buildType); !page.empty())
        (void)outreach::links().open(page);
    offer();
    state::store().setInt(kGame, 1);
    DisableButton(coinGameButton.get());
    DisableButton(gemGameButton.get());
}

void FreeCoinGem::TwitterButton() {
    (void)outreach::links().open(outreach::kNewsletterPage);
    DisableButton(coinTwitterButton.get());
    DisableButton(gemTwitterButton.get());
    invoke("RewardTwitter", kNewsletterDelay, [this] { RewardTwitter(); });
}

void FreeCoinGem::RewardTwitter() {
    offer();
    state::store().setInt(kNewsletter, 1);
}

void FreeCoinGem::watchVideoButton() {
    // One video per cool-down: while one runs, or its reward waits in the popup, the tap only leaves the
    // countdown showing.
    if (GameConstan::watchAds || state::store().hasKey(keys::kVideoAds.running)) {
        if (engine::Text* t = TimeWatchAds.get()) t->object().setActive(true);
        return;
    }
    AdsC* ads = AdsC::instance.get();
    if (!ads || !ads::service().supported()) {
        show(popupNoVideo, true);
        return;
    }
    AdsC::adsFree = std::string(ads::kFree2Gem);
    ads->showReward();
}

void FreeCoinGem::RewardCallBack() {
    RewardPopUp::isGemVideo = true;
    RewardPopUp::isCoin = coinChoose;
    RewardPopUp::numberReward = coinChoose ? kCoins : kGems;
    show(reWardPopUp, true);
    GameConstan::watchAds = true;
}

void FreeCoinGem::saveTimeAds() {
    timeToWatchNextAd = cooldown::start(keys::kVideoAds, _timeWatchAds);
}

void FreeCoinGem::cooldownTick() {
    if (GameConstan::ClosePupupRewardAdsFreeMenu) {
        saveTimeAds();
        GameConstan::ClosePupupRewardAdsFreeMenu = false;
    }
    if (!state::store().hasKey(keys::kVideoAds.running)) return;
    timeLeft = cooldown::secondsLeft(keys::kVideoAds);
    if (engine::Text* t = TimeWatchAds.get()) {
        t->text = countdown(timeLeft);
        t->object().setActive(true);
    }
    if (timeLeft <= 0) {
        cooldown::expire(keys::kVideoAds);
        _timeWatchAds = kCooldownMinutes;
        GameConstan::watchAds = false;
        if (engine::Text* t = TimeWatchAds.get()) t->object().setActive(false);
    }
}

void FreeCoinGem::onFrame() {
    cooldownTick();
}

void FreeCoinGem::ClosedPopup() {
    shrinkPopup(object());
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
}

void FreeCoinGem::HidePopUp() {
    show(PopUpMS, false);
    if (engine::Text* t = ConTentMessage.get()) t->object().setActive(false);
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
}

namespace {

engine::Button& buttonOf(engine::Object& o) {
    auto* b = o.get<engine::Button>();
    return b ? *b : o.add<engine::Button>();
}

void bind(engine::Object* holder, FreeCoinGem& owner, void (FreeCoinGem::*handler)()) {
    if (!holder) return;
    buttonOf(*holder).addListener([ref = engine::Ref<FreeCoinGem>(&owner), handler] {
        if (FreeCoinGem* f = ref.get()) (f->*handler)();
    });
}

void addFreeCoinGem(engine::Object& o, const layout::Params& p) {
    auto& f = o.add<FreeCoinGem>();
    f.BgCoin = p.ref("BgCoin");
    f.BgGem = p.ref("BgGem");
    f.panelCoinFree = p.ref("panelCoinFree");
    f.panelGemFree = p.ref("panelGemFree");
    f.reWardPopUp = p.ref("reWardPopUp");
    f.popupNoVideo = p.ref("popupNoVideo");
    f.PopUpMS = p.ref("PopUpMS");
    f.ConTentMessage = p.component<engine::Text>("ConTentMessage");
    f.TimeWatchAds = p.component<engine::Text>("TimeWatchAds");
    using F = FreeCoinGem;
    const std::pair<const char*, engine::Ref<engine::Object> F::*> buttons[] = {
        {"coinFBLikeButton", &F::coinFBLikeButton},   {"gemFBLikeButton", &F::gemFBLikeButton},
        {"coinFBLikeButton2", &F::coinFBLikeButton2}, {"gemFBLikeButton2", &F::gemFBLikeButton2},
        {"coinGameButton", &F::coinGameButton},       {"gemGameButton", &F::gemGameButton},
        {"coinTwitterButton", &F::coinTwitterButton}, {"gemTwitterButton", &F::gemTwitterButton},
    };
    for (const auto& [key, field] : buttons) f.*field = p.ref(key);
    for (const auto& b : {f.coinFBLikeButton, f.gemFBLikeButton}) bind(b.get(), f, &F::FBLike);
    for (const auto& b : {f.coinFBLikeButton2, f.gemFBLikeButton2}) bind(b.get(), f, &F::FBLike2);
    for (const auto& b : {f.coinGameButton, f.gemGameButton}) bind(b.get(), f, &F::GameInstall);
    for (const auto& b : {f.coinTwitterButton, f.gemTwitterButton}) bind(b.get(), f, &F::TwitterButton);
    for (engine::Object* b : p.objects("video")) bind(b, f, &F::watchVideoButton);
    bind(p.has("coinTab") ? p.object("coinTab") : nullptr, f, &F::ChooseFreeCoin);
    bind(p.has("gemTab") ? p.object("gemTab") : nullptr, f, &F::ChooseFreeGem);
    bind(p.has("close") ? p.object("close") : nullptr, f, &F::ClosedPopup);
    bind(p.has("hideMessage") ? p.object("hideMessage") : nullptr, f, &F::HidePopUp);
}

}  // namespace

void registerFreeCoinGemComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("FreeCoinGem", addFreeCoinGem);
}

}  // namespace game
