// The later kitchens' play rows: which of restaurants 7 to 40, the seasonal restaurants and the endless
// mode show machine portions, refill a served cup at once, and how each draws a served dish in flight.
#pragma once

#include "game/kitchens/kitchen_record.h"
#include "game/kitchens/later_station_rows.h"

namespace game {

namespace later_play_rows {
using later_rows::List;
constexpr List kMachineRaw{12, 21, 36, 37, kKitchenInfinity};
constexpr List kMachineAsTheyAre{39};
constexpr List kQuickDrink{11, 13, 20, 22, 32, 35};
constexpr List kFlightGuacamoleTomato{11, 22};
constexpr List kFlightTacoGuacamole{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 22, 32, 33};
constexpr List kFlightPlainDrink{18, 19, 21, 28, kKitchenInfinity};
constexpr List kFlightPlainSide{18, 21, 28, 34, 35, kKitchenInfinity};
}  // namespace later_play_rows

// After the station rows, whose plate and taco ways the flight follows.
constexpr void fillLaterPlay(KitchenRecord& k) {
    namespace r = later_play_rows;
    using later_rows::in;
    const int n = k.number;
    if (!k.later.present) return;
    LaterStations& l = k.later;
    l.machinePortions = in(r::kMachineRaw, n)         ? MachinePortions::RawOnStart
                        : in(r::kMachineAsTheyAre, n) ? MachinePortions::AsTheyAre
                                                      : MachinePortions::None;
    l.quickDrinkRefill = in(r::kQuickDrink, n);
    const bool seasonal = k.seasonal();
    LaterFlight& f = l.flight;
    f.main = seasonal                                                    ? FlightMain::Seasonal
             : l.plate == LaterPlate::WholeOnPlate                       ? FlightMain::WholeImage
             : l.plate == LaterPlate::WholeOnObject                      ? FlightMain::WholeObject
             : l.taco == TacoWay::WholePicture && l.wholeTacoByTacoLevel ? FlightMain::PlateAndMeat
                                                                         : FlightMain::Layers;
    f.guacamoleTomato = in(r::kFlightGuacamoleTomato, n);
    f.taco = l.taco != TacoWay::WholePicture ? FlightTaco::Layers
             : l.wholeTacoByTacoLevel        ? FlightTaco::WholeByTaco
                                             : FlightTaco::WholeByGuacamole;
    f.tacoGuacamole = seasonal || in(r::kFlightTacoGuacamole, n);
    f.drinkLayer = !seasonal && !in(r::kFlightPlainDrink, n);
    f.sideLayer = !in(r::kFlightPlainSide, n);
    f.familyAchievements = !seasonal;
}

}  // namespace game
