// The mini game's map button and entry window.
#include "game/meta/minigame/entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/button.h"
#include "engine/world.h"
#include "game/map/map_top_bar.h"
#include "game/map/popup_tween.h"
#include "game/map/scene_numbers.h"
#include "game/services/popup_bits.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Turns the stored use count and lock moments into what the map shows, and turns taps into a
// round, a paid unlock or a closed window. The button checks the lock once, when it starts; the
// window copies the use count on its first show and then checks the lock every frame. Both go
// through checkLock and the same stored moments, so whichever of them finds the lock just started
// asks for the notification. A prize entry only passes its kind to SelectPrize.
constexpr auto& show = engine::setShown;

using popup_bits::bindClick;

void click() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}

// The ready notification is asked for a while after the lock starts; leaving the screen first drops it.
engine::Routine DelayPushNotif(float timeT, double dateTimy) {
    co_await engine::waitSeconds(timeT);
    // dateTimy is the lock's end as read before the wait; scheduleReady drops the request if the
    // stored end has changed or gone since.
    minigame::scheduleReady(dateTimy);
    co_await engine::nextFrame();
}

}  // namespace

void DevoDezerButton::onStart() {
    bindClick(engine::Ref<engine::Object>(object()), this, &DevoDezerButton::OpenWindow);
    const double now = momentNow();
    // Read before checkLock, which may write or delete the moments this span is computed from.
    timeLeft = minigame::lockSecondsLeft(now);
    const int used = state::store().getInt(keys::kDevoDezerUsed, 0);
    switch (minigame::checkLock(used, now, devoDezerTimer)) {
        case minigame::LockState::Available:
        case minigame::LockState::Ended:
            Unlock();
            break;
        case minigame::LockState::Started:
            show(redNotification, false);
            timeToNextDevoDezer = minigame::lockEnd();
            notice_ = startRoutine(DelayPushNotif(minigame::kNotifyDelay, timeToNextDevoDezer));
            break;
        case minigame::LockState::Locked:
            show(redNotification, false);
            break;
    }
}

void DevoDezerButton::Unlock() {
    show(redNotification, true);
}

void DevoDezerButton::OpenWindow() {
    click();
    if (window) window->setActive(true);
}

std::string DevoDezerButton::describe() const {
    return redNotification && redNotification->activeSelf() ? "ready" : "locked";
}

void DevoDezerWindow::onShow() {
    setUp();
    growPopup(object(), engine::Vec3::one());
}

// Runs its body on the first show only, so the drawn prizes stay the same when the window is shown
// again.
void DevoDezerWindow::setUp() {
    if (setUp_) return;
    setUp_ = true;
    bindClick(forceUnlockButton, this, &DevoDezerWindow::ForceUnlock);
    bindClick(closeButton, this, &DevoDezerWindow::Close);
    if (engine::Object* holder = prizesHolder.get()) {
        const int entries = static_cast<int>(holder->childCount());
        // Capped at the entries there are: with two entries the loop below could never find a
        // third distinct index.
        const int wanted = std::min(kShownPrizes, entries);
        while (static_cast<int>(availablePrizes.size()) < wanted) {
            const int i = world().random().range(0, entries);
            if (std::find(availablePrizes.begin(), availablePrizes.end(), i) == availablePrizes.end())
                availablePrizes.push_back(i);
        }
        for (int i = 0; i < entries; ++i) holder->child(static_cast<std::size_t>(i))->setActive(false);
        // The drawn entries side by side, in the order drawn.
        const float gap = holder->size.x / static_cast<float>(std::max(wanted, 1));
        for (std::size_t k = 0; k < availablePrizes.size(); ++k) {
            engine::Object* entry = holder->child(static_cast<std::size_t>(availablePrizes[k]));
            // Centres the row on the holder: 600 wide with three entries gives a gap of 200 and x
            // at -200, 0 and 200.
            entry->localPosition.x = gap * (static_cast<float>(k) - static_cast<float>(wanted - 1) / 2);
            entry->setActive(true);
        }
    }
    nrOfUses = state::store().getInt(keys::kDevoDezerUsed, 0);
    if (forcePrice) forcePrice->text = std::to_string(GameConstan::devoDezerForceUnlockPrice);
}

std::string DevoDezerWindow::countdown(double seconds) {
    // To the millisecond first, so a span that is whole seconds in the stored moments reads as such.
    const long long ms = seconds > 0 ? std::llround(seconds * 1000) : 0;
    // The rest of a second is cut off after the rounding: 59.9996 s becomes 60000 ms and reads
    // 00:01:00, while 59.9 s reads 00:00:59.
    const long long whole = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return text;
}

void DevoDezerWindow::onFrame() {
    const double now = momentNow();
    timeLeft = minigame::lockSecondsLeft(now);
    if (timeForNextDevoDezer) {
        // Stored moments count in days, hence the factor: 0.25 of a day is 21600 s, shown as
        // 06:00:00. With no lock the end is 0 and the span negative.
        std::string line = countdown((minigame::lockEnd() - now) * 86'400);
        if (timeForNextDevoDezer->text != line) timeForNextDevoDezer->text = std::move(line);
    }
    lockCheck();
}

// Runs every frame, yet the notification is requested once per lock: checkLock stores the start as
// it returns Started, and later frames get Locked.
void DevoDezerWindow::lockCheck() {
    const minigame::LockState state = minigame::checkLock(nrOfUses, momentNow(), devoDezerTimer);
    if (state == minigame::LockState::Available || state == minigame::LockState::Ended) {
        Unlock();
        // checkLock has reset the stored count, and this copy must follow. Left at its old value,
        // the next frame would see used-up rounds with no stored lock and start a new one.
        if (state == minigame::LockState::Ended) nrOfUses = 0;
        return;
    }
    show(redNotification, false);
    show(lockedMenu, true);
    locked = true;
    if (state == minigame::LockState::Started) {
        timeToNextDevoDezer = minigame::lockEnd();
        notice_ = startRoutine(DelayPushNotif(minigame::kNotifyDelay, timeToNextDevoDezer));
    }
}

void DevoDezerWindow::Unlock() {
    show(redNotification, true);
    show(lockedMenu, false);
    locked = false;
}

void DevoDezerWindow::SelectPrize(int index) {
    // One round per choice, however fast the entries are tapped while the scene loads.
    if (leaving_.running()) return;
    GameConstan::DevoDezerInit(index);
    click();
    engine::Object* parent = canvas ? canvas.get() : &object();
    leaving_ = loadingDay(*this, *parent, kSceneLoadDelay, scenes::kMiniGame, OverlayTiming::AtOnce,
                          overlayTemplate);
}

void DevoDezerWindow::ForceUnlock() {
    const int price = GameConstan::devoDezerForceUnlockPrice;
    if (GameConstan::GetGem() < price) return;
    GameConstan::AddGem(-price);
    click();
    // Stops a request still in its delay; unlock(true) below takes back a notification already
    // scheduled.
    stopRoutine(notice_);
    minigame::unlock(true);
    Unlock();
    timeLeft = 0;
    nrOfUses = 0;
    // The stored count goes to 0 together with the copy above, or the button's next check would
    // lock the game again.
    state::store().setInt(keys::kDevoDezerUsed, 0);
}

void DevoDezerWindow::Close() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
    shrinkPopup(object());
}

std::string DevoDezerWindow::describe() const {
    std::string line = locked ? "locked" : "open";
    line += " prizes=";
    for (std::size_t k = 0; k < availablePrizes.size(); ++k) {
        if (k) line += ',';
        line += std::to_string(availablePrizes[k]);
    }
    return line;
}

void DevoDezerPrize::onCreate() {
    if (!window) window = engine::Ref<DevoDezerWindow>(object().getInParent<DevoDezerWindow>());
    auto* button = object().get<engine::Button>();
    if (!button) return;
    // Holds a reference that is checked at the tap instead of a bare this, so a tap after the
    // entry is gone does nothing.
    button->addListener([self = engine::Ref<DevoDezerPrize>(this)] {
        DevoDezerPrize* p = self.get();
        if (p && p->window) p->window->SelectPrize(p->prize);
    });
}

}  // namespace game
