// Patience: mood bands over one dish's wait, the like lost past half, the time-out rules by finish type,
// the cupcake restore and hint, the bar's zero-patience guard and the drink lookup.
#include "game/customers/patience.h"

#include <gtest/gtest.h>

#include "customers/customer_scene.h"
#include "engine/log.h"

namespace {

using customers_test::CustomerWorld;
using game::PlayerController;

// Frames until the customer's elapsed patience reaches t.
void waitPatience(CustomerWorld& w, const PlayerController& c, float t) {
    // _timeLeft counts up from 0, so a larger value means less patience. The loop also ends when
    // the customer leaves, so a target past the time-out is safe to ask for, and the frame limit
    // keeps a stopped clock from hanging the test.
    for (int i = 0; i < 100000 && c._timeLeft < t && !c.hideOrderBanner; ++i) w.world->frames(1);
}

// The four animator flags are compared as one value, so a step also fails when a flag of an
// earlier band was left on. The bands are not exclusive flags: in the third one "State1" and
// "State3" are on together.
struct Moods {
    bool s1, s2, s3, s4;
    friend bool operator==(const Moods&, const Moods&) = default;
};
Moods moods(const PlayerController& c) {
    const engine::Animator& a = *c.anim;
    return {a.getBool("State1"), a.getBool("State2"), a.getBool("State3"), a.getBool("State4")};
}

TEST(Patience, MoodsChangeAtTheirFractionsAndTheLikeIsLostForGoodPastHalf) {
    CustomerWorld w;
    // At 20 s the bands start at 0.01, 0.3, 0.55 and 0.75 of the wait, which gives 0.2, 6, 11 and
    // 15 s.
    game::GameSetting::TIME_CUS = 20;
    game::GameSetting::isFinish = 3;  // likes count
    w.load();
    PlayerController& c = w.spawn(0);
    ASSERT_GT(w.untilOrdering(c), 0);
    EXPECT_TRUE(c.isHeart);
    engine::Object& heart = *c.bar()->heart;
    EXPECT_TRUE(heart.activeSelf());

    struct Step {
        float t;
        Moods expected;
    };
    // T = 20 s: "State2" from 0.2 s, "State1" again from 6 s, "State3" from 11 s, "State4" from 15 s.
    const Step steps[]{
        {0.15f, {true, false, false, false}},  {0.25f, {false, true, false, false}},
        {5.95f, {false, true, false, false}},  {6.05f, {true, false, false, false}},
        {10.95f, {true, false, false, false}}, {11.05f, {true, false, true, false}},
        {14.95f, {true, false, true, false}},  {15.05f, {true, false, false, true}},
    };
    // The steps must stay in ascending order, because waitPatience can only move the clock
    // forward.
    for (const Step& s : steps) {
        waitPatience(w, c, s.t);
        EXPECT_EQ(moods(c), s.expected) << "t = " << s.t;
        // Half of 20 s is 10 s. The margin of 0.1 s on each side is several frames wide, so the
        // exact frame of the change does not matter.
        if (s.t > 10.1f) {
            EXPECT_FALSE(c.isHeart) << s.t;
            EXPECT_FALSE(c.isPossibleLove) << s.t;
            EXPECT_FALSE(heart.activeSelf()) << s.t;
        } else if (s.t < 9.9f) {
            EXPECT_TRUE(c.isHeart) << s.t;
        }
    }
    EXPECT_TRUE(c.setAim);

    // A cupcake in the last band refills, but the like and the once-per-visit last band do not come back.
    c._timeLeft = 0;
    // The clock is set to 0 before the call, in the same order as the booster does it.
    c.cupcakeEat();
    w.world->frames(1);
    // The fill is not exactly 1 because one frame has already run: 1/60 s of 20 s takes away less
    // than 0.001.
    EXPECT_GT(c.bar()->fill(), 0.99f);
    EXPECT_EQ(c.bar()->img->sprite, "bar-full");
    EXPECT_FALSE(c.isHeart);
    EXPECT_FALSE(heart.activeSelf());
    waitPatience(w, c, 15.5f);
    // At 15.5 s the first wait had "State4" on since 15 s; after the cupcake it has to stay off.
    EXPECT_FALSE(moods(c).s4);

    // Time-out at T: angry, no pile, slot freed, counted as gone.
    waitPatience(w, c, 19.9f);
    EXPECT_FALSE(c.hideOrderBanner);
    waitPatience(w, c, 20.1f);
    EXPECT_TRUE(c.hideOrderBanner);
    EXPECT_TRUE(PlayerController::hungry);
    EXPECT_FALSE(w.scene.piles[0]->activeSelf());
    EXPECT_FALSE(w.scene.slots[0]->get<game::ListOrder>()->customerReady);
    EXPECT_EQ(game::GameManage::totalCustomersThatLeft, 1);
    EXPECT_FALSE(game::RestaurantCore::isShowing(w.scene.lose));
}

TEST(Patience, TimeOutLosesAtOnceOnlyInItsFinishTypesAndNeverForAThief) {
    struct Case {
        int finishType;
        int templ;  // 0 customer, 1 thief
        int timeCus;
        float timesOutAt;
        bool losesAtOnce;
    };
    // Types 5, 8 and 14 lose on the first time-out, while 13 and 1 only lose the customer. The
    // last row gives a thief type 5 and still expects no loss; its wait is 7 s for a TIME_CUS of
    // 15, a whole number and not 7.5.
    const Case cases[]{
        {5, 0, 20, 20, true},   {8, 0, 20, 20, true},  {14, 0, 20, 20, true},
        {13, 0, 20, 20, false}, {1, 0, 20, 20, false}, {5, 1, 15, 7, false},
    };
    for (const Case& k : cases) {
        CustomerWorld w;
        game::GameSetting::TIME_CUS = k.timeCus;
        game::GameSetting::isFinish = k.finishType;
        w.load();
        PlayerController& c = w.spawn(0, k.templ);
        ASSERT_GT(w.untilOrdering(c), 0);
        EXPECT_FLOAT_EQ(c.GetTotalTimePatience(), k.timesOutAt);
        waitPatience(w, c, k.timesOutAt - 0.1f);
        EXPECT_FALSE(PlayerController::hungry) << k.finishType;
        waitPatience(w, c, k.timesOutAt + 0.1f);
        EXPECT_TRUE(PlayerController::hungry) << k.finishType;
        // The error flag and the lose screen have to agree, so both are checked against the same
        // expected value.
        EXPECT_EQ(game::LevelFlags::data().errorPlay, k.losesAtOnce) << k.finishType << " thief " << k.templ;
        EXPECT_EQ(game::RestaurantCore::isShowing(w.scene.lose), k.losesAtOnce) << k.finishType;
    }
}

TEST(Patience, NoTimeOutWhileTheGameIsOverAndNoClockInTheTutorials) {
    {
        CustomerWorld w;
        game::GameSetting::TIME_CUS = 4;
        w.load();
        PlayerController& c = w.spawn(0);
        ASSERT_GT(w.untilOrdering(c), 0);
        game::GameSetting::_gameState = game::GameState::isGameover;
        // The clock is put past the 4 s limit by hand, so a time-out would be due on the next
        // frame if the game state did not hold it back.
        c._timeLeft = 5;
        w.wait(1);
        EXPECT_FALSE(c.hideOrderBanner);
        EXPECT_FALSE(PlayerController::hungry);
    }
    for (bool res2 : {false, true}) {
        CustomerWorld w;
        w.load();
        PlayerController& c = w.spawn(0);
        ASSERT_GT(w.untilOrdering(c), 0);
        (res2 ? game::LevelFlags::data().tutorialRes2Running : game::LevelFlags::data().tutorialRunning) =
            true;
        // Taken after the tutorial flag is raised, so clock and bar must both stand still over the
        // 3 s that follow. Each tutorial's flag is tried alone, since either has to be enough.
        const float t = c._timeLeft, fill = c.bar()->fill();
        w.wait(3);
        EXPECT_FLOAT_EQ(c._timeLeft, t) << res2;
        EXPECT_FLOAT_EQ(c.bar()->fill(), fill) << res2;
    }
}

// Stands in for the cupcake button and counts the calls that a customer makes through
// PlayerController::neighbours. The number owned is set by the test.
class CupcakeButton : public game::CustomerNeighbours {
  public:
    int owned = 1, hints = 0, keyboardHints = 0, animations = 0;
    int cupcakesOwned() const override { return owned; }
    void showCupcakeHint(bool keyboard) override { ++(keyboard ? keyboardHints : hints); }
    void playCupcakeAnimation() override { ++animations; }
};

TEST(Patience, CupcakeHintComesOnceInTheLastBandWhenItCanHelp) {
    struct Case {
        const char* what;
        int owned;
        int level;
        bool used;
        game::GameConstan::BuildType build;
        int hints, keyboardHints, animations;
    };
    using B = game::GameConstan::BuildType;
    // Having used a cupcake before suppresses the hint but not the animation. Owning none, or
    // playing an early level such as 10, suppresses both. The Mac build asks for the keyboard hint
    // instead.
    const Case cases[]{
        {"first time", 1, 41, false, B::GooglePlay, 1, 0, 1},
        {"already used", 1, 41, true, B::GooglePlay, 0, 0, 1},
        {"mac keyboard", 2, 41, false, B::Mac, 0, 1, 1},
        {"no cupcakes", 0, 41, false, B::GooglePlay, 0, 0, 0},
        {"early level", 1, 10, false, B::GooglePlay, 0, 0, 0},
    };
    for (const Case& k : cases) {
        CustomerWorld w;
        CupcakeButton button;
        button.owned = k.owned;
        PlayerController::neighbours = &button;
        game::GameConstan::buildType = k.build;
        game::GameSetting::Num_Levels = k.level;
        game::GameSetting::TIME_CUS = 10;
        // The two kinds of build remember the first use under different keys, so the key has to
        // match the build being tested.
        if (k.used)
            w.store->setInt(k.build == B::Mac ? game::keys::kCupcakeSpacebarUsed : game::keys::kCupcakeUsed,
                            1);
        w.load();
        PlayerController& c = w.spawn(0);
        ASSERT_GT(w.untilOrdering(c), 0);
        // With a wait of 10 s the last band starts at 7.5 s, so 9.5 s is well inside it but before
        // the time-out. Counts of 1 after these 2 s show that the calls are not repeated each
        // frame.
        waitPatience(w, c, 9.5f);
        EXPECT_EQ(button.hints, k.hints) << k.what;
        EXPECT_EQ(button.keyboardHints, k.keyboardHints) << k.what;
        EXPECT_EQ(button.animations, k.animations) << k.what;
        // The pointer is static and button lives for one round only. It is destroyed before w, so
        // the pointer is cleared first.
        PlayerController::neighbours = nullptr;
    }
}

TEST(Patience, BarWithoutWaitingTimeIsEmptyNotBroken) {
    engine::World world;
    engine::log::Capture log;
    engine::Object& frame = world.create("Frame");
    auto& bar = frame.add<game::CountTimeOrder>();
    bar.img = engine::Ref<engine::Image>(world.create("Bar", &frame).add<engine::Image>("bar"));
    // A fill worked out as a share of 0 s would divide by zero. The bar must read empty instead,
    // and the 30 frames must log one line in all, not one each.
    bar._TimeWait = 0;
    world.frames(30);
    EXPECT_EQ(bar.fill(), 0.0f);
    EXPECT_EQ(log.count("has no waiting time"), 1);
}

TEST(Patience, DrinkOfTheKitchenInPlay) {
    EXPECT_EQ(game::drinkDishId(5, true), 1062);
    EXPECT_EQ(game::drinkDishId(2000, true), 1062);
    // Both sides of the first two band edges are covered. The ids do not climb evenly with the
    // level: they rise by 10000 from 41 to 110 but by 30000 from 511 to 551.
    const std::pair<int, int> main[]{{0, 8},       {15, 8},       {16, 12},      {40, 12},      {41, 10062},
                                     {110, 20062}, {511, 130062}, {551, 160062}, {1550, 400062}};
    for (const auto& [level, drink] : main) EXPECT_EQ(game::drinkDishId(level, false), drink) << level;
    // Level 1551 is past the last kitchen, so there is no drink to return, not even a default one.
    EXPECT_FALSE(game::drinkDishId(1551, false).has_value());
}

}  // namespace
