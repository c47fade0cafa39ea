// Restaurant 1's kitchen tables.
#include "game/kitchen/kitchen1_tables.h"

namespace game::kitchen1 {

namespace {
using S = GameSettingData;

// Indexed by DragButton::Function: Lettuce, Tomato, Ketchup, Sausage, Cheese, Meat, Bun1, Bun2, FoodOder,
// PanSausage, PanMeat, Potato, Coke, Machine.
constexpr std::array<StationPrice, kStationKinds> kPrices{{
    {13, &S::LettuceUp, &S::PriceLettuce},
    {9, &S::TomatoUp, &S::PriceTomato},
    {10, &S::KetchupUp, &S::PriceKetchup},
    {7, &S::SausageUp, &S::PriceSausage},
    {12, &S::CheeseUp, &S::PriceChesse},
    {8, &S::MeatUp, &S::PriceMeat},
    {6, &S::BurgerUp, &S::PriceBurger},
    {5, &S::HotdogUp, &S::PriceHotdog},
    {},
    {},
    {},
    {15, &S::FriedUp, &S::PricePotato},
    {11, &S::SodaUp, &S::PriceSoda},
    {},
}};

// A topping tap moves the plate from `state` to the number in that topping's column. The targets
// are plate states, not dish ids.
struct LatticeRow {
    int state, tomato, lettuce, cheese;  // 0: not taken
};
// Different tap orders meet in the same state: from 2, tomato, lettuce, cheese runs 3, 4, 6, while
// lettuce, cheese, tomato runs 24, 25, 6. States 23 to 25 are burgers still without tomato;
// burgerDishOfState turns them into 22 to 24, which have no dish entry, so they have no price
// until tomato brings them to 4, 5 or 6.
constexpr std::array<LatticeRow, 7> kLattice{{
    {2, 3, 24, 23},
    {3, 0, 4, 5},
    {4, 0, 0, 6},
    {5, 0, 6, 0},
    {23, 5, 25, 0},
    {24, 4, 0, 25},
    {25, 6, 0, 0},
}};

// These are pointers to members, not values, so a dish table names the price fields and dishPrice
// reads what they hold at the moment of the call.
constexpr IntMember kBun = &S::PriceBurger, kMeat = &S::PriceMeat, kTomato = &S::PriceTomato,
                    kLettuce = &S::PriceLettuce, kCheese = &S::PriceChesse, kDog = &S::PriceHotdog,
                    kSausage = &S::PriceSausage, kKetchup = &S::PriceKetchup;
constexpr IntMember kDish1[] = {kBun, kMeat};
constexpr IntMember kDish2[] = {kBun, kMeat, kTomato};
constexpr IntMember kDish3[] = {kBun, kMeat, kTomato, kLettuce};
constexpr IntMember kDish4[] = {kBun, kMeat, kTomato, kCheese};
constexpr IntMember kDish5[] = {kBun, kMeat, kTomato, kLettuce, kCheese};
constexpr IntMember kDish6[] = {kDog, kSausage};
constexpr IntMember kDish7[] = {kDog, kSausage, kKetchup};
constexpr IntMember kDish8[] = {&S::PriceSoda};
constexpr IntMember kDish9[] = {&S::PricePotato};
// The empty entry at 0 lets a dish id index the array directly. The spans only point at the arrays
// above, which therefore have to keep static storage.
constexpr std::array<std::span<const IntMember>, 10> kDishes{
    {{}, kDish1, kDish2, kDish3, kDish4, kDish5, kDish6, kDish7, kDish8, kDish9}};

constexpr const char* kBurgerAchievements[] = {"27", "28", "29", "30", "31"};
constexpr const char* kHotdogAchievements[] = {"32", "33", "34", "35", "36"};
constexpr const char* kDrinkAchievements[] = {"5", "6", "7"};
}  // namespace

// Hands out a reference, so the answer for an out-of-range kind has to be a static object too.
const StationPrice& stationPrice(int kind) noexcept {
    static constexpr StationPrice kNone{};
    return kind >= 0 && kind < kStationKinds ? kPrices[static_cast<std::size_t>(kind)] : kNone;
}

std::optional<int> afterTopping(int state, Topping topping) noexcept {
    for (const LatticeRow& r : kLattice) {
        if (r.state != state) continue;
        // Cheese is the remaining case: a new Topping value would read the cheese column until it
        // gets a test here.
        const int next = topping == Topping::Tomato    ? r.tomato
                         : topping == Topping::Lettuce ? r.lettuce
                                                       : r.cheese;
        // 0 is also kBurgerEmpty, so it must not leave here as a state; a caller would take a
        // refused topping for a cleared plate.
        if (next == 0) return std::nullopt;
        return next;
    }
    // States 0, 1 and 6 have no row: an empty plate and a bare bun need the patty first, and the
    // full burger takes nothing more.
    return std::nullopt;
}

std::span<const IntMember> dishIngredients(int dishId) noexcept {
    if (dishId < 1 || dishId >= static_cast<int>(kDishes.size())) return {};
    return kDishes[static_cast<std::size_t>(dishId)];
}

std::optional<int> dishPrice(int dishId) noexcept {
    const auto parts = dishIngredients(dishId);
    // An unknown dish gives nothing instead of a price of 0, which a caller could mistake for a
    // free dish.
    if (parts.empty()) return std::nullopt;
    int sum = 0;
    for (IntMember m : parts) sum += GameSetting::data().*m;
    return sum;
}

Family familyOf(int dishId) noexcept {
    if (dishId >= 1 && dishId <= 5) return Family::Burger;
    if (dishId == kHotdogDish || dishId == kHotdogKetchupDish) return Family::Hotdog;
    if (dishId == kDrinkDish) return Family::Drink;
    if (dishId == kFriesDish) return Family::Fries;
    return Family::None;
}

std::span<const char* const> serveAchievements(Family family) noexcept {
    switch (family) {
        case Family::Burger:
            return kBurgerAchievements;
        case Family::Hotdog:
            return kHotdogAchievements;
        case Family::Drink:
            return kDrinkAchievements;
        // Fries and None both end here and report no achievement.
        default:
            return {};
    }
}

}  // namespace game::kitchen1
