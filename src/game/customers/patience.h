// Patience: the rules of the mood bands, tips and likes, and the patience bar on the banner frame that
// drains by frame time and takes the like away once it passes half.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"

namespace game {

class PlayerController;

// Finish types that count likes.
[[nodiscard]] constexpr bool likeCounting(int finishType) noexcept {
    return finishType == 3 || finishType == 10 || finishType == 13 || finishType == 15;
}
// Finish types whose level is lost at once when a customer runs out of patience.
[[nodiscard]] constexpr bool angryLosesAtOnce(int finishType) noexcept {
    return finishType == 5 || finishType == 8 || finishType == 14;
}

// The tip for the time between the last patience restart and the last hand-over.
[[nodiscard]] constexpr int tipFor(float seconds) noexcept {
    return seconds < 10 ? 3 : seconds < 25 ? 1 : 0;
}

// Patience for each dish: the level's value, half of it (rounded down) for a thief.
[[nodiscard]] constexpr float totalPatience(int timeCus, bool thief) noexcept {
    return static_cast<float>(thief ? timeCus / 2 : timeCus);
}

// t above T × from % and at most one second past T × to %.
[[nodiscard]] constexpr bool patienceSpent(float t, float total, int from, int to) noexcept {
    return t > total * static_cast<float>(from) / 100.0f &&
           t <= total * static_cast<float>(to) / 100.0f + 1.0f;
}

// The drink's dish id of the kitchen in play, for the drinking sound; none above the last level.
[[nodiscard]] std::optional<int> drinkDishId(int level, bool eventOrEndless) noexcept;

// Bar sprites: more than half left, less than half, less than a quarter.
class MyCustomerBarsGraphics : public engine::Component {
  public:
    std::string barfull, bar50, bar20;
    [[nodiscard]] const char* typeName() const override { return "MyCustomerBarsGraphics"; }
};

class CountTimeOrder : public engine::Component {
  public:
    float _TimeWait = 0;
    bool ResetTime = false;
    float _fillmount = 1;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Object> heart;
    engine::Ref<PlayerController> _playerControl;
    bool state50 = false;
    bool state20 = false;

    void Resety();
    void GetPlayerController();
    [[nodiscard]] float fill() const noexcept;

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "CountTimeOrder"; }

  private:
    void setSprite(const std::string MyCustomerBarsGraphics::*which);
    bool zeroLogged_ = false;
};

}  // namespace game
