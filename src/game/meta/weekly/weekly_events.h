// The three one-day events of every week on the map: a badge that runs the day check and shows the
// progress, and a window that shows the three tiers and pays them out.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/text.h"
#include "platform/clock.h"

namespace game::layout {
class ComponentRegistry;
}

namespace game {

class MobileNotificationManager;

namespace weekly {

enum class Event { FoodJam, DishDash, WeekendLove };
inline constexpr int kEvents = 3;
inline constexpr int kTiers = 3;

// What one tier gives, in the order it is given.
struct TierReward {
    int noBurn = 0, doubleCoins = 0, fastCook = 0, cupcakes = 0, gems = 0, coins = 0;
};

// Everything that differs between the three events.
struct EventRow {
    std::string_view name;  // "FoodJam": the prefix of its keys
    int dayOfWeek;          // 0 Sunday to 6 Saturday
    int unlockLevel;
    std::array<int, kTiers> thresholds;
    std::array<TierReward, kTiers> rewards;
    std::string_view counterKey;
    std::array<std::string_view, kTiers> giftKeys;
    std::string_view finishedKey, pushedKey;
    std::string_view notificationType;  // "monday", "friday" or "saturday"
    bool& (*on)();
    int& (*counter)();
    void (MobileNotificationManager::*ready)(platform::Clock::TimePoint);
};

[[nodiscard]] const EventRow& row(Event e);

// "05H 07M": the time from now to the next midnight, both moments in the stored form.
[[nodiscard]] std::string timeToMidnight(double now);
// The tier target the badge reads: the first threshold the counter has not passed.
[[nodiscard]] int target(const EventRow& r, int counter);
// Deletes the progress, the gift keys and the pushed key; the finished key stays for the rest of the day.
void reset(const EventRow& r);

}  // namespace weekly

class TimedOffer : public engine::Component {
  public:
    static constexpr float kCheckPeriod = 20;
    // The weekly event's notice announces the next event day, a week after the day it was asked on.
    static constexpr int kDaysToNextEvent = 7;

    // ---- Scene values ----
    bool mondayEvent = false, fridayEvent = false, saturdayEvent = false;
    engine::Ref<engine::Text> texty, texty2;  // may be absent
    engine::Ref<engine::Text> progresstext;
    engine::Ref<engine::Image> progressbar;
    engine::Ref<engine::Object> popup;          // may be absent
    engine::Ref<engine::Object> pushesNotiffs;  // may be absent

    void WeeklyEvent();
    void ClickOnTimedOffer();
    void CalculateTime(double now);
    void HideAll();
    void ResetFoodJamEvent() { weekly::reset(weekly::row(weekly::Event::FoodJam)); }
    void ResetDishDashEvent() { weekly::reset(weekly::row(weekly::Event::DishDash)); }
    void ResetWeekendLoveEvent() { weekly::reset(weekly::row(weekly::Event::WeekendLove)); }

    [[nodiscard]] weekly::Event event() const;

    void onStart() override;
    void onHide() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "TimedOffer"; }

  private:
    engine::RoutineHandle notice_;
};

class FoodJamWindow : public engine::Component {
  public:
    // ---- Scene values ----
    bool foodJam = false, dishDash = false, weekendLove = false;
    engine::Ref<engine::Text> timertext, totalCustomers;
    std::array<engine::Ref<engine::Text>, weekly::kTiers> progresstext;
    std::array<engine::Ref<engine::Image>, weekly::kTiers> progressbar;
    std::array<engine::Ref<engine::Object>, weekly::kTiers> gift;   // may be absent
    std::array<engine::Ref<engine::Object>, weekly::kTiers> hover;  // the "not yet" hint of each tier
    engine::Ref<engine::Object> rewardpopup;
    std::array<engine::Ref<engine::Object>, weekly::kTiers> rew;
    engine::Ref<engine::Object> foodJamBut;  // may be absent
    engine::Ref<engine::Object> claimButton, playButton, closeButton;

    // ---- Working values ----
    int nrr = 0;

    void CalculateTime(double now);
    void ClickOnGift(int nr);
    void ClaimRewardClick();
    void Play();
    void Close();

    [[nodiscard]] weekly::Event event() const;

    void onStart() override;
    void onShow() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "FoodJamWindow"; }

  private:
    void fill();
};

void registerWeeklyEventComponents(layout::ComponentRegistry& registry);

}  // namespace game
