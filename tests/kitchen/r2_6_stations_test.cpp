// Station taps of the burrito and taco kitchens on a headless kitchen: first fit, pans, reminders, the bin,
// the nacho machine, prices when shown, and every orderable dish made by taps and served.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "game/customers/generators.h"
#include "kitchen/r2_6_scene.h"

namespace {

using namespace kitchen_test;
using game::GameSetting;

class BurritoStationTest : public KitchenTest {};

TEST_F(BurritoStationTest, ToppingsGoToTheFirstPlateThatTakesThem) {
    build(3);
    // Slot 0 a cheese burrito, slot 1 a plain one: cheese skips slot 0; chilli then goes to slot 0.
    cookBurrito();
    tap(Function::Cheese);
    cookBurrito();
    EXPECT_EQ(burritoState(0), 3);
    EXPECT_EQ(burritoState(1), 2);
    tap(Function::Cheese);
    EXPECT_EQ(tile(true, 1).idFood, 10002);
    tap(Function::Chilli);
    EXPECT_EQ(tile(true, 0).idFood, 10006);
    EXPECT_EQ(burritoState(0), 7);
    // The picture shows the layers its code names.
    auto* dish = gm->Bugger[0]->get<game::Separation>();
    EXPECT_EQ(dish->activeLayers() & game::kToppingLayers,
              game::bit(game::Layer::sauce) | game::bit(game::Layer::sauce2));
    // No plate takes a third cheese: nothing changes.
    tap(Function::Cheese);
    EXPECT_EQ(burritoState(0), 7);
    EXPECT_EQ(burritoState(1), 3);
    EXPECT_EQ(burritoState(2), 0);
}

TEST_F(BurritoStationTest, RestaurantTwoCheeseOnStatesTwoAndEight) {
    build(2);
    cookBurrito();
    cookBurrito();
    tap(Function::Salad);  // slot 0: burrito, salad (7)
    tap(Function::Salad);  // slot 1: burrito, salad (7)
    // Slot 0 back to a plain burrito through a fresh plate is not possible; start slot 2 plain instead.
    cookBurrito();
    ASSERT_EQ(burritoState(0), 8);
    ASSERT_EQ(burritoState(2), 2);
    tap(Function::Cheese);
    EXPECT_EQ(burritoState(0), 9);  // burrito, cheese, salad
    EXPECT_EQ(tile(true, 0).idFood, 8);
    tap(Function::Cheese);
    EXPECT_EQ(burritoState(1), 9);
    tap(Function::Cheese);
    EXPECT_EQ(burritoState(2), 7);
    EXPECT_EQ(tile(true, 2).idFood, 6);
    // Restaurant 2 has no yogurt tap.
    tap(Function::Yogurt);
    EXPECT_EQ(burritoState(2), 7);
}

TEST_F(BurritoStationTest, PansFirstFitAndCookedItemsNeedAPlate) {
    build(4);
    tap(Function::Burrito);
    tap(Function::Burrito);
    EXPECT_EQ(game::GameManage::readState(gm->SetState_Round_Pan, "Meat1"), 1);
    EXPECT_TRUE(gm->Clock_Round[1]->activeSelf());
    tap(Function::Burrito);
    tap(Function::Burrito);  // every pan busy: only the bounce
    EXPECT_EQ(game::GameManage::readState(gm->SetState_Round_Pan, "Meat2"), 1);
    wait(7.1);
    ASSERT_TRUE(pan(true, 0).BurritoComplete);
    // No plate yet but an empty slot: the reminder shows and the burrito stays on the pan.
    auto& reminder = world->create("Reminder", &gm->object());
    reminder.setActive(false);
    gm->reminderDish1 = Ref(reminder);
    pan(true, 0).Tap();
    EXPECT_TRUE(reminder.activeSelf());
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
    // Plates in states 3 (topped), 1 (empty), 0: the burrito goes to slot 1.
    tap(Function::Dish2);
    pan(true, 0).Tap();
    tap(Function::Cheese);
    tap(Function::Dish2);
    pan(true, 1).Tap();
    EXPECT_EQ(burritoState(0), 3);
    EXPECT_EQ(burritoState(1), 2);
    EXPECT_EQ(tile(true, 1).idFood, 20001);
    EXPECT_FALSE(pan(true, 1).BurritoComplete);
    EXPECT_FALSE(gm->Clock_Round[1]->activeSelf());
    EXPECT_EQ(game::GameManage::readState(gm->SetState_Round_Pan, "Meat1"), 0);
    // Every slot holds a dish and none is empty: nothing happens, no reminder.
    reminder.setActive(false);
    tap(Function::Dish2);
    pan(true, 2).Tap();
    ASSERT_EQ(burritoState(2), 2);
    tap(Function::Burrito);
    wait(7.1);
    pan(true, 0).Tap();
    EXPECT_FALSE(reminder.activeSelf());
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
}

TEST_F(BurritoStationTest, BurntItemToTheBinCostsThreeCoinsAndMayLose) {
    struct Case {
        int finish, coins, left;
        bool lost;
    };
    for (const Case c :
         {Case{1, 2, 0, false}, Case{1, 10, 7, false}, Case{12, 10, 7, true}, Case{7, 10, 7, true}}) {
        restart();
        prepare(5);
        GameSetting::isFinish = c.finish;
        build(5);
        tap(Function::Meat);
        wait(6.1 + 5.1);
        ASSERT_TRUE(pan(false, 0).burn);
        ASSERT_TRUE(pan(false, 0).burntFlag());
        GameSetting::Current_Coins = c.coins;
        pan(false, 0).Tap();
        EXPECT_EQ(GameSetting::Current_Coins, c.left);
        EXPECT_FALSE(pan(false, 0).burn);
        EXPECT_FALSE(pan(false, 0).burntFlag());
        EXPECT_TRUE(pan(false, 0).binFlag());
        EXPECT_EQ(game::GameManage::readState(gm->SetState_Square_Pan, "Sausage0"), 0);
        EXPECT_EQ(gm->restaurantCore->_gameLose->activeSelf(), c.lost) << "finish " << c.finish;
        EXPECT_EQ(game::LevelFlags::data().errorPlay, c.lost);
    }
}

TEST_F(BurritoStationTest, NachoMachineStartsOnlyWithRoomInItsBaskets) {
    struct Case {
        int level;
        std::array<int, 3> baskets;
        bool starts;
    };
    for (const Case c : {Case{2, {1, 0, 0}, true}, Case{2, {1, 1, 0}, false}, Case{1, {1, 0, 0}, false},
                         Case{3, {1, 1, 0}, true}, Case{7, {1, 1, 0}, true}}) {
        restart();
        prepare(6);
        game::GameSetting::kitchen(6).MachineNachoUp = c.level;
        build(6);
        for (int k = 0; k < 3; ++k) gm->List_Fried["Fried" + std::to_string(k)] = c.baskets[k];
        tap(Function::MachineNacho);
        EXPECT_EQ(game::GameManage::readState(gm->StateMachine, "Machine"), c.starts ? 1 : 0) << c.level;
        EXPECT_EQ(gm->ClockMachine->activeSelf(), c.starts);
        if (!c.starts) continue;
        // While it runs a second tap starts nothing new.
        const float left = gm->ClockMachine->get<BurritoClock>()->_timeNum;
        tap(Function::MachineNacho);
        EXPECT_EQ(gm->ClockMachine->get<BurritoClock>()->_timeNum, left);
    }
}

TEST_F(BurritoStationTest, PricesArePublishedWhenShownAndAfterASecondInRestaurantTwo) {
    prepare(2);
    game::GameConstan::doubleCoin = true;
    game::GameSetting::kitchen(2).BurritoUp = 2;
    build(2);
    auto& k = game::GameSetting::kitchen(2);
    EXPECT_EQ(k.PriceBurrito, 0);
    wait(1.1);
    EXPECT_EQ(k.PriceBurrito, 2 * (10 + 14));
    EXPECT_EQ(k.PriceSalad, 5);
    EXPECT_EQ(k.PriceBurritoBuns, 2 * (10 + 34));
    restart();
    prepare(4);
    game::GameSetting::kitchen(4).ChilliUp = 3;
    build(4);
    EXPECT_EQ(game::GameSetting::kitchen(4).PriceChilli, 10 + 33);
    EXPECT_EQ(game::GameSetting::kitchen(4).PriceSalad, 5);
}

TEST_F(BurritoStationTest, FastCookingHalvesCookTimesAndTheDrink) {
    prepare(4);
    game::GameConstan::fastCooking = true;
    game::GameSetting::kitchen(4).Soda2Up = 1;
    build(4);
    EXPECT_FLOAT_EQ(gm->ClockCoke->get<BurritoClock>()->_timeNum, 2.0f);
    tap(Function::Burrito);
    EXPECT_FLOAT_EQ(clock(true, 0)._timeNum, 3.0f);  // 7 s halved in whole seconds
    tap(Function::MachineNacho);
    EXPECT_FLOAT_EQ(gm->ClockMachine->get<BurritoClock>()->_timeNum, 2.0f);
}

TEST_F(BurritoStationTest, TacoShellsOnlyInLevelsThatServeTacos) {
    prepare(3);
    GameSetting::FoodID2 = 0;
    build(3);
    tap(Function::Dish1);
    tap(Function::Guacamole);
    EXPECT_TRUE(gm->SetState_ListDish_Hotdog.empty());
    EXPECT_FALSE(gm->Hotdog[0]->activeSelf());
}

// Every dish the generators can order in restaurants 2 to 6 is made by taps and served to a customer.
TEST_F(BurritoStationTest, EveryOrderableDishIsMadeByTapsAndServed) {
    using game::burrito::Ingredient;
    for (int r = 2; r <= 6; ++r) {
        for (const int id : game::orderableDishIds(r)) {
            restart();
            build(r);
            const auto& t = *game::burrito::kitchenTable(r);
            const auto parts = game::burrito::ingredientsOf(t, id);
            ASSERT_TRUE(parts) << r << " " << id;
            const auto holds = [&](Ingredient i) {
                return std::find(parts->begin(), parts->end(), i) != parts->end();
            };
            BurritoTile* on = nullptr;
            if (id == t.drinkId()) {
                wait(GameSetting::TimeSoda + 0.1);
                on = &cup();
            } else if (id == t.sideId()) {
                tap(Function::MachineNacho);
                wait(t.settings().TimeMachineNacho + 0.1);
                on = &basket(0);
            } else if (holds(Ingredient::Burrito)) {
                cookBurrito();
                for (const auto& [ing, kind] : {std::pair{Ingredient::Cheese, Function::Cheese},
                                                {Ingredient::Chilli, Function::Chilli},
                                                {Ingredient::Yogurt, Function::Yogurt},
                                                {Ingredient::Salad, Function::Salad}})
                    if (holds(ing)) tap(kind);
                on = &tile(true, 0);
            } else {
                cookTaco();
                if (holds(Ingredient::Taco) && r != 2) tap(Function::Taco);
                if (holds(Ingredient::Guacamole)) tap(Function::Guacamole);
                on = &tile(false, 0);
            }
            ASSERT_EQ(on->idFood, id) << "restaurant " << r;
            auto& guest = customer({0, id, 0});
            on->Tap();
            EXPECT_EQ(guest.idFood[1], 0) << "restaurant " << r << " dish " << id;
            EXPECT_EQ(on->idFood, 0);
        }
    }
}

// Restaurant 2's baskets play their ready animation when the machine fills them; the others only fill.
TEST_F(BurritoStationTest, OnlyRestaurantTwosFilledBasketsPlayTheirReadyAnimation) {
    for (const int r : {2, 3}) {
        restart();
        build(r);
        auto& anim = basket(0).object().add<engine::Animator>();
        anim.defaultState = "Idle";
        tap(Function::MachineNacho);
        wait(game::burrito::kitchenTable(r)->settings().TimeMachineNacho + 0.1);
        EXPECT_NE(basket(0).idFood, 0) << r;
        EXPECT_EQ(anim.state() == "FriesReady100", r == 2) << r;
    }
}

}  // namespace
