// The player's choice in the later kitchen on looks made up by hand: a pizza is put on a pre-oven slot,
// sauced, baked, plated and served; noodles take their cheese between their stages; a set-out plate
// that waits for its bun gets it before the item is done.
#include <gtest/gtest.h>

#include "autoplay/player.h"
#include "autoplay/player_fixture.h"
#include "engine/world.h"
#include "game/customers/dish_ids.h"
#include "game/kitchen/kitchen_tables_r2_6.h"

namespace {

using autoplay::PanStage;
using autoplay::Recipes;
using F = game::burrito::Function;

struct LaterKitchen : autoplay_test::Kitchen {};

TEST_F(LaterKitchen, APizzaIsAssembledOnThePreOvenBakedPlatedAndServed) {
    kitchen(13);
    stations({F::Burrito, F::Yogurt, F::Cheese, F::Dish2, F::PanBurrito});
    const int sauced = *recipes->after(static_cast<int>(F::Yogurt), Recipes::kFirstDish);
    const int pizza = dish(sauced);
    screen.customers.push_back({0, {pizza, 0, 0}, 0.5f});
    screen.ovens.push_back({make("oven 0"), 0, 0, Recipes::kNoPlate, 0});
    screen.plates.push_back({make("plate 0"), 0, 0, Recipes::kNoPlate, 0});
    pan(PanStage::Free);
    EXPECT_EQ(pick(), "station 4") << "the raw dish onto the pre-oven slot";
    screen.ovens[0].state = Recipes::kFirstDish;
    EXPECT_EQ(pick(), "station 11") << "its sauce";
    screen.ovens[0].state = sauced;
    screen.ovens[0].dish = pizza;
    EXPECT_EQ(pick(), "oven 0") << "into the oven";
    screen.ovens[0] = {screen.ovens[0].object, 0, 0, Recipes::kNoPlate, 0};
    screen.pans[0] = {screen.pans[0].object, 0, PanStage::Raw, 4.0f, pizza};
    EXPECT_EQ(pick(), "station 17") << "a plate for it while it bakes";
    screen.plates[0].state = Recipes::kEmptyPlate;
    screen.pans[0].stage = PanStage::Cooked;
    EXPECT_EQ(pick(), "pan") << "onto the plate";
    screen.pans[0] = {screen.pans[0].object, 0, PanStage::Free, 0, 0};
    screen.plates[0].state = sauced;
    screen.plates[0].dish = pizza;
    EXPECT_EQ(pick(), "plate 0") << "and out";
}

TEST_F(LaterKitchen, NoodlesTakeTheirCheeseBetweenTheirStages) {
    kitchen(38);
    stations({F::Burrito, F::Cheese, F::Dish2});
    screen.plates.push_back({make("plate 0"), 0, 0, Recipes::kEmptyPlate, 0});
    pan(PanStage::Topping);
    EXPECT_EQ(pick(), "station 6");
}

TEST_F(LaterKitchen, APlateWaitingForItsBunGetsItWhileTheItemCooks) {
    kitchen(26);
    stations({F::Burrito, F::Yogurt, F::Dish2});
    screen.customers.push_back({0, {dish(Recipes::kFirstDish), 0, 0}, 0.5f});
    screen.plates.push_back({make("plate 0"), 0, 0, 100, 0});
    pan(PanStage::Raw);
    EXPECT_EQ(pick(), "station 11");
}

}  // namespace
