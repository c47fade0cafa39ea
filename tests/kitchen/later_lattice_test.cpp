// The later kitchen's plate lattices, per kitchen group.
#include "game/kitchen/later/later_lattice.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/customers/dish_ids.h"
#include "game/kitchens/kitchen_record.h"

namespace {

using game::bit;
using game::CodeSpace;
using game::kitchenRecord;
using game::Layer;
using game::LayerSet;
using namespace game::later;

// Every state a layered plate passes, with every set of shown layers: the code counts exactly one more of
// the shown layers (the first missing one in the state's order), and states outside 2 to 16 stay put.
TEST(LaterLattice, LayerStepCountsOneShownLayerAtATime) {
    for (int state = 0; state <= 18; ++state) {
        const auto counted = state >= 2 && state <= 17 ? game::layersOfCode(CodeSpace::Toppings, state - 1)
                                                       : std::optional<LayerSet>{};
        for (LayerSet shown = 0; shown < 64; ++shown) {
            const LayerSet toppings = shown & game::kToppingLayers;
            const auto code = layerStep(state, shown);
            if (!counted) {
                EXPECT_FALSE(code) << "state " << state;
                continue;
            }
            const LayerSet have = *counted & game::kToppingLayers;
            const LayerSet missing = toppings & ~have;
            if (missing == 0) {
                EXPECT_FALSE(code) << "state " << state << " shown " << int(shown);
                continue;
            }
            ASSERT_TRUE(code) << "state " << state << " shown " << int(shown);
            const LayerSet after = *game::layersOfCode(CodeSpace::Toppings, *code) & game::kToppingLayers;
            EXPECT_EQ(after & have, have);
            const LayerSet added = after & ~have;
            EXPECT_EQ(__builtin_popcount(added), 1) << "state " << state;
            EXPECT_NE(added & missing, 0);
        }
    }
    // Two layers shown at once: chilli first, then yogurt, in two calls.
    const LayerSet both = bit(Layer::sauce) | bit(Layer::tomato);
    EXPECT_EQ(layerStep(2, both), 2);
    EXPECT_EQ(layerStep(3, both), 7);
    EXPECT_EQ(layerStep(8, both), std::nullopt);
    EXPECT_EQ(layerStep(17, game::kToppingLayers), std::nullopt);
}

TEST(LaterLattice, WholePictureSteps) {
    struct Row {
        int state;
        Topping topping;
        std::optional<int> code;
    };
    const Row rows[]{
        {2, Topping::Cheese, 6},  {2, Topping::Chilli, 2},   {2, Topping::Salad, 7},
        {7, Topping::Chilli, 4},  {5, Topping::Salad, 5},    {8, Topping::Cheese, 8},
        {9, Topping::Chilli, 5},  {6, Topping::Cheese, {}},  {6, Topping::Salad, {}},
        {1, Topping::Cheese, {}}, {100, Topping::Salad, {}}, {2, Topping::Yogurt, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(wholeStep(r.state, r.topping), r.code) << r.state;
}

TEST(LaterLattice, ExclusiveToppings) {
    const auto& r17 = kitchenRecord(17);
    // Yogurt on a salad dish and salad on a yogurt dish are refused; a cheese-and-chilli dish takes either.
    EXPECT_FALSE(plateTakes(r17, Topping::Yogurt, 6, bit(Layer::salad)));
    EXPECT_FALSE(plateTakes(r17, Topping::Salad, 5, bit(Layer::tomato)));
    const LayerSet sauces = bit(Layer::sauce) | bit(Layer::sauce2);
    EXPECT_TRUE(plateTakes(r17, Topping::Yogurt, 7, sauces));
    EXPECT_TRUE(plateTakes(r17, Topping::Salad, 7, sauces));
    EXPECT_TRUE(plateTakes(kitchenRecord(10), Topping::Yogurt, 6, bit(Layer::salad)));
    EXPECT_FALSE(plateTakes(kitchenRecord(10), Topping::Cheese, 1, 0));

    const auto& r19 = kitchenRecord(19);
    const Layer cheese = layerOf(Topping::Cheese);
    EXPECT_FALSE(preOvenTakes(r19, Topping::Cheese, 5, true, bit(Layer::tomato)));
    EXPECT_FALSE(preOvenTakes(r19, Topping::Yogurt, 4, true, bit(cheese)));
    EXPECT_FALSE(preOvenTakes(r19, Topping::Cheese, 2, false, 0));
    EXPECT_TRUE(preOvenTakes(r19, Topping::Cheese, 0, true, 0));
    EXPECT_FALSE(preOvenTakes(r19, Topping::Chilli, 0, true, 0));
    EXPECT_TRUE(readyToBake(r19, bit(cheese)));
    EXPECT_FALSE(readyToBake(kitchenRecord(13), bit(layerOf(Topping::Cheese))));
    EXPECT_TRUE(readyToBake(kitchenRecord(13), bit(Layer::tomato)));
}

// The taco row of each kitchen group: what the meat pan, the taco and the guacamole stations make of a
// plate in each state.
TEST(LaterLattice, TacoRowsPerGroup) {
    struct Row {
        int kitchen;
        TacoStation station;
        int state;
        std::optional<TacoMove> move;
    };
    using S = TacoStation;
    const auto m = [](int state, int code, bool keeps = false) {
        return std::optional<TacoMove>{{state, code, keeps}};
    };
    const std::optional<TacoMove> none;
    const Row rows[]{
        // Meat, then taco and guacamole in either order (restaurant 8, the events).
        {8, S::MeatPan, 1, m(2, 31)},
        {8, S::Taco, 2, m(3, 33)},
        {8, S::Guacamole, 2, m(4, 32)},
        {8, S::Taco, 4, m(5, 34)},
        {8, S::Guacamole, 3, m(5, 34)},
        {8, S::Taco, 1, none},
        {8, S::MeatPan, 100, none},
        {game::kKitchenEaster, S::Guacamole, 3, m(5, 34)},
        // The taco topping before the meat.
        {7, S::Taco, 1, m(100, 0, true)},
        {7, S::MeatPan, 100, m(3, 33)},
        {40, S::MeatPan, 2, none},
        // Taco topping first, guacamole last.
        {11, S::Taco, 1, m(2, 31)},
        {11, S::MeatPan, 2, m(3, 33)},
        {11, S::MeatPan, 1, none},
        {11, S::Guacamole, 2, none},
        {22, S::Guacamole, 3, m(5, 34)},
        {33, S::Guacamole, 2, none},
        {33, S::Guacamole, 3, m(5, 34)},
        {33, S::Taco, 2, m(3, 33)},
        // Whole pictures: an empty shell holds no dish until its meat comes.
        {21, S::Guacamole, 0, m(1, 0)},
        {21, S::MeatPan, 1, m(2, 31)},
        {21, S::Taco, 2, m(4, 32)},
        {game::kKitchenInfinity, S::Guacamole, 0, m(1, 0)},
        {18, S::Guacamole, 2, none},
        {37, S::Taco, 4, none},
    };
    for (const Row& r : rows) {
        const auto got = tacoMove(kitchenRecord(r.kitchen), r.station, r.state);
        ASSERT_EQ(got.has_value(), r.move.has_value()) << r.kitchen << " state " << r.state;
        if (!got) continue;
        EXPECT_EQ(got->state, r.move->state) << r.kitchen;
        EXPECT_EQ(got->code, r.move->code) << r.kitchen;
        EXPECT_EQ(got->keepsDish, r.move->keepsDish) << r.kitchen;
    }
}

TEST(LaterLattice, EveryLaterKitchenHasStationsAndTheChristmasBaseIsTheEvents) {
    for (int n = 1; n <= game::kKitchenCount; ++n) EXPECT_EQ(kitchenRecord(n).later.present, n >= 7) << n;
    EXPECT_EQ(kitchenRecord(game::kKitchenChristmas).dishBase, 1000);
    EXPECT_EQ(kitchenRecord(26).later.emptyPlateState(), 100);
    EXPECT_EQ(kitchenRecord(21).later.emptyPlateState(), 1);
}

}  // namespace
