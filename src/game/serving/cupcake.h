// The cupcake booster: the level top bar's button gives one cupcake to the customer who has waited
// longest (its patience starts again), the space key does the same; outside a level the button opens the
// cupcake window, which refills 5 cupcakes once per cool-down, shortens it by a video or gems and sells a
// higher cupcake cap.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/text.h"
#include "game/customers/player_controller.h"

namespace game {

namespace cupcakes {
inline constexpr int kFirstRun = 5;
inline constexpr int kClaim = 5;
inline constexpr float kCooldownMinutes = 240;
inline constexpr int kCapStep = 5, kBaseCap = 25, kTopCapLevel = 5;
inline constexpr float kSpacebarLock = 0.5f;
inline constexpr const char* kFlyingTemplate = "FlyingCupcake";
// The customer with the largest elapsed waiting time, the first found on ties; null when none waited.
[[nodiscard]] PlayerController* longestWaiting(const std::vector<PlayerController*>& customers);
// The cap of a cap level: 25 at level 1, 5 more per level.
[[nodiscard]] int capOfLevel(int level);
}  // namespace cupcakes

class CupCake : public engine::Component {
  public:
    static inline int curCupcakes = 0;
    // ---- Scene values ----
    engine::Ref<engine::Text> textNumber;
    std::string flyingCupcake = cupcakes::kFlyingTemplate;
    engine::Ref<engine::Object> getCupcakeWindow, macHotkeyInfo, mobileCupcakeInfo;
    bool isGameplayType = true;
    bool canSpacebarCupcake = true;

    void Refresh();
    void ActualClick();
    void UpdateCake();
    void ShowMacTut();
    void ShowMobileTut();
    void PlayAnimation();

    void onCreate() override;
    void onStart() override;
    void onShow() override;
    void onHide() override;
    void onFrame() override;
    void onDestroy() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "CupCake"; }

  private:
    // What the level's customers ask of the button: the count, the hint and the animation.
    class Hints final : public CustomerNeighbours {
      public:
        explicit Hints(CupCake& button) : button_(button) {}
        [[nodiscard]] int cupcakesOwned() const override { return curCupcakes; }
        void showCupcakeHint(bool keyboard) override;
        void playCupcakeAnimation() override { button_.PlayAnimation(); }

      private:
        CupCake& button_;
    };
    engine::RoutineHandle spacebar_;
    Hints hints_{*this};
};

// The flying cupcake: a holder carries it to the customer in 0.2 s, then both leave the screen (the
// cupcake back to its pool).
class MoveFoodCupCake : public engine::Component {
  public:
    engine::Ref<engine::Object> _target;
    void fly(engine::Object& target);
    [[nodiscard]] const char* typeName() const override { return "MoveFoodCupCake"; }
};

class GetCupcakes : public engine::Component {
  public:
    static inline engine::Ref<GetCupcakes> instance;
    // ---- Scene values ----
    engine::Ref<engine::Text> timeForNextCupcake, textNumber;
    float cupcakeTimer = cupcakes::kCooldownMinutes;
    engine::Ref<engine::Object> getCupcakeBut, skip1HourBut, claimAnimation, countdownArea;
    engine::Ref<engine::Object> cupIcoReady, cupIcoWaiting, varBut, upgrBut, varLvlMax, quantVar1, quantVar2;
    engine::Ref<engine::Image> varLvlMaxImg;
    engine::Ref<engine::Object> arrow, getNowBut, closeButton, pushesNotiffs;
    engine::Ref<CupCake> cupCakeScript;
    int upgrMaxcost = 100;
    int GetNowCost = 100;

    // ---- Working values ----
    double timeToNextCupcake = 0;
    bool watchedVideo = false;
    int upgradedCupcakesMaxLvl = 1;
    double timeLeft = 0;

    void ClaimedCupcakes();
    void Skipped1Hour();
    void RewardCallBack();
    void GetNow();
    void UpgradeCupcakesMax();
    void Close();
    void refresh();

    void onCreate() override;
    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "GetCupcakes"; }

  private:
    void countdown();
    // Moves the stored ready moment by minutes; a moment already past ends the cool-down instead.
    void moveReady(double minutes);
    void notifyLater(double readyMoment);
    engine::RoutineHandle notice_;
};

}  // namespace game
