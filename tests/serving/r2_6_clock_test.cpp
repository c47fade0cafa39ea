// Cooking clocks of restaurants 2 to 6: cook, burn window, burn and its fail condition, no-burn and fast
// cooking boosters, pause, the tutorial hold, drinks and the nacho baskets.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "kitchen/r2_6_scene.h"

namespace {

using namespace kitchen_test;
using game::GameManage;
using game::GameSetting;

class BurritoClockTest : public KitchenTest {};

TEST_F(BurritoClockTest, CookThenBurnOnEveryKitchen) {
    for (int r = 2; r <= 6; ++r) {
        restart();
        build(r);
        tap(Function::Burrito);
        BurritoStation& p = pan(true, 0);
        wait(6.9);
        EXPECT_FALSE(p.BurritoComplete) << r;
        wait(0.2);
        EXPECT_TRUE(p.BurritoComplete) << r;
        EXPECT_EQ(clock(true, 0).imgClockFull->sprite, "c2f");  // the burn-window dial
        EXPECT_TRUE(gm->Clock_Round[0]->activeSelf());
        wait(4.8);
        EXPECT_FALSE(p.burn) << r;
        wait(0.2);
        EXPECT_TRUE(p.burn) << r;
        EXPECT_FALSE(p.BurritoComplete);
        EXPECT_TRUE(p.burntFlag());
        EXPECT_FALSE(gm->Clock_Round[0]->activeSelf());
        ASSERT_NE(p.burnSmoke(), nullptr);
        const engine::Vec3 smokeAt = r == 3 ? engine::Vec3{0, 20, 0} : engine::Vec3{};
        EXPECT_EQ(p.burnSmoke()->localPosition, smokeAt);
        const std::string burnt = gm->Meat[0]->get<engine::Image>()->sprite;
        EXPECT_EQ(burnt, r == 2 ? "burritoBurnt1" : "burnt1") << r;
        // The player throws it away: pan free, smoke back in the pool.
        p.Tap();
        EXPECT_EQ(GameManage::readState(gm->SetState_Round_Pan, "Meat0"), 0);
        EXPECT_EQ(p.burnSmoke(), nullptr);
    }
}

TEST_F(BurritoClockTest, TheDoneSoundPlaysOncePerStage) {
    build(5);
    engine::Object& clockObject = *gm->Clock_Round[0];
    auto& source = clockObject.add<engine::AudioSource>();
    BurritoClock& c = clock(true, 0);
    c.audio = engine::Ref<engine::AudioSource>(source);
    c.sound_done = "done";
    c.sound_cooking = "cooking";
    const auto plays = [&](const char* clip) {
        auto* rec = world->audio().recording();
        return rec ? rec->count("play", clip) : 0;
    };
    tap(Function::Burrito);
    wait(1);
    EXPECT_EQ(plays("cooking"), 1);
    wait(6.5);  // cooked; the ring stays full on no frame, but the stage ended once
    EXPECT_EQ(plays("done"), 1);
    wait(4);
    EXPECT_EQ(plays("done"), 1);
    wait(1);  // the burn window's end
    EXPECT_EQ(plays("done"), 2);

    // A lesson holds a cooked burrito on a full ring: still one done sound per 5 s window, not per frame.
    restart();
    build(2);
    tap(Function::Meat);  // ends restaurant 2's lessons; the lesson is set again below
    game::LevelFlags::data().tutorialRes2Running = true;
    engine::Object& heldObject = *gm->Clock_Round[0];
    auto& heldSource = heldObject.add<engine::AudioSource>();
    BurritoClock& held = clock(true, 0);
    held.audio = engine::Ref<engine::AudioSource>(heldSource);
    held.sound_done = "held-done";
    tap(Function::Burrito);
    wait(7.1 + 5 + 4);
    EXPECT_EQ(plays("held-done"), 2);
}

TEST_F(BurritoClockTest, BurntFoodLosesAtOnceInItsFinishTypes) {
    for (const int finish : {6, 11, 1, 7}) {
        restart();
        prepare(4);
        GameSetting::isFinish = finish;
        build(4);
        tap(Function::Meat);
        wait(6.1 + 5.1);
        ASSERT_TRUE(pan(false, 0).burn);
        const bool lost = finish == 6 || finish == 11;
        EXPECT_EQ(gm->restaurantCore->_gameLose->activeSelf(), lost) << finish;
        EXPECT_EQ(game::LevelFlags::data().errorPlay, lost) << finish;
    }
}

TEST_F(BurritoClockTest, BoostersAndPause) {
    // No-burn: the clock hides at the cook and the item stays cooked for good.
    prepare(5);
    game::GameConstan::notFire = true;
    build(5);
    tap(Function::Burrito);
    wait(7.1);
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
    EXPECT_FALSE(gm->Clock_Round[0]->activeSelf());
    wait(30);
    EXPECT_FALSE(pan(true, 0).burn);
    EXPECT_TRUE(pan(true, 0).BurritoComplete);

    // Fast cooking: the fast dial, 7 s cooks in 3 s, the mark hides at the stage end, the window stays 5 s.
    restart();
    prepare(6);
    game::GameConstan::fastCooking = true;
    build(6);
    auto& mark = world->create("Fast", gm->Clock_Round[0].get());
    clock(true, 0).fastCook = Ref(mark);
    tap(Function::Burrito);
    EXPECT_EQ(clock(true, 0).imgClockFull->sprite, "c3f");
    wait(3.1);
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
    EXPECT_FALSE(mark.activeSelf());
    wait(4.8);
    EXPECT_FALSE(pan(true, 0).burn);
    wait(0.2);
    EXPECT_TRUE(pan(true, 0).burn);

    // A pause holds the stage; resuming finishes it after the same playing time.
    restart();
    build(3);
    tap(Function::Meat);
    wait(3);
    GameSetting::_gameState = game::GameState::isPause;
    wait(10);
    EXPECT_FALSE(pan(false, 0).MeatComplete);
    GameSetting::_gameState = game::GameState::isPlaying;
    wait(2.9);
    EXPECT_FALSE(pan(false, 0).MeatComplete);
    wait(0.2);
    EXPECT_TRUE(pan(false, 0).MeatComplete);
}

TEST_F(BurritoClockTest, RestaurantTwoTutorialKeepsItemsCooked) {
    build(2);
    tap(Function::Meat);  // the meat tap ends restaurant 2's lessons, so the lesson starts after it
    game::LevelFlags::data().tutorialRes2Running = true;
    tap(Function::Burrito);
    wait(7.1 + 5.1 + 5);
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
    EXPECT_FALSE(pan(true, 0).burn);
    EXPECT_TRUE(gm->Clock_Round[0]->activeSelf());  // checks again every window
    EXPECT_TRUE(pan(false, 0).MeatComplete);
    EXPECT_FALSE(gm->Clock_Square[0]->activeSelf());  // the taco meat's clock hides
    // A later kitchen burns even with a tutorial flag up.
    restart();
    build(3);
    game::LevelFlags::data().tutorialRes2Running = true;
    tap(Function::Burrito);
    wait(7.1 + 5.1);
    EXPECT_TRUE(pan(true, 0).burn);
}

TEST_F(BurritoClockTest, DrinkCupsFillAndRefillAfterAServe) {
    for (int r : {2, 5}) {
        restart();
        prepare(r);
        build(r);
        const auto& t = *game::burrito::kitchenTable(r);
        wait(3.9);
        EXPECT_EQ(cup().idFood, 0);
        wait(0.2);
        EXPECT_EQ(cup().idFood, t.drinkId());
        EXPECT_EQ(cup().glass->sprite, "fullGlass1");
        EXPECT_FALSE(gm->ClockCoke->activeSelf());
        // Serving shows this kitchen's empty glass and starts the cup's clock again.
        game::GameSetting::kitchen(r).Soda2Up = 3;
        customer({t.drinkId(), 0, 0});
        cup().Tap();
        EXPECT_EQ(cup().glass->sprite, "emptyGlass3") << r;
        EXPECT_TRUE(gm->ClockCoke->activeSelf());
        EXPECT_FLOAT_EQ(gm->ClockCoke->get<BurritoClock>()->_timeNum, 4.0f);
        wait(4.1);
        EXPECT_EQ(cup().idFood, t.drinkId());
    }
}

TEST_F(BurritoClockTest, NachoMachineFillsTheEmptyBasketsOfItsLevel) {
    struct Case {
        int level;
        std::array<int, 3> before, after;
    };
    for (const Case c :
         {Case{2, {1, 0, 0}, {1, 1, 0}}, Case{1, {0, 0, 0}, {1, 0, 0}}, Case{3, {0, 1, 0}, {1, 1, 1}}}) {
        restart();
        prepare(4);
        game::GameSetting::kitchen(4).MachineNachoUp = c.level;
        build(4);
        for (int k = 0; k < 3; ++k) gm->List_Fried["Fried" + std::to_string(k)] = c.before[k];
        tap(Function::MachineNacho);
        wait(5.1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(gm->List_Fried["Fried" + std::to_string(k)], c.after[k]) << c.level << " basket " << k;
            const bool filled = c.before[k] == 0 && c.after[k] == 1;
            EXPECT_EQ(basket(k).idFood, filled ? 20063 : 0);
        }
        EXPECT_EQ(GameManage::readState(gm->StateMachine, "Machine"), 0);
        // Serving a basket frees it for the next run.
        for (int k = 0; k < 3; ++k)
            if (basket(k).idFood) {
                customer({20063, 0, 0});
                basket(k).Tap();
                EXPECT_EQ(gm->List_Fried["Fried" + std::to_string(k)], 0);
                EXPECT_EQ(basket(k).idFood, 0);
            }
    }
}

}  // namespace
