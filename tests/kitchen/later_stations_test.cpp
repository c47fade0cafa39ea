// The later kitchen's stations driven by taps: every orderable dish of every later kitchen, the first-fit
// scans, the pans, the bin, and the scenes the stations refuse.
#include <gtest/gtest.h>

#include <vector>

#include "game/customers/dish_ids.h"
#include "game/customers/generators.h"
#include "game/level/level_flags.h"
#include "kitchen/later_scene.h"

namespace {

using game::DishKind;
using game::kitchenRecord;
using game::LaterPlate;
using game::LaterToppings;
using game::TacoWay;
using namespace later_test;

// Plays the later kitchen through taps and checks the plate states, dish ids, coins and smoke that
// result. Two helpers turn a dish code into the order of taps its kitchen's record calls for, and
// the first test runs them over every orderable main dish from kitchen 7 upward. The remaining
// tests put plates, pans or levels into a chosen state and tap from there to reach a single rule.
// A case that changes kitchen restarts before the next build.
class LaterStations : public later_test::LaterTest {};

// The taps a player makes for one burrito-row dish, as its picture tells them.
void makeMain(LaterKitchen& k, const game::KitchenRecord& r, int code) {
    const auto& st = r.later;
    std::vector<F> toppings;
    if (r.wholePictureBurritos()) {
        // Whole codes 1 to 8: alone, chilli, chilli-salad, chilli-cheese, all three, cheese, salad,
        // cheese-salad.
        constexpr int kChilli = 1, kCheese = 2, kSalad = 4;
        // The code itself is the index, so only 0 to 8 may be looked up. Code 3 gives chilli and
        // salad, 1 | 4 = 5, and therefore two taps.
        constexpr int kWhole[9]{
            0,       0,      kChilli,         kChilli | kSalad, kChilli | kCheese, kChilli | kCheese | kSalad,
            kCheese, kSalad, kCheese | kSalad};
        const int w = kWhole[code];
        if (w & kChilli) toppings.push_back(F::Chilli);
        if (w & kCheese) toppings.push_back(F::Cheese);
        if (w & kSalad) toppings.push_back(F::Salad);
    } else {
        const game::LayerSet layers = *game::layersOfCode(game::CodeSpace::Toppings, code);
        // The order of this list is the order of the taps. Noodle kitchens leave cheese out
        // because it is tapped separately while the pan is cooking, and a second tap here would
        // repeat it.
        for (const auto& [f, t] : {std::pair{F::Cheese, game::later::Topping::Cheese},
                                   {F::Chilli, game::later::Topping::Chilli},
                                   {F::Yogurt, game::later::Topping::Yogurt},
                                   {F::Salad, game::later::Topping::Salad}})
            if (game::has(layers, game::later::layerOf(t)) && !(st.noodles && f == F::Cheese))
                toppings.push_back(f);
    }
    // In pre-oven kitchens the toppings go on before baking: the oven tap moves the topped item on
    // to the pan, and the plate is needed only when the cooked item is picked up. Nothing is added
    // afterwards, hence the early return.
    if (st.toppings == LaterToppings::PreOven) {
        k.tap(F::Burrito);
        for (const F t : toppings) k.tap(t);
        k.oven(0).Tap();
        k.cooked(true);
        k.tap(F::Dish2);
        k.takeCooked(true);
        return;
    }
    k.tap(F::Dish2);
    // This kind of plate needs the yogurt station's tap first; the pan's item has to find it
    // ready.
    if (st.plate == LaterPlate::WholeOnObject) k.tap(F::Yogurt);
    k.tap(F::Burrito);
    if (st.noodles) {
        // The flag is set by hand so that the cheese can be tapped without waiting for its own
        // cooking.
        k.pan(true, 0).CheeseComplete = true;
        k.tap(F::Cheese);
    }
    k.cooked(true);
    k.takeCooked(true);
    for (const F t : toppings) k.tap(t);
}

void makeTaco(LaterKitchen& k, const game::KitchenRecord& r, int code) {
    // Code 31 means two things. Where the shell comes first it is a shell with no meat yet;
    // elsewhere it is the meat alone.
    const bool meat = r.later.taco != TacoWay::ShellFirst || code != 31;
    // For code 34 in a shell-first kitchen the taps run plate, taco, meat, guacamole; in the other
    // kitchens that reach this point the taco follows the meat.
    const bool taco = code == 33 || code == 34 || (r.later.taco == TacoWay::ShellFirst && code == 31);
    const bool guacamole = code == 32 || code == 34;
    // Here the guacamole station lays out the shell, so Dish1 is not tapped. Meat then gives code
    // 31, and a taco tap turns it into 32, which in this kitchen has nothing to do with a
    // guacamole topping.
    if (r.later.taco == TacoWay::WholePicture) {
        k.tap(F::Guacamole);
        k.tap(F::Meat);
        k.cooked(false);
        k.takeCooked(false);
        if (code == 32) k.tap(F::Taco);
        return;
    }
    k.tap(F::Dish1);
    if (r.later.taco == TacoWay::ShellFirst && taco) k.tap(F::Taco);
    if (meat) {
        k.tap(F::Meat);
        k.cooked(false);
        k.takeCooked(false);
    }
    if (taco && r.later.taco != TacoWay::ShellFirst) k.tap(F::Taco);
    if (guacamole) k.tap(F::Guacamole);
}

TEST_F(LaterStations, EveryOrderableDishOfEveryLaterKitchenIsMadeByTaps) {
    for (int n = 7; n <= game::kKitchenCount; ++n) {
        SCOPED_TRACE("kitchen " + std::to_string(n));
        const game::KitchenRecord& r = kitchenRecord(n);
        build(n);
        ASSERT_TRUE(loaded);
        int made = 0;
        for (const int id : game::orderableDishIds(n)) {
            const auto dish = game::decodeDish(n, id);
            ASSERT_TRUE(dish) << id;
            // Drinks and sides come from the machines and cups, not from these stations.
            if (dish->kind != DishKind::Main1 && dish->kind != DishKind::Main2) continue;
            // Each dish starts from empty plates, because the check below looks only at the first
            // tile.
            reload();
            const bool main = dish->kind == DishKind::Main1;
            if (main)
                makeMain(*this, r, dish->code);
            else
                makeTaco(*this, r, dish->code);
            EXPECT_EQ(tile(main, 0).idFood, id) << "code " << dish->code;
            if (main) {
                // A burrito plate's state runs one ahead of its code: code 1 is state 2. Taco
                // plates have no such fixed step, since code 31 is state 2 but 32 is state 4, so
                // they are checked by id alone.
                EXPECT_EQ(burritoState(0), dish->code + 1) << "code " << dish->code;
            }
            ++made;
        }
        // If every id were skipped as a drink or side, the loop would pass without testing
        // anything.
        EXPECT_GT(made, 0);
        restart();
    }
}

TEST_F(LaterStations, PlatesFillTheFirstFreeSlot) {
    build(10);
    // Slot 1 is already occupied, so two taps fill slots 0 and 2 and the third finds no room and
    // changes nothing.
    setBurrito(1, 3);
    tap(F::Dish2);
    tap(F::Dish2);
    EXPECT_EQ(burritoState(0), 1);
    EXPECT_EQ(burritoState(2), 1);
    tap(F::Dish2);
    EXPECT_EQ(burritoState(1), 3);
    // The bun kitchens set plates out to wait for a bun; a pan takes only a bun plate.
    restart();
    build(26);
    tap(F::Dish2);
    EXPECT_EQ(burritoState(0), 100);
    tap(F::Burrito);
    cooked(true);
    pan(true, 0).Tap();
    EXPECT_EQ(burritoState(0), 100);
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
    // This tap gives the waiting plate its bun. The same cooked item, refused a moment ago, now
    // lands as state 2 with code 1, which makes the id 260000 + 1.
    tap(F::Yogurt);
    pan(true, 0).Tap();
    EXPECT_EQ(burritoState(0), 2);
    EXPECT_EQ(tile(true, 0).idFood, 260001);
}

TEST_F(LaterStations, PanPickUpScansPlatesAndRemindsOnlyWithAnEmptySlot) {
    build(10);
    // Slot 0 has no plate, slot 1 holds a started dish and slot 2 a bare plate, so the scan must
    // pass over the first two.
    setBurrito(1, 3);
    setBurrito(2, 1);
    tap(F::Burrito);
    cooked(true);
    pan(true, 0).Tap();
    EXPECT_EQ(burritoState(2), 2);
    EXPECT_EQ(tile(true, 2).idFood, 80001);
    EXPECT_EQ(burritoState(0), 0);
    // Nothing to take it: the reminder shows while a slot is empty, and the item stays.
    tap(F::Burrito);
    cooked(true);
    pan(true, 0).Tap();
    EXPECT_TRUE(gm->reminderDish1->activeSelf());
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
    // Restaurant 7: the meat goes on the first plate that takes it, a taco-topped one included.
    restart();
    build(7);
    // The first plate already has its meat in state 2, while the second holds only a taco topping
    // in state 100. The meat skips to the second and makes state 3, code 33, so the id is 50000 +
    // 33.
    setTaco(0, 2);
    setTaco(1, 100);
    tap(F::Meat);
    cooked(false);
    pan(false, 0).Tap();
    EXPECT_EQ(tacoState(1), 3);
    EXPECT_EQ(tile(false, 1).idFood, 50033);
    EXPECT_EQ(tacoState(0), 2);
}

TEST_F(LaterStations, BurntItemsGoToTheBin) {
    struct Case {
        int finish;
        int coins;
        int after;
        bool lost;
    };
    // Binning takes 3 coins and stops at 0: 10 becomes 7, but 2 becomes 0. Losing goes with the
    // finish type and not with an empty purse, as type 1 ends on 0 coins without a loss and type 7
    // loses with 2 left.
    for (const Case c : {Case{1, 2, 0, false}, Case{4, 10, 7, false}, Case{7, 5, 2, true},
                         Case{9, 0, 0, true}, Case{12, 4, 1, true}, Case{15, 4, 1, true}}) {
        SCOPED_TRACE("finish type " + std::to_string(c.finish));
        build(12);
        game::GameSetting::data().isFinish = c.finish;
        game::GameSetting::Current_Coins = c.coins;
        tap(F::Burrito);
        DragButton7& p = pan(true, 0);
        // The burnt state is put together by hand instead of running the clock: smoke on the item,
        // the pan's own flag, and the flag shared by all buttons. The tap has to clear all three.
        p.takeBurnSmoke("SmokeBurn", *p.burrito);
        ASSERT_NE(p.burnSmoke(), nullptr);
        p.burn = true;
        DragButton7::isBurnt() = true;
        p.Tap();
        EXPECT_EQ(game::GameSetting::Current_Coins, c.after);
        EXPECT_EQ(state(gm->SetState_Round_Pan, "Meat0"), 0);
        EXPECT_FALSE(p.burn);
        EXPECT_FALSE(DragButton7::isBurnt());
        EXPECT_TRUE(DragButton7::ItemsRecycleBin());
        EXPECT_EQ(p.burnSmoke(), nullptr);
        EXPECT_EQ(gm->restaurantCore->_gameLose->activeSelf(), c.lost);
        restart();
    }
}

TEST_F(LaterStations, ASecondDishIsRefusedWithoutASecondDishOnTheMenu) {
    secondDish = 0;
    build(21);
    tap(F::Guacamole);
    tap(F::Dish1);
    tap(F::Meat);
    EXPECT_TRUE(gm->SetState_ListDish_Hotdog.empty());
    EXPECT_EQ(tile(false, 0).idFood, 0);
    // The burrito row still answers, so the refusal covers the second dish and not the whole
    // scene.
    tap(F::Dish2);
    EXPECT_EQ(burritoState(0), 1);
}

TEST_F(LaterStations, ScenesMixingTwoKitchensAreRefused) {
    build(game::kKitchenEaster, 20);
    tap(F::Dish2);
    EXPECT_EQ(burritoState(0), 0);
    EXPECT_EQ(game::later::kitchenInPlay(*gm), nullptr);
    restart();
    // The Christmas restaurant plays here with the event base.
    build(game::kKitchenChristmas, 7);
    tap(F::Dish2);
    tap(F::Burrito);
    cooked(true);
    pan(true, 0).Tap();
    // Code 1 on the event base of 1000 gives 1001; restaurant 7's own base would have given 50001.
    EXPECT_EQ(tile(true, 0).idFood, 1001);
}

TEST_F(LaterStations, StationLevelsOutsideOneToThreeAreClamped) {
    build(10);
    // Level 9 counts as 3 and level -4 as 1, which the sprite names plate3 and sauce21 show below.
    game::GameSetting::kitchen(10).BurritoUp = 9;
    game::GameSetting::kitchen(10).Cheese2Up = -4;
    tap(F::Dish2);
    tap(F::Burrito);
    cooked(true);
    pan(true, 0).Tap();
    tap(F::Cheese);
    auto* dish = gm->Bugger[0]->get<game::Separation>();
    EXPECT_EQ(dish->plate->get<engine::Image>()->sprite, "plate3");
    EXPECT_EQ(dish->sauce2->get<engine::Image>()->sprite, "sauce21");
    EXPECT_EQ(tile(true, 0).idFood, 80003);
}

// The pan's own button holds its smoke, whether the item came raw or from the pre-oven, and gives it back
// when the item leaves the pan.
TEST_F(LaterStations, PickUpReleasesThePansSmoke) {
    for (const int n : {9, 13}) {
        SCOPED_TRACE("restaurant " + std::to_string(n));
        build(n);
        tap(F::Burrito);
        if (n == 13) {
            // Restaurant 13 starts the item in the pre-oven, which lets it go only once yogurt is
            // on it. That topping is also why its plate ends in state 5 and restaurant 9's in
            // state 2.
            tap(F::Yogurt);
            oven(0).Tap();
            EXPECT_EQ(oven(0).currentCookSmoke.get(), nullptr);
        }
        DragButton7& p = pan(true, 0);
        ASSERT_NE(p.cookSmoke(), nullptr);
        tap(F::Dish2);
        cooked(true);
        p.Tap();
        EXPECT_EQ(burritoState(0), n == 13 ? 5 : 2);
        EXPECT_EQ(p.cookSmoke(), nullptr);
        EXPECT_EQ(p.currentCookSmoke.get(), nullptr);
        restart();
    }
}

TEST_F(LaterStations, PoppedPlatesSettleAtTheTileScaleOnlyWhereTheKitchenKeepsIt) {
    for (const auto& [n, settle] : {std::pair{39, 0.8f}, {12, 1.0f}}) {
        SCOPED_TRACE("restaurant " + std::to_string(n));
        build(n);
        // The tile's own scale, as it recorded it on its first frame.
        engine::Object& plate = *gm->ListDish_Bugger[0];
        // Both kitchens start from the same 0.8 on the tile and the plate, so only the kitchen's
        // record can explain why 39 settles at 0.8 and 12 at 1.
        tile(true, 0).initialScale = plate.localScale = {0.8f, 0.8f, 1};
        tap(F::Dish2);
        world->advance(1.0);
        EXPECT_FLOAT_EQ(plate.localScale.x, settle);
        restart();
    }
}

}  // namespace
