// Restaurant 1's station: one component per tappable kitchen object, its kind saying what a press does
// (plates, pans, toppings, the fryer, the bin). It works on the level controller's kitchen state tables,
// pictures, serving tiles and clocks, and publishes its ingredient price whenever it is shown.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "game/kitchen/kitchen1_tables.h"
#include "game/kitchen/station_handler.h"
#include "game/level/effects/smoke.h"
#include "game/level/level_flags.h"

namespace game {

class GameManage;
struct RawItem;

class DragButton : public PanButton {
  public:
    enum class Function {
        Lettuce = 0,
        Tomato = 1,
        Ketchup = 2,
        Sausage = 3,
        Cheese = 4,
        Meat = 5,
        Bun1 = 6,
        Bun2 = 7,
        FoodOder = 8,
        PanSausage = 9,
        PanMeat = 10,
        Potato = 11,
        Coke = 12,
        Machine = 13,
    };
    [[nodiscard]] static const char* kindName(Function kind) noexcept;

    DragButton() : PanButton(StationClass::DragButton) {}

    // ---- Pan flags (the pan's clock sets them) ----
    bool MeatComplete = false;
    bool SucsageComplete = false;
    bool burn = false;
    // Some item of this kitchen burnt and is still on its pan; an item went into the bin this level.
    static inline bool& isBurnt =
        LevelFlags::data().isBurnt[static_cast<std::size_t>(StationClass::DragButton)];
    static inline bool& ItemsRecycleBin =
        LevelFlags::data().ItemsRecycleBin[static_cast<std::size_t>(StationClass::DragButton)];

    // ---- Scene values ----
    int PanSucsageID = 0;
    int PanMeatID = 0;
    engine::Ref<engine::Object> meat, sausage;
    Function FoodID = Function::FoodOder;

    // ---- State ----
    engine::Vec3 initialScale = engine::Vec3::one();
    int Price = 0;

    [[nodiscard]] GameManage* Manage();

    // The press on the station.
    void Tap();
    void LoadPrice(int id, int level);
    void CokeUpgrade();
    void VibrateAnimThis();
    void ClickPotato();
    void OpenRecycleBin();

    // The picture of the item on this station's pan: its own field, else the controller's entry.
    [[nodiscard]] engine::Object* panItem(bool square);

    void onShow() override;
    [[nodiscard]] unsigned pointerMask() const override {
        return engine::kPointerDown | engine::kPointerExit;
    }
    void onPointerDown(const engine::PointerEvent&) override { Tap(); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "DragButton"; }

    // One tap per kind (the handler table in the source picks them).
    void tapTopping(kitchen1::Topping topping);
    void tapLettuce() { tapTopping(kitchen1::Topping::Lettuce); }
    void tapTomato() { tapTopping(kitchen1::Topping::Tomato); }
    void tapCheese() { tapTopping(kitchen1::Topping::Cheese); }
    void tapKetchup();
    void tapBun1();
    void tapBun2();
    void tapMeat();
    void tapSausage();
    void tapPanMeat();
    void tapPanSausage();
    void tapPotato();
    void tapMachine();

    // Whether the station can take a tap now: only with a level controller to work on.
    [[nodiscard]] bool hasLevel();

  private:
    void openPanClock(engine::Object* clock, float seconds, bool fromZero);
    void rawOntoPan(const RawItem& raw);
    void throwBurnt(bool square);
    void refuse(const engine::Ref<engine::Object>& reminder);

    engine::Ref<GameManage> _manage;
    engine::Tween bounce_;
    // Price before the double-coin booster, so a second show never doubles twice.
    int basePrice_ = 0;
};

}  // namespace game
