// Dish ids: bases, the run-time base lookup, code round trips of every kitchen, layers and plate states.
#include "game/customers/dish_ids.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/level/game_manage.h"
#include "game/state/keys.h"

namespace {

using game::CodeSpace;
using game::DishKind;
using game::Layer;
using game::LayerSet;

// The round-trip test walks this list, so a kind left out of it would go unchecked there.
constexpr DishKind kKinds[]{DishKind::Main1, DishKind::Main2, DishKind::Drink, DishKind::Side};

// Joins the layers with a bitwise or, so their order and any repeats make no difference. The cast
// brings the result of the operator back to the set's own type.
LayerSet layers(std::initializer_list<Layer> list) {
    LayerSet set = 0;
    for (const Layer l : list) set = static_cast<LayerSet>(set | game::bit(l));
    return set;
}

TEST(DishIds, BaseOfEveryKitchen) {
    // The bases follow two formulas with a gap between them. Kitchens 3 to 15 use (k - 2) * 10000,
    // so 15 gives 130000; from 16 to 40 it is k * 10000, so 16 gives 160000. Kitchens 1 and 2
    // share base 0.
    const std::map<int, int> expected{{1, 0},       {2, 0},       {3, 10000},   {4, 20000},   {5, 30000},
                                      {6, 40000},   {7, 50000},   {8, 60000},   {12, 100000}, {15, 130000},
                                      {16, 160000}, {17, 170000}, {39, 390000}, {40, 400000}};
    for (const auto& [kitchen, base] : expected) EXPECT_EQ(game::dishBase(kitchen), base) << kitchen;
    // The kitchens from Christmas to Infinity share one base, so an id such as 1062 does not tell
    // which of them it came from.
    for (int k = game::kKitchenChristmas; k <= game::kKitchenInfinity; ++k)
        EXPECT_EQ(game::dishBase(k), 1000) << k;
    // Numbers on either side of the valid range must give no base at all, not fall back to a
    // default one.
    for (const int k : {0, -1, 47, 140}) EXPECT_FALSE(game::dishBase(k).has_value()) << k;
}

TEST(DishIds, CurIdTestsRestaurantNumberBeforeModeFlags) {
    struct Case {
        int restaurant;
        bool flag;
        int base;
    };
    // The pairs show which test wins. Restaurants 8, 20 and 40 keep their own base with the flag
    // set, while 0, 7 and 41 give 1000 with it. Restaurant 3 without a flag gives 50000 here, not
    // the 10000 that dishBase(3) returns.
    const Case cases[]{{7, false, 50000},   {7, true, 1000},     {20, true, 200000}, {8, true, 60000},
                       {15, false, 130000}, {16, false, 160000}, {40, true, 400000}, {41, true, 1000},
                       {0, true, 1000},     {0, false, 50000},   {3, false, 50000}};
    for (const auto& c : cases)
        EXPECT_EQ(game::GetCurId(c.restaurant, c.flag), c.base) << c.restaurant << c.flag;

    // The controller works its kitchen out once; a changed scene setting is worked out again.
    game::GameManage manage;
    manage.Restaurant_NR = 7;
    EXPECT_EQ(game::GetCurId(manage), 50000);
    // Changed without a call to resolveKitchen, so the lookup has to notice the new setting by
    // itself and not return the 50000 it worked out above.
    manage.infinityMode = true;
    EXPECT_EQ(game::GetCurId(manage), 1000);
    manage.infinityMode = false;
    // A different flag leads to the same base, which shows that the lookup is not tied to
    // infinityMode.
    manage.halloweenEvent = true;
    EXPECT_EQ(game::GetCurId(manage), 1000);
    manage.Restaurant_NR = 20;
    // Here the kitchen is worked out explicitly after the number changes. halloweenEvent is still
    // set, so 200000 also shows that restaurant 20 takes precedence over the flag.
    manage.resolveKitchen();
    EXPECT_EQ(game::GetCurId(manage), 200000);
}

TEST(DishIds, EveryMadeCodeRoundTripsAndIdsStayApart) {
    std::map<int, int> owner;  // id -> kitchen, over restaurants 3 to 40 and one base-1000 kitchen
    for (int kitchen = 1; kitchen <= game::kKitchenCount; ++kitchen) {
        // Started anew for each kitchen but shared by its four kinds, so a drink and a main dish
        // with the same id are caught as well as two equal codes of one kind.
        std::set<int> ids;
        for (const DishKind kind : kKinds) {
            const auto codes = game::codesOf(kitchen, kind);
            // An empty list would let the loop below pass without checking anything, so the test
            // stops here instead.
            ASSERT_FALSE(codes.empty()) << kitchen;
            for (const int code : codes) {
                const auto id = game::makeDishId(kitchen, kind, code);
                ASSERT_TRUE(id.has_value()) << kitchen << " code " << code;
                EXPECT_TRUE(ids.insert(*id).second) << "two dishes share " << *id;
                const auto back = game::decodeDish(kitchen, *id);
                ASSERT_TRUE(back.has_value()) << *id;
                EXPECT_EQ(*back, (game::DishRef{kind, code})) << kitchen << " id " << *id;
                // Codes stay within 1 to 63. That keeps them below the smallest nonzero base,
                // 1000, so taking the base off an id gives the code back, and code 0 can't be
                // confused with an empty slot.
                EXPECT_GT(code, 0);
                EXPECT_LT(code, 64);
                // Kitchens 1 and 2 share base 0 and the last six share base 1000, so they may
                // repeat each other's ids. The check across kitchens takes one representative of
                // the 1000 group and leaves the others out.
                if (kitchen >= 3 && kitchen <= game::kKitchenChristmas) {
                    const auto [it, fresh] = owner.emplace(*id, kitchen);
                    EXPECT_TRUE(fresh || it->second == kitchen)
                        << *id << " in " << kitchen << " and " << it->second;
                }
            }
        }
        // Zero is what an order slot holds when it wants nothing, so it must not decode to a dish
        // in any kitchen, even where the base itself is 0.
        EXPECT_FALSE(game::decodeDish(kitchen, 0).has_value());
        EXPECT_FALSE(game::makeDishId(kitchen, DishKind::Main1, 99).has_value());
    }
    // Nothing between restaurant 15's last id and restaurant 16's first.
    EXPECT_EQ(game::makeDishId(15, DishKind::Drink, 62), 130062);
    EXPECT_EQ(game::makeDishId(16, DishKind::Drink, 62), 160062);
    // The highest code, 63, ends restaurant 15 at 130063. The first id found from 130064 on is
    // 160001, which proves the gap between the two formulas is empty.
    EXPECT_EQ(owner.lower_bound(130064)->first, 160001);
    // The right number in the wrong kitchen is refused: restaurant 1 has its drink at code 8, not
    // 62, and 1062 lies below restaurant 3's base of 10000.
    EXPECT_FALSE(game::decodeDish(1, 62).has_value());
    EXPECT_FALSE(game::decodeDish(3, 1062).has_value());
}

TEST(DishIds, CodeSpacesOfTheWholePictureKitchens) {
    // The two lists are not the same: 26 and 31 have a whole first main dish but a layered taco,
    // while 18 and 37 have it the other way round. A kitchen's kinds must therefore be looked up
    // one by one.
    const std::set<int> wholeMain1{2, 21, 26, 28, 31, 34, 35, game::kKitchenInfinity};
    const std::set<int> wholeMain2{18, 21, 28, 34, 35, 37, game::kKitchenInfinity};
    for (int k = 3; k <= game::kKitchenCount; ++k) {
        EXPECT_EQ(game::codeSpace(k, DishKind::Main1),
                  wholeMain1.contains(k) ? CodeSpace::WholeBurrito : CodeSpace::Toppings)
            << k;
        EXPECT_EQ(game::codeSpace(k, DishKind::Main2),
                  wholeMain2.contains(k) ? CodeSpace::WholeTaco : CodeSpace::Taco)
            << k;
    }
    EXPECT_EQ(game::codeSpace(1, DishKind::Main1), CodeSpace::Burger);
    EXPECT_EQ(game::codeSpace(1, DishKind::Main2), CodeSpace::Hotdog);
    EXPECT_EQ(game::codeSpace(2, DishKind::Main1), CodeSpace::WholeBurrito);
    EXPECT_EQ(game::codeSpace(2, DishKind::Main2), CodeSpace::WholeTaco2);
    EXPECT_EQ(game::makeDishId(1, DishKind::Drink, 8), 8);
    EXPECT_EQ(game::makeDishId(2, DishKind::Side, 13), 13);
    EXPECT_EQ(game::makeDishId(2, DishKind::Main2, 22), 22);
    // Restaurant 37 draws its taco as one picture, and that space holds codes 31 and 32. Code 34
    // exists for layered tacos, so it has to be refused here.
    EXPECT_EQ(game::makeDishId(37, DishKind::Main2, 32), 370032);
    EXPECT_FALSE(game::makeDishId(37, DishKind::Main2, 34).has_value());
}

TEST(DishIds, ToppingCodesFollowTheLayersShown) {
    using enum Layer;
    // The numbers don't follow the bits of the set: 12 adds salad to the two sauces and 13 adds
    // tomato. A code can't be computed from its layers and has to come from a table.
    const std::map<int, LayerSet> toppings{
        {1, 0},
        {2, layers({sauce})},
        {3, layers({sauce2})},
        {4, layers({tomato})},
        {5, layers({salad})},
        {6, layers({sauce, sauce2})},
        {7, layers({sauce, tomato})},
        {8, layers({sauce, salad})},
        {9, layers({sauce2, tomato})},
        {10, layers({sauce2, salad})},
        {11, layers({tomato, salad})},
        {12, layers({sauce, sauce2, salad})},
        {13, layers({sauce, sauce2, tomato})},
        {14, layers({sauce, tomato, salad})},
        {15, layers({sauce2, tomato, salad})},
        {16, layers({sauce, sauce2, tomato, salad})},
    };
    for (const auto& [code, set] : toppings) {
        EXPECT_EQ(game::layersOfCode(CodeSpace::Toppings, code), game::kPlateAndMeat | set) << code;
        EXPECT_EQ(game::codeOfLayers(CodeSpace::Toppings, game::kPlateAndMeat | set), code) << code;
    }
    const std::map<int, LayerSet> taco{
        {31, 0}, {32, layers({tomato})}, {33, layers({sauce})}, {34, layers({sauce, tomato})}};
    for (const auto& [code, set] : taco) {
        EXPECT_EQ(game::layersOfCode(CodeSpace::Taco, code), game::kPlateAndMeat | set) << code;
        // The set is passed without plate and meat, yet the code is the same, so this direction
        // goes by the toppings alone. The Toppings check above passes them in and gets its code
        // too.
        EXPECT_EQ(game::codeOfLayers(CodeSpace::Taco, set), code) << code;
    }
    EXPECT_FALSE(game::codeOfLayers(CodeSpace::Taco, layers({salad})).has_value());
    // Restaurant 1: cheese before tomato makes 22, and 4 once the tomato follows.
    EXPECT_EQ(game::codeOfLayers(CodeSpace::Burger, game::kPlateAndMeat | layers({sauce})), 22);
    EXPECT_EQ(game::codeOfLayers(CodeSpace::Burger, game::kPlateAndMeat | layers({sauce, tomato})), 4);
    // Salad and cheese without tomato make the in-between code 24, and adding the tomato turns it
    // into 5, in the same way as 22 turns into 4.
    EXPECT_EQ(game::codeOfLayers(CodeSpace::Burger, layers({salad, sauce})), 24);
    EXPECT_EQ(game::codeOfLayers(CodeSpace::Burger, layers({salad, sauce, tomato})), 5);
    EXPECT_EQ(game::codeOfLayers(CodeSpace::Hotdog, layers({sauce})), 7);
    // A drink uses the meat layer for its one picture and shows no plate.
    EXPECT_EQ(game::layersOfCode(CodeSpace::Drink, 62), game::bit(meat));
    // A whole picture has no layers to list, and 17 is one past the last topping code. Both give
    // no value instead of an empty set, which would look like a dish with nothing shown.
    EXPECT_FALSE(game::layersOfCode(CodeSpace::WholeBurrito, 1).has_value());
    EXPECT_FALSE(game::layersOfCode(CodeSpace::Toppings, 17).has_value());
}

TEST(DishIds, WholeEntriesAndPlateStates) {
    struct Case {
        CodeSpace space;
        int code;
        // Left empty, these mean that the lookup must return no value, so a row tests the missing
        // cases as strictly as the present ones.
        std::optional<int> entry, state;
    };
    // For Toppings the state is the code plus one, so 16 gives 17. Tacos break that pattern: 33
    // gives state 3 and 32 gives state 4, so sauce comes before tomato. WholeTaco codes have a
    // table entry but no plate state.
    const Case cases[]{
        {CodeSpace::WholeBurrito, 1, 1, 2},   {CodeSpace::WholeBurrito, 8, 8, 9},
        {CodeSpace::WholeBurrito, 9, {}, {}}, {CodeSpace::WholeTaco2, 21, 1, 2},
        {CodeSpace::WholeTaco2, 22, 2, 3},    {CodeSpace::WholeTaco, 31, 1, {}},
        {CodeSpace::WholeTaco, 32, 2, {}},    {CodeSpace::WholeTaco, 33, {}, {}},
        {CodeSpace::Toppings, 1, {}, 2},      {CodeSpace::Toppings, 16, {}, 17},
        {CodeSpace::Taco, 31, {}, 2},         {CodeSpace::Taco, 33, {}, 3},
        {CodeSpace::Taco, 32, {}, 4},         {CodeSpace::Taco, 34, {}, 5},
        {CodeSpace::Burger, 22, {}, 23},      {CodeSpace::Hotdog, 6, {}, 2},
        {CodeSpace::Hotdog, 7, {}, 3},        {CodeSpace::Drink, 62, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::wholeEntry(c.space, c.code), c.entry) << c.code;
        EXPECT_EQ(game::plateState(c.space, c.code), c.state) << c.code;
        // The way back is tested only where a state exists; a drink or a WholeTaco code has none
        // to start from.
        if (c.state) {
            EXPECT_EQ(game::codeOfPlateState(c.space, *c.state), c.code) << c.code;
        }
    }
    EXPECT_FALSE(game::codeOfPlateState(CodeSpace::Toppings, 1).has_value());  // an empty plate
    // Taco states end at 5, so this is the first number past them.
    EXPECT_FALSE(game::codeOfPlateState(CodeSpace::Taco, 6).has_value());
}

}  // namespace
