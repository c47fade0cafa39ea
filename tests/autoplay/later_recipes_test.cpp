// The later kitchen's recipes, read from its station tables: the plan of every dish its customers can
// order, played press by press on the kitchen's own stations, makes that dish.
#include <gtest/gtest.h>

#include "autoplay/recipes.h"
#include "game/customers/generators.h"
#include "kitchen/later_scene.h"

namespace {

using autoplay::Recipes;
using autoplay::Role;
using namespace later_test;

class LaterRecipes : public later_test::LaterTest {
  protected:
    // Each press as a player makes it: a pan is pressed once its item is cooked, a pan topping once the
    // first stage is done.
    void play(const Recipes& r, const std::vector<int>& plan) {
        for (const int kind : plan) {
            const auto role = r.role(kind);
            switch (role.role) {
                case Role::Pan:
                    cooked(role.row == 0);
                    takeCooked(role.row == 0);
                    break;
                case Role::PanTopping:
                    for (int p = 0; p < kSlots; ++p) pan(true, p).CheeseComplete = true;
                    tap(static_cast<F>(kind));
                    break;
                case Role::Oven:
                    oven(0).Tap();
                    break;
                default:
                    tap(static_cast<F>(kind));
            }
        }
    }
};

TEST_F(LaterRecipes, EveryOrderableDishOfEveryLaterKitchenIsMadeByItsPlan) {
    for (int n = 7; n <= game::kKitchenCount; ++n) {
        SCOPED_TRACE("kitchen " + std::to_string(n));
        const auto recipes = Recipes::of(n);
        ASSERT_TRUE(recipes);
        EXPECT_EQ(recipes->family(), autoplay::Family::Later);
        build(n);
        ASSERT_TRUE(loaded);
        int made = 0;
        for (const int id : game::orderableDishIds(n)) {
            const auto row = recipes->rowOf(id);
            if (!row) {
                EXPECT_TRUE(recipes->isDrink(id) || recipes->isSide(id)) << id;
                continue;
            }
            const auto plan = recipes->plan(id);
            ASSERT_TRUE(plan) << "no plan for " << id;
            reload();
            play(*recipes, *plan);
            const bool main = *row == 0;
            EXPECT_EQ(tile(main, 0).idFood, id);
            EXPECT_EQ(main ? burritoState(0) : tacoState(0), recipes->stateOf(id)) << id;
            EXPECT_TRUE(recipes->holdsDish(*row, *recipes->stateOf(id))) << id;
            ++made;
        }
        EXPECT_GT(made, 0);
        restart();
    }
}

// What the player reads off a plate: whether it waits for its cooked item or already holds a dish.
TEST(LaterRecipeRoles, PlatesWaitingForTheirItemAreNotDishes) {
    using FB = game::burrito::Function;
    const auto k = [](FB f) { return static_cast<int>(f); };
    struct Case {
        int kitchen, row;
        FB bun;
        int waiting, ready;
    };
    // A bun under the whole-picture burrito, a shell before the taco meat.
    for (const Case c : {Case{26, 0, FB::Yogurt, 100, 1}, Case{11, 1, FB::Taco, 1, 2}}) {
        SCOPED_TRACE("kitchen " + std::to_string(c.kitchen));
        const auto r = Recipes::of(c.kitchen);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->role(k(c.bun)).role, Role::Bun);
        EXPECT_EQ(r->takes(k(c.bun), c.waiting), c.ready);
        EXPECT_FALSE(r->takesCooked(c.row, c.waiting));
        EXPECT_TRUE(r->takesCooked(c.row, c.ready));
        EXPECT_FALSE(r->holdsDish(c.row, c.ready));
    }
    // The pizza kitchens top the pre-oven dish and bake it once its sauce is on; the noodles take their
    // cheese on the pan.
    const auto pizza = Recipes::of(13);
    ASSERT_TRUE(pizza && pizza->bakes());
    EXPECT_EQ(pizza->role(k(FB::PizzaPreOven)).role, Role::Oven);
    EXPECT_FALSE(pizza->bakeable(Recipes::kFirstDish));
    const auto sauced = pizza->after(k(FB::Yogurt), Recipes::kFirstDish);
    ASSERT_TRUE(sauced);
    EXPECT_TRUE(pizza->bakeable(*sauced));
    const auto noodles = Recipes::of(38);
    ASSERT_TRUE(noodles);
    EXPECT_EQ(noodles->role(k(FB::Cheese)).role, Role::PanTopping);
    EXPECT_FALSE(noodles->after(k(FB::Cheese), Recipes::kFirstDish));
}

}  // namespace
