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
}

}  // namespace game
