// The design the level and upgrade tables are generated from: short tables a designer edits by hand.
#pragma once

#include <array>
#include <string_view>

namespace datagen {

// Finish types over a restaurant's levels, repeating; every type 1 to 15 appears in one cycle.
inline constexpr std::array<int, 20> kFinishCycle = {1, 4, 3, 2,  1, 6, 4,  10, 5, 12,
                                                     1, 7, 3, 14, 8, 4, 11, 13, 9, 15};

// The first restaurant teaches the game: its levels are written out one by one.
struct FirstRestaurantLevel {
    int finish, food1, food2, food3, numFood;
};
inline constexpr std::array<FirstRestaurantLevel, 15> kFirstRestaurant = {{
    {1, 0, 0, 0, 2},
    {1, 1, 0, 0, 3},
    {4, 1, 0, 0, 5},
    {1, 2, 0, 0, 5},
    {3, 2, 1, 0, 7},
    {1, 2, 1, 0, 8},
    {2, 2, 2, 0, 9},
    {4, 3, 2, 0, 10},
    {1, 3, 2, 0, 10},
    {5, 3, 2, 1, 12},
    {3, 3, 2, 1, 13},
    {1, 3, 2, 1, 15},
    {4, 3, 2, 1, 16},
    {2, 3, 2, 1, 17},
    {1, 3, 2, 1, 19},
}};

// Menu ladder of every other kitchen, by how far into its levels a level stands (0 first, 1 last).
// food1 is counted up from the kitchen's lowest variant; a line that is off caps the patterns before it.
struct MenuStep {
    double from;
    int food1Above;
    int food2;
    bool side;
    int numFood;
};
inline constexpr std::array<MenuStep, 6> kMenuLadder = {{
    {0.00, 0, 0, false, 4},
    {0.08, 1, 1, false, 7},  // the second dish arrives (the side first where customers ask for it first)
    {0.20, 1, 1, true, 12},
    {0.40, 2, 2, true, 14},
    {0.65, 3, 3, true, 16},
    {0.85, 3, 4, true, 18},
}};

// Level pacing: difficulty d runs 0..1, mixing the place in the restaurant with the restaurant's place in the
// game.
inline constexpr double kWithinRestaurantWeight = 0.6;
inline constexpr int kCustomersFirst = 8, kCustomersSpread = 10, kCustomersGameSpread = 6;
inline constexpr int kPatienceEasy = 42, kPatienceDrop = 12;   // seconds a customer waits
inline constexpr double kGapMinEasy = 6.0, kGapMinDrop = 3.0;  // shortest arrival gap
inline constexpr double kGapSpreadEasy = 4.0, kGapSpreadDrop = 2.0;
inline constexpr int kTimedSecondsFirst = 90, kTimedSecondsSpread = 60;

// Star thresholds as shares of what a practised player scores in a level.
inline constexpr double kStarShare[3] = {0.40, 0.60, 0.80};
inline constexpr double kItemsPerCustomer = 1.6;
inline constexpr double kLikeShare[3] = {0.35, 0.55, 0.75};
// From restaurant 7 on a dish pays only for what it holds, and its cheap dishes stand beside dear ones:
// the first star on coins asks a little less there.
inline constexpr double kFirstStarCoinShareLaterKitchens = 0.36;
// Three stars wait for the upgrades where the kitchen's dishes are priced (the kitchens that play): on
// coins, a share of what the level's orders pay with every station upgraded, less room for the luck of
// the orders (kOrderLuck over the square root of the customers served); on a level that ends with its
// customers, a heart from every one of them. Restaurants 1 to 6 never ask less than the shares above;
// from restaurant 7 on, where the menus hold cheap dishes beside dear ones, the upgraded figure alone
// counts, at a smaller share, as the cook walks between twice the stations. The first restaurant, where
// the game is learnt, asks a little less.
inline constexpr double kUpgradedShare = 1.0;
inline constexpr double kUpgradedShareFirstRestaurant = 0.9;
inline constexpr double kUpgradedShareLaterKitchens = 0.86;
// The events' levels start with the stations their level screen forces and their full runs pay well over
// the later kitchens' share: they ask for all their orders pay, as restaurants 2 to 6 do.
inline constexpr double kUpgradedShareEvents = kUpgradedShare;
inline constexpr double kOrderLuck = 0.3;
inline constexpr double kEveryHeart = 1.0;

// Event maps and the endless run: level count and where they sit in the game's difficulty.
struct ModeDesign {
    std::string_view name;  // file suffix
    int kitchen;            // kitchen number (game/state/keys.h)
    int levels;
    double gamePlace;
    // Three stars on coins: the share of what the orders pay with every station upgraded.
    double upgradedShare = kUpgradedShareLaterKitchens;
    // Share of its customers that are thieves: one template in seventeen in the endless kitchen's row of
    // data/layouts/later_kitchens.csv.
    double thiefShare = 0.0;
};

// Station kinds of the upgrade tables, in station-id order.
enum class StationKind { Pan, Plates, Ingredient, CookMachine, Figure };
struct StationDesign {
    std::string_view nameKey;
    std::string_view english;
    StationKind kind;
    int base;  // level-1 figure (coins, seconds or count); for pans and cook machines 0 means the kitchen's
               // time
    int step;  // added per level (coins), taken per level (seconds)
    double priceWeight;
};

inline constexpr std::array<StationDesign, 16> kFirstRestaurantStations = {{
    {"Upgrade.RoundPans", "Grill pans", StationKind::Pan, 0, 1, 1.5},
    {"Upgrade.SquarePans", "Sausage pans", StationKind::Pan, 0, 1, 1.5},
    {"Upgrade.BurgerPlates", "Burger plates", StationKind::Plates, 1, 1, 1.2},
    {"Upgrade.HotdogPlates", "Hot dog plates", StationKind::Plates, 1, 1, 1.2},
    {"Upgrade.HotdogBuns", "Hot dog buns", StationKind::Ingredient, 4, 1, 1.0},
    {"Upgrade.BurgerBuns", "Burger buns", StationKind::Ingredient, 4, 1, 1.0},
    {"Upgrade.Sausages", "Sausages", StationKind::Ingredient, 3, 1, 1.0},
    {"Upgrade.Patties", "Meat patties", StationKind::Ingredient, 3, 1, 1.0},
    {"Upgrade.Tomato", "Tomato", StationKind::Ingredient, 1, 1, 0.8},
    {"Upgrade.Ketchup", "Ketchup", StationKind::Ingredient, 1, 1, 0.8},
    {"Upgrade.Drink", "Soda", StationKind::Ingredient, 3, 1, 1.0},
    {"Upgrade.Cheese", "Cheese", StationKind::Ingredient, 2, 1, 0.8},
    {"Upgrade.Lettuce", "Lettuce", StationKind::Ingredient, 1, 1, 0.8},
    {"Upgrade.Fryer", "Fryer", StationKind::Figure, 1, 1, 1.3},
    {"Upgrade.Fries", "Fries", StationKind::Ingredient, 3, 1, 1.0},
    {"Upgrade.DrinkMachine", "Soda machine", StationKind::Figure, 1, 1, 1.3},
}};

// Restaurants 2 to 40, the events and the endless mode; the burrito buns only where the kitchen has them.
inline constexpr std::array<StationDesign, 17> kLaterStations = {{
    {"Upgrade.BurritoPans", "Burrito grills", StationKind::Pan, 0, 1, 1.5},
    {"Upgrade.TacoPans", "Taco grills", StationKind::Pan, 0, 1, 1.5},
    {"Upgrade.BurritoPlates", "Burrito plates", StationKind::Plates, 1, 1, 1.2},
    {"Upgrade.TacoPlates", "Taco plates", StationKind::Plates, 1, 1, 1.2},
    {"Upgrade.Burrito", "Burrito", StationKind::Ingredient, 5, 1, 1.0},
    {"Upgrade.Taco", "Taco", StationKind::Ingredient, 5, 1, 1.0},
    {"Upgrade.Cheese2", "Grated cheese", StationKind::Ingredient, 2, 1, 0.8},
    {"Upgrade.Meat", "Meat", StationKind::Ingredient, 3, 1, 1.0},
    {"Upgrade.Salad", "Salad", StationKind::Ingredient, 2, 1, 0.8},
    {"Upgrade.Guacamole", "Guacamole", StationKind::Ingredient, 2, 1, 0.8},
    {"Upgrade.Chilli", "Chilli", StationKind::Ingredient, 2, 1, 0.8},
    {"Upgrade.Yogurt", "Sour cream", StationKind::Ingredient, 2, 1, 0.8},
    {"Upgrade.Drink2", "Lemonade", StationKind::Ingredient, 3, 1, 1.0},
    {"Upgrade.Nachos", "Nachos", StationKind::Ingredient, 4, 1, 1.0},
    {"Upgrade.NachoMachine", "Nacho machine", StationKind::CookMachine, 0, 1, 1.3},
    {"Upgrade.Cola", "Cola machine", StationKind::Figure, 1, 1, 1.3},
    {"Upgrade.BurritoBuns", "Burrito buns", StationKind::Ingredient, 2, 1, 0.8},
}};

inline constexpr double kPriceBase = 150.0, kPriceGrowthPerRestaurant = 0.35, kTopLevelPriceFactor = 2.5;
inline constexpr double kUnlockLevel2Share = 0.10, kUnlockLevel3Share = 0.45;  // of the restaurant's levels
inline constexpr int kCoinsPerGemShown = 200;  // gem figure on big top-level buys

}  // namespace datagen
