// One price rule in every burrito and later kitchen: a dish pays for what went into it. What went in is
// read from the kitchen's recipes (the stations a player presses to make the dish, from an empty plate),
// each station standing for the ingredient whose price it publishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autoplay/recipes.h"
#include "game/customers/generators.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/kitchens/kitchen_record.h"
#include "game/serving/later_prices.h"
#include "game/state/game_setting.h"

namespace {

using autoplay::Recipes;
using autoplay::Role;
using game::burrito::Function;
using game::burrito::Ingredient;
using Parts = std::set<Ingredient>;

// The toppings from a plain dish to the plate state that shows `target`, by the fewest presses.
std::vector<int> toppingPath(const Recipes& r, int row, int target) {
    std::map<int, std::vector<int>> path{{Recipes::kFirstDish, {}}};
    std::deque<int> open{Recipes::kFirstDish};
    while (!open.empty()) {
        const int state = open.front();
        open.pop_front();
        if (state == target) return path[state];
        for (int kind = 0; kind <= static_cast<int>(Function::PizzaPreOven); ++kind) {
            if (r.role(kind).role != Role::Topping || r.role(kind).row != row) continue;
            const auto next = r.after(kind, state);
            if (!next || path.count(*next)) continue;
            path[*next] = path[state];
            path[*next].push_back(kind);
            open.push_back(*next);
        }
    }
    return {};
}

// The kinds pressed to make a main dish: its plan in the later kitchen; in the burrito kitchen the line's
// plate, its raw item and the toppings.
std::vector<int> pressed(const Recipes& r, int dishId) {
    if (r.family() == autoplay::Family::Later) return r.plan(dishId).value_or(std::vector<int>{});
    const int row = *r.rowOf(dishId);
    std::vector<int> kinds;
    for (int kind = 0; kind <= static_cast<int>(Function::PizzaPreOven); ++kind) {
        const Role role = r.role(kind).role;
        if (r.role(kind).row == row && (role == Role::Plate || role == Role::Raw)) kinds.push_back(kind);
    }
    const auto toppings = toppingPath(r, row, *r.stateOf(dishId));
    kinds.insert(kinds.end(), toppings.begin(), toppings.end());
    return kinds;
}

// The ingredients the pressed stations price; a pan stands for the raw item of its line.
Parts held(const Recipes& r, const game::KitchenRecord& k, int dishId) {
    Parts out;
    game::KitchenSettings none;
    for (int kind : pressed(r, dishId)) {
        if (r.role(kind).role == Role::Pan)
            kind = static_cast<int>(r.role(kind).row == 0 ? Function::Burrito : Function::Meat);
        if (const auto price =
                game::burrito::stationPrice(none, static_cast<Function>(kind), k.burrito.wholePictures))
            out.insert(price->field);
    }
    return out;
}

Parts priced(const game::KitchenRecord& k, int dishId) {
    std::optional<std::vector<Ingredient>> parts;
    if (k.later.present)
        parts = game::laterDishIngredients(k, dishId);
    else
        parts = game::burrito::ingredientsOf(*game::burrito::kitchenTable(k.number), dishId);
    return parts ? Parts(parts->begin(), parts->end()) : Parts{};
}

std::string names(const Parts& parts) {
    static const char* const kNames[] = {"buns",   "burrito", "taco",  "cheese", "meat",  "guacamole",
                                         "chilli", "yogurt",  "salad", "drink",  "nachos"};
    std::string out;
    for (const Ingredient i : parts) out += std::string(out.empty() ? "" : "+") + kNames[static_cast<int>(i)];
    return out;
}

TEST(DishPrices, EveryDishOfEveryKitchenPaysForWhatWentIntoIt) {
    int checked = 0;
    for (int n = 2; n <= game::kKitchenCount; ++n) {
        const auto recipes = Recipes::of(n);
        const game::KitchenRecord* k = game::findKitchen(n);
        if (!recipes || !k) continue;
        for (const int id : game::orderableDishIds(n)) {
            const Parts price = priced(*k, id);
            if (recipes->isDrink(id)) {
                EXPECT_EQ(price, Parts{Ingredient::Soda2}) << "kitchen " << n << " dish " << id;
                continue;
            }
            if (recipes->isSide(id)) {
                EXPECT_EQ(price, Parts{Ingredient::Nacho}) << "kitchen " << n << " dish " << id;
                continue;
            }
            const Parts in = held(*recipes, *k, id);
            EXPECT_TRUE(price == in) << "kitchen " << n << " dish " << id << " pays " << names(price)
                                     << ", made of " << names(in);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
