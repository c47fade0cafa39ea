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
constexpr List kMachineLocks{36, 37, 39};
// The rows of the dish-price table; every other kitchen (14, 15, 23, 27, 36, 37, the seasonal restaurants,
// the endless mode) is priced by row R14.
struct PriceRows {
    LaterPrices row;
    List kitchens;
};
constexpr PriceRows kPriceRows[]{
    {LaterPrices::R7, {7}},
    {LaterPrices::R8, {8, 33}},
    {LaterPrices::R9, {9}},
    {LaterPrices::R10, {10, 24, 25}},
    {LaterPrices::R11, {11, 13, 20, 22, 32}},
    {LaterPrices::R12, {12}},
    {LaterPrices::R16, {16, 17}},
    {LaterPrices::R18, {18, 19, 21, 28, 29, 30, 31, 38, 39, 40}},
    {LaterPrices::R26, {26}},
    {LaterPrices::R34, {34, 35}},
};
// Restaurants 7 to 28 own fifteen dish achievements each; restaurant 9 also five drink ones between its
// block and restaurant 10's.
constexpr int kFirstDishAchievement = 112, kDrinkAchievementsOf9 = 157, kLastAchievementKitchen = 28;
constexpr int dishAchievementBase(int n) {
    if (n < 7 || n > kLastAchievementKitchen) return 0;
    return n <= 9 ? kFirstDishAchievement + 15 * (n - 7) : kDrinkAchievementsOf9 + 5 + 15 * (n - 10);
}
constexpr bool in(List list, int kitchen) {
    return std::find(list.begin(), list.end(), kitchen) != list.end();
}
constexpr bool mainRestaurants(List list) {
    return std::all_of(list.begin(), list.end(), [](int n) { return n >= 1 && n <= kRestaurantCount; });
}
// Only main restaurants bake or settle popped tiles at their own scale, so the stations never ask the mode.
static_assert(mainRestaurants(kOven) && mainRestaurants(kTileScale));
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
    for (const r::PriceRows& row : r::kPriceRows)
        if (r::in(row.kitchens, n)) l.prices = row.row;
    l.machineLocks = r::in(r::kMachineLocks, n);
    l.achievementBase = r::dishAchievementBase(n);
    if (n == 9) l.drinkAchievementBase = r::kDrinkAchievementsOf9;
}

}  // namespace game
