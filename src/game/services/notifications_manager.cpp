// Scheduling of the general, upcoming, come-back and ready notifications.
#include "game/services/notifications_manager.h"

#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "game/services/outreach_services.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"

namespace game {
namespace {
// Declared ahead of its body so the manager's methods can call it. The id it returns is the one a
// later cancel needs.
int send(const PushChannel& channel, std::string_view titleKey, std::string_view textKey,
         platform::Clock::TimePoint at);

using Moment = MobileNotificationManager::Moment;

// Upcoming notifications while at most this many were sent, counted before a start's last four.
constexpr int kUpcomingLimit = 8;
// Read after a start's first upcoming reminder has raised the counter: a start that finds 6 stored
// compares 7 and sends the last four, one that finds 7 compares 8 and leaves them out.
constexpr int kMoreRemindersLimit = 7;

bool isGooglePlay() {
    return GameConstan::buildType == GameConstan::BuildType::GooglePlay;
}

platform::Store& store() {
    return state::store();
}

Moment now() {
    return state::clock().now();
}

// Builds a numbered text key: "PushNotifications.Title.P" with 3 gives
// "PushNotifications.Title.P3".
std::string numbered(std::string_view family, int n) {
    return std::string(family) + std::to_string(n);
}

// A string_view has no + with another one, so the head is copied into a string and the tail
// appended.
std::string joined(std::string_view head, std::string_view tail) {
    return std::string(head).append(tail);
}

}  // namespace

void MobileNotificationManager::onStart() {
    if (schedulesOnStart) startUp();
}

// The counter and the sent keys carry over between starts, so the order matters: each step reads
// what the steps before it wrote.
void MobileNotificationManager::startUp() {
    GeneralPushNotiff();
    GeneralPushNotiff2();
    comeBackRange(0, 5);  // 5H to 10D
    // comeBack(5) has just written this key or found it there, so rows 6 to 8 follow in the same
    // start, the first one included.
    if (store().hasKey(keys::pushNotifSent("10D"))) {
        comeBackRange(6, 8);  // 14D to 30D
        // The draw comes last in the condition, so it is made only once the 30D key exists. A lost
        // draw is repeated at the next start; after a win the rows' own keys stop them from going
        // out twice.
        if (store().hasKey(keys::pushNotifSent("30D")) && drawLateSeries()) comeBackRange(9, 11);
    }
    // Off Google Play the upcoming counter goes 0, 3, 6, 9 over three starts, then stays at 9,
    // because GeneralPushCondition2 refuses above 8. On Google Play it keeps rising, by one a
    // start once this block is skipped.
    if (!store().hasKey(keys::kGeneralPushNotifSent2) ||
        store().getInt(keys::kGeneralPushNotifSent2) <= kMoreRemindersLimit) {
        GeneralPushNotiff();
        GeneralPushNotiff2();
        GeneralPushNotiff();
        GeneralPushNotiff2();
    }
}

// Every operation here returns at its sends() check, so no key is written and the counter is not
// raised. Only drawLateSeries still does something: it takes a number from the shared random
// source.
void MobileNotificationManagerIOS::startUp() {
    GeneralPushNotiff();
    GeneralPushNotiff2();
    comeBackRange(0, 8);
    if (drawLateSeries()) comeBackRange(9, 11);
    if (!(store().hasKey(keys::kGeneralPushNotifSent2) && store().getInt(keys::kGeneralPushNotifSent2) > 6)) {
        GeneralPushNotiff();
        GeneralPushNotiff2();
        GeneralPushNotiff();
        GeneralPushNotiff2();
    }
}

bool MobileNotificationManager::drawLateSeries() {
    return outreach::random().range(0, 2) == 1;
}

// Both ends are included: (0, 5) covers six rows.
void MobileNotificationManager::comeBackRange(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) comeBack(i);
}

// On Google Play each call draws afresh from 0 to 3 and passes on 0, 1 or 2, three times in four.
// Elsewhere it passes until the first general reminder has stored its key, so one goes out per
// install.
bool MobileNotificationManager::GeneralPushCondition() {
    if (isGooglePlay()) return outreach::random().range(0, 4) < 3;
    return !store().hasKey(keys::kGeneralPushNotifSent);
}

bool MobileNotificationManager::GeneralPushCondition2() const {
    if (isGooglePlay()) return true;
    return !store().hasKey(keys::kGeneralPushNotifSent2) ||
           store().getInt(keys::kGeneralPushNotifSent2) <= kUpcomingLimit;
}

// The upper bound of range is excluded: texts P1 to P3, two to four whole hours ahead.
void MobileNotificationManager::GeneralPushNotiff() {
    if (!sends() || !GeneralPushCondition()) return;
    const int n = outreach::random().range(1, 4);
    const auto hours = std::chrono::hours(outreach::random().range(2, 5));
    send(push_channels::kGeneral, numbered("PushNotifications.Title.P", n),
         numbered("PushNotifications.Description.P", n), now() + hours);
    // Stored on every build, though on Google Play GeneralPushCondition does not read it.
    store().setInt(keys::kGeneralPushNotifSent, 1);
}

// Takes texts P4 to P16, apart from the general ones, at 180 to 539 minutes ahead. The counter
// rises with each one sent, and both GeneralPushCondition2 and startUp depend on it.
void MobileNotificationManager::GeneralPushNotiff2() {
    if (!sends() || !GeneralPushCondition2()) return;
    const int n = outreach::random().range(4, 17);
    const auto minutes = std::chrono::minutes(outreach::random().range(180, 540));
    send(push_channels::kUpcoming, numbered("PushNotifications.Title.P", n),
         numbered("PushNotifications.Description.P", n), now() + minutes);
    (void)state::addStored(keys::kGeneralPushNotifSent2, 1);
}

// A row past the end of the table is ignored. The hours count from the start that schedules the
// row, and since its key is never removed here, later starts do not move it.
void MobileNotificationManager::comeBack(std::size_t row) {
    if (!sends() || row >= kComeBackSeries.size()) return;
    const ComeBackRow& r = kComeBackSeries[row];
    const std::string sent = keys::pushNotifSent(r.name);
    if (store().hasKey(sent)) return;
    send(push_channels::comeBack(r.channel), joined("PushNotifications.Title.First", r.name),
         joined("PushNotifications.Description.First", r.name), now() + std::chrono::hours(r.hours));
    // Written after the hand-over to the service, so the key means scheduled, not shown.
    store().setInt(sent, 1);
}

// No key is kept for these, so a second call for the same feature schedules a second notification
// unless the caller cancels the first by its id.
int MobileNotificationManager::ready(Ready which, Moment at) {
    if (!sends()) return 0;
    return scheduleReadyNotification(which, at);
}

// The service's answer is not checked beyond the status: a notification it does not report as scheduled
// is left as it is, and the caller's key is written all the same.
namespace {
int send(const PushChannel& channel, std::string_view titleKey, std::string_view textKey,
         platform::Clock::TimePoint at) {
    platform::Notifications& service = outreach::notifications();
    service.clearDisplayed();
    // The channel goes in before the notification that names it by id: Android 8 and later do not
    // show a notification whose channel does not exist.
    service.registerChannel({std::string(channel.id), std::string(channel.name),
                             std::string(channel.description), channel.importance});
    // Both texts are looked up now, in the language in use at scheduling, not when the
    // notification appears.
    const platform::Notification n{outreach::localize(titleKey), outreach::localize(textKey), at,
                                   std::string(channel.id)};
    const int id = service.schedule(n);
    // Sent once more in its place, so exactly one copy waits.
    if (service.status(id) == platform::NotificationStatus::Scheduled) {
        service.cancel(id);
        // The first id is cancelled by now, so the caller has to get this second one.
        return service.schedule(n);
    }
    return id;
}
}  // namespace

// The first look is at once: what fell due while the game was closed shows at its start.
void NotificationDelivery::onStart() {
    outreach::notifications().deliverDue();
}

// Counts unscaled time, so a changed time scale does not slow delivery. The remainder is dropped
// at each reset: a frame of 2.5 seconds leads to one delivery, not two.
void NotificationDelivery::onFrame() {
    sinceLast_ += world().time().unscaledDeltaTime;
    if (sinceLast_ < kPeriod) return;
    sinceLast_ = 0;
    outreach::notifications().deliverDue();
}

// Checks the build itself because ManagerReadyNotifications calls it without a manager and its
// sends(). The enum value is the index into kReadyNotifications, so both must keep the same order.
int scheduleReadyNotification(Ready which, platform::Clock::TimePoint at) {
    if (GameConstan::buildType == GameConstan::BuildType::IOS) return 0;
    const ReadyRow& r = kReadyNotifications[static_cast<std::size_t>(which)];
    return send(*r.channel, r.titleKey, r.textKey, at);
}

int ManagerReadyNotifications::DevoDezerReadyPushNotiff(const platform::LocalDateTime& at) {
    return scheduleReadyNotification(Ready::DevoDezer, clock_.fromLocal(at));
}

// 0 is what scheduling returns when nothing was sent, so there is nothing to cancel.
void ManagerReadyNotifications::cancelNotification(int id) {
    if (id != 0) outreach::notifications().cancel(id);
}

// The caller gets the base type and can set schedulesOnStart without knowing which class was
// added.
MobileNotificationManager& addNotificationManager(engine::Object& object) {
    if (GameConstan::buildType == GameConstan::BuildType::IOS)
        return object.add<MobileNotificationManagerIOS>();
    return object.add<MobileNotificationManager>();
}

}  // namespace game
