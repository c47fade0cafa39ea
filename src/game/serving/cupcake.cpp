// The cupcake button, its flying cupcake and the cupcake refill window.
#include "game/serving/cupcake.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/pool.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/map/map_top_bar.h"
#include "game/map/popup_tween.h"
#include "game/services/ads_c.h"
#include "game/services/lives.h"
#include "game/services/notifications_manager.h"
#include "game/services/popup_bits.h"
#include "game/services/reward_popups.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/moment.h"

namespace game {
namespace {

using popup_bits::bindClick;
using popup_bits::click;
using popup_bits::closedSound;
using popup_bits::show;

// Gives cupcakes to waiting customers and runs the window that refills them. In a level, a click
// or the space key goes through ActualClick, which picks the customer with the longest wait,
// resets that wait, sends a pooled cupcake flying and stores the lower count. Outside a level the
// same click opens the window, whose buttons claim, shorten the wait or raise the cap. The button
// and the window share the stored count, so a claim has to be followed by the button's Refresh.
// The window keeps its cool-down as two stored moments measured in days, and countdown turns them
// into button states on every frame.
constexpr double kMinutesPerDay = 24.0 * 60;

void setText(const engine::Ref<engine::Object>& o, const std::string& text) {
    if (auto* t = o ? o->get<engine::Text>() : nullptr) t->text = text;
}

bool spacebarBuild() {
    // The desktop builds take the key; the phones have none.
    const auto b = GameConstan::buildType;
    return b == GameConstan::BuildType::Mac || b == GameConstan::BuildType::Windows;
}

// Decides whether the one-hour video skip is offered. Skipped1Hour makes its own build check as
// well, so the two lists have to be changed together.
bool videoBuild() {
    const auto b = GameConstan::buildType;
    return b == GameConstan::BuildType::GooglePlay || b == GameConstan::BuildType::IOS ||
           b == GameConstan::BuildType::Windows;
}

engine::Routine ResetCanSpacebar(engine::Ref<CupCake> button, float time) {
    co_await engine::waitSeconds(time);
    // The button may be destroyed during the wait, so the reference is looked up again only after
    // it.
    if (CupCake* b = button.get()) b->canSpacebarCupcake = true;
}

// The ready notice is asked for 2 s after the moment changes; leaving the window's scene first drops it.
engine::Routine DelayPushNotif(engine::Ref<engine::Object> holder, double ready) {
    co_await engine::waitSeconds(2);
    auto* m = holder ? holder->get<MobileNotificationManager>() : nullptr;
    if (!m) co_return;
    static const std::unique_ptr<platform::Clock> zone = platform::makeSystemClock();
    m->CupcakesReadyPushNotiff(platform::timeOfOaDate(*zone, ready));
}

void registerFlyingCupcake(engine::World& world) {
    engine::Pool& pool = world.pool();
    // Every button runs this when it starts; the check keeps a second button from registering the
    // same template again.
    if (pool.hasTemplate(cupcakes::kFlyingTemplate)) return;
    pool.registerTemplate(cupcakes::kFlyingTemplate, [](engine::Object& o) {
        o.size = {80, 80};
        o.add<engine::Image>("Booster/Cupcake");
        o.add<MoveFoodCupCake>();
    });
}

}  // namespace

namespace cupcakes {

// _timeLeft counts up here, so the largest value is the longest wait. The comparison is strict and
// starts at 0: waits of 3, 7 and 7 give the second customer, and waits of 0 give null.
PlayerController* longestWaiting(const std::vector<PlayerController*>& customers) {
    PlayerController* best = nullptr;
    float longest = 0;
    for (PlayerController* c : customers) {
        if (c && c->_timeLeft > longest) {
            longest = c->_timeLeft;
            best = c;
        }
    }
    return best;
}

// Levels below 1 count as 1, so the result is never under 25. Level 5 gives 25 + 5 * 4 = 45.
int capOfLevel(int level) {
    return kBaseCap + kCapStep * (std::max(1, level) - 1);
}

}  // namespace cupcakes

void CupCake::onCreate() {
    bindClick(engine::Ref<engine::Object>(object()), this, &CupCake::ActualClick);
}

void CupCake::onStart() {
    // The template has to exist before a click asks the pool for a flying cupcake.
    registerFlyingCupcake(world());
    Refresh();
}

// The level's button answers its customers while it shows, unless another owner answers them already.
void CupCake::onShow() {
    if (isGameplayType && !PlayerController::neighbours) PlayerController::neighbours = &hints_;
}

void CupCake::onHide() {
    // The shared pointer leads into this button's own hints_, so it must be cleared before the
    // button goes. The comparison leaves another owner's registration alone.
    if (PlayerController::neighbours == &hints_) PlayerController::neighbours = nullptr;
}

void CupCake::onDestroy() {
    if (PlayerController::neighbours == &hints_) PlayerController::neighbours = nullptr;
    if (spacebar_.running()) stopRoutine(spacebar_);
}

void CupCake::Hints::showCupcakeHint(bool keyboard) {
    if (keyboard) {
        button_.ShowMacTut();
    } else {
        button_.ShowMobileTut();
    }
}

// Loads the stored count into curCupcakes, which is static and so shared by all buttons. Only a
// missing key grants the first 5; a stored 0 stays 0.
void CupCake::Refresh() {
    auto& s = state::store();
    if (s.hasKey(keys::kNumberCupCake)) {
        curCupcakes = state::readCount(keys::kNumberCupCake, 0);
    } else {
        curCupcakes = cupcakes::kFirstRun;
        s.setInt(keys::kNumberCupCake, cupcakes::kFirstRun);
    }
    if (textNumber) textNumber->text = std::to_string(curCupcakes);
}

// Writes the other way from Refresh, from memory to the store. A stale curCupcakes would overwrite
// the stored count, so changes made elsewhere need a Refresh first.
void CupCake::UpdateCake() {
    state::store().setInt(keys::kNumberCupCake, curCupcakes);
    if (textNumber) textNumber->text = std::to_string(curCupcakes);
}

void CupCake::onFrame() {
    if (!isGameplayType || !canSpacebarCupcake || !spacebarBuild()) return;
    if (!world().input().keyPressed(engine::Key::Space)) return;
    // The lock is set before the click and lifted by the routine 0.5 s later, so a second press
    // 0.3 s after the first gives no second cupcake.
    canSpacebarCupcake = false;
    spacebar_ = startRoutine(ResetCanSpacebar(engine::Ref<CupCake>(this), cupcakes::kSpacebarLock));
    ActualClick();
    auto& s = state::store();
    s.setInt(keys::kCupcakeSpacebarUsed, 1);
    s.setInt(keys::kCupcakeUsed, 1);
    show(mobileCupcakeInfo, false);
}

void CupCake::ActualClick() {
    click();
    if (!isGameplayType) {
        show(getCupcakeWindow, true);
        return;
    }
    // A cupcake is spent only when a waiting customer is found. With none waiting the count stays
    // as it is.
    if (curCupcakes >= 1) {
        PlayerController* chosen = cupcakes::longestWaiting(world().findObjectsOfType<PlayerController>());
        if (chosen) {
            // Resetting the wait also moves the next click on to someone else: with waits of 12
            // and 9, the first click takes the 12 and the next one finds the 9 ahead.
            chosen->_timeLeft = 0;
            // The flight starts at the pointer, also when the space key triggered it. If the pool
            // returns nothing, the customer is still fed and the cupcake still counted; only the
            // picture is absent.
            const engine::Vec2 at = world().input().screenToScene(world().input().pointerScreen());
            if (engine::Object* flying = world().pool().spawn(flyingCupcake, &object(), {at.x, at.y, 0}))
                if (auto* move = flying->get<MoveFoodCupCake>()) move->fly(chosen->object());
            chosen->cupcakeEat();
            curCupcakes -= 1;
            UpdateCake();
        }
    }
    state::store().setInt(keys::kCupcakeUsed, 1);
}

void CupCake::ShowMacTut() {
    show(macHotkeyInfo, true);
}
void CupCake::ShowMobileTut() {
    show(mobileCupcakeInfo, true);
}
void CupCake::PlayAnimation() {
    // A short pulse stands for the button's hot animation.
    auto& tweens = world().tweens();
    // The return tween is made first because the growing one needs it as its follower. The pulse
    // goes to 1.2 and back to 1 in 0.3 s.
    const engine::Tween back = tweens.scaleTo(object(), engine::Vec3::one(), 0.15f);
    tweens.scaleTo(object(), engine::Vec3::one() * 1.2f, 0.15f).then(back);
}

std::string CupCake::describe() const {
    return "cupcakes=" + std::to_string(curCupcakes) + (canSpacebarCupcake ? "" : " locked");
}

// Moves a holder rather than the cupcake itself. The holder takes the cupcake's place under the
// same parent, and the cupcake then sits at its zero point, so nothing jumps at the start. The
// holder's position must be set before the cupcake is moved into it.
void MoveFoodCupCake::fly(engine::Object& target) {
    _target = engine::Ref<engine::Object>(target);
    engine::World& w = world();
    engine::Object& holder = w.create("Parent", object().parent());
    holder.localScale = engine::Vec3::one();
    holder.setPosition(object().position());
    object().setParent(&holder);
    object().localScale = engine::Vec3::one();
    object().localPosition = {};
    engine::Ref<engine::Object> self(object());
    engine::Ref<engine::Object> holderRef(holder);
    // Both objects are held as references because either may be gone when the tween ends. The
    // cupcake is still the holder's child at that point, so it is despawned before the holder is
    // destroyed.
    w.tweens().moveTo(holder, target.position(), 0.2f).onComplete([self, holderRef, &w] {
        // The cupcake goes back to its pool; only the holder made for this flight is destroyed.
        if (engine::Object* c = self.get()) w.pool().despawn(*c);
        if (engine::Object* h = holderRef.get()) h->destroy();
    });
}

void GetCupcakes::onCreate() {
    instance = engine::Ref<GetCupcakes>(this);
    // Reset when the window is created, not each time it is shown, so hiding and reopening the
    // window does not bring the video skip back.
    watchedVideo = false;
    bindClick(getCupcakeBut, this, &GetCupcakes::ClaimedCupcakes);
    bindClick(skip1HourBut, this, &GetCupcakes::Skipped1Hour);
    bindClick(getNowBut, this, &GetCupcakes::GetNow);
    bindClick(upgrBut, this, &GetCupcakes::UpgradeCupcakesMax);
    bindClick(closeButton, this, &GetCupcakes::Close);
}

void GetCupcakes::onShow() {
    // The texts and button states are set in the same call that starts the popup growing, so the
    // window does not open with old values.
    growPopup(object(), engine::Vec3::one());
    refresh();
    countdown();
}

void GetCupcakes::refresh() {
    auto& s = state::store();
    // Without a stored cap the value already in GameConstan stays.
    if (s.hasKey(keys::kUpgradedCupcakesMax))
        GameConstan::maxCupcakes = s.getInt(keys::kUpgradedCupcakesMax, cupcakes::kBaseCap);
    upgradedCupcakesMaxLvl = s.getInt(keys::kUpgradedCupcakesMaxLvl, 1);
    const int level = upgradedCupcakesMaxLvl;
    const int cap = GameConstan::maxCupcakes;
    if (textNumber)
        textNumber->text =
            std::to_string(state::readCount(keys::kNumberCupCake, 0)) + " / " + std::to_string(cap);
    setText(varBut, std::to_string(upgrMaxcost * level));
    setText(varLvlMax, std::to_string(level));
    setText(quantVar1, std::to_string(cap));
    setText(quantVar2, std::to_string(cap + cupcakes::kCapStep));
    // Each level fills a fifth of the bar: level 3 gives 0.6 and level 5 fills it.
    if (engine::Image* bar = varLvlMaxImg.get()) bar->setFill(static_cast<float>(level) * 20 / 100);
    // At the top level there is no next cap to sell, so the arrow, the next value with its parent,
    // and the buy button are hidden.
    if (level >= cupcakes::kTopCapLevel) {
        show(arrow, false);
        if (engine::Object* next = quantVar2.get(); next && next->parent()) next->parent()->setActive(false);
        show(upgrBut, false);
    }
}

void GetCupcakes::onFrame() {
    countdown();
}

// Runs on each frame and is what finally decides which buttons show, so a state set elsewhere
// lasts only until the next call.
void GetCupcakes::countdown() {
    timeLeft = lives::cooldownSecondsLeft(keys::kClaimedCupcakes, keys::kReactivateClaimedCupcakes);
    if (engine::Text* t = timeForNextCupcake.get()) {
        std::string text = lives::hoursMinutesSeconds(timeLeft);
        // The text changes once a second at most, so it is assigned only when it differs.
        if (t->text != text) t->text = std::move(text);
    }
    // The end of the wait removes both moments, so a stored ready moment means a cool-down that
    // has not yet been closed.
    if (timeLeft <= 0) {
        auto& s = state::store();
        platform::deleteMoment(s, keys::kClaimedCupcakes);
        platform::deleteMoment(s, keys::kReactivateClaimedCupcakes);
        setButtonOn(getCupcakeBut, true);
        setButtonOn(skip1HourBut, false);
        show(getNowBut, false);
        show(countdownArea, false);
        show(cupIcoReady, true);
        show(cupIcoWaiting, false);
        return;
    }
    setButtonOn(getCupcakeBut, false);
    show(getNowBut, true);
    // The skip needs three things: no video watched yet, no ad in progress and a build with
    // videos.
    setButtonOn(skip1HourBut, !watchedVideo && !GameConstan::watchAds && videoBuild());
    show(countdownArea, true);
    show(cupIcoReady, false);
    show(cupIcoWaiting, true);
}

void GetCupcakes::ClaimedCupcakes() {
    if (SoundManager* s = SoundManager::instance()) s->Sound_CollectGem();
    GameConstan::AddCupcake(cupcakes::kClaim);
    // refresh reads the count from the store, so it follows AddCupcake.
    refresh();
    show(claimAnimation, true);
    setButtonOn(getCupcakeBut, false);
    show(getNowBut, false);
    setButtonOn(skip1HourBut, videoBuild());
    show(cupIcoReady, false);
    show(cupIcoWaiting, true);
    const double now = momentNow();
    // Moments are counted in days, so 240 minutes add 240 / 1440, about 0.167. A claim at noon is
    // ready at 16:00.
    timeToNextCupcake = now + cupcakeTimer / kMinutesPerDay;
    auto& s = state::store();
    platform::setMoment(s, keys::kClaimedCupcakes, now);
    platform::setMoment(s, keys::kReactivateClaimedCupcakes, timeToNextCupcake);
    // The button's count is now behind the store; without this its next UpdateCake would write the
    // old number back.
    if (CupCake* button = cupCakeScript.get()) button->Refresh();
    notifyLater(platform::getMoment(s, keys::kReactivateClaimedCupcakes));
}

void GetCupcakes::Skipped1Hour() {
    click();
    const auto b = GameConstan::buildType;
    if (b == GameConstan::BuildType::Amazon || b == GameConstan::BuildType::Mac || GameConstan::watchAds)
        return;
    setButtonOn(skip1HourBut, false);
    // watchAds marks an ad in progress: it blocks a second request here and keeps the skip button
    // off in countdown. RewardCallBack clears it, or the branch below when there is no ad object
    // to show one.
    GameConstan::watchAds = true;
    AdsC::adsFree = std::string(ads::kCupcakesSkip1Hour);
    if (AdsC* ads = AdsC::instance.get()) {
        ads->showReward();
    } else {
        GameConstan::watchAds = false;
    }
}

void GetCupcakes::RewardCallBack() {
    GameConstan::watchAds = false;
    moveReady(-60);
    watchedVideo = true;
}

// Shifts only the ready moment and leaves the claim moment alone. With 200 minutes left, -60
// leaves 140 and asks for a new notice. With 40 left, the moment lands 20 minutes in the past, so
// no notice is asked for and countdown closes the wait.
void GetCupcakes::moveReady(double minutes) {
    auto& s = state::store();
    const double now = momentNow();
    const bool running = s.hasKey(keys::kReactivateClaimedCupcakes) &&
                         platform::getMoment(s, keys::kReactivateClaimedCupcakes) > now;
    if (!running) {
        // Nothing to shorten: the cupcakes are ready, and a moment moved from a missing key would be 1899.
        platform::deleteMoment(s, keys::kClaimedCupcakes);
        platform::deleteMoment(s, keys::kReactivateClaimedCupcakes);
        return;
    }
    timeToNextCupcake = platform::getMoment(s, keys::kReactivateClaimedCupcakes) + minutes / kMinutesPerDay;
    platform::setMoment(s, keys::kReactivateClaimedCupcakes, timeToNextCupcake);
    if (timeToNextCupcake > now) notifyLater(timeToNextCupcake);
}

void GetCupcakes::GetNow() {
    // A balance equal to the cost is enough and leaves 0 gems.
    if (GameConstan::GetGem() < GetNowCost) return;
    GameConstan::AddGem(-GetNowCost);
    click();
    // Takes off a full default cool-down, so a wait started with the default 240 minutes ends at
    // once, however recent the claim.
    moveReady(-cupcakes::kCooldownMinutes);
    refresh();
}

void GetCupcakes::UpgradeCupcakesMax() {
    auto& s = state::store();
    int level = s.getInt(keys::kUpgradedCupcakesMaxLvl, 1);
    if (level >= cupcakes::kTopCapLevel) return;
    // The price follows the level being left: at the default 100, going from level 1 to 5 costs
    // 100 + 200 + 300 + 400 = 1000 gems.
    const int price = upgrMaxcost * level;
    if (GameConstan::GetGem() < price) return;
    // The stored cap is loaded first so the step of 5 is added to the saved value, not to an older
    // one in memory.
    if (s.hasKey(keys::kUpgradedCupcakesMax))
        GameConstan::maxCupcakes = s.getInt(keys::kUpgradedCupcakesMax, cupcakes::kBaseCap);
    GameConstan::maxCupcakes += cupcakes::kCapStep;
    GameConstan::AddGem(-price);
    s.setInt(keys::kUpgradedCupcakesMax, GameConstan::maxCupcakes);
    level += 1;
    s.setInt(keys::kUpgradedCupcakesMaxLvl, level);
    CloudSync& cloud = state::cloud();
    // The local store is already written here, so a signed-out player keeps the upgrade on the
    // device.
    if (cloud.signedIn()) {
        cloud.sendUserData("UpgradedCupcakesMaxLvl", std::to_string(level));
        cloud.sendUserData("UpgradedCupcakesMax", std::to_string(GameConstan::maxCupcakes));
    }
    click();
    refresh();
}

void GetCupcakes::Close() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
    shrinkPopup(object());
}

// Keeps one request at most: a newer ready moment stops the routine still in its 2 s wait and
// takes its place.
void GetCupcakes::notifyLater(double readyMoment) {
    engine::Ref<engine::Object> manager = pushesNotiffs;
    if (notice_.running()) stopRoutine(notice_);
    notice_ = startRoutine(DelayPushNotif(manager, readyMoment));
}

std::string GetCupcakes::describe() const {
    // Uses the seconds from the last countdown, so a window that has not been shown yet reads as
    // ready.
    return timeLeft > 0 ? "waiting" : "ready";
}

}  // namespace game
