// Station types of the upgrade screens: one enumeration per kitchen family, and what each number means in
// a kitchen: its level key and level static, how its tile marks the level, how a tap fills the purchase
// popup, and what a purchase writes besides the level (a cook time, the partner drink's key).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/state/upgrade_tables.h"

namespace game {

// Restaurant 1.
enum class Product_Type : std::int32_t {
    Round_Pan,
    Square_Pan,
    Dish_Hotdog,
    Dish_Bugger,
    Burger,
    Hotdog,
    Meat,
    Sausage,
    Tomato,
    KetchupUp,
    Coke,
    Soda,
    Chesse,
    Lettuce,
    Machine,
    Fried,
};

// Restaurants 2 to 40 and Easter share the numbers; restaurant 2 alone has BurritoBun, and two kitchens
// spell guacamole and yogurt their own way.
enum class Product_Type1 : std::int32_t {
    Pan_Burrito,
    Pan_Taco,
    Dish_Burrito,
    Dish_Taco,
    Burrito,
    Taco,
    Cheese,
    Meat,
    Guacamole,
    Chilli,
    Yogurt,
    Salad,
    Nacho,
    Soda,
    MachineNacho,
    Coke,
    BurritoBun,
};
enum class Product_Type3 : std::int32_t {
    Pan_Burrito,
    Pan_Taco,
    Dish_Burrito,
    Dish_Taco,
    Burrito,
    Taco,
    Cheese,
    Meat,
    Guacaole,
    Chilli,
    Yogurt,
    Salad,
    Nacho,
    Soda,
    MachineNacho,
    Coke,
};
enum class Product_Type4 : std::int32_t {
    Pan_Burrito,
    Pan_Taco,
    Dish_Burrito,
    Dish_Taco,
    Burrito,
    Taco,
    Cheese,
    Meat,
    Guacaole,
    Chilli,
    Yorgurt,
    Salad,
    Nacho,
    Soda,
    MachineNacho,
    Coke,
};
enum class Product_Type7 : std::int32_t {
    Pan_Burrito,
    Pan_Taco,
    Dish_Burrito,
    Dish_Taco,
    Burrito,
    Taco,
    Cheese,
    Meat,
    Guacamole,
    Chilli,
    Yogurt,
    Salad,
    Nacho,
    Soda,
    MachineNacho,
    Coke,
};
using Product_Type5 = Product_Type7;
using Product_Type6 = Product_Type7;

namespace upgrades {

// How a tile shows level L with its three markers: all up to L, only the one of L, or none at all.
enum class MarkerRule { Cumulative, Single, None };
// What a tap writes into the popup's four value texts (and the cook time it will store).
enum class FillRule { Level, Plate, Value };

// One station of one kitchen. Kitchens are 1 to 40 and kKitchenEaster.
struct StationInfo {
    int type = 0;
    std::string levelKey;
    int* level = nullptr;  // the GameSetting static that holds the level
    MarkerRule markers = MarkerRule::Single;
    FillRule tapFill = FillRule::Value;
    FillRule clickFill = FillRule::Value;
    // Pans and the nacho machine store their new cook time.
    std::string timeKey;
    int* timeInt = nullptr;
    float* timeFloat = nullptr;  // restaurant 1 keeps its two pan times as floats
    // The drink and the cola rewrite each other's key with the other's level.
    std::string partnerKey;
    int* partnerLevel = nullptr;
    // The cola shows no markers and no price panel of its own.
    bool cola = false;
};

// The station of that number in that kitchen; none outside the kitchen's enumeration or for a kitchen
// without an upgrade screen.
[[nodiscard]] std::optional<StationInfo> station(int kitchen, int type);

// The class suffix of a kitchen's tiles and popup: 0 for restaurant 1 (no suffix), 1 for restaurant 2,
// 3 to 6, then 7 for restaurants 7 to 40 and Easter; -1 for a kitchen without an upgrade screen.
[[nodiscard]] int classSuffix(int kitchen) noexcept;
// Restaurant 1's tiles and those of restaurants 7 to 40 and Easter load 0.1 s after they show.
[[nodiscard]] bool loadsLater(int kitchen) noexcept;
// The level number the tiles compare with the unlock level: the Easter level on Easter tiles.
[[nodiscard]] int levelNumberFor(int kitchen);
// Stations of a kitchen's enumeration: 16, or 17 in restaurant 2; 0 without an upgrade screen.
[[nodiscard]] int stationCount(int kitchen) noexcept;

// One level of a product of the kitchen's upgrade table, the table read first when it is not yet; none
// (logged) for a row the table does not hold.
[[nodiscard]] std::optional<UpgradeEntry> upgradeRowOf(int kitchen, int product, int level);

// Station names in number order, as the data files write them: restaurant 1's members, or for every
// other kitchen the members of Product_Type1 (cut to the kitchen's count). The number of a name; none
// for a name the kitchen does not have.
[[nodiscard]] std::span<const std::string_view> stationNames(int kitchen) noexcept;
[[nodiscard]] std::optional<int> stationByName(int kitchen, std::string_view name) noexcept;

}  // namespace upgrades
}  // namespace game
