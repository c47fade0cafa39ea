// The bar at the top of every world and event map: coins and gems kept current, and two jobs that run
// while a map shows: the life refill timer (one life back every 10 minutes, 5 with the heart boost,
// up to 3 lives, 5 with the boost) and the end of the one-gem video cool-down. Moments are stored as text.
#pragma once

#include <string_view>

#include "engine/button.h"
#include "engine/text.h"
#include "game/state/services.h"

namespace game {

class TopBarMap : public engine::Component, public MapTopBarHook {
  public:
    static inline engine::Ref<TopBarMap> instance;
    // Length in minutes and end (as a stored moment) of the last started refill timer.
    static inline float timeToDelayHeartF = 0;
    static inline double timeToDelayHeart = 0;
    // Raised whenever a refill timer starts; cleared by the next timer tick.
    static inline bool notificationHeart = false;

    // ---- Scene values ----
    engine::Ref<engine::Text> txtCoins, txtGems;  // either may be absent
    // On the heart: the lives held, and the countdown to the next one while one is coming.
    engine::Ref<engine::Text> txtHearts, txtNextLife;
    // Buttons of the bar: the heart button plays the click; the shop and settings buttons open their
    // popups when the scene names them.
    // Objects that carry a button.
    engine::Ref<engine::Object> buyHeartButton, shopButton, settingsButton;
    engine::Ref<engine::Object> shopPopup, settingsPopup;

    // Seconds left of the cool-down computed last; not displayed.
    double timeLeft = 0;

    static constexpr float kRefillMinutes = 10, kBoostedRefillMinutes = 5;
    static constexpr int kRefillUpTo = 3, kBoostedRefillUpTo = 5;

    void updateCoinGem() override;
    void updateHeart();
    static void TimeDelayheart();
    void addHeartActiveTime(int number);
    void saveTimeAds();
    void ClickBuyHeart();
    void ClickShop();
    void ClickSettings();

    static void resetStatics();
    // Seconds until the refill timer gives a life; negative when none is coming (full, or the refill
    // stops at this count).
    [[nodiscard]] static double nextLifeIn();

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::shared_ptr<const engine::LifeToken> hookLife() const override { return lifeToken(); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "TopBarMap"; }

  private:
    void bindButtons();
    void refillTick();
    void videoCooldownTick();
    void showLives();
    bool bound_ = false;
    int shownLives_ = -1, shownSeconds_ = -2;  // what the heart shows, to write its texts on change only
};

// The refill starter that GameConstan::AddHeart calls from any scene: raises the notice and starts a timer.
[[nodiscard]] HeartRefill& mapHeartRefill();

// Now as a stored moment: the state's clock in the device's time zone.
[[nodiscard]] double momentNow();

}  // namespace game
