// Dish prices and dish achievements of the later kitchen.
#include "game/serving/later_prices.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "game/customers/dish_ids.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/kitchen/later/later_lattice.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/serving/serve_steps.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {
namespace {

using burrito::Ingredient;
using burrito::Topping;

// A set of priced ingredients as bits.
using Parts = std::uint16_t;
constexpr Parts part(Ingredient i) {
    return static_cast<Parts>(1u << static_cast<unsigned>(i));
}
constexpr Parts B = part(Ingredient::Burrito), Ch = part(Ingredient::Cheese), Cl = part(Ingredient::Chilli),
                S = part(Ingredient::Salad), Y = part(Ingredient::Yogurt), T = part(Ingredient::Taco),
                M = part(Ingredient::Meat2), G = part(Ingredient::Guacamole);

// Codes that every kitchen prices alike; a row that puts yogurt on every dish adds it to these too.
struct Common {
    int code;
    Parts parts;
};
constexpr Common kCommon[]{
    {2, B | Ch},      {3, B | Cl},           {6, B | Ch | Cl},      {8, B | Ch | S},
    {10, B | Cl | S}, {12, B | Ch | Cl | S}, {13, B | Ch | Cl | Y}, {16, B | Ch | Cl | S | Y}};

// The whole-picture taco with the taco station's part on it (31 is its meat on the shell).
constexpr int kWholeTacoDone = 32;

// Codes that differ by row (0: the row has no entry). Codes 4 and 5 are priced alike.
constexpr std::array<int, 11> kRowCodes{1, 4, 7, 9, 11, 14, 15, 31, 32, 33, 34};
struct Row {
    bool yogurtOnEvery;
    std::array<Parts, kRowCodes.size()> parts;
};
// clang-format off
constexpr std::array<Row, 11> kRows{{
    //              1      4 and 5  7            9                11          14               15              31     32         33         34
    /* R7  */ {false, {B,     B | Cl, B | Ch | Cl, B | Cl | S | Y, B | Cl | S, B | Ch | Cl | Y, B | Cl | S | Y, T | M, T | M,     T | M,     T | M | G}},
    /* R8  */ {false, {0,     0,      0,           0,              0,          0,               B | Cl | S | Y, T | M, 0,         T | M | G, T | M | G}},
    /* R9  */ {false, {0,     B | Cl, B | Ch | Cl, B | Ch | S,     B | Cl | S, B | Ch | Cl | Y, B | Cl | S | Y, T | M, T | M,     T | M,     T | M | G}},
    /* R10 */ {false, {0,     B | Cl, B | Ch | Cl, B | Ch | S,     B | Cl | S, B | Ch | Cl | Y, B | Cl | S | Y, T | M, T | M,     T | M | G, T | M | G}},
    /* R11 */ {false, {0,     B | Cl, B | Cl | Y,  B | Ch | Y,     B | S | Y,  B | Ch | Cl | Y, B | Ch | S | Y, T,     0,         T | M,     T | M | G}},
    /* R12 */ {false, {0,     0,      0,           0,              0,          0,               B | Cl | S | Y, T | M, 0,         T | M | G, 0}},
    /* R14 */ {false, {0,     B | Cl, B | Cl | Y,  B | Ch | Y,     B | S | Y,  B | Ch | Cl | Y, B | Cl | S | Y, T | M, T | M,     T | M | G, T | M | G}},
    /* R16 */ {false, {0,     B | Cl, B | Cl | Y,  B | Ch | Y,     B | S | Y,  B | Ch | Cl | Y, B | Ch | S | Y, T,     T,         T | M,     T | M | G}},
    /* R18 */ {false, {0,     B | Cl, B | Cl | Y,  B | Ch | Y,     B | S | Y,  B | Ch | Cl | Y, B | Ch | S | Y, T | M, T | M | G, T | M,     T | M | G}},
    /* R26 */ {false, {0,     B | Cl, B | Cl | Y,  B | Ch | Y,     B | S | Y,  B | Ch | Cl | Y, B | Ch | S | Y, T | M, T | M,     T | M | G, T | M | G}},
    /* R34 */ {true,  {B | Y, B | Cl | Y, B | Cl | Y, B | Ch | Y,   B | S | Y,  B | Ch | Cl | Y, B | Ch | S | Y, T | M, T | M | G, T | M,     T | M | G}},
}};
// clang-format on

// What a dish the kitchen makes holds, read off its layers or its picture; nothing for a code its plates
// never show.
std::optional<Parts> madeParts(const KitchenRecord& kitchen, int code) {
    const auto dish = kitchen.dishBase ? decodeDish(kitchen.number, *kitchen.dishBase + code) : std::nullopt;
    if (!dish) return std::nullopt;
    if (dish->kind == DishKind::Main1) {
        Parts parts = B;
        if (kitchen.main1Space == CodeSpace::WholeBurrito) {
            const auto toppings = burrito::wholeBurritoToppings(code);
            if (!toppings) return std::nullopt;
            for (const Topping t : *toppings) parts |= part(burrito::toppingIngredient(t));
            // Where a plate waits for its bun, the yogurt station lays it under every dish.
            if (kitchen.later.plate == LaterPlate::WholeOnObject) parts |= Y;
            return parts;
        }
        const auto layers = layersOfCode(kitchen.main1Space, code);
        if (!layers) return std::nullopt;
        for (const Topping t : {Topping::Cheese, Topping::Chilli, Topping::Yogurt, Topping::Salad})
            if (has(*layers, later::layerOf(t))) parts |= part(burrito::toppingIngredient(t));
        return parts;
    }
    if (dish->kind == DishKind::Main2) {
        // A whole-picture taco is a shell from either station, the pan's meat, then the taco station's.
        if (kitchen.main2Space == CodeSpace::WholeTaco)
            return static_cast<Parts>(code == kWholeTacoDone ? M | T : M);
        const auto layers = layersOfCode(kitchen.main2Space, code);
        if (!layers) return std::nullopt;
        Parts parts = 0;
        for (const Ingredient i : burrito::tacoIngredients(*layers)) parts |= part(i);
        return parts;
    }
    return std::nullopt;
}

// A dish pays for what it holds. The rows agree with that wherever the kitchen's plates show the code;
// they price only codes no plate of the kitchen shows.
std::optional<Parts> partsOf(const KitchenRecord& kitchen, int code) {
    if (code == kitchen.drinkCode) return part(Ingredient::Soda2);
    if (code == kitchen.sideCode) return part(Ingredient::Nacho);
    if (const auto made = madeParts(kitchen, code)) return made;
    const Row& row = kRows[static_cast<std::size_t>(kitchen.later.prices)];
    const Parts yogurt = row.yogurtOnEvery ? Y : 0;
    for (const Common& c : kCommon)
        if (c.code == code) return static_cast<Parts>(c.parts | yogurt);
    const int column = code == 5 ? 4 : code;
    for (std::size_t i = 0; i < kRowCodes.size(); ++i)
        if (kRowCodes[i] == column && row.parts[i]) return row.parts[i];
    return std::nullopt;
}

}  // namespace

const KitchenRecord* laterPriceKitchen(const GameManage& gm) {
    if (const int flagged = later::flaggedKitchen(gm, true)) return findKitchen(flagged);
    const KitchenRecord* k = findKitchen(gm.Restaurant_NR);
    return k && k->restaurant() && k->later.present ? k : nullptr;
}

namespace {

// The ingredients of a dish id, each handed to `add`, so a price is summed without making a list;
// false for an id the kitchen does not price.
template <class F>
bool eachLaterIngredient(const KitchenRecord& kitchen, int dishId, F&& add) {
    if (!kitchen.later.present || !kitchen.dishBase) return false;
    const auto parts = partsOf(kitchen, dishId - *kitchen.dishBase);
    if (!parts) return false;
    for (unsigned i = 0; i <= static_cast<unsigned>(Ingredient::Nacho); ++i)
        if (*parts & part(static_cast<Ingredient>(i))) add(static_cast<Ingredient>(i));
    return true;
}

}  // namespace

std::optional<std::vector<Ingredient>> laterDishIngredients(const KitchenRecord& kitchen, int dishId) {
    std::vector<Ingredient> out;
    if (!eachLaterIngredient(kitchen, dishId, [&](Ingredient i) { out.push_back(i); })) return std::nullopt;
    return out;
}

int laterDishPrice(const KitchenRecord& kitchen, int dishId) {
    int sum = 0;
    const auto add = [&](Ingredient i) {
        sum += burrito::priceField(GameSetting::kitchen(kitchen.number), i);
    };
    if (!eachLaterIngredient(kitchen, dishId, add)) return 0;
    return sum;
}

void laterDishAchievements(const KitchenRecord& kitchen, DishKind kind) {
    // The seasonal restaurants count nothing; the endless mode counts by the restaurant its scene names.
    if (kitchen.mode != Mode::Main && kitchen.mode != Mode::Infinity) return;
    const GameManage* gm = GameManage::instance.get();
    const KitchenRecord& counted =
        kitchen.mode == Mode::Infinity ? kitchenRecord(gm ? gm->Restaurant_NR : 0) : kitchen;
    const LaterStations& ids = counted.later;
    serving::dishAchievements(kind, ids.present ? ids.achievementBase : 0,
                              ids.present ? ids.drinkAchievementBase : 0);
}

}  // namespace game
