// Burrito kitchen set-up per level.
#include "game/kitchen/burrito_setup.h"

#include "game/kitchens/kitchen_record.h"
#include "game/state/game_setting.h"

namespace game {

FoodManageBurrito::Shown FoodManageBurrito::stationsOf(int restaurant, int food1, int food2,
                                                       int food3) noexcept {
    Shown s{};
    const BurritoStations& kitchen = kitchenRecord(restaurant).burrito;
    switch (food1) {
        case 2:
            s[kGuacamole] = true;
            s[kChilli] = kitchen.chilliFromVariant <= 2;
            break;
        case 3:
            s[kGuacamole] = s[kChilli] = s[kSalad] = true;
            break;
        case 4:
            s[kGuacamole] = s[kChilli] = s[kYogurt] = s[kSalad] = true;
            break;
        default:
            break;
    }
    if (food2 > 0) s[kTaco] = s[kMeat] = true;
    s[kDish] = food2 > 0 && kitchen.tacoPlateStation;
    if (food3 == 1) s[kMachineNacho] = s[kNachoTable] = true;
    return s;
}

void FoodManageBurrito::onShow() {
    instance = engine::Ref<FoodManageBurrito>(this);
    const std::array<engine::Ref<engine::Object>*, kStationCount> stations{
        &taco, &meat, &guacaole, &chilli, &yorgurt, &MachineNacho, &NachoTable, &salad, &dish};
    const Shown shown =
        stationsOf(restaurant, GameSetting::FoodID1, GameSetting::FoodID2, GameSetting::FoodID3);
    // The shared kitchen layout stands every station; the ones off the menu go before the first frame.
    for (std::size_t i = 0; i < stations.size(); ++i)
        if (engine::Object* o = stations[i]->get()) o->setActive(shown[i]);
}

const char* FoodManageBurrito::typeName() const {
    // The names are literals, so their views end in a terminating zero.
    return kitchenRecord(restaurant).burrito.foodManageName.data();
}

}  // namespace game
