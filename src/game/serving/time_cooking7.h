// The cooking clock of the later kitchen (restaurants 7 to 40, the seasonal restaurants and the endless
// mode) on every pan, drink cup and the side machine. It loads its pan's cook time when shown, knows the
// layered dishes of the oven kitchens and the two-stage noodles, and fills cups and baskets with the
// kitchen's dish ids. The dial, sounds and stage rhythm are the shared clock's.
#pragma once

#include "game/serving/cooking_clock.h"

namespace game {

class DragButton7;
namespace later {
struct KitchenInPlay;
}

class TimeCooking7 : public serving::CookingClock {
  public:
    // The dish-id base of the scene's kitchen.
    [[nodiscard]] int GetCurId() const;
    // The kitchen's round-pan and square-pan cook times; kept without a kitchen.
    void SetBurritoTimer();
    void SetMeatTimer();

    void CheckBurrito() override;
    void CheckMeat() override;
    void CheckFriesMachine() override;
    void CheckSodaMachine() override;
    // The stage ends of a noodle pan.
    void ChineseNoodlesTime();
    // Cheese went on the cooked noodles: a fresh stage of `seconds` on the cooking dial.
    void startCheeseStage(float seconds);

    [[nodiscard]] const char* typeName() const override { return "TimeCooking7"; }

  protected:
    void loadStageTime() override;

  private:
    [[nodiscard]] DragButton7* ClickButton() const;
    [[nodiscard]] const later::KitchenInPlay* kitchen() const;
    [[nodiscard]] int panState() const;
    void cookedRound(DragButton7& station, const later::KitchenInPlay* k, bool preOven);
    void burnRound(DragButton7& station, const later::KitchenInPlay* k, bool preOven);
    void burnNoodles(DragButton7& station, const later::KitchenInPlay& k, bool withCheese);
    // A pan item burns: the burnt mark and the station's burn flag go up, its stage's `complete` flag
    // down, and the pan burns with its smoke over `holder`.
    void burnt(DragButton7& station, bool DragButton7::*complete, engine::Object* holder,
               const later::KitchenInPlay* k);
};

}  // namespace game
