// The later kitchen in play: the side machine's start rule and runs, the drink cups of each level, the
// oven keeping one dish id through the bake, the noodles' stages, and a serve from every kind of tile.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <utility>

#include "engine/audio.h"
#include "game/customers/dish_ids.h"
#include "game/level/effects/level_effects.h"
#include "game/level/level_flags.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "kitchen/later_scene.h"

namespace {

using game::GameManage;
using game::GameSetting;
using namespace later_test;

class LaterPlay : public later_test::LaterTest {
  protected:
    game::KitchenSettings& settings(int n) { return game::GameSetting::kitchen(n); }
    game::TimeCooking7& machineClock() { return *gm->ClockMachine->get<game::TimeCooking7>(); }
    // Indices 1 to 3 are the machine's portions, so c is passed straight through as the child
    // index, with no shift to zero.
    engine::Object& portion(int c) { return *gm->Item9->child(static_cast<std::size_t>(c)); }
    // A basket state of 1 means it holds a portion and 0 that it is empty. The tile's idFood is
    // separate and is not touched here.
    void setFried(int k, int v) { GameManage::writeState(gm->List_Fried, "Fried" + std::to_string(k), v); }
};

TEST_F(LaterPlay, MachineStartsOnlyWhenIdleWithAnEmptyBasketInUse) {
    struct Case {
        int level;
        std::array<int, 3> baskets;
        int machine;
        bool starts;
    };
    // A machine of level n looks at the first n baskets. {1, 1, 0} therefore does not start level
    // 2, whose two baskets are both full, but does start level 3, which also sees the empty third
    // one.
    const Case cases[]{
        {1, {0, 1, 1}, 0, true},  {1, {1, 0, 0}, 0, false},  // baskets above the level are not looked at
        {2, {1, 0, 1}, 0, true},  {2, {1, 1, 0}, 0, false}, {3, {1, 1, 0}, 0, true},
        {3, {1, 1, 1}, 0, false}, {3, {0, 0, 0}, 1, false},  // running
        {0, {0, 0, 0}, 0, false}, {4, {0, 0, 0}, 0, false},  // no such machine level
    };
    build(10);
    for (const Case& c : cases) {
        settings(10).MachineNachoUp = c.level;
        for (int k = 0; k < 3; ++k) setFried(k, c.baskets[static_cast<std::size_t>(k)]);
        GameManage::writeState(gm->StateMachine, "Machine", c.machine);
        // One kitchen serves all cases, so the state and the clock are put back first; otherwise a
        // run started by an earlier case would pass for a start in this one.
        gm->ClockMachine->setActive(false);
        tap(F::MachineNacho);
        // A refused tap must leave the state as it was, which is 1 for the machine already running
        // and 0 for the others.
        EXPECT_EQ(state(gm->StateMachine, "Machine"), c.starts ? 1 : c.machine) << c.level;
        EXPECT_EQ(gm->ClockMachine->activeSelf(), c.starts) << c.level;
    }
}

TEST_F(LaterPlay, BothEndlessAndChristmasFlagsStartByTheEndlessLevelAndRunByChristmasTime) {
    build(game::kKitchenChristmas);
    gm->infinityMode = true;
    // The two kitchens get different levels and times so that each result shows whose setting was
    // read. At the endless level 1 the full basket 0 blocks the start, while the Christmas level 3
    // would have found baskets 1 and 2 empty.
    settings(game::kKitchenInfinity).MachineNachoUp = 1;
    settings(game::kKitchenChristmas).MachineNachoUp = 3;
    settings(game::kKitchenInfinity).TimeMachineNacho = 6;
    settings(game::kKitchenChristmas).TimeMachineNacho = 4;
    setFried(0, 1);
    tap(F::MachineNacho);
    EXPECT_EQ(state(gm->StateMachine, "Machine"), 0);
    setFried(0, 0);
    tap(F::MachineNacho);
    EXPECT_EQ(state(gm->StateMachine, "Machine"), 1);
    // The run takes the Christmas 4 s, not the endless 6 s.
    EXPECT_FLOAT_EQ(machineClock()._timeNum, 4);
}

TEST_F(LaterPlay, ARunFillsEveryEmptyBasketInUseAndNoOther) {
    build(10);
    game::KitchenSettings& s = settings(10);
    s.MachineNachoUp = 2;
    s.TimeMachineNacho = 5;
    setFried(0, 1);
    // The value belongs to no dish of this kitchen, so it can only still be there afterwards if
    // the run left the basket alone.
    basket(0).idFood = 12345;  // an unserved portion stays as it is
    tap(F::MachineNacho);
    EXPECT_FLOAT_EQ(machineClock()._timeNum, 5);
    wait(3);
    tap(F::MachineNacho);  // a tap while it runs changes nothing
    // A restarted clock would stand near 0 here instead of 3.
    EXPECT_NEAR(machineClock()._timeCook, 3, 0.05);
    wait(2.1);
    EXPECT_EQ(state(gm->StateMachine, "Machine"), 0);
    EXPECT_FALSE(gm->ClockMachine->activeSelf());
    EXPECT_EQ(basket(0).idFood, 12345);
    EXPECT_EQ(fried(1), 1);
    // The side has code 63 and kitchen 10 has the base (10 - 2) * 10000 = 80000, which makes
    // 80063.
    EXPECT_EQ(basket(1).idFood, 80063);
    EXPECT_TRUE(gm->Fried[1]->activeSelf());
    EXPECT_EQ(fried(2), 0);
    EXPECT_FALSE(gm->Fried[2]->activeSelf());

    // Fast cooking halves the whole-second run time, truncating.
    game::GameConstan::fastCooking = true;
    // Without an empty basket among the two in use, the next tap would not start the machine at
    // all.
    setFried(1, 0);
    tap(F::MachineNacho);
    // 5 / 2 in whole numbers is 2, not 2.5.
    EXPECT_FLOAT_EQ(machineClock()._timeNum, 2);
}

TEST_F(LaterPlay, MachinePortionsByKitchen) {
    // 39 shows the portions of its level as they are; 36 draws them raw at its nacho level.
    for (const int r : {39, 36}) {
        reloadAs(r);
        settings(r).MachineNachoUp = 2;
        tap(F::MachineNacho);
        // At level 2 the first two portions show and the third stays hidden, for as long as the
        // machine runs.
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(portion(c).activeSelf(), c <= 2) << r << " portion " << c;
        EXPECT_EQ(portion(1).get<engine::Image>()->sprite, r == 39 ? "asScened" : "nachoRaw1") << r;
        wait(settings(r).TimeMachineNacho + 0.1);
        for (int c = 1; c <= 3; ++c) EXPECT_FALSE(portion(c).activeSelf()) << r;  // emptied into the baskets
        // These two kitchens use their own number times 10000 as base, so 39 gives 390063, unlike
        // kitchen 10 with its 80000.
        EXPECT_EQ(basket(1).idFood, r * 10000 + 63);
    }
    // Other kitchens leave the machine picture alone.
    reloadAs(10);
    tap(F::MachineNacho);
    EXPECT_FALSE(portion(1).activeSelf());
}

TEST_F(LaterPlay, DrinkLevelsShowOneToThreeCupsThatFillAndRefill) {
    // The drink time is shared by all kitchens, while the number of cups comes from each kitchen's
    // own Soda2Up.
    GameSetting::TimeSoda = 5;
    for (const int level : {1, 2, 3}) {
        reloadAs(10);
        settings(10).Soda2Up = level;
        // Showing the button is what starts the cups, so the level has to be set before this line.
        stations.at(F::Soda)->setActive(true);
        // Each level has its own set of cups and clocks, and only the set of the current level may
        // be active: one, two or three clocks.
        EXPECT_EQ(gm->Soda->activeSelf(), level == 1);
        EXPECT_EQ(gm->ClockCoke->activeSelf(), level == 1);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(gm->ClockCokeUp1[k]->activeSelf(), level == 2) << level;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(gm->ClockCokeUp2[k]->activeSelf(), level == 3) << level;
        engine::Object& first = level == 1   ? *gm->ClockCoke
                                : level == 2 ? *gm->ClockCokeUp1[0]
                                             : *gm->ClockCokeUp2[0];
        EXPECT_FLOAT_EQ(first.get<game::TimeCooking7>()->_timeNum, 5);
        wait(5.1);
        // A clock sits under its cup, so its parent is the tile that receives the drink.
        DragOderFood7& cup = *first.parent()->get<DragOderFood7>();
        EXPECT_EQ(cup.idFood, 80062) << level;
        EXPECT_FALSE(first.activeSelf());
    }
    // Fast cooking halves the float drink time exactly.
    game::GameConstan::fastCooking = true;
    reloadAs(10);
    settings(10).Soda2Up = 3;
    stations.at(F::Soda)->setActive(true);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(gm->ClockCokeUp2[k]->get<game::TimeCooking7>()->_timeNum, 2.5f);
}

TEST_F(LaterPlay, ShowingTheDrinkButtonAgainDoesNotRestartItsCups) {
    GameSetting::TimeSoda = 5;
    build(10);
    engine::Object& soda = *stations.at(F::Soda);
    soda.setActive(true);
    wait(2);
    soda.setActive(false);
    soda.setActive(true);
    // The clock keeps the 2 s it had reached before the button was hidden; a restart would put it
    // back to 0.
    EXPECT_NEAR(gm->ClockCoke->get<game::TimeCooking7>()->_timeCook, 2, 0.05);
}

TEST_F(LaterPlay, SeasonalKitchensFillUnderTheirOwnBaseAndBurnThroughALesson) {
    GameSetting::TimeSoda = 5;
    reloadAs(game::kKitchenEaster);
    stations.at(F::Soda)->setActive(true);
    tap(F::MachineNacho);
    wait(7.1);
    // The Easter kitchen counts its dishes from 1000, so the drink is 1062 and the side 1063.
    EXPECT_EQ(gm->Soda->get<DragOderFood7>()->idFood, 1062);
    EXPECT_EQ(basket(0).idFood, 1063);
    // The first restaurant's lesson holds nothing in a seasonal kitchen, and moves no step.
    game::TutorialRes7::isTutorial = true;
    game::TutorialRes7::CurrentStep = 0;
    tap(F::Burrito);
    // First the cooking time, then the 5 s in which cooked food may stay on the pan; the tenths
    // carry each stage past its end.
    wait(7.1 + 5.1);
    EXPECT_TRUE(pan(true, 0).burn);
    EXPECT_EQ(game::TutorialRes7::CurrentStep, 0);
}

TEST_F(LaterPlay, TheFirstLessonHoldsCookedFoodAndEndsOnItsServe) {
    build(7);
    game::TutorialRes7::isTutorial = true;
    GameSetting::Num_Levels = 191;
    tap(F::Dish2);
    tap(F::Burrito);
    wait(7.1);
    // The end of the cooking moves the lesson on by itself, before anything is tapped.
    EXPECT_EQ(game::TutorialRes7::CurrentStep, game::later::lessonSteps().burritoDone);
    // Twice the time after which cooked food burns in ordinary play.
    wait(5.1 * 2);
    EXPECT_FALSE(pan(true, 0).burn);  // held, cooked, for as long as the lesson takes
    EXPECT_TRUE(pan(true, 0).BurritoComplete);
    takeCooked(true);
    // Kitchen 7 has the base (7 - 2) * 10000, so the plain burrito is 50001.
    game::PlayerController& guest = customer({50001, 0, 0});
    tile(true, 0).Tap();
    EXPECT_EQ(guest.idFood[0], 0);
    EXPECT_FALSE(game::TutorialRes7::isTutorial);
    // The serve ends the lesson both for this session, through the flag, and in the store, through
    // the key.
    EXPECT_TRUE(store->hasKey("TutorialRes7Day1"));
}

TEST_F(LaterPlay, AServedCupRefillsInTheDrinkTimeOrInASecond) {
    GameSetting::TimeSoda = 5;
    // Kitchen 12 refills in the full drink time of 5 s, kitchen 11 in one second whatever the
    // drink time is.
    for (const auto& [r, refill] : {std::pair{12, 5.0f}, {11, 1.0f}}) {
        reloadAs(r);
        stations.at(F::Soda)->setActive(true);
        wait(5.1);
        DragOderFood7& cup = *gm->Soda->get<DragOderFood7>();
        const int drink = (r - 2) * 10000 + 62;
        ASSERT_EQ(cup.idFood, drink);
        game::PlayerController& guest = customer({drink, 0, 0});
        cup.Tap();
        EXPECT_EQ(guest.idFood[0], 0) << r;
        EXPECT_EQ(cup.idFood, 0);
        EXPECT_TRUE(gm->ClockCoke->activeSelf());
        EXPECT_FLOAT_EQ(gm->ClockCoke->get<game::TimeCooking7>()->_timeNum, refill) << r;
    }
}

TEST_F(LaterPlay, OvenDishesKeepTheirIdFromPreOvenToPlate) {
    for (const int r : {13, 19}) {
        reloadAs(r);
        tap(F::Burrito);
        tap(F::Cheese);
        tap(F::Yogurt);
        DragOderFood7& slot = *gm->pizzaPreOven[0]->get<DragOderFood7>();
        // The id is read from the slot and not written out, since the test is about it staying the
        // same from here to the plate.
        const int dish = slot.idFood;
        // An id equal to the kitchen's base would mean that no dish code had been added to it.
        ASSERT_GT(dish, game::GetCurId(*gm)) << r;
        oven(0).Tap();
        EXPECT_EQ(slot.idFood, 0);
        // Tapping the oven empties the pre-oven slot and hands the id over to the pan's state,
        // where it stays during the bake.
        EXPECT_EQ(state(gm->SetPanPizzaID, "PizzaPan0"), dish);
        EXPECT_TRUE(gm->Clock_Round[0]->activeSelf());
        slot.Tap();  // a pre-oven tile never serves
        wait(settings(r).TimeBurrito + 0.1);
        ASSERT_TRUE(pan(true, 0).BurritoComplete) << r;
        // The plate has to be laid before the pan is tapped, so that the baked dish has somewhere
        // to go.
        tap(F::Dish2);
        pan(true, 0).Tap();
        EXPECT_EQ(tile(true, 0).idFood, dish) << r;
        EXPECT_EQ(state(gm->SetPanPizzaID, "PizzaPan0"), 0);
        game::PlayerController& guest = customer({dish, 0, 0});
        tile(true, 0).Tap();
        EXPECT_EQ(guest.idFood[0], 0) << r;
    }
    // A baked dish left on the pan burns whatever its state.
    reloadAs(13);
    tap(F::Burrito);
    tap(F::Yogurt);
    oven(0).Tap();
    // The baking time plus a little more than the 5 s a finished dish may stay on the pan.
    wait(settings(13).TimeBurrito + 5.2);
    EXPECT_TRUE(pan(true, 0).burn);
    EXPECT_TRUE(DragButton7::isBurnt());
}

TEST_F(LaterPlay, NoodleStagesRunTheirTimes) {
    for (const bool fast : {false, true}) {
        game::GameConstan::fastCooking = fast;
        reloadAs(38);
        settings(38).TimeBurrito = 12;
        game::TimeCooking7& c = clock(true, 0);
        DragButton7& p = pan(true, 0);
        // From a cook time of 12 s the noodles take 4 and the cheese stage the full 12. Fast
        // cooking halves both, to 2 and 6, but none of the burn times below.
        const float noodles = fast ? 2 : 4, cheese = fast ? 6 : 12;
        tap(F::Burrito);
        EXPECT_FLOAT_EQ(c._timeNum, noodles);
        wait(noodles + 0.1);
        // CheeseComplete is set when the bare noodles are done, before any cheese is on them; it
        // marks the pan as ready for the cheese.
        ASSERT_TRUE(p.CheeseComplete);
        EXPECT_FLOAT_EQ(c._timeNum, 5);  // the burn window of the bare noodles
        EXPECT_EQ(c.imgClockFull ? c.imgClockFull->sprite : c.clock2.full, "c2f");
        wait(2);
        tap(F::Cheese);
        EXPECT_EQ(state(gm->SetState_Round_Pan, "Meat0"), 2);
        EXPECT_FLOAT_EQ(c._timeNum, cheese);
        EXPECT_FLOAT_EQ(c._timeCook, 0);  // the cheese stage starts from nothing
        EXPECT_FLOAT_EQ(c.fill(), 0);
        // The two waits stand on either side of the stage's end: 0.1 s before it the dish is not
        // done, 0.1 s after it is.
        wait(cheese - 0.1);
        EXPECT_FALSE(p.BurritoComplete) << fast;
        wait(0.2);
        ASSERT_TRUE(p.BurritoComplete) << fast;
        EXPECT_FLOAT_EQ(c._timeNum, 12);  // noodles with cheese burn after the full cook time
        // The burn clock has already run for about 0.1 s, so this brings it to 11.9 of 12, and the
        // next 0.2 s take it over the end.
        wait(11.8);
        EXPECT_FALSE(p.burn);
        wait(0.2);
        EXPECT_TRUE(p.burn) << fast;
        // Burning clears both ready flags, so the pan no longer passes for cooked in either stage.
        EXPECT_FALSE(p.BurritoComplete);
        EXPECT_FALSE(p.CheeseComplete);
    }
    // Noodles left without cheese burn 5 s after they are cooked.
    game::GameConstan::fastCooking = false;
    reloadAs(38);
    settings(38).TimeBurrito = 12;
    tap(F::Burrito);
    // Cooked at 4 s, the noodles burn at 9: these waits add up to 8.9, and the 0.3 below makes
    // 9.2.
    wait(4.1 + 4.8);
    EXPECT_FALSE(pan(true, 0).burn);
    wait(0.3);
    EXPECT_TRUE(pan(true, 0).burn);
}

TEST_F(LaterPlay, EveryKindOfTileServesTheCustomerWhoOrdered) {
    build(10);
    game::KitchenSettings& s = settings(10);
    s.TimeMachineNacho = 3;
    stations.at(F::Soda)->setActive(true);
    tap(F::Dish2);
    tap(F::Burrito);
    tap(F::Dish1);
    tap(F::Meat);
    tap(F::MachineNacho);
    // One wait long enough for the burrito, the taco meat, the drink and the side's 3 s run.
    wait(7.1);
    takeCooked(true);
    takeCooked(false);
    DragOderFood7& cup = *gm->Soda->get<DragOderFood7>();
    ASSERT_EQ(tile(true, 0).idFood, 80001);
    ASSERT_EQ(tile(false, 0).idFood, 80031);
    ASSERT_EQ(cup.idFood, 80062);
    ASSERT_EQ(basket(0).idFood, 80063);
    game::PlayerController& first = customer({80031, 80063, 0});
    // Both customers want the taco 80031, this one in its last slot, so the taco tap below shows
    // who is preferred. The burrito and the drink are wanted by this customer alone, the side only
    // by the first.
    game::PlayerController& second = customer({80001, 80062, 80031});
    tile(true, 0).Tap();
    EXPECT_EQ(second.idFood[0], 0);
    EXPECT_EQ(burritoState(0), 0);
    EXPECT_FALSE(gm->Bugger[0]->activeSelf());
    tile(false, 0).Tap();  // the first customer in spawn order wins
    EXPECT_EQ(first.idFood[0], 0);
    EXPECT_EQ(second.idFood[2], 80031);
    EXPECT_EQ(tacoState(0), 0);
    cup.Tap();
    EXPECT_EQ(second.idFood[1], 0);
    basket(0).Tap();
    EXPECT_EQ(first.idFood[1], 0);
    EXPECT_EQ(fried(0), 0);
    EXPECT_EQ(basket(0).idFood, 0);
    EXPECT_FALSE(gm->Fried[0]->get<engine::Image>()->enabled());
}

TEST_F(LaterPlay, AServeIsNeverAlsoAThrow) {
    build(10);
    // A throw costs three coins, so an unchanged 10 after the serve shows that none took place.
    GameSetting::Current_Coins = 10;
    tap(F::Dish2);
    tap(F::Burrito);
    wait(7.1);
    takeCooked(true);
    customer({80002, 0, 0});
    tile(true, 0).Tap();  // nobody wants it: the throw window opens
    // The taker arrives while the throw window is still open, so the next tap is both a quick
    // second tap and a possible serve.
    game::PlayerController& guest = customer({80001, 0, 0});
    wait(0.2);
    tile(true, 0).Tap();
    EXPECT_EQ(guest.idFood[0], 0);
    EXPECT_EQ(GameSetting::Current_Coins, 10);
    EXPECT_FALSE(game::LevelFlags::data().errorPlay);
    // Two quick taps on a dish nobody wants do throw it away.
    tap(F::Dish2);
    tap(F::Burrito);
    wait(7.1);
    takeCooked(true);
    // The customer for 80002 is still waiting and the other has been served, so this burrito has
    // no taker and the pair of taps throws it away.
    tile(true, 0).Tap();
    wait(0.2);
    tile(true, 0).Tap();
    EXPECT_EQ(tile(true, 0).idFood, 0);
    EXPECT_EQ(GameSetting::Current_Coins, 7);
}

TEST_F(LaterPlay, ClockStagesSoundOnceAndNeverDivideByZero) {
    build(10);
    engine::Object& clockObject = *gm->Clock_Square[0];
    // The sound source is added and given a clip name by hand, so that the test can count the
    // plays of exactly this clock.
    auto& source = clockObject.add<engine::AudioSource>();
    game::TimeCooking7& c = clock(false, 0);
    c.audio = engine::Ref<engine::AudioSource>(source);
    c.sound_done = "done";
    const auto plays = [&] {
        auto* rec = world->audio().recording();
        // Without an audio recording the count is 0, which fails the first check below instead of
        // following a null pointer.
        return rec ? rec->count("play", "done") : 0;
    };
    tap(F::Dish1);
    tap(F::Meat);
    wait(6.1);
    EXPECT_EQ(plays(), 1);
    // 10.6 s in all: the meat was done at about 6 and burns about 5 s later, so the clock is still
    // inside its second stage and must not repeat the sound.
    wait(4.5);
    EXPECT_EQ(plays(), 1);
    wait(0.6);  // the burn moment ends the second stage
    EXPECT_EQ(plays(), 2);
    EXPECT_TRUE(pan(false, 0).burn);

    // A cup of no fill time is full on its first frame.
    game::TimeCooking7& cup = *gm->ClockCoke->get<game::TimeCooking7>();
    gm->Soda->setActive(true);
    gm->ClockCoke->setActive(true);
    // Set after the clock is shown, so that nothing done on showing it can put another time in its
    // place.
    cup._timeNum = 0;
    wait(0.02);
    EXPECT_EQ(gm->Soda->get<DragOderFood7>()->idFood, 80062);
    // Dividing the elapsed time by a total of zero would give no usable fill; the clock has to
    // report exactly full.
    EXPECT_FLOAT_EQ(cup.fill(), 1);
}

}  // namespace
