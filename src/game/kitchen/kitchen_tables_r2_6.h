// The burrito and taco kitchens of restaurants 2 to 6 as data: one table per restaurant, the plate
// lattices of both rows, the dish ingredients and prices, and the price each station publishes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "game/customers/dish_ids.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/effects/smoke.h"
#include "game/state/game_setting.h"

namespace game::burrito {

// Station kinds; the numbers are stored in the level scenes and are the same in every kitchen from
// restaurant 2 on (the pre-oven slots only in the later kitchen).
enum class Function : std::uint8_t {
    FoodOder = 0,
    Potato = 1,
    Coke = 2,
    MachineNacho = 3,
    Burrito = 4,
    Taco = 5,
    Cheese = 6,
    Meat = 7,
    Soda = 8,
    Guacamole = 9,
    Chilli = 10,
    Yogurt = 11,
    Salad = 12,
    Nacho = 13,
    PanMeat = 14,
    PanBurrito = 15,
    Dish1 = 16,
    Dish2 = 17,
    PizzaPreOven = 18,
};
inline constexpr Function Yorgurt = Function::Yogurt;

// What goes on a burrito; the taco takes its own two fillings.
enum class Topping : std::uint8_t { Cheese, Chilli, Yogurt, Salad };
enum class TacoFilling : std::uint8_t { Taco, Guacamole };

// The priced ingredients of a dish.
enum class Ingredient : std::uint8_t {
    BurritoBuns,
    Burrito,
    Taco,
    Cheese,
    Meat2,
    Guacamole,
    Chilli,
    Yogurt,
    Salad,
    Soda2,
    Nacho,
};

// What differs between the five kitchens: the stations' copy of their kitchen records.
struct KitchenTable {
    int restaurant = 2;
    StationClass stationClass = StationClass::DragButton1;
    int base = 0;
    // Restaurant 2 draws whole-dish pictures and numbers its dishes 1 to 8 and 21, 22.
    bool wholePictures = false;
    Layer cheeseLayer = Layer::sauce, chilliLayer = Layer::sauce2;
    engine::Vec3 popGrow{1.1f, 1.1f, 1};
    // Restaurant 3's popped tiles settle at their grown size.
    bool popKeepsGrow = false;
    // Pan clocks open from scale 0 (restaurants 2, 4 to 6) or from where they stand (3).
    bool clockFromZero = true;
    engine::Vec3 burnSmokePosition{};
    int drinkCode = kDrinkCode, sideCode = kSideCode;
    // Prices published a moment after the station shows (restaurant 2) or at once.
    float priceDelay = 0;
    // Plates that take dropped toppings (restaurants 2 to 4).
    bool takesDrops = true;
    // First achievement id of the kitchen's fifteen: burritos, tacos, nachos.
    int achievementBase = 37;
    // The whole record, for what only some stations read.
    const KitchenRecord* record = nullptr;

    [[nodiscard]] const BurritoStations& stations() const noexcept { return record->burrito; }
    [[nodiscard]] const Lesson& lesson() const noexcept { return record->lesson; }
    [[nodiscard]] KitchenSettings& settings() const { return GameSetting::kitchen(restaurant); }
    [[nodiscard]] int dishId(int code) const noexcept { return base + code; }
    [[nodiscard]] int drinkId() const noexcept { return base + drinkCode; }
    [[nodiscard]] int sideId() const noexcept { return base + sideCode; }
    [[nodiscard]] Layer layerOf(Topping topping) const noexcept;
};

// The table of restaurant 2 to 6; null for any other number.
[[nodiscard]] const KitchenTable* kitchenTable(int restaurant) noexcept;
[[nodiscard]] const KitchenTable& kitchenTableOrFirst(int restaurant) noexcept;

// Station levels index pictures and prices, so a stored level outside 1 to 3 is taken as the nearest.
[[nodiscard]] int clampLevel(int level) noexcept;
// The clamped station level of a topping in a kitchen's settings.
[[nodiscard]] int toppingLevel(const KitchenSettings& settings, Topping topping) noexcept;

// ---- Plate lattices (pure) ----
// Burrito row: plate state 0 none, 1 empty plate, 2.. a burrito of dish code state - 1. The dish code a
// topping makes of a plate in `state`; nothing when that plate cannot take it.
[[nodiscard]] std::optional<int> burritoAfter(const KitchenTable& table, int state, Topping topping);
[[nodiscard]] constexpr int burritoState(int code) noexcept {
    return code + 1;
}
// Taco row: the plate state a filling makes of a plate in `state`; nothing when it cannot take it.
[[nodiscard]] std::optional<int> tacoAfter(const KitchenTable& table, int state, TacoFilling filling);
// Dish code of a taco plate state from 2 on; nothing for 0, 1 and unknown states.
[[nodiscard]] std::optional<int> tacoCode(const KitchenTable& table, int state);
// Dish code of a plain burrito and of meat in a shell, as the pan stations put them on plates.
[[nodiscard]] constexpr int plainBurritoCode() noexcept {
    return 1;
}
[[nodiscard]] int plainTacoCode(const KitchenTable& table) noexcept;

// ---- Dishes and prices ----
// The ingredients a dish id holds in this kitchen; nothing for an id the kitchen does not price.
[[nodiscard]] std::optional<std::vector<Ingredient>> ingredientsOf(const KitchenTable& table, int dishId);
// Whether the dish id holds the ingredient, without making the list (a served dish asks inside a frame).
[[nodiscard]] bool holdsIngredient(const KitchenTable& table, int dishId, Ingredient ingredient);
[[nodiscard]] int priceOf(const KitchenTable& table, Ingredient ingredient);
[[nodiscard]] int& priceField(const KitchenTable& table, Ingredient ingredient);
[[nodiscard]] int& priceField(KitchenSettings& settings, Ingredient ingredient);
// The priced ingredient of a burrito topping.
[[nodiscard]] Ingredient toppingIngredient(Topping topping) noexcept;
// The toppings of a whole-picture burrito code 1 to 8 (cheese, chilli, salad); nothing for other codes.
[[nodiscard]] std::optional<std::vector<Topping>> wholeBurritoToppings(int code);
// The ingredients of a layered taco: the meat, and the taco topping and guacamole its layers show. A fixed
// list: a served taco is priced inside a frame.
struct TacoIngredients {
    std::array<Ingredient, 3> items{};
    std::size_t count = 0;
    [[nodiscard]] const Ingredient* begin() const noexcept { return items.data(); }
    [[nodiscard]] const Ingredient* end() const noexcept { return items.data() + count; }
};
[[nodiscard]] TacoIngredients tacoIngredients(LayerSet layers);
// Sum of the ingredient prices; nothing for an id without a price row.
[[nodiscard]] std::optional<int> dishPrice(const KitchenTable& table, int dishId);

// The price a station kind publishes when shown: its row group and station level, and the field.
struct StationPrice {
    int productId = 0;  // 0: fixed price (salad), no table read
    int level = 1;
    Ingredient field = Ingredient::Burrito;
};
[[nodiscard]] std::optional<StationPrice> stationPrice(const KitchenTable& table, Function kind);
// The same over one kitchen's settings; bunPlates: the burrito plates price the bun (restaurant 2).
[[nodiscard]] std::optional<StationPrice> stationPrice(const KitchenSettings& settings, Function kind,
                                                       bool bunPlates);
// Element (id - 1) * 3 + level of kitchen's upgrade list; nothing past its end.
[[nodiscard]] std::optional<int> upgradeValue(int kitchen, int productId, int level);
// Element (id - 1) * 3 + level of the kitchen's upgrade list, else `previous`; doubled under double coins.
[[nodiscard]] int loadPrice(const KitchenTable& table, int productId, int level, int previous);
inline constexpr int kSaladPrice = 5;

// ---- The per-restaurant classes ----
// Class names of restaurants 2 to 6 in order: "DragButton1", "DragButton3", ... "DragButton6".
using ClassNames = const char* const[5];
[[nodiscard]] inline std::size_t nameIndex(int restaurant) noexcept {
    const KitchenRecord& k = kitchenRecord(restaurant);
    return k.burritoStations() ? static_cast<std::size_t>(k.burrito.index) : 0;
}
// One implementation, named per restaurant: Base takes the restaurant number.
template <class Base, int Restaurant, const ClassNames& Names>
class PerRestaurant final : public Base {
  public:
    PerRestaurant() : Base(Restaurant) {}
    [[nodiscard]] const char* typeName() const override { return Names[nameIndex(Restaurant)]; }
};
// Adds restaurant r's class of a family (restaurant 2's for any other number).
template <template <int> class Of, class Base>
Base& addForRestaurant(engine::Object& o, int r) {
    using Adder = Base& (*)(engine::Object&);
    static constexpr std::array<Adder, kBurritoKitchenCount> kAdders{
        [](engine::Object& x) -> Base& { return x.add<Of<2>>(); },
        [](engine::Object& x) -> Base& { return x.add<Of<3>>(); },
        [](engine::Object& x) -> Base& { return x.add<Of<4>>(); },
        [](engine::Object& x) -> Base& { return x.add<Of<5>>(); },
        [](engine::Object& x) -> Base& { return x.add<Of<6>>(); }};
    return kAdders[nameIndex(r)](o);
}

}  // namespace game::burrito
