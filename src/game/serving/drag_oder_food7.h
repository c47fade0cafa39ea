// The serving tile of the later kitchen (restaurants 7 to 40, the seasonal restaurants and the endless
// mode) on every plate, cup, basket and pre-oven slot: a tap hands its dish to the first customer who
// ordered it, sends its picture flying there, pays it by the level's finish type, counts the combo and
// frees the plate, re-arms the cup or empties the basket; a quick second tap throws an unwanted plate
// away. A pre-oven slot's tile only holds the id of the dish assembled there.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/serving/serve_steps.h"

namespace game {

class GameManage;
class PlayerController;

class DragOderFood7 : public engine::Component {
  public:
    enum class ListFood : std::uint8_t {
        BurritoOrder = 0,
        TacoOrder = 1,
        Coke = 2,
        Nacho = 3,
        PizzaPreOvenOrder = 4
    };
    static constexpr float kDoubleTap = serving::kDoubleTap;

    // ---- Scene values ----
    ListFood _listFoodOrder = ListFood::BurritoOrder;
    int PanSucsageID = 0;  // taco plate slot
    int PanMeatID = 0;     // burrito plate slot
    // The dish pictures the tile stands for (on a pre-oven slot: the dish assembled there), the cup's glass
    // and its clock.
    engine::Ref<engine::Object> burger, hotdog;
    engine::Ref<engine::Image> glass;
    engine::Ref<engine::Object> clock;

    // ---- State ----
    int idFood = 0;
    int PriceFood = 0;
    float timeTap = kDoubleTap;
    // The resting scale the stations pop a plate back to in the kitchens that keep it: the tile's own
    // scale from its first frame on; (0, 0, 0) elsewhere.
    engine::Vec3 initialScale{};

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDown; }
    void onPointerDown(const engine::PointerEvent& e) override;
    [[nodiscard]] const char* typeName() const override { return "DragOderFood7"; }
    [[nodiscard]] std::string describe() const override;

    // The whole tap; `from` is where the dish's flight starts.
    void Tap(engine::Vec3 from = {});
    [[nodiscard]] int GetCurId() const;
    void EstablishPrice();
    // The served dish flies to the customer, drawn with the kitchen's station levels.
    void ActualServingVisuals(PlayerController& customer, engine::Vec3 from);
    void DoubleTap();
    void ThrowToRecycleBin();

  private:
    [[nodiscard]] GameManage* Manage() const;
    void PrepareVisuals(GameManage& gm, PlayerController& customer, int slot, engine::Vec3 from);
    void AfterServeComplete(GameManage& gm, PlayerController& customer);
    void CaculatorCoins();

    bool keepsScale_ = false;
};

}  // namespace game
