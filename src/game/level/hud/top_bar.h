// The level's top bar: progress toward the goal with its star bands, the limit of the level (customers
// or a draining timer bar), the fail-condition badge, the combo bar group and the weekly-event badges.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/level/finish_types.h"
#include "game/level/level_hooks.h"
#include "game/state/keys.h"

namespace game {

// Where a measured value stands against the three star thresholds.
struct ProgressBand {
    int band = 0;    // 0 below the first threshold, else 1 to 3
    float fill = 0;  // the goal bar: 0.6 at the first threshold, 0.75 at the second, full from the third
};
[[nodiscard]] ProgressBand progressBand(int value, int star1, int star2, int star3) noexcept;

// The mode of the level in play, from the level controller's flags (the main map without one).
[[nodiscard]] Mode levelMode() noexcept;
// Stars saved for the level in play of that mode, and the goal value they ask for.
[[nodiscard]] int savedStars(Mode mode);
[[nodiscard]] int goalForStars(int stars) noexcept;

// Picture names of the goal, limit and fail-condition icons, shared by the top bar and the goal popup.
struct GoalIcons {
    std::string peopleIco, timerIco, noAngryIco, noFireIco, heartIco, noTrashIco, dishIco;
    // The badge icon of a fail condition; empty for none.
    [[nodiscard]] const std::string& forFail(FailCondition fail) const noexcept;
};

class TopBar : public LevelTopBar {
  public:
    static inline engine::Ref<TopBar> instance;

    // ---- Scene values ----
    engine::Ref<engine::Text> txtXP, txtCoins, txtCoinsXP, txtCUS_NUM, txtTimer;
    int idXP = 0;
    engine::Ref<engine::Image> imgCoin, imgXP, iconCoins, iconFinish, imgStar1, imgStar2, imgStar3;
    engine::Ref<engine::Object> IconTimer, IconCus, bg_iconFinish;
    engine::Ref<engine::Image> imgTimeProccess, imgNumberCustomer;
    engine::Ref<engine::Object> misson, goldPopup, missonButton, pasueButton;
    GoalIcons icons;
    std::string starFull;  // picture of a reached star
    // Pool template of the particle burst on a star or on the progress text.
    std::string levelsParticles;
    // The combo bar group ("comboMenu"): child 3 the filled bar, child 4 the running-combo marker.
    engine::Ref<engine::Object> comboGroup;
    // Objects that carry a text.
    engine::Ref<engine::Object> lvlVar, detailGoal1, detailGoal2, detailGoal3;
    engine::Ref<engine::Object> detailsTab, cupcakeBut;
    engine::Ref<engine::Object> foodJamCus, dishDashDishes, weekendLoveHearts;
    engine::Ref<engine::Object> foodJamCusNr, dishDashDishesNr, weekendLoveHeartsNr;
    engine::Color greenColor{0.3f, 0.85f, 0.3f, 1};
    engine::Ref<engine::Object> tutorialBrightness;
    static constexpr float kBrightnessHintShown = 5;  // seconds the brightness hint stays

    // ---- State of this play ----
    float timeLevel = 0;
    int numberCus = 0;
    int curStars = 0;
    int eventFoodJamCustomers = 0, eventDishDashDishes = 0, eventWeekendLoveHearts = 0;
    bool star1DoneNew = false, star2DoneNew = false, star3DoneNew = false;

    static constexpr const char* kEventClip = "FoodJamUp";
    // How long a looping or unknown burst stays before it goes back to the pool.
    static constexpr float kBurstLife = 1.5f;

    void onShow() override;
    void onFrame() override;
    void onDestroy() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "TopBar"; }

    [[nodiscard]] std::string GetCorrectGoal() const;
    void prepareBursts();
    [[nodiscard]] std::string GetNextGoal() const;
    void updateProgressCoin();
    void updateProgressNrDishes();
    void updateProgressNrLikes();
    void ChangeGoalUp(int type);
    bool CurStarsChange();
    void updateProcessTimer() override;
    void updateProcess();
    void updateProcessXP(int /*amount*/) {}
    void caculatorXP(int currentXP);
    void missonClick();
    void HideShowDetails();
    void FoodJamUpdate() override;
    void DishDashUpdate() override;
    void WeekendLoveUpdate() override;

    // What the level controller writes.
    void setCustomersToCome(int count) override;
    void setTimerText(int seconds) override;
    void updateCustomerProgress(int count) override;
    [[nodiscard]] std::string progressText() const override;
    [[nodiscard]] engine::Object* comboMenu() const override { return comboGroup.get(); }

  private:
    void start();
    void setUpByFinishType();
    void refresh(int value, int type);
    void celebrateStar(engine::Image& star);
    void burst(engine::Object& on, float scale);
    [[nodiscard]] bool goalPopupShowing() const;
    bool started_ = false;
};

}  // namespace game
