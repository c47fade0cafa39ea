// The cooking clocks of restaurants 2 to 6 on every pan, drink cup and nacho machine: the cook stage,
// the 5 s burn window, the burn with its smoke and fail condition, the drink refill and the baskets.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "game/kitchen/kitchen_tables_r2_6.h"

namespace game {

class GameManage;

namespace burrito {

class BurritoStation;

// One dial look: frame, empty ring and the filling ring.
struct DialSprites {
    std::string frame, empty, full;
};

class BurritoClock : public engine::Component {
  public:
    enum class FoodOption : std::uint8_t { Burrito = 0, Meat = 1, Coke = 2, Machine = 3, MachineNacho = 4 };
    static constexpr float kBurnWindow = 5;
    static constexpr const char* kBurnLoop = "Music/hotdog_burn";

    explicit BurritoClock(int restaurant);

    // ---- State ----
    bool isDone = false;
    float _timeCook = 0;
    float _timeNum = 0;

    // ---- Scene values ----
    engine::Ref<engine::Image> imgClock, imgClockEmpty, imgClockFull;
    engine::Ref<engine::Object> img;  // the pan item, or the glass of a drink cup
    engine::Ref<engine::Object> fastCook;
    engine::Ref<engine::AudioSource> audio;
    std::string sound_done, sound_cooking;
    int idClock = 0;
    FoodOption _foodOption = FoodOption::Burrito;
    // The dials: cooking, burn window and fast cooking.
    DialSprites clock1, clock2, clock3;

    [[nodiscard]] const KitchenTable& table() const noexcept { return *table_; }

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;

    void UpdateClockType();
    void CheckPause();
    void CheckClocks(float dt);
    [[nodiscard]] float fill() const noexcept { return fill_; }
    void CheckBurrito();
    void CheckMeat();
    void CheckFriesMachine();
    void CheckSodaMachine();

  private:
    [[nodiscard]] BurritoStation* ClickButton() const;
    [[nodiscard]] GameManage* Manage() const;
    [[nodiscard]] bool tutorialHolds() const;
    void setDial(const DialSprites& dial);
    void cooked(BurritoStation& station, bool round);
    void burnt(BurritoStation& station, bool round);
    void hide();
    void startCookingSound();
    void setFill(float fill);

    const KitchenTable* table_;
    bool doneSoundPlayed_ = false;
    bool paused_ = false;
    bool soundPending_ = false;
    float fill_ = 0;
};

inline constexpr ClassNames kClockNames{"TimeCooking1", "TimeCooking3", "TimeCooking4", "TimeCooking5",
                                        "TimeCooking6"};
template <int Restaurant>
using ClockOf = PerRestaurant<BurritoClock, Restaurant, kClockNames>;

// Starts a clock: shows it anew (so it restarts) and sets the stage length.
void startClock(engine::Object& clockObject, float seconds);

}  // namespace burrito

using TimeCooking1 = burrito::ClockOf<2>;
using TimeCooking3 = burrito::ClockOf<3>;
using TimeCooking4 = burrito::ClockOf<4>;
using TimeCooking5 = burrito::ClockOf<5>;
using TimeCooking6 = burrito::ClockOf<6>;

}  // namespace game
