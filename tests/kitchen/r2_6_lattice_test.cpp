// The plate lattices, dish ingredients and prices of the burrito and taco kitchens of restaurants 2 to 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "game/customers/dish_ids.h"
#include "game/customers/generators.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace {

using namespace game::burrito;
using game::Layer;

constexpr std::array<Topping, 4> kToppings{Topping::Cheese, Topping::Chilli, Topping::Yogurt, Topping::Salad};

std::multiset<Ingredient> asSet(const std::optional<std::vector<Ingredient>>& v) {
    return v ? std::multiset<Ingredient>(v->begin(), v->end()) : std::multiset<Ingredient>{};
}

class BurritoLatticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::GameSetting::reset();
        game::GameConstan::reset();
    }
    void TearDown() override { SetUp(); }
};

// From every state of every kitchen, a topping either leaves the plate alone or adds exactly that
// topping's ingredient: the lattice and the price table can never disagree about what a dish holds.
TEST_F(BurritoLatticeTest, EveryToppingAddsExactlyItsIngredientInEveryKitchen) {
    for (int r = 2; r <= 6; ++r) {
        const KitchenTable& t = *kitchenTable(r);
        const int last = t.wholePictures ? 8 : 16;
        int changes = 0;
        for (int code = 1; code <= last; ++code) {
            const auto before = asSet(ingredientsOf(t, t.dishId(code)));
            ASSERT_FALSE(before.empty()) << "restaurant " << r << " code " << code;
            for (const Topping top : kToppings) {
                const auto after = burritoAfter(t, burritoState(code), top);
                if (!after) {
                    // Only a topping already on the plate (or restaurant 2's missing yogurt) is refused.
                    const bool onPlate = before.count(toppingIngredient(top)) > 0;
                    EXPECT_TRUE(onPlate || (t.wholePictures && (top == Topping::Yogurt || code == 5)))
                        << "restaurant " << r << " code " << code << " refused topping " << int(top);
                    continue;
                }
                ++changes;
                auto expected = before;
                expected.insert(toppingIngredient(top));
                EXPECT_EQ(asSet(ingredientsOf(t, t.dishId(*after))), expected)
                    << "restaurant " << r << " code " << code << " + topping " << int(top) << " -> "
                    << *after;
            }
        }
        // Restaurant 2's lattice has twelve moves; the four-topping lattice 32.
        EXPECT_EQ(changes, t.wholePictures ? 12 : 32) << "restaurant " << r;
        // The empty plate, no plate, the full burrito and states past the end take nothing.
        for (const int state : {0, 1, last + 2, last + 3, 100})
            for (const Topping top : kToppings)
                EXPECT_FALSE(burritoAfter(t, state, top)) << r << " " << state;
    }
}

TEST_F(BurritoLatticeTest, ToppingOrderDoesNotMatterAndLayersFollowTheKitchen) {
    struct Case {
        int restaurant;
        std::vector<Topping> toppings;
        int dishId;
    };
    const std::vector<Case> cases{
        {5, {Topping::Cheese}, 30003},
        {5, {Topping::Chilli}, 30002},
        {5, {Topping::Cheese, Topping::Salad}, 30010},
        {3, {Topping::Cheese, Topping::Salad}, 10008},
        {4, {Topping::Yogurt}, 20004},
        {6, {Topping::Cheese, Topping::Chilli, Topping::Yogurt, Topping::Salad}, 40016},
        {2, {Topping::Cheese, Topping::Salad}, 8},
        {2, {Topping::Chilli, Topping::Cheese, Topping::Salad}, 5},
    };
    for (const Case& c : cases) {
        const KitchenTable& t = *kitchenTable(c.restaurant);
        auto order = c.toppings;
        std::sort(order.begin(), order.end());
        do {
            int state = burritoState(plainBurritoCode());
            for (const Topping top : order) {
                const auto code = burritoAfter(t, state, top);
                ASSERT_TRUE(code) << c.restaurant << " dish " << c.dishId;
                state = burritoState(*code);
            }
            EXPECT_EQ(t.dishId(state - 1), c.dishId) << "restaurant " << c.restaurant;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST_F(BurritoLatticeTest, TacoRowsOfEveryKitchen) {
    // Restaurant 2: shell, meat (21), guacamole (22); the later kitchens the 31 to 34 square.
    const KitchenTable& r2 = *kitchenTable(2);
    EXPECT_EQ(tacoCode(r2, 2), 21);
    EXPECT_EQ(tacoAfter(r2, 2, TacoFilling::Guacamole), 3);
    EXPECT_EQ(tacoCode(r2, 3), 22);
    EXPECT_FALSE(tacoAfter(r2, 2, TacoFilling::Taco));
    EXPECT_FALSE(tacoAfter(r2, 3, TacoFilling::Guacamole));
    for (int r = 3; r <= 6; ++r) {
        const KitchenTable& t = *kitchenTable(r);
        struct Step {
            int state;
            TacoFilling filling;
            std::optional<int> next;
        };
        for (const Step s :
             {Step{2, TacoFilling::Taco, 3}, Step{2, TacoFilling::Guacamole, 4},
              Step{3, TacoFilling::Guacamole, 5}, Step{4, TacoFilling::Taco, 5},
              Step{3, TacoFilling::Taco, std::nullopt}, Step{4, TacoFilling::Guacamole, std::nullopt},
              Step{5, TacoFilling::Taco, std::nullopt}, Step{1, TacoFilling::Guacamole, std::nullopt},
              Step{0, TacoFilling::Taco, std::nullopt}})
            EXPECT_EQ(tacoAfter(t, s.state, s.filling), s.next) << r << " state " << s.state;
        const std::array<int, 4> codes{31, 33, 32, 34};
        for (int state = 2; state <= 5; ++state) EXPECT_EQ(tacoCode(t, state), codes[state - 2]) << r;
        EXPECT_EQ(asSet(ingredientsOf(t, t.dishId(34))),
                  (std::multiset{Ingredient::Meat2, Ingredient::Taco, Ingredient::Guacamole}));
        EXPECT_EQ(asSet(ingredientsOf(t, t.dishId(33))),
                  (std::multiset{Ingredient::Meat2, Ingredient::Taco}));
    }
}

// Every dish a customer of restaurants 2 to 6 can order has a price row; the drink and side are one each.
TEST_F(BurritoLatticeTest, EveryOrderableDishIsPriced) {
    for (int r = 2; r <= 6; ++r) {
        const KitchenTable& t = *kitchenTable(r);
        const auto ids = game::orderableDishIds(r);
        ASSERT_FALSE(ids.empty());
        for (const int id : ids) EXPECT_TRUE(dishPrice(t, id)) << "restaurant " << r << " dish " << id;
        EXPECT_FALSE(dishPrice(t, t.base + 50));
        EXPECT_FALSE(dishPrice(t, 0));
    }
}

TEST_F(BurritoLatticeTest, DishPricesAreTheSumOfTheirIngredients) {
    auto& k4 = game::GameSetting::kitchen(4);
    k4.PriceBurrito = 10;
    k4.PriceChilli = 3;
    k4.PriceYogurt = 4;
    k4.PriceCheese = 100;
    const KitchenTable& r4 = *kitchenTable(4);
    EXPECT_EQ(dishPrice(r4, 20009), 17);  // burrito, chilli, yogurt; no cheese
    auto& k5 = game::GameSetting::kitchen(5);
    k5.PriceBurrito = 10;
    k5.PriceChilli = 3;
    k5.PriceCheese = 100;
    // In restaurant 5 the sauce layer is chilli: dish 2 is a chilli burrito and is priced as one.
    EXPECT_EQ(dishPrice(*kitchenTable(5), 30002), 13);
    auto& k6 = game::GameSetting::kitchen(6);
    k6.PriceMeat2 = 6;
    k6.PriceTaco = 2;
    k6.PriceGuacamole = 5;
    EXPECT_EQ(dishPrice(*kitchenTable(6), 40034), 13);
    EXPECT_EQ(dishPrice(*kitchenTable(6), 40033), 8);
    auto& k2 = game::GameSetting::kitchen(2);
    k2.PriceBurritoBuns = 1;
    k2.PriceBurrito = 10;
    k2.PriceCheese = 100;
    k2.PriceChilli = 20;
    k2.PriceSalad = 5;
    k2.PriceYogurt = 1000;
    EXPECT_EQ(dishPrice(*kitchenTable(2), 5), 136);  // cheese, chilli, salad: no yogurt on it
    EXPECT_EQ(dishPrice(*kitchenTable(2), 1), 11);
}

TEST_F(BurritoLatticeTest, StationPricesByLevelWithAndWithoutDoubleCoins) {
    const KitchenTable& r3 = *kitchenTable(3);
    auto& list = game::GameConstan::upgrades(3).Upgrades_Index;
    for (int i = 0; i < 40; ++i) list.push_back(100 + i);
    struct Case {
        int id, level;
        bool doubled;
        int previous, expected;
    };
    for (const Case c : {Case{5, 2, false, 0, 114}, Case{5, 2, true, 0, 228}, Case{11, 3, false, 0, 133},
                         Case{5, 9, false, 0, 115},    // a stored level past 3 reads as 3
                         Case{5, -4, false, 0, 113},   // and one below 1 as 1
                         Case{14, 1, false, 7, 7},     // past the list: the price stays
                         Case{14, 1, true, 7, 14}}) {  // and is still doubled
        game::GameConstan::doubleCoin = c.doubled;
        EXPECT_EQ(loadPrice(r3, c.id, c.level, c.previous), c.expected) << c.id << " " << c.level;
    }
    game::GameConstan::doubleCoin = false;
    auto& k = game::GameSetting::kitchen(3);
    k.NachoUp = 2;
    k.MachineNachoUp = 3;
    const auto machine = stationPrice(r3, Function::MachineNacho);
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->productId, 14);
    EXPECT_EQ(machine->level, 2);  // the nacho station's level, not the machine's
    EXPECT_EQ(stationPrice(r3, Function::Salad)->productId, 0);
    EXPECT_FALSE(stationPrice(r3, Function::Dish2));
    EXPECT_EQ(stationPrice(*kitchenTable(2), Function::Dish2)->field, Ingredient::BurritoBuns);
}

// The serving tiles' price table of restaurants 3 to 6 names each burrito's toppings as restaurants 3 and
// 4 lay them; in 5 and 6 cheese and chilli trade layers, so a dish pays for the one it shows. Restaurant 2's
// dish 5 carries no yogurt and pays none; every other row of both tables holds.
TEST_F(BurritoLatticeTest, OrderedDishesPayForWhatTheyHold) {
    using I = Ingredient;
    struct Row {
        int code;
        std::multiset<I> table;
    };
    const std::vector<Row> later{
        {2, {I::Burrito, I::Cheese}},
        {3, {I::Burrito, I::Chilli}},
        {6, {I::Burrito, I::Cheese, I::Chilli}},
        {8, {I::Burrito, I::Cheese, I::Salad}},
        {9, {I::Burrito, I::Chilli, I::Yogurt}},
        {10, {I::Burrito, I::Chilli, I::Salad}},
        {12, {I::Burrito, I::Cheese, I::Chilli, I::Salad}},
        {13, {I::Burrito, I::Cheese, I::Chilli, I::Yogurt}},
        {15, {I::Burrito, I::Chilli, I::Salad, I::Yogurt}},
        {16, {I::Burrito, I::Cheese, I::Chilli, I::Salad, I::Yogurt}},
        {33, {I::Meat2, I::Taco}},
        {34, {I::Meat2, I::Taco, I::Guacamole}},
        {62, {I::Soda2}},
        {63, {I::Nacho}},
    };
    const auto swapSauces = [](std::multiset<I> s) {
        std::multiset<I> out;
        for (const I i : s) out.insert(i == I::Cheese ? I::Chilli : i == I::Chilli ? I::Cheese : i);
        return out;
    };
    for (int r = 3; r <= 6; ++r) {
        const KitchenTable& t = *kitchenTable(r);
        const bool swapped = t.layerOf(Topping::Cheese) == Layer::sauce2;
        EXPECT_EQ(swapped, r >= 5) << r;
        for (const Row& row : later)
            EXPECT_EQ(asSet(ingredientsOf(t, t.dishId(row.code))),
                      swapped ? swapSauces(row.table) : row.table)
                << "restaurant " << r << " code " << row.code;
    }
    const std::vector<Row> second{
        {1, {I::BurritoBuns, I::Burrito}},
        {2, {I::BurritoBuns, I::Burrito, I::Chilli}},
        {3, {I::BurritoBuns, I::Burrito, I::Chilli, I::Salad}},
        {4, {I::BurritoBuns, I::Burrito, I::Cheese, I::Chilli}},
        {5, {I::BurritoBuns, I::Burrito, I::Cheese, I::Chilli, I::Salad}},  // the table adds yogurt
        {6, {I::BurritoBuns, I::Burrito, I::Cheese}},
        {7, {I::BurritoBuns, I::Burrito, I::Salad}},
        {8, {I::BurritoBuns, I::Burrito, I::Cheese, I::Salad}},
        {12, {I::Soda2}},
        {13, {I::Nacho}},
        {21, {I::Meat2, I::Taco}},
        {22, {I::Meat2, I::Taco, I::Guacamole}},
    };
    for (const Row& row : second)
        EXPECT_EQ(asSet(ingredientsOf(*kitchenTable(2), row.code)), row.table)
            << "restaurant 2 dish " << row.code;
}

}  // namespace
