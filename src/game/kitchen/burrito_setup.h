// The burrito kitchens' set-up per level: which topping, taco, nacho and plate stations the level's menu
// uses. One implementation for restaurants 2 to 6; restaurant 2 shows guacamole alone on the second
// menu step, the later kitchens add chilli there, and restaurant 3 also has the second line's plate station.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace game {

class FoodManageBurrito : public engine::Component {
  public:
    // Station slots in the order of the fields below.
    enum Slot {
        kTaco,
        kMeat,
        kGuacamole,
        kChilli,
        kYogurt,
        kMachineNacho,
        kNachoTable,
        kSalad,
        kDish,
        kStationCount
    };
    using Shown = std::array<bool, kStationCount>;

    // The set-up shown last.
    static inline engine::Ref<FoodManageBurrito> instance;

    int restaurant = 2;  // 2 to 6; names the component and picks the menu table
    // Shown by the menu, hidden otherwise; NachoTable and dish may be absent.
    engine::Ref<engine::Object> taco, meat, guacaole, chilli, yorgurt, MachineNacho, NachoTable, salad, dish;

    // The stations a menu shows in a restaurant's kitchen: FoodID1 the first line's step, FoodID2 above 0
    // the second line, FoodID3 1 the nachos.
    [[nodiscard]] static Shown stationsOf(int restaurant, int food1, int food2, int food3) noexcept;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override;
};

}  // namespace game
