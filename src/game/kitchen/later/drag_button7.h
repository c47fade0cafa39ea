// The station button of the later kitchen: restaurants 7 to 40, the seasonal restaurants and the endless
// mode. One class for all of them; what differs between kitchens is read from the kitchen's record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/kitchen/later/later_lattice.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/effects/smoke.h"
#include "game/state/game_setting.h"

namespace game {

class GameManage;

namespace later {

// Station kinds: the numbers of the earlier kitchens, and the pre-oven slots.
using Function = burrito::Function;

// The kitchen a level's stations play: its record, settings and run-time dish-id base.
struct KitchenInPlay {
    const KitchenRecord* record = nullptr;
    int base = 0;
    [[nodiscard]] const LaterStations& stations() const noexcept { return record->later; }
    [[nodiscard]] KitchenSettings& settings() const { return GameSetting::kitchen(record->number); }
    [[nodiscard]] bool bakes() const noexcept { return record->later.bakes(); }
};
// The kitchen of the first set mode flag: Easter, Halloween, Thanksgiving, Spring, then Christmas before
// the endless mode (the stations' order) or the endless mode before Christmas (the machine's, the cups' and
// the prices'); 0 with no flag set.
[[nodiscard]] int flaggedKitchen(const GameManage& gm, bool endlessBeforeChristmas) noexcept;
// The kitchen of a level scene: its first set flag (Easter, Halloween, Thanksgiving, Spring, Christmas,
// endless), else its restaurant number. Nothing, with a log line, for a scene that is not a later kitchen
// or whose flag and restaurant number would mix two kitchens' dish ids.
[[nodiscard]] std::optional<KitchenInPlay> resolveKitchen(const GameManage& gm);
// The same, worked out once per level scene.
[[nodiscard]] const KitchenInPlay* kitchenInPlay(const GameManage& gm);
// The kitchen as the machine's start rule and the served cup read it: the endless mode before Christmas.
[[nodiscard]] const KitchenRecord* endlessFirstKitchen(const GameManage& gm);

// The first restaurant's lesson as the later kitchen meets it: the steps its cooked items move it to,
// and its end when the lesson's dish is served.
[[nodiscard]] const LessonSteps& lessonSteps() noexcept;
[[nodiscard]] bool lessonRunning() noexcept;
void lessonStep(int step);
void lessonServed();

}  // namespace later

class DragButton7 : public PanButton {
  public:
    using Function = later::Function;
    DragButton7() : PanButton(StationClass::DragButton7) {}

    // ---- Scene values ----
    Function FoodID = Function::FoodOder;
    int PanSucsageID = 0;
    int PanMeatID = 0;
    int PreOvenID = 0;
    // The item on this square pan; the item on this round pan, or the dish on this pre-oven slot.
    engine::Ref<engine::Object> meat, burrito;

    // ---- State ----
    bool MeatComplete = false;
    bool BurritoComplete = false;
    bool CheeseComplete = false;
    bool burn = false;
    engine::Vec3 initialScale{};
    int Price = 0;

    // ---- Prices ----
    // Price := the upgrade table's entry of product `id` at station level `index` in the kitchen the
    // level prices, doubled under double coins. A missing entry keeps the last one found, doubled once.
    void LoadPrice(int id, int index);
    // The price routine of one showing: the station's price `time` seconds on. The level then prices its
    // shown stations again each time double coins is switched, so a booster taken mid-level doubles once.
    [[nodiscard]] engine::Routine DelayCalcPrices(float time);
    // Sets the station's ingredient price now (salad: 5; unpriced stations: nothing).
    void PublishPrice();
    // The machine picture's lock overlays go by the machine level in the kitchens that have them.
    void AnotherCheckPotatoUpgradesLock();

    // The class's burnt and bin flags (kept in the level's shared record).
    [[nodiscard]] static bool& isBurnt() noexcept;
    [[nodiscard]] static bool& ItemsRecycleBin() noexcept;

    void onShow() override;
    [[nodiscard]] unsigned pointerMask() const override { return stationTapMask(object()); }
    void onPointerDown(const engine::PointerEvent&) override { Tap(); }
    void onPointerClick(const engine::PointerEvent&) override { Tap(); }
    [[nodiscard]] const char* typeName() const override { return "DragButton7"; }
    [[nodiscard]] std::string describe() const override;

    void Tap();
    void VibrateAnimThis();
    void OpenRecycleBin();
    [[nodiscard]] int GetCurId() const;

    void CheckDish1();
    void CheckDish2();
    void CheckBurrito();
    void CheckMeat();
    void CheckPanMeat();
    void CheckPanBurrito();
    void CheckCheese() { topping(later::Topping::Cheese); }
    void CheckChilli() { topping(later::Topping::Chilli); }
    void CheckYogurt() { topping(later::Topping::Yogurt); }
    void CheckSalad() { topping(later::Topping::Salad); }
    void CheckTaco() { tacoStation(later::TacoStation::Taco); }
    void CheckGuacamole() { tacoStation(later::TacoStation::Guacamole); }
    void CheckPizzaPreOven();
    void CheeseChineseNoodles();
    // The side machine: a tap starts a run while it is idle and a basket in use is empty.
    void CheckMachine();
    void ClickPotato();
    // The drink button shows the cups of its level, each filling in the drink time.
    void CokeUpgrade();
    // Works the dish code of a burrito plate (or pre-oven slot) out again from the layers it shows.
    void EstablishNewBurgerIds(int i);

  private:
    int tablePrice_ = 0;  // the table entry behind Price, before doubling
    void startPriceRoutine();

    [[nodiscard]] GameManage* Manage() const;
    void topping(later::Topping topping);
    void tacoStation(later::TacoStation station);
    void pickUp(bool round);
    void throwAway(bool round);
    void ChangeBurger(int i, int code);
    void popPlate(engine::Object& plate, bool toTileScale) const;
};

}  // namespace game
