// The game's one scheduler of local notifications: at the start of its screen the general and upcoming
// reminders and, once per install, the come-back series from 5 hours to 90 days ahead; and the ready
// notifications that timed features ask for at the moment they open again. Its state is the sent keys.
#pragma once

#include <array>
#include <chrono>
#include <string_view>

#include "engine/component.h"
#include "game/state/services.h"
#include "platform/clock.h"
#include "platform/notifications.h"

namespace game {

struct PushChannel {
    std::string_view id, name, description;
    platform::NotificationImportance importance;
};

// The channels by what is sent on them. Each id carries one name: the ready notifications of the weekly
// events have ids of their own, apart from the come-back channels.
namespace push_channels {
using enum platform::NotificationImportance;
inline constexpr PushChannel kGeneral{"channel_id", "Come Back Channel", "Come Back notifications", Default};
inline constexpr PushChannel kUpcoming{"channel_id5", "Upcoming Channel", "Upcoming notifications", Default};
inline constexpr PushChannel kDailyReward{"channel_id2", "Daily Reward Channel", "Daily Reward notifications",
                                          Default};
inline constexpr PushChannel kCupcakes{"channel_id3", "Cupcakes Ready Channel",
                                       "Cupcakes Ready notifications", Default};
inline constexpr PushChannel kDevoDezer{"channel_id4", "Devo Dezer Ready Channel",
                                        "Devo Dezer Ready notifications", Default};
inline constexpr PushChannel kFoodJam{"channel_id17", "Food Jam Ready Channel",
                                      "Food Jam Ready notifications", Default};
inline constexpr PushChannel kDishDash{"channel_id18", "Dish Dash Ready Channel",
                                       "Dish Dash Ready notifications", Default};
inline constexpr PushChannel kWeekendLove{"channel_id19", "Weekend Love Ready Channel",
                                          "Weekend Love Ready notifications", Default};
// The come-back series, "We miss you Channel" at High importance, by the id of each.
inline constexpr PushChannel comeBack(std::string_view id) {
    return {id, "We miss you Channel", "Come Back notifications", High};
}
}  // namespace push_channels

// One notification of the come-back series: its name ("5H", "3D"), hours ahead and channel id. The name
// makes its keys: "PushNotifications.Title.First" + name, "PushNotifications.Description.First" + name and
// the sent key name + "PushNotifSent".
struct ComeBackRow {
    std::string_view name;
    int hours;
    std::string_view channel;
};
inline constexpr std::array<ComeBackRow, 12> kComeBackSeries{{{"5H", 5, "channel_id14"},
                                                              {"26H", 26, "channel_id6"},
                                                              {"3D", 72, "channel_id7"},
                                                              {"5D", 120, "channel_id8"},
                                                              {"7D", 168, "channel_id9"},
                                                              {"10D", 240, "channel_id10"},
                                                              {"14D", 336, "channel_id11"},
                                                              {"21D", 504, "channel_id12"},
                                                              {"30D", 720, "channel_id13"},
                                                              {"45D", 1080, "channel_id14"},
                                                              {"60D", 1440, "channel_id15"},
                                                              {"90D", 2160, "channel_id16"}}};

// The ready notifications: a feature's moment, no condition, no key.
struct ReadyRow {
    const PushChannel* channel;
    std::string_view titleKey, textKey;
};
enum class Ready { DailyReward, Cupcakes, DevoDezer, FoodJam, DishDash, WeekendLove };
inline constexpr std::array<ReadyRow, 6> kReadyNotifications{{
    {&push_channels::kDailyReward, "PushNotifications.Title.D1", "PushNotifications.Description.D1"},
    {&push_channels::kCupcakes, "PushNotifications.Title.Cupcake1", "PushNotifications.Description.Cupcake1"},
    {&push_channels::kDevoDezer, "PushNotifications.Title.DevoDezer1",
     "PushNotifications.Description.DevoDezer1"},
    {&push_channels::kFoodJam, "PushNotifications.Title.FoodJam", "PushNotifications.Description.FoodJam"},
    {&push_channels::kDishDash, "PushNotifications.Title.DishDash", "PushNotifications.Description.DishDash"},
    {&push_channels::kWeekendLove, "PushNotifications.Title.WeekendLove",
     "PushNotifications.Description.WeekendLove"},
}};

class MobileNotificationManager : public engine::Component {
  public:
    using Moment = platform::Clock::TimePoint;

    // Off for a copy that only serves the ready operations of its screen's features.
    bool schedulesOnStart = true;

    void onStart() override;
    // The start-up sequence: general and upcoming, the come-back series, then up to four more reminders.
    virtual void startUp();

    void GeneralPushNotiff();
    void GeneralPushNotiff2();
    [[nodiscard]] bool GeneralPushCondition();
    [[nodiscard]] bool GeneralPushCondition2() const;

    void ReturnIn5HPushNotiff() { comeBack(0); }
    void ReturnIn26HPushNotiff() { comeBack(1); }
    void ReturnIn3DPushNotiff() { comeBack(2); }
    void ReturnIn5DPushNotiff() { comeBack(3); }
    void ReturnIn7DPushNotiff() { comeBack(4); }
    void ReturnIn10DPushNotiff() { comeBack(5); }
    void ReturnIn14DPushNotiff() { comeBack(6); }
    void ReturnIn21DPushNotiff() { comeBack(7); }
    void ReturnIn30DPushNotiff() { comeBack(8); }
    void ReturnIn45DPushNotiff() { comeBack(9); }
    void ReturnIn60DPushNotiff() { comeBack(10); }
    void ReturnIn90DPushNotiff() { comeBack(11); }
    // Entry i of the series, unless its sent key exists (with any value).
    void comeBack(std::size_t row);

    void DailyRewardsPushNotiff(Moment at) { ready(Ready::DailyReward, at); }
    void CupcakesReadyPushNotiff(Moment at) { ready(Ready::Cupcakes, at); }
    void DevoDezerReadyPushNotiff(Moment at) { ready(Ready::DevoDezer, at); }
    void FoodJamReadyPushNotiff(Moment at) { ready(Ready::FoodJam, at); }
    void DishDashReadyPushNotiff(Moment at) { ready(Ready::DishDash, at); }
    void WeekendLoveReadyPushNotiff(Moment at) { ready(Ready::WeekendLove, at); }
    // The id to cancel it by; 0 when this build sends nothing.
    int ready(Ready which, Moment at);

    [[nodiscard]] const char* typeName() const override { return "MobileNotificationManager"; }

  protected:
    // The operations of a copy that sends nothing are empty: no notification, no key.
    [[nodiscard]] virtual bool sends() const { return true; }
    void comeBackRange(std::size_t first, std::size_t last);
    // Whether a random integer in [0, 2) is 1: the gate of the 45-to-90-day notifications.
    [[nodiscard]] bool drawLateSeries();
};

// The iOS build's counterpart: the same start-up pattern over operations that are all empty.
class MobileNotificationManagerIOS final : public MobileNotificationManager {
  public:
    void startUp() override;
    [[nodiscard]] const char* typeName() const override { return "MobileNotificationManagerIOS"; }

  protected:
    [[nodiscard]] bool sends() const override { return false; }
};

// Hands what has fallen due to the notification service once a second of real time, in every scene.
class NotificationDelivery final : public engine::Component {
  public:
    static constexpr float kPeriod = 1;
    void onStart() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "NotificationDelivery"; }

  private:
    float sinceLast_ = 0;
};

// The manager of this build: the iOS counterpart on IOS builds.
MobileNotificationManager& addNotificationManager(engine::Object& object);

// Schedules one ready notification through the notification service; its id, 0 on builds that send none.
int scheduleReadyNotification(Ready which, platform::Clock::TimePoint at);

// The timed features' view of the ready notifications, for the state layer's neighbour slot: local
// moments in the player's time zone, through the same scheduling as the manager.
class ManagerReadyNotifications final : public ReadyNotifications {
  public:
    explicit ManagerReadyNotifications(const platform::Clock& clock) : clock_(clock) {}
    int DevoDezerReadyPushNotiff(const platform::LocalDateTime& at) override;
    void cancelNotification(int id) override;

  private:
    const platform::Clock& clock_;
};

}  // namespace game
