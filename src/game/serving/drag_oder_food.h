// Restaurant 1's serving tile: a place where a finished dish waits (burger and hot dog plates, drink cups,
// fries baskets). A tap hands the dish to the first customer who ordered it, books its price by the
// finish type, counts the combo and achievements; a quick second tap on an unwanted plate bins it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/serving/serve_steps.h"

namespace game {

class GameManage;

class DragOderFood : public engine::Component {
  public:
    enum class ListFood { BurgerOrder = 0, HotdogOrder = 1, Coke = 2, Fried = 3 };

    // Seconds within which a second tap on an unwanted plate throws it away.
    static constexpr float kDoubleTap = serving::kDoubleTap;

    // ---- Scene values ----
    ListFood _listFoodOrder = ListFood::BurgerOrder;
    int PanSucsageID = 0;
    int PanMeatID = 0;
    engine::Ref<engine::Object> burger, hotdog;
    engine::Ref<engine::Image> glass;
    engine::Ref<engine::Object> clock;

    // ---- State ----
    int idFood = 0;
    float timeTap = 0;
    int PriceFood = 0;

    [[nodiscard]] GameManage* Manage();

    // The tap at a scene point (where the flying dish starts).
    void Tap(engine::Vec2 at);
    void EstablishPrice();
    void PrepareVisuals(int k, int p, engine::Vec2 at);
    void ActualServingVisuals(int k, engine::Vec2 at);
    void AfterServeComplete(int k);
    void CaculatorHeart();
    void CaculatorGameEnd();
    void CheckComboStuff(int k);
    void CallCombo(engine::Object& customer, int number);
    void CaculatorCoins();
    static void AchieveCoins(int price);
    void DoubleTap();
    void ThrowToRecycleBin();

    void onFrame() override;
    [[nodiscard]] unsigned pointerMask() const override {
        return engine::kPointerDown | engine::kPointerExit;
    }
    void onPointerDown(const engine::PointerEvent& e) override { Tap(e.position); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "DragOderFood"; }

  private:
    [[nodiscard]] engine::Object* customer(int k);
    void resetPlate();

    engine::Ref<GameManage> _manage;
};

}  // namespace game
