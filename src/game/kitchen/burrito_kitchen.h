// The station buttons of the burrito and taco kitchens of restaurants 2 to 6: plates and shells, raw
// items onto pans, cooked items onto plates, toppings, the bin, the nacho machine, drink cups and the
// ingredient prices. One implementation; DragButton1 and DragButton3 to DragButton6 differ only by table.
#pragma once

#include <optional>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/kitchen/station_handler.h"
#include "game/level/effects/smoke.h"
#include "game/level/level_flags.h"

namespace game {

class GameManage;

namespace burrito {

// The plate rows of the level controller, as the stations, drops and tiles address them.
enum class Row { Burrito, Taco };
// The plate state of slot i, or nothing when the level has no such slot.
[[nodiscard]] std::optional<int> plateState(const GameManage& gm, Row row, int slot);
void setPlateState(GameManage& gm, Row row, int slot, int state);
[[nodiscard]] int slotCount(const GameManage& gm, Row row);
// The serving tile's dish id field of slot i, or null.
[[nodiscard]] int* tileDish(const GameManage& gm, Row row, int slot);

// Adds a topping to one burrito plate or a filling to one taco plate when it can take it: the dish id,
// the plate state and the picture change together. Returns whether the plate changed.
bool addTopping(GameManage& gm, const KitchenTable& table, int slot, Topping topping);
bool addFilling(GameManage& gm, const KitchenTable& table, int slot, TacoFilling filling);

// A tile pop: grow, then settle at the kitchen's settle size.
void popTile(const KitchenTable& table, engine::Object& tile);

class BurritoStation : public PanButton {
  public:
    explicit BurritoStation(int restaurant);

    // ---- Scene values ----
    Function FoodID = Function::FoodOder;
    int PanSucsageID = 0;
    int PanMeatID = 0;
    engine::Ref<engine::Object> meat, burrito;

    // ---- State ----
    bool MeatComplete = false;
    bool BurritoComplete = false;
    bool burn = false;
    engine::Vec3 initialScale = engine::Vec3::one();
    int Price = 0;

    [[nodiscard]] const KitchenTable& table() const noexcept { return *table_; }
    // The class's burnt and bin flags (kept in the level's shared record).
    [[nodiscard]] bool& burntFlag() const noexcept;
    [[nodiscard]] bool& binFlag() const noexcept;

    void onShow() override;
    [[nodiscard]] unsigned pointerMask() const override { return stationTapMask(object()); }
    void onPointerDown(const engine::PointerEvent&) override { Tap(); }
    void onPointerClick(const engine::PointerEvent&) override { Tap(); }
    [[nodiscard]] std::string describe() const override;

    // The tap dispatch by kind.
    void Tap();
    void VibrateAnimThis();
    void CheckDish2();
    void CheckDish1();
    void CheckTaco();
    void CheckBurrito();
    void CheckMeat();
    void CheckCheese() { topping(Topping::Cheese); }
    void CheckChilli() { topping(Topping::Chilli); }
    void CheckYogurt() { topping(Topping::Yogurt); }
    void CheckSalad() { topping(Topping::Salad); }
    void CheckGuacamole();
    void CheckPanBurrito();
    void CheckPanMeat();
    void CheckMachine();
    void ClickPotato();
    void CokeUpgrade();
    void OpenRecycleBin();
    // Publishes the station's ingredient price now.
    void PublishPrice();

  protected:
    [[nodiscard]] GameManage* Manage() const;

  private:
    void topping(Topping topping);
    void platesLesson();
    void placePlate(Row row);
    void rawOntoPan(bool round);
    void panTap(bool round);
    void cookedOntoPlate(bool round);
    void throwAway(bool round);
    void openClock(engine::Object& clock, int seconds);
    engine::Routine delayFoodPrice(float seconds);

    const KitchenTable* table_;
};

// What one station kind does with a tap: asked first whether it can take the tap now, then applied.
using StationHandler = kitchen::StationHandler<BurritoStation>;
// The handler of a kind; null for a number outside the kinds.
[[nodiscard]] const StationHandler* stationHandler(Function kind) noexcept;

inline constexpr ClassNames kStationNames{"DragButton1", "DragButton3", "DragButton4", "DragButton5",
                                          "DragButton6"};
template <int Restaurant>
using StationOf = PerRestaurant<BurritoStation, Restaurant, kStationNames>;

}  // namespace burrito

using DragButton1 = burrito::StationOf<2>;
using DragButton3 = burrito::StationOf<3>;
using DragButton4 = burrito::StationOf<4>;
using DragButton5 = burrito::StationOf<5>;
using DragButton6 = burrito::StationOf<6>;

}  // namespace game
