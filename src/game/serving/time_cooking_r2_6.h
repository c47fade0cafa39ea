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
#include "game/serving/cooking_clock.h"

namespace game {

class GameManage;

namespace burrito {

class BurritoStation;

using DialSprites = serving::DialSprites;

class BurritoClock : public serving::CookingClock {
  public:
    explicit BurritoClock(int restaurant);

    [[nodiscard]] const KitchenTable& table() const noexcept { return *table_; }

    void CheckBurrito() override;
    void CheckMeat() override;
    void CheckFriesMachine() override;
    void CheckSodaMachine() override;

  private:
    [[nodiscard]] BurritoStation* ClickButton() const;
    [[nodiscard]] bool tutorialHolds() const;
    void cooked(BurritoStation& station, bool round);
    void burnt(BurritoStation& station, bool round);

    const KitchenTable* table_;
};

inline constexpr ClassNames kClockNames{"TimeCooking1", "TimeCooking3", "TimeCooking4", "TimeCooking5",
                                        "TimeCooking6"};
template <int Restaurant>
using ClockOf = PerRestaurant<BurritoClock, Restaurant, kClockNames>;

using serving::startClock;

}  // namespace burrito

using TimeCooking1 = burrito::ClockOf<2>;
using TimeCooking3 = burrito::ClockOf<3>;
using TimeCooking4 = burrito::ClockOf<4>;
using TimeCooking5 = burrito::ClockOf<5>;
using TimeCooking6 = burrito::ClockOf<6>;

}  // namespace game
