// The mini game's lock.
#include "game/meta/minigame/lock.h"

#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "platform/moment.h"

namespace game::minigame {
namespace {

constexpr double kSecondsPerDay = 86'400;
constexpr double kMinutesPerDay = 1'440;

platform::Store& store() {
    return state::store();
}

}  // namespace

double lockSecondsLeft(double now) {
    const double start = platform::getMoment(store(), keys::kLockedDevoDezer);
    const double end = platform::getMoment(store(), keys::kReactivateLockedDevoDezer);
    return ((end - start) - (now - start)) * kSecondsPerDay;
}

double lockEnd() {
    return platform::getMoment(store(), keys::kReactivateLockedDevoDezer);
}

LockState checkLock(int used, double now, float minutes) {
    if (used < GameConstan::devoDezerRounds) {
        unlock(false);
        return LockState::Available;
    }
    if (lockSecondsLeft(now) > 0) return LockState::Locked;
    if (!store().hasKey(keys::kLockedDevoDezer)) {
        platform::setMoment(store(), keys::kLockedDevoDezer, now);
        platform::setMoment(store(), keys::kReactivateLockedDevoDezer, now + minutes / kMinutesPerDay);
        return LockState::Started;
    }
    unlock(false);
    store().setInt(keys::kDevoDezerUsed, 0);
    return LockState::Ended;
}

void unlock(bool cancelNotification) {
    auto& s = store();
    // Checked first: the window asks every frame, and an available game has nothing to delete.
    if (s.hasKey(keys::kLockedDevoDezer)) platform::deleteMoment(s, keys::kLockedDevoDezer);
    if (s.hasKey(keys::kReactivateLockedDevoDezer))
        platform::deleteMoment(s, keys::kReactivateLockedDevoDezer);
    if (!s.hasKey(kReadyNotificationKey)) return;
    // Once the lock has run out its notification has been delivered; only an early end takes it back.
    if (cancelNotification) state::notifications().cancelNotification(s.getInt(kReadyNotificationKey));
    s.deleteKey(kReadyNotificationKey);
}

void scheduleReady(double moment) {
    // A lock ended for gems while the request waited has nothing left to announce.
    if (!store().hasKey(keys::kReactivateLockedDevoDezer) || lockEnd() != moment) return;
    const int id = state::notifications().DevoDezerReadyPushNotiff(platform::fromOaDate(moment));
    if (id != 0) store().setInt(kReadyNotificationKey, id);
}

}  // namespace game::minigame
