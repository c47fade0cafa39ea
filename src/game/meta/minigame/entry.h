// The way into the mini game from the map: the button with its red dot while a round can be played, and
// the window that offers three random prizes, counts down a running lock and ends it for gems. Choosing
// a prize counts the round and opens the mini game.
#pragma once

#include <string>
#include <vector>

#include "engine/text.h"
#include "game/map/scene_loader.h"
#include "game/meta/minigame/lock.h"

namespace game {

class DevoDezerButton : public engine::Component {
  public:
    // ---- Scene values ----
    float devoDezerTimer = minigame::kLockMinutes;
    engine::Ref<engine::Object> redNotification;  // may be absent
    engine::Ref<engine::Object> window;           // the entry window the button opens

    // ---- Working values ----
    double timeLeft = 0;
    double timeToNextDevoDezer = 0;

    void OpenWindow();

    void onStart() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "DevoDezerButton"; }

  private:
    void Unlock();
    engine::RoutineHandle notice_;
};

class DevoDezerWindow : public engine::Component {
  public:
    // ---- Scene values ----
    float devoDezerTimer = minigame::kLockMinutes;
    engine::Ref<engine::Text> timeForNextDevoDezer;
    engine::Ref<engine::Object> prizesHolder;  // its entries start hidden; three are drawn to show
    engine::Ref<engine::Object> lockedMenu;    // may be absent
    engine::Ref<engine::Text> forcePrice;      // may be absent
    engine::Ref<engine::Object> redNotification;
    // Objects that carry a button.
    engine::Ref<engine::Object> forceUnlockButton, closeButton;
    engine::Ref<engine::Object> canvas;  // where the loading overlay goes; empty: this object
    std::string overlayTemplate{kLoadingOverlayTemplate};

    // ---- Working values ----
    std::vector<int> availablePrizes;
    bool locked = false;
    int nrOfUses = 0;
    double timeLeft = 0;
    double timeToNextDevoDezer = 0;

    static constexpr int kShownPrizes = 3;

    void SelectPrize(int index);
    void ForceUnlock();
    void Close();
    // "hh:mm:ss" of a span in seconds; the hours are the span's hour of the day, a negative span 00:00:00.
    [[nodiscard]] static std::string countdown(double seconds);

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "DevoDezerWindow"; }

  private:
    void setUp();
    void lockCheck();
    void Unlock();
    bool setUp_ = false;
    engine::RoutineHandle notice_;
    engine::RoutineHandle leaving_;
};

// A prize entry of the window: a tap chooses its kind.
class DevoDezerPrize : public engine::Component {
  public:
    int prize = 0;                        // a DevoDezer::PrizeType value
    engine::Ref<DevoDezerWindow> window;  // empty: the window it stands in

    void onCreate() override;
    [[nodiscard]] const char* typeName() const override { return "DevoDezerPrize"; }
};

}  // namespace game
