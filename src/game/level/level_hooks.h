// What the level controller needs of its neighbours (customers, counter slots, coin piles, top bar,
// booster indicators, sounds and kitchen effects), as small interfaces the later owners implement.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Object;
}

namespace game {

// The customer component on every pooled customer object.
class LevelCustomer : public engine::Component {
  public:
    // Set when the controller places the customer: the counter slot it walks to, and template index + 1.
    virtual void setTarget(engine::Object& slot) = 0;
    virtual void setIndexCustomer(int index) = 0;
    // Sent away: leaves at once, reports its leave and frees its slot.
    virtual void RemoveCharacter() = 0;
};

// The component on each of the four counter slot objects.
class ListOrder : public engine::Component {
  public:
    // True while a customer holds the slot.
    bool customerReady = false;
    // The slot's coin pile, shown when a served customer leaves.
    engine::Ref<engine::Object> Coins;
    void onShow() override { customerReady = false; }
    [[nodiscard]] const char* typeName() const override { return "ListOrder"; }
};

// A coin pile left on a counter slot; collecting pays its coins and hides it.
class CoinPile : public engine::Component {
  public:
    // The tip it pays, set by the leaving customer.
    int bonus = 0;
    virtual void DestroyCoins() = 0;
};

// The booster indicator animations.
class BoosterIndicator : public engine::Component {
  public:
    virtual void Initialize() = 0;
};

// The level's top bar, as far as the controller writes into it.
class LevelTopBar : public engine::Component {
  public:
    virtual void setCustomersToCome(int count) = 0;  // txtCUS_NUM
    virtual void setTimerText(int seconds) = 0;      // txtTimer
    // numberCus and the customer progress of a finish-type-15 level.
    virtual void updateCustomerProgress(int numberCus) = 0;
    // Restarts the timer bar after bought time.
    virtual void updateProcessTimer() = 0;
    // The goal progress text (txtCoins).
    [[nodiscard]] virtual std::string progressText() const = 0;
    // The combo bar group: child 3 the filled bar, child 4 the running-combo marker.
    [[nodiscard]] virtual engine::Object* comboMenu() const = 0;
    virtual void FoodJamUpdate() {}
    virtual void DishDashUpdate() {}
    virtual void WeekendLoveUpdate() {}
};

// Sounds, music and kitchen effects that later parts of the level provide. Defaults do nothing.
class LevelEffects {
  public:
    virtual ~LevelEffects() = default;
    virtual void SoundButtonClick() {}
    virtual void Sound_Timer() {}
    virtual void PauseMusic() {}
    virtual void PlayMusic() {}
    // Station pictures by station level.
    virtual void UpdateImages() {}
    virtual void ShowHideSmokes(bool /*show*/) {}
    // The tablet layout's first colours, when the scene carries it.
    virtual void initialColours() {}

    // Shared do-nothing instance.
    static LevelEffects& none();
};

}  // namespace game
