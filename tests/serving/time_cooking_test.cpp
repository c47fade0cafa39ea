// Restaurant 1's cooking clock: cook and burn stages, pause, both boosters, the tutorial, the fryer and
// drinks.
#include <gtest/gtest.h>

#include <cmath>

#include "kitchen/kitchen_scene.h"

namespace kitchen_test {
namespace {

using game::GameManage;
using game::GameSetting;

// SetUp loads the kitchen before the test body runs. A test that has to set a booster, finish
// type, level number or machine level ahead of the load therefore uses plain TEST with its own
// KitchenWorld.
class ClockTest : public ::testing::Test {
  protected:
    KitchenWorld k;
    void SetUp() override { k.load(); }
    game::TimeCooking& patty() { return k.clock(false, 0); }
    // Reads the picture the first sausage (square) or first patty shows now, so a test can check
    // the visible stage apart from the pan's flags.
    const std::string& look(bool square) const {
        const auto& item = square ? k.gm().Sausage[0] : k.gm().Meat[0];
        return item->get<game::SeparationCooking>()->meat->get<engine::Image>()->sprite;
    }
};

TEST_F(ClockTest, APattyCooksThenBurnsAfterTheBurnWindow) {
    k.tap("Meat");
    k.run(GameSetting::TimeMeat - 0.1);
    EXPECT_FALSE(k.pan(false, 0).MeatComplete);
    k.run(0.2);
    EXPECT_TRUE(k.pan(false, 0).MeatComplete);
    EXPECT_EQ(look(false), "patty-cooked1");
    EXPECT_EQ(patty().imgClock->sprite, "clock2") << "the burn-window dial";
    EXPECT_FLOAT_EQ(patty()._timeNum, 10);
    // The burn window is already about 0.1 s old here, so 9.8 s brings it to 9.9 of its 10 s and
    // the next 0.3 s to 10.2.
    k.run(9.8);
    EXPECT_FALSE(k.pan(false, 0).burn);
    k.run(0.3);
    EXPECT_TRUE(k.pan(false, 0).burn);
    // Burning takes the cooked flag away again, so a pan is never cooked and burnt at once.
    EXPECT_FALSE(k.pan(false, 0).MeatComplete);
    EXPECT_TRUE(game::DragButton::isBurnt);
    EXPECT_TRUE(patty().isDone);
    EXPECT_FALSE(patty().object().activeSelf());
    EXPECT_EQ(look(false), "patty-burnt1");
    engine::Object* smoke = k.pan(false, 0).burnSmoke();
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->parent(), k.gm().Meat[0].get());
    EXPECT_FALSE(k.pan(false, 0).cookSmoke()) << "the cooking smoke went back to the pool";
    EXPECT_EQ(k.sounds("Music/meat_burn"), 1);
    EXPECT_FALSE(k.scene.lose->activeSelf()) << "finish type 1 keeps playing with a burnt patty";
}

TEST_F(ClockTest, ASausageBurnsWithItsOwnLoop) {
    k.tap("Sausage");
    // One run covers both stages: the cooking time, the 10 s burn window and 0.2 s of margin.
    k.run(GameSetting::TimeSausage + 10.2);
    EXPECT_TRUE(k.pan(true, 0).burn);
    EXPECT_EQ(look(true), "sausage-burnt1");
    EXPECT_EQ(k.sounds("Music/hotdog_burn"), 1);
}

TEST(ClockBurn, BurntFoodLosesFinishTypesSixAndElevenAtOnce) {
    for (int type = 1; type <= 15; ++type) {
        // Each finish type gets a new world, because the type is set before the load and a lose
        // panel opened by one type must not show in the next.
        KitchenWorld k;
        GameSetting::isFinish = type;
        k.load();
        k.tap("Meat");
        k.run(GameSetting::TimeMeat + 10.2);
        const bool burnt = type == 6 || type == 11;
        EXPECT_EQ(k.scene.lose->activeSelf(), burnt) << "finish type " << type;
        EXPECT_EQ(game::LevelFlags::data().errorPlay, burnt) << "finish type " << type;
    }
}

TEST_F(ClockTest, APausedClockNeitherAdvancesNorFinishesAndItsSoundPauses) {
    k.tap("Meat");
    k.run(1);
    const float fill = patty().fill();
    GameSetting::_gameState = game::GameState::isPause;
    k.run(20);
    EXPECT_FLOAT_EQ(patty().fill(), fill);
    EXPECT_FALSE(k.pan(false, 0).MeatComplete);
    EXPECT_TRUE(patty().audio->isPaused());
    GameSetting::_gameState = game::GameState::isPlaying;
    // Playing time adds up to 1 + (TimeMeat - 1) + 0.1, just past the cook. The 20 paused seconds
    // count for nothing, and the sound runs again because the burn window has begun.
    k.run(GameSetting::TimeMeat - 1 + 0.1);
    EXPECT_FALSE(patty().audio->isPaused());
    EXPECT_TRUE(k.pan(false, 0).MeatComplete);
}

TEST(ClockBoosters, NoBurnHidesTheClockAtCookedAndTheItemStaysCooked) {
    KitchenWorld k;
    game::GameConstan::notFire = true;
    k.load();
    k.tap("Sausage");
    k.run(GameSetting::TimeSausage + 0.1);
    EXPECT_TRUE(k.pan(true, 0).SucsageComplete);
    EXPECT_FALSE(k.clock(true, 0).object().activeSelf());
    // Six times the normal 10 s burn window: with its clock hidden at cooked, the sausage has no
    // second stage left to run.
    k.run(60);
    EXPECT_TRUE(k.pan(true, 0).SucsageComplete);
    EXPECT_FALSE(k.pan(true, 0).burn);
    EXPECT_FALSE(game::DragButton::isBurnt);
}

TEST(ClockBoosters, FastCookingShowsTheFastDialThenAFullBurnWindow) {
    KitchenWorld k;
    game::GameConstan::fastCooking = true;
    k.load();
    k.tap("Meat");
    game::TimeCooking& clock = k.clock(false, 0);
    EXPECT_EQ(clock.imgClock->sprite, "clock3");
    EXPECT_EQ(clock.imgClockFull->sprite, "clock3_full");
    EXPECT_TRUE(clock.fastCook->activeSelf());
    // Half the cooking time plus 0.05 s is enough under the booster. The window then stands at
    // 9.85 s after the next run and passes 10 s in the one after; a halved window would already
    // have burnt the patty at 5 s.
    k.run(GameSetting::TimeMeat / 2 + 0.05);
    EXPECT_TRUE(k.pan(false, 0).MeatComplete);
    EXPECT_FALSE(clock.fastCook->activeSelf());
    EXPECT_EQ(clock.imgClock->sprite, "clock2");
    k.run(9.8);
    EXPECT_FALSE(k.pan(false, 0).burn) << "the burn window is not halved";
    k.run(0.3);
    EXPECT_TRUE(k.pan(false, 0).burn);
}

// Both items cook under the same tutorial flag, so the exemption belongs to the patty alone. Its
// clock hides at cooked, much as with the no-burn booster, while the sausage goes through its
// whole burn window.
TEST_F(ClockTest, DuringTheTutorialAPattyNeverBurnsButASausageDoes) {
    game::TutorialController::isTutorial = true;
    k.tap("Meat");
    k.tap("Sausage");
    k.run(GameSetting::TimeSausage + 10.5);
    EXPECT_TRUE(k.pan(false, 0).MeatComplete);
    EXPECT_FALSE(k.pan(false, 0).burn);
    EXPECT_FALSE(patty().object().activeSelf());
    EXPECT_TRUE(k.pan(true, 0).burn);
    // Only the presence of step 3 is checked, not its position or how often it was reported.
    const auto& steps = k.scene.tutorial->steps;
    EXPECT_NE(std::find(steps.begin(), steps.end(), 3), steps.end())
        << "cooked patty moves the lesson to step 3";
}

TEST_F(ClockTest, TheDoneSoundPlaysOncePerStage) {
    k.tap("Meat");
    // Five seconds into the 10 s window only the cook has ended, giving one sound. Six more
    // seconds pass the window's end and give the second.
    k.run(GameSetting::TimeMeat + 5);
    EXPECT_EQ(k.sounds("done-meat"), 1);
    k.run(6);
    EXPECT_EQ(k.sounds("done-meat"), 2) << "once more at the burn";
}

TEST_F(ClockTest, AStageOfNoLengthCompletesOnItsFirstPlayingFrame) {
    auto& cup = *k.object("Kitchen/Soda").get<game::DragOderFood>();
    auto& clock = *cup.clock->get<game::TimeCooking>();
    k.run(3);
    // The cup is emptied by hand, so the 8 found below can only come from the stage of no length.
    cup.idFood = 0;
    clock._timeNum = 0;
    clock.object().setActive(true);
    k.world->frames(1);
    EXPECT_EQ(cup.idFood, 8);
    EXPECT_TRUE(clock.isDone);
    // Elapsed time over a length of 0 would be 0/0, which is NaN, so the fill has to settle at 1
    // without that division.
    EXPECT_FALSE(std::isnan(clock.fill()));
    EXPECT_FLOAT_EQ(clock.fill(), 1);
}

TEST(ClockDrinks, PastRestaurantOneTheDrinkLandsButTheGlassIsLeftAlone) {
    KitchenWorld k;
    GameSetting::Num_Levels = 16;
    k.load();
    auto& cup = *k.object("Kitchen/Soda").get<game::DragOderFood>();
    // Nothing is tapped: the drink clock starts with the kitchen. The food id and the glass
    // picture change separately, so the cup can hold drink 8 and still show the empty glass.
    k.run(GameSetting::TimeSoda + 0.1);
    EXPECT_EQ(cup.idFood, 8);
    EXPECT_EQ(cup.glass->sprite, "glass-empty1");
}

TEST_F(ClockTest, AFryerWithEveryBasketFullAddsNothingButStillStops) {
    for (int n = 0; n < 3; ++n) GameManage::writeState(k.gm().List_Fried, "Fried" + std::to_string(n), 1);
    // Marks the baskets full without giving them food, so an idFood still at 0 afterwards proves
    // the run put nothing in.
    k.station("Potato").ClickPotato();
    k.run(GameSetting::TimeFried + 0.1);
    // The machine must return to 0 even when no basket took anything, or it would stay busy.
    EXPECT_EQ(k.state(k.gm().StateMachine, "Machine"), 0);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(k.gm().Fried[static_cast<std::size_t>(n)]->get<game::DragOderFood>()->idFood, 0);
}

TEST(ClockFryer, TheMachineLevelSaysHowManyBasketsFill) {
    // Pairs of machine level and baskets filled. Level 0 fills all three, just as level 3 does.
    for (const auto& [level, filled] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{0, 3}}) {
        KitchenWorld k;
        GameSetting::MachineUp = level;
        k.load();
        k.tap("Potato");
        k.run(GameSetting::TimeFried + 0.1);
        int full = 0;
        // A basket's state is 0 when empty and 1 when full, so the sum is the number of full
        // baskets.
        for (int n = 0; n < 3; ++n) full += k.state(k.gm().List_Fried, "Fried" + std::to_string(n));
        EXPECT_EQ(full, filled) << "machine level " << level;
        EXPECT_TRUE(k.gm().Fried[0]->activeSelf());
    }
}

}  // namespace
}  // namespace kitchen_test
