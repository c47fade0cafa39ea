// The recipes read from the kitchens' tables: every dish a customer of restaurants 1 to 6 can order is
// reached from a plate with its cooked item by the kitchen's topping stations, and nothing else is.
#include "autoplay/recipes.h"

#include <gtest/gtest.h>

#include "game/customers/generators.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchens/kitchen_numbers.h"

namespace {

using autoplay::Recipes;
using autoplay::Role;

constexpr std::uint32_t kAllKinds = 0xFFFFFFFFu;

TEST(Recipes, EveryOrderableDishIsReachedFromAPlainPlate) {
    for (int restaurant = 1; restaurant <= 6; ++restaurant) {
        const auto recipes = Recipes::of(restaurant);
        ASSERT_TRUE(recipes) << restaurant;
        for (const int dish : game::orderableDishIds(restaurant)) {
            if (recipes->isDrink(dish) || recipes->isSide(dish)) continue;
            const auto row = recipes->rowOf(dish);
            const auto state = recipes->stateOf(dish);
            ASSERT_TRUE(row && state) << "restaurant " << restaurant << " dish " << dish;
            EXPECT_TRUE(recipes->reach(*row, Recipes::kFirstDish, kAllKinds).count(*state))
                << "restaurant " << restaurant << " dish " << dish;
        }
    }
    EXPECT_FALSE(Recipes::of(0));
    EXPECT_FALSE(Recipes::of(game::kKitchenCount + 1));
}

TEST(Recipes, StationsOnlyReachWhatTheirLineTakes) {
    using F = game::burrito::Function;
    const auto r3 = Recipes::of(3);
    ASSERT_TRUE(r3);
    const int plain = *r3->stateOf(10001);
    // Cheese on a plain burrito in restaurant 3, but never twice and never on an empty plate; guacamole
    // belongs to the taco line.
    EXPECT_EQ(r3->after(static_cast<int>(F::Cheese), plain), r3->stateOf(10002));
    EXPECT_FALSE(r3->after(static_cast<int>(F::Cheese), *r3->stateOf(10002)));
    EXPECT_FALSE(r3->after(static_cast<int>(F::Cheese), Recipes::kEmptyPlate));
    EXPECT_EQ(r3->role(static_cast<int>(F::Guacamole)).row, 1);
    EXPECT_EQ(r3->after(static_cast<int>(F::Guacamole), *r3->stateOf(10031)), r3->stateOf(10032));
    // With only the cheese station showing, two toppings are out of reach.
    const auto reached = r3->reach(0, plain, 1u << static_cast<int>(F::Cheese));
    EXPECT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached.at(*r3->stateOf(10002)), 1);

    // Restaurant 2 draws whole pictures: its taco station puts out shells and its yogurt does nothing.
    const auto r2 = Recipes::of(2);
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->role(static_cast<int>(F::Taco)).role, Role::Plate);
    EXPECT_EQ(r2->role(static_cast<int>(F::Dish1)).role, Role::None);
    EXPECT_FALSE(r2->after(static_cast<int>(F::Yogurt), *r2->stateOf(1)));
    EXPECT_EQ(r3->role(static_cast<int>(F::Taco)).role, Role::Topping);

    // Restaurant 1: ketchup only on a hot dog with its sausage.
    using F1 = game::DragButton::Function;
    const auto r1 = Recipes::of(1);
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->after(static_cast<int>(F1::Ketchup), *r1->stateOf(6)), r1->stateOf(7));
    EXPECT_FALSE(r1->after(static_cast<int>(F1::Ketchup), *r1->stateOf(7)));
    EXPECT_EQ(r1->role(static_cast<int>(F1::PanSausage)).row, 1);
    EXPECT_TRUE(r1->isDrink(8) && r1->isSide(9) && !r1->rowOf(8));
}

}  // namespace
