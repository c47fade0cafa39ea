// The free coins and gems window.
#include "game/meta/seasonal/free_coin_gem.h"

#include <array>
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

// The four one-time page rewards: the key that marks one taken, its button on each tab and their press.
struct PageReward {
    std::string_view key;
    // Pointers to members rather than objects, so this one constant table serves whichever window
    // instance applies it with ->* or .*.
    engine::Ref<engine::Object> FreeCoinGem::*coin;
    engine::Ref<engine::Object> FreeCoinGem::*gem;
    void (FreeCoinGem::*press)();
};
using F = FreeCoinGem;
// The rows must stay in the order of Page below, because take and disable use a Page value as the
// index. A swapped row would mark one reward as taken and grey out the buttons of another.
constexpr std::array<PageReward, 4> kPages{{
    {keys::kLikeFB, &F::coinFBLikeButton, &F::gemFBLikeButton, &F::FBLike},
    {keys::kLikeFB2, &F::coinFBLikeButton2, &F::gemFBLikeButton2, &F::FBLike2},
    {keys::kOtherGameInstalled, &F::coinGameButton, &F::gemGameButton, &F::GameInstall},
    {keys::kSubscribedNewsletter, &F::coinTwitterButton, &F::gemTwitterButton, &F::TwitterButton},
}};
enum Page : std::size_t { kLike, kLike2, kStore, kNewsletter };

constexpr auto& show = engine::setShown;

void setSprite(const engine::Ref<engine::Object>& o, const std::string& sprite) {
    if (auto* image = o ? o->get<engine::Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

// 179.98 seconds become 179, which is 2 minutes and 59 seconds. Whole hours are dropped: 3,725
// seconds read 02:05.
std::string FreeCoinGem::countdown(double seconds) {
    // The span's minutes and seconds parts, truncated toward zero as a span's parts are: a fresh 3-minute
    // cool-down reads 02:59 here, where lives::minutesSeconds rounds the moments' noise up to 03:00.
    const auto total = static_cast<long long>(std::trunc(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", total % 3'600 / 60, total % 60);
    return text;
}

// Greys out the button and its direct children; deeper descendants keep their colours. The child
// named Checkmark is the exception: it is switched on and painted white, so it stands out on the
// grey.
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
    // Cleared only while it still points here, so destroying an old window does not wipe out the
    // reference of a newer one that has taken over.
    if (instance.get() == this) instance = {};
}

void FreeCoinGem::onShow() {
    instance = engine::Ref<FreeCoinGem>(this);
    growPopup(object(), engine::Vec3::one());
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
    // The taken state lives in the store, not in the buttons, so each show applies it again. This
    // also covers rewards taken in an earlier run.
    for (std::size_t page = 0; page < kPages.size(); ++page)
        if (state::store().hasKey(kPages[page].key)) disable(page);
    // The countdown text starts hidden at each show. The first show alone brings it back when
    // watchAds is set; after that, cooldownTick turns it on while a cool-down runs, or a refused
    // video tap does.
    if (engine::Text* t = TimeWatchAds.get()) t->object().setActive(false);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (engine::Text* t = TimeWatchAds.get(); t && GameConstan::watchAds) t->object().setActive(true);
    }
}

void FreeCoinGem::ChooseFreeCoin() {
    // Besides switching the panels, this choice decides the currency of the next reward, since
    // offer reads it.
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

// The popup's static fields are filled before it is shown, as they tell it what to pay: 100 coins
// from the coin tab or 2 gems from the gem tab. The tab open at this moment counts, not the one
// open when an earlier tap was made.
void FreeCoinGem::offer() {
    RewardPopUp::isCoin = coinChoose;
    RewardPopUp::numberReward = coinChoose ? kCoins : kGems;
    show(reWardPopUp, true);
}

void FreeCoinGem::disable(std::size_t page) {
    DisableButton((this->*kPages[page].coin).get());
    DisableButton((this->*kPages[page].gem).get());
}

void FreeCoinGem::take(std::size_t page) {
    offer();
    // The key is written when the reward is offered, without waiting for the popup to be closed.
    // The reward counts as taken on both tabs, so it can be had as coins or as gems but not as
    // both.
    state::store().setInt(kPages[page].key, 1);
    disable(page);
}

void FreeCoinGem::FBLike() {
    (void)outreach::links().open(kSocialPage);
    take(kLike);
}

// Opens the same page as FBLike but has its own key and buttons, so the two rewards are taken
// independently.
void FreeCoinGem::FBLike2() {
    (void)outreach::links().open(kSocialPage);
    take(kLike2);
}

void FreeCoinGem::GameInstall() {
    // A build without a store page opens nothing; the reward is given all the same.
    if (const std::string_view page = outreach::gameStorePage(GameConstan::buildType); !page.empty())
        (void)outreach::links().open(page);
    take(kStore);
}

void FreeCoinGem::TwitterButton() {
    (void)outreach::links().open(outreach::kNewsletterPage);
    // The reward comes a second later, and the key is written only then. Disabling both buttons
    // right away stops further taps from queuing more rewards during that second.
    disable(kNewsletter);
    invoke("RewardTwitter", kNewsletterDelay, [this] { RewardTwitter(); });
}

void FreeCoinGem::RewardTwitter() {
    take(kNewsletter);
}

void FreeCoinGem::watchVideoButton() {
    // One video per cool-down: while one runs, or its reward waits in the popup, the tap only leaves the
    // countdown showing.
    if (GameConstan::watchAds || state::store().hasKey(keys::kVideoAds.running)) {
        if (engine::Text* t = TimeWatchAds.get()) t->object().setActive(true);
        return;
    }
    AdsC* ads = AdsC::instance.get();
    // Without an advert controller or advert support the player gets a notice, and no cool-down is
    // started.
    if (!ads || !ads::service().supported()) {
        show(popupNoVideo, true);
        return;
    }
    // The purpose of the video is set before it is requested, so that it is in place when the
    // advert controller handles the result.
    AdsC::adsFree = std::string(ads::kFree2Gem);
    ads->showReward();
}

void FreeCoinGem::RewardCallBack() {
    RewardPopUp::isGemVideo = true;
    offer();
    // Blocks another video from now on, although the 3 minutes begin only when cooldownTick sees
    // that the popup was closed.
    GameConstan::watchAds = true;
}

void FreeCoinGem::saveTimeAds() {
    cooldown::start(keys::kVideoAds, kCooldownMinutes);
}

void FreeCoinGem::cooldownTick() {
    // The closed popup leaves this flag behind. It is cleared once the cool-down has started; left
    // set, it would restart the 3 minutes at each frame and the countdown would never end.
    if (GameConstan::ClosePupupRewardAdsFreeMenu) {
        saveTimeAds();
        GameConstan::ClosePupupRewardAdsFreeMenu = false;
    }
    if (!state::store().hasKey(keys::kVideoAds.running)) return;
    const double timeLeft = cooldown::secondsLeft(keys::kVideoAds);
    if (engine::Text* t = TimeWatchAds.get()) {
        t->text = countdown(timeLeft);
        t->object().setActive(true);
    }
    // The end of the cool-down must also clear watchAds, or watchVideoButton would go on refusing
    // taps. The text, switched on a few lines above, is hidden again in the same frame.
    if (timeLeft <= 0) {
        cooldown::expire(keys::kVideoAds);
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

// Adds the Button component when the object has none, so a plain picture in the layout can be made
// tappable.
engine::Button& buttonOf(engine::Object& o) {
    auto* b = o.get<engine::Button>();
    return b ? *b : o.add<engine::Button>();
}

// A null holder is skipped, which lets callers pass optional objects. The listener holds a Ref to
// the window, so a tap after the window is gone does nothing.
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
    const std::pair<const char*, engine::Ref<engine::Object> F::*> buttons[] = {
        {"coinFBLikeButton", &F::coinFBLikeButton},   {"gemFBLikeButton", &F::gemFBLikeButton},
        {"coinFBLikeButton2", &F::coinFBLikeButton2}, {"gemFBLikeButton2", &F::gemFBLikeButton2},
        {"coinGameButton", &F::coinGameButton},       {"gemGameButton", &F::gemGameButton},
        {"coinTwitterButton", &F::coinTwitterButton}, {"gemTwitterButton", &F::gemTwitterButton},
    };
    // The eight button fields must be filled before the next loop, which reads them through kPages
    // to attach the handlers. In the other order it would find empty references and bind nothing.
    for (const auto& [key, field] : buttons) f.*field = p.ref(key);
    for (const PageReward& page : kPages)
        for (const auto* button : {&(f.*page.coin), &(f.*page.gem)}) bind(button->get(), f, page.press);
    // The layout may list several video buttons, for instance one on each tab; they share one
    // handler and one cool-down.
    for (engine::Object* b : p.objects("video")) bind(b, f, &F::watchVideoButton);
    // The last four buttons are optional: an absent key gives a null holder, which bind skips.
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
