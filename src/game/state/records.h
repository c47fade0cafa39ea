// Row records of the level and upgrade tables, with the column names the CSV reader fills them by.
#pragma once

#include <string>

#include "platform/csv.h"

namespace game {

// One level of a gameplay table; every mode's gameplay table uses it.
struct GamePlay {
    int Levels = 0;  // a note for the table's authors: rows belong to levels by position
    int TIME_LEVEL = 0;
    int NUM_CUS = 0;
    int STAR_1 = 0;
    int STAR_2 = 0;
    int STAR_3 = 0;
    int TIME_CUS_WAITING = 0;
    int TIME_COOK_MEAT = 0;  // the cook-time columns are read and not used: cook times follow station levels
    int TIME_COOK_HOTDOG = 0;
    int TIME_COOK_SODA = 0;
    int TIME_COOK_FRIER = 0;
    int TIME_COOK_CUPCAKE = 0;
    int NUM_FOOD = 0;
    int isFinish = 0;

    [[nodiscard]] static const platform::CsvSchema<GamePlay>& schema();
};

// One level of a customer-arrival table.
struct TimeInitCus {
    int Levels = 0;
    int THE_LEVEL = 0;
    int MIN_TIME = 0;
    int MAX_TIME = 0;

    [[nodiscard]] static const platform::CsvSchema<TimeInitCus>& schema();
};

// One level of a food table: the menu steps of the three food lines.
struct FOOD {
    int Levels = 0;
    int Burger = 0;
    int Hotdog = 0;
    int Potato = 0;

    [[nodiscard]] static const platform::CsvSchema<FOOD>& schema();
};

// The seasonal and endless tables have exactly the main tables' columns.
using TimeInitCus_Chri = TimeInitCus;
using TimeInitCus_Easter = TimeInitCus;
using TimeInitCus_Halloween = TimeInitCus;
using TimeInitCus_Thanksgiving = TimeInitCus;
using TimeInitCus_Spring = TimeInitCus;
using TimeInitCus_Infinity = TimeInitCus;
using FOOD_Chri = FOOD;
using FOOD_Easter = FOOD;
using FOOD_Halloween = FOOD;
using FOOD_Thanksgiving = FOOD;
using FOOD_Spring = FOOD;
using FOOD_Infinity = FOOD;

// One station level of an upgrade table; all 46 upgrade tables share this layout.
struct UpgradeRecord {
    int IdProduct = 0;  // IdProduct and Rank repeat the row's place for the reader; only the position counts
    int Rank = 0;
    int Index = 0;
    int Price = 0;
    int levelUnlock = 0;
    std::string NameItem;
    int PriceGem = 0;

    [[nodiscard]] static const platform::CsvSchema<UpgradeRecord>& schema();
};

// Per-table names: UpgradeRestaurant<7> is restaurant 7's record.
template <int Restaurant>
using UpgradeRestaurant = UpgradeRecord;
using UpgradeRestaurantChri = UpgradeRecord;
using UpgradeRestaurantEaster = UpgradeRecord;
using UpgradeRestaurantHalloween = UpgradeRecord;
using UpgradeRestaurantThanksgiving = UpgradeRecord;
using UpgradeRestaurantSpring = UpgradeRecord;
using UpgradeRestaurantInfinity = UpgradeRecord;

}  // namespace game
