// The later kitchens' station rows: which of restaurants 7 to 40, the seasonal restaurants and the endless
// mode bake, draw whole pictures, cook noodles or build their tacos another way.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "game/kitchens/kitchen_record.h"

namespace game {

namespace later_rows {
using List = std::initializer_list<int>;
constexpr List kOven{13, 16, 19, 20, 32};
constexpr List kWholeOnPlate{21, 28, 34, 35, kKitchenInfinity};
constexpr List kWholeOnObject{26, 31};
constexpr List kWholeTaco{18, 21, 28, 34, 35, 37, kKitchenInfinity};
constexpr List kTacoBeforeMeat{7, 40};
constexpr List kShellFirst{11, 22};
constexpr List kGuacamoleLast{33};
constexpr List kTileScale{38, 39, 40};
constexpr List kMachineRaw{12, 21, 36, 37, kKitchenInfinity};
constexpr List kMachineAsTheyAre{39};
constexpr List kMachineLocks{36, 37, 39};
constexpr List kQuickDrink{11, 13, 20, 22, 32, 35};
constexpr List kFlightGuacamoleTomato{11, 22};
constexpr List kFlightTacoGuacamole{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 22, 32, 33};
constexpr List kFlightPlainDrink{18, 19, 21, 28, kKitchenInfinity};
constexpr List kFlightPlainSide{18, 21, 28, 34, 35, kKitchenInfinity};
constexpr bool in(List list, int kitchen) {
    return std::find(list.begin(), list.end(), kitchen) != list.end();
}
}  // namespace later_rows

constexpr void fillLaterStations(KitchenRecord& k) {
    namespace r = later_rows;
    const int n = k.number;
    if (n < 7) return;
    LaterStations& l = k.later;
    l.present = true;
    if (r::in(r::kOven, n)) l.toppings = LaterToppings::PreOven;
    if (r::in(r::kWholeOnPlate, n) || r::in(r::kWholeOnObject, n)) l.toppings = LaterToppings::WholePicture;
    l.plate = r::in(r::kWholeOnPlate, n)    ? LaterPlate::WholeOnPlate
              : r::in(r::kWholeOnObject, n) ? LaterPlate::WholeOnObject
                                            : LaterPlate::Layers;
    l.pair = n == 17 ? ToppingPair::SaladOrYogurt : n == 19 ? ToppingPair::CheeseOrYogurt : ToppingPair::None;
    l.noodles = n == 38;
    l.taco = r::in(r::kWholeTaco, n)        ? TacoWay::WholePicture
             : r::in(r::kTacoBeforeMeat, n) ? TacoWay::ToppingBeforeMeat
             : r::in(r::kShellFirst, n)     ? TacoWay::ShellFirst
             : r::in(r::kGuacamoleLast, n)  ? TacoWay::GuacamoleLast
                                            : TacoWay::Layered;
    l.wholeTacoByTacoLevel = n == 18;
    l.popToTileScale = r::in(r::kTileScale, n);
    l.machinePortions = r::in(r::kMachineRaw, n)         ? MachinePortions::RawOnStart
                        : r::in(r::kMachineAsTheyAre, n) ? MachinePortions::AsTheyAre
                                                         : MachinePortions::None;
    l.machineLocks = r::in(r::kMachineLocks, n);
    l.quickDrinkRefill = r::in(r::kQuickDrink, n);
    const bool seasonal = k.mode != Mode::Main && k.mode != Mode::Infinity;
    LaterFlight& f = l.flight;
    f.main = seasonal                                                    ? FlightMain::Seasonal
             : l.plate == LaterPlate::WholeOnPlate                       ? FlightMain::WholeImage
             : l.plate == LaterPlate::WholeOnObject                      ? FlightMain::WholeObject
             : l.taco == TacoWay::WholePicture && l.wholeTacoByTacoLevel ? FlightMain::PlateAndMeat
                                                                         : FlightMain::Layers;
    f.guacamoleTomato = r::in(r::kFlightGuacamoleTomato, n);
    f.taco = l.taco != TacoWay::WholePicture ? FlightTaco::Layers
             : l.wholeTacoByTacoLevel        ? FlightTaco::WholeByTaco
                                             : FlightTaco::WholeByGuacamole;
    f.tacoGuacamole = seasonal || r::in(r::kFlightTacoGuacamole, n);
    f.drinkLayer = !seasonal && !r::in(r::kFlightPlainDrink, n);
    f.sideLayer = !r::in(r::kFlightPlainSide, n);
    f.familyAchievements = !seasonal;
}

}  // namespace game
