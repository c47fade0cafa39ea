// Restaurant 1's cooking clock over a pan, a drink cup or the fryer. Shown by whoever starts the cooking
// with its stage length; it runs only while the game is playing and at each stage end changes the item:
// meat and sausage cook, then burn after a burn window; a drink lands on its tile; the fryer fills baskets.
#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "game/serving/cooking_clock.h"

namespace game {

class DragButton;
class GameManage;

// The three dial pictures of one look, as every clock has them.
using ClockFace = serving::DialSprites;

class TimeCooking : public engine::Component {
  public:
    enum class FoodOption { Meat = 0, Sucsage = 1, Coke = 2, Machine = 3 };

    // Stage lengths the clock sets itself.
    static constexpr float kDefaultPan = 5;
    static constexpr float kBurnWindow = 10;

    // ---- State ----
    bool isDone = false;
    float _timeCook = 0;
    float _timeNum = 0;

    // ---- Scene values ----
    engine::Ref<engine::Image> imgClock, imgClockEmpty, imgClockFull;
    // The watched item: a pan item with its cooking looks, or the drink glass.
    engine::Ref<engine::Object> img;
    engine::Ref<engine::Object> fastCook;
    engine::Ref<engine::AudioSource> audio;
    std::string sound_done, sound_cooking;
    FoodOption _foodOption = FoodOption::Meat;
    // Dial looks: the first stage, the burn window, the first stage under fast cooking.
    ClockFace cookFace{"clock1", "clock1_empty", "clock1_full"};
    ClockFace burnFace{"clock2", "clock2_empty", "clock2_full"};
    ClockFace fastFace{"clock3", "clock3_empty", "clock3_full"};

    // The pan station on this object or its nearest ancestor; the level controller.
    [[nodiscard]] DragButton* ClickButton();
    [[nodiscard]] GameManage* Manage();

    void UpdateClockType();
    // The filling ring's amount, 0 to 1.
    [[nodiscard]] float fill() const noexcept { return fill_; }

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "TimeCooking"; }

  private:
    void setFace(const ClockFace& face);
    void startCookingSound();
    void setFill(float amount);
    void hide();
    void fryerDone();
    void drinkDone();
    void panStageEnd();
    void burnPan(DragButton& station, bool square);

    engine::Ref<DragButton> _clickButton;
    engine::Ref<GameManage> _manage;
    float fill_ = 0;
    bool doneSoundPlayed_ = false;
    bool paused_ = false;
    bool soundPending_ = false;
};

}  // namespace game
