// The serving tiles of restaurants 2 to 6: a tap hands the tile's dish to the first customer who ordered
// it, prices and books it by finish type, counts the combo and resets the plate, cup or basket; a quick
// second tap on an unwanted burrito or taco throws it into the bin.
#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/serving/serve_steps.h"

namespace game {

class GameManage;
class PlayerController;

namespace burrito {

class BurritoClock;

class BurritoTile : public engine::Component {
  public:
    enum class ListFood : std::uint8_t { BurritoOrder = 0, TacoOrder = 1, Coke = 2, Nacho = 3 };
    static constexpr float kDoubleTap = serving::kDoubleTap;

    explicit BurritoTile(int restaurant);

    // ---- Scene values ----
    ListFood _listFoodOrder = ListFood::BurritoOrder;
    int PanSucsageID = 0;                        // taco plate slot
    int PanMeatID = 0;                           // burrito plate slot
    int basket = 0;                              // nacho basket, unless the object carries a Fried index
    engine::Ref<engine::Object> burger, hotdog;  // the plate pictures (burrito, taco)
    engine::Ref<engine::Image> glass;
    engine::Ref<engine::Object> clock;

    // ---- State ----
    int idFood = 0;
    float timeTap = kDoubleTap;
    int PriceFood = 0;

    [[nodiscard]] const KitchenTable& table() const noexcept { return *table_; }

    void onFrame() override;
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDown; }
    void onPointerDown(const engine::PointerEvent& e) override;
    [[nodiscard]] std::string describe() const override;

    // The whole tap; the position is where the flight copy starts.
    void Tap(engine::Vec3 from = {});
    void EstablishPrice();
    void DoubleTap();
    void ThrowToRecycleBin();

  private:
    [[nodiscard]] GameManage* Manage() const;
    bool serveFirstMatch(GameManage& gm, engine::Vec3 from);
    void serve(GameManage& gm, PlayerController& customer, int slot, engine::Vec3 from);
    void flight(GameManage& gm, PlayerController& customer, engine::Vec3 from);
    void resetAfterServe(GameManage& gm);
    void achievements() const;
    void book(PlayerController& customer, bool orderDone);
    void combo(GameManage& gm, PlayerController& customer);

    const KitchenTable* table_;
};

inline constexpr ClassNames kTileNames{"DragOderFood1", "DragOderFood3", "DragOderFood4", "DragOderFood5",
                                       "DragOderFood6"};
template <int Restaurant>
using TileOf = PerRestaurant<BurritoTile, Restaurant, kTileNames>;

}  // namespace burrito

using DragOderFood1 = burrito::TileOf<2>;
using DragOderFood3 = burrito::TileOf<3>;
using DragOderFood4 = burrito::TileOf<4>;
using DragOderFood5 = burrito::TileOf<5>;
using DragOderFood6 = burrito::TileOf<6>;

}  // namespace game
