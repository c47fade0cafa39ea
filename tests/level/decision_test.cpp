// The win and loss decision over finish types 1 to 15, the clear-counter gate, the goal by saved stars,
// the countdown, the combo bar and the back key.
#include <limits>

#include "level/level_fixture.h"

namespace level_test {
namespace {

using game::GameManage;
using game::GameSetting;

// The order of the values is tied to the names array in the operator below, which is indexed by
// the value. A new outcome needs a name at the same place, or the lookup reads past the array.
enum class Outcome { None, Win, Lose, OfferCustomers, OfferTime };

// Lets a failed EXPECT_EQ print the outcome as words. It has to stay in the namespace of Outcome,
// because the test library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, Outcome o) {
    const char* names[] = {"none", "win", "lose", "offer customers", "offer time"};
    return os << names[static_cast<int>(o)];
}

// The finish types as the game defines them: measured value, limit, fail condition.
struct TypeRow {
    int type;
    char measure;  // c coins, d dishes, l likes
    bool timed;
    char fail;  // a angry, b burnt, t bin, '-' none
};
// One row per finish type. Row 8, for example, reads: coins are measured, the level is timed, and
// an angry customer loses it. Row 12 measures dishes until the customers run out and is lost by
// the bin.
constexpr TypeRow kTypes[] = {
    {1, 'c', false, '-'},  {2, 'c', true, '-'},   {3, 'l', false, '-'},  {4, 'd', false, '-'},
    {5, 'c', false, 'a'},  {6, 'c', true, 'b'},   {7, 'c', true, 't'},   {8, 'c', true, 'a'},
    {9, 'c', false, 't'},  {10, 'l', true, '-'},  {11, 'c', false, 'b'}, {12, 'd', false, 't'},
    {13, 'l', false, 'a'}, {14, 'd', false, 'a'}, {15, 'l', false, 't'},
};

// One state of play to judge. The defaulted members let a case spell out just the fields it
// varies. The letters of failFlag are those of TypeRow::fail, so the two can be compared directly.
struct Situation {
    const char* name;
    int value;  // measured value against a goal of 10
    bool limitReached;
    bool allSpawned = true;
    char failFlag = '-';
    bool conditionsOn = true;
};

class DecisionTest : public LevelTest {
  protected:
    // Builds a level of the row's type, puts it into the given situation, runs one decision and
    // reads the result from the screens' show counts. It restarts first, so the counts belong to
    // this call alone.
    Outcome decide(const TypeRow& row, const Situation& s) {
        restart();
        GameSetting::isFinish = row.type;
        GameSetting::CUS_NUM = 5;
        GameManage& gm = start([&](GameManage& g) { g.myConditionDelay = s.conditionsOn; });
        // Only the type's own measure carries the value; the others would mislead a wrong reading.
        const int other = s.value >= 10 ? 0 : 1000;
        // With a value of 9 the other two counters are 1000, with 10 or 25 they are 0. A type 3
        // level judged by coins instead of likes would therefore win at 9 and miss at 10, the
        // reverse of what is expected.
        GameSetting::Current_Coins = row.measure == 'c' ? s.value : other;
        GameSetting::Current_NrDishes = row.measure == 'd' ? s.value : other;
        GameSetting::Current_NrLikes = row.measure == 'l' ? s.value : other;
        // The limit a type does not use is left used up: timed types have all 5 customers gone,
        // the others have no time left. A decision that looked at the wrong limit would show in
        // the cases before the limit.
        GameManage::totalCustomersThatLeft = row.timed || s.limitReached ? 5 : 4;
        gm.CountCus = s.allSpawned ? 5 : 4;
        GameSetting::TIME_LEVEL = !row.timed || s.limitReached ? 0 : 1;
        auto& f = game::LevelFlags::data();
        // At most one flag is set. The burnt and bin flags sit at an index above 0, so a check of
        // the first element alone would miss them.
        f.hungry = s.failFlag == 'a';
        f.isBurnt[2] = s.failFlag == 'b';
        f.ItemsRecycleBin[5] = s.failFlag == 't';
        // Called directly, with no frame run since start(), so the countdown has not yet changed
        // the TIME_LEVEL of 1 set above.
        gm.CheckGameOver();
        if (scene.lose->shows > 0) {
            EXPECT_TRUE(scene.lose->errorPlayAtShow) << "the cause is recorded before the lose screen opens";
            return Outcome::Lose;
        }
        if (scene.win->shows > 0) return Outcome::Win;
        if (scene.offerCus->shows > 0) return Outcome::OfferCustomers;
        if (scene.offerTime->shows > 0) return Outcome::OfferTime;
        return Outcome::None;
    }
};

TEST_F(DecisionTest, EveryFinishTypeDecidesByItsMeasureLimitAndFailCondition) {
    for (const TypeRow& row : kTypes) {
        const Outcome offer = row.timed ? Outcome::OfferTime : Outcome::OfferCustomers;
        // True for types 1, 3, 4 and 5, since type 2 is timed. These wait until CountCus has
        // reached CUS_NUM, while types 9 and 11 to 15 decide once enough customers have left.
        const bool needsAllSpawned = row.type >= 1 && row.type <= 5 && !row.timed;
        struct Expect {
            Situation s;
            Outcome outcome;
        };
        // The base cases hold with no flag set. The third has 25 against a goal of 10 and still
        // expects no decision, because a goal met early does not end the level.
        std::vector<Expect> cases = {
            {{"goal met at the limit", 10, true}, Outcome::Win},
            {{"goal missed at the limit", 9, true}, offer},
            {{"goal met before the limit", 25, false}, Outcome::None},
            {{"all left, not all spawned", 10, true, false}, needsAllSpawned ? Outcome::None : Outcome::Win},
        };
        for (char flag : {'a', 'b', 't'}) {
            // Before the limit the type's own flag loses at once, even with 25 of 10. A flag that
            // belongs to another type changes nothing.
            const Outcome broken = flag == row.fail ? Outcome::Lose : Outcome::None;
            cases.push_back({{"fail flag", 25, false, true, flag}, broken});
            // At the limit with the goal just met, the two rules meet: the type's own flag
            // outranks the win, and a foreign flag leaves the win standing.
            cases.push_back({{"fail flag at a met goal", 10, true, true, flag},
                             flag == row.fail ? broken : Outcome::Win});
            // With myConditionDelay false even the type's own flag is ignored, so the level simply
            // goes on.
            cases.push_back({{"fail flag, conditions off", 25, false, true, flag, false}, Outcome::None});
        }
        for (const Expect& e : cases) {
            EXPECT_EQ(decide(row, e.s), e.outcome)
                << "type " << row.type << ": " << e.s.name << " (flag " << e.s.failFlag << ")";
        }
    }
}

TEST_F(DecisionTest, UnknownFinishTypesDecideNothing) {
    // The values 0 and 16 lie just outside the table. The same situation wins under type 1, so
    // None here comes from the type number and not from the counters.
    for (int type : {0, 16, -1})
        EXPECT_EQ(decide({type, 'c', false, '-'}, {"goal met", 10, true}), Outcome::None);
}

// Customer-limited levels may decide only when nobody stands within 700 of the counter, no coin
// pile shows and no offer is pending. The band is open: 699 holds the decision back, while 700 and
// -700 let it through.
TEST_F(LevelTest, ClearCounterGateHoldsCustomerLimitedDecisions) {
    struct Case {
        const char* what;
        int type;
        float customerX;  // 2000: nobody present
        bool pile, offerPending, decides;
    };
    const Case cases[] = {
        {"customer at the counter", 1, 0, false, false, false},
        {"customer just inside the band", 1, 699, false, false, false},
        {"customer at the band's edge", 1, 700, false, false, true},
        {"customer at the other edge", 1, -700, false, false, true},
        {"coin pile showing", 1, 2000, true, false, false},
        {"more-customers offer pending", 1, 2000, false, true, false},
        {"timed type ignores the counter", 2, 0, true, true, true},
    };
    // Each case has the goal met and the limit reached under both kinds of limit, so the gate is
    // what separates a win from no win.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        GameSetting::isFinish = c.type;
        GameSetting::CUS_NUM = 1;
        GameSetting::TIME_LEVEL = 0;
        GameManage& gm = start();
        GameSetting::Current_Coins = 10;
        GameManage::totalCustomersThatLeft = 1;
        gm.CountCus = 1;
        engine::Object& customer = world->create("Customer", scene.background.get());
        customer.localPosition.x = c.customerX;
        // The customer is entered in the controller's list by hand, so the test needs no spawning.
        // In the rows with x at 2000 the customer still exists but stands far outside the band.
        gm.currentSpawnedCustomer.emplace_back(customer);
        scene.piles[2]->setActive(c.pile);
        gm.boughtMoreCus = c.offerPending;
        gm.CheckGameOver();
        EXPECT_EQ(scene.win->shows, c.decides ? 1 : 0);
    }
}

// Type 8 is timed and type 13 is limited by customers; both are lost by an angry customer. The
// difference lies in when the loss is taken.
TEST_F(LevelTest, AngryFailLosesAtOnceOnTimedLevelsButWaitsForAClearCounterOtherwise) {
    for (int type : {8, 13}) {
        SCOPED_TRACE(type);
        restart();
        GameSetting::isFinish = type;
        GameManage& gm = start([](GameManage& g) { g.myConditionDelay = true; });
        engine::Object& customer = world->create("Customer", scene.background.get());
        gm.currentSpawnedCustomer.emplace_back(customer);
        game::LevelFlags::data().hungry = true;
        // The new customer stands inside the band. Type 8 loses regardless, type 13 is held back.
        gm.CheckGameOver();
        EXPECT_EQ(scene.lose->shows, type == 8 ? 1 : 0);
        // At 900 the customer is outside the band of 700, so type 13 loses now. Type 8 has already
        // lost, and its count of 1 shows that a second check does not open the screen again.
        customer.localPosition.x = 900;
        gm.CheckGameOver();
        EXPECT_EQ(scene.lose->shows, 1);
        EXPECT_TRUE(game::LevelFlags::data().errorPlay);
    }
}

TEST_F(LevelTest, GoalFollowsTheSavedStarsOfTheLevelsOwnMode) {
    for (const auto& [stars, goal] : {std::pair{0, 10}, {1, 20}, {2, 30}, {3, 30}, {-1, 10}}) {
        store->setInt("numberStar20", stars);
        EXPECT_EQ(start().GetCorrectGoal(), goal) << stars;
        restart();
    }
    // Each mode has its own level number and star key. The Easter key is the prefix
    // numberStarEaster24 followed by the level, so level 4 gives numberStarEaster244.
    GameSetting::Num_Levels_Easter = 4;
    GameSetting::Num_Levels_Infinity = 9;
    store->setInt("numberStar20", 2);
    store->setInt("numberStarEaster244", 1);
    store->setInt("numberStarInfinity9", 2);
    EXPECT_EQ(start([](GameManage& g) { g.easterEvent = true; }).GetCorrectGoal(), 20);
    // The mode flags are switched on the running controller, which works because the goal is
    // worked out anew at each call.
    scene.gm->easterEvent = false;
    scene.gm->infinityMode = true;
    EXPECT_EQ(scene.gm->GetCorrectGoal(), 30);
    // Two stars in either key give 30, so the step before could not tell endless from main.
    // Without the endless key the goal drops to 10 although numberStar20 still holds 2.
    store->deleteKey("numberStarInfinity9");
    EXPECT_EQ(scene.gm->GetCorrectGoal(), 10);
}

TEST_F(LevelTest, TimedWinWaitsForZeroAndCollectsTheShowingPiles) {
    GameSetting::isFinish = 2;
    GameSetting::TIME_LEVEL = 4;  // ticks in the first frame and then every second: 0 after 3 s
    start();
    GameSetting::Current_Coins = 12;
    scene.piles[1]->setActive(true);
    // Ticks at 0, 1 and 2 s leave 1 of the 4. The 12 coins already exceed the goal of 10, yet
    // there is no win before zero.
    wait(2.5);
    EXPECT_EQ(scene.win->shows, 0);
    // At 3.1 s the fourth tick has brought the time to 0. The showing pile is then hidden and its
    // 2 coins are added: 12 + 2 = 14.
    wait(0.6);
    EXPECT_EQ(scene.win->shows, 1);
    EXPECT_FALSE(scene.piles[1]->activeSelf());
    EXPECT_EQ(GameSetting::Current_Coins, 14);
}

TEST_F(LevelTest, CountdownTicksOncePerSecondAndPlaysTheTimerSoundOnce) {
    GameSetting::TIME_LEVEL = 8;
    start();
    world->frames(1);
    EXPECT_EQ(GameSetting::TIME_LEVEL, 7) << "first tick in the first frame";
    wait(1.5);
    EXPECT_EQ(GameSetting::TIME_LEVEL, 6);
    EXPECT_EQ(fx.timerSounds, 0);
    // At 2.5 s the third tick has brought the time to 5, and there the timer sound plays.
    wait(1);
    EXPECT_EQ(fx.timerSounds, 1);
    wait(10);
    EXPECT_EQ(GameSetting::TIME_LEVEL, 0);
    EXPECT_EQ(fx.timerSounds, 1);
    // Over 12.5 s there are 13 ticks. The text is refreshed at each of them, also after zero,
    // while the time itself stays at 0.
    EXPECT_EQ(scene.bar->timer, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0}));

    restart();
    GameSetting::TIME_LEVEL = 3;
    start();
    world->frames(1);
    // A level of 3 s goes to 2 in its first frame, already below the 5 at which the sound played
    // above, so the sound must not depend on passing exactly 5.
    EXPECT_EQ(fx.timerSounds, 1);
}

TEST_F(LevelTest, CountdownWaitsForTheGoalPopupAndTheTutorialButRefreshesItsText) {
    GameSetting::TIME_LEVEL = 20;
    start();
    scene.goal->setActive(true);
    wait(2.9);
    // The tutorial flag goes up before the popup goes down, so no frame runs with neither of them
    // holding the clock.
    game::LevelFlags::data().tutorialRunning = true;
    scene.goal->setActive(false);
    wait(2);
    EXPECT_EQ(GameSetting::TIME_LEVEL, 20);
    // Ticks at 0, 1 and 2 s fall under the popup, those at 3 and 4 s under the tutorial: five
    // refreshes, each still showing 20.
    EXPECT_EQ(scene.bar->timer, (std::vector<int>{20, 20, 20, 20, 20}));
    game::LevelFlags::data().tutorialRunning = false;
    wait(1);
    EXPECT_EQ(GameSetting::TIME_LEVEL, 19);
}

TEST_F(LevelTest, ComboBarFillsByStreakAndEmptiesTwoSecondsAfterTheLastServe) {
    GameManage& gm = start();
    engine::Object* menu = scene.bar->comboMenu();
    auto* fill = menu->child(3)->get<engine::Image>();
    // The serving tiles' streak step.
    const auto serve = [&] {
        // The elapsed time must be read before it is zeroed below. A gap of more than 1 s starts a
        // new streak at 1, a shorter one adds to it.
        if (GameManage::coutTimeCombo > 1 && GameManage::coutCombo > 0) {
            GameManage::coutCombo = 1;
        } else {
            ++GameManage::coutCombo;
        }
        GameManage::coutTimeCombo = 0;
        gm.UpdateComboBar();
    };
    for (int i = 0; i < 3; ++i) {
        serve();
        wait(0.5);
    }
    EXPECT_EQ(GameManage::coutCombo, 3);
    EXPECT_FLOAT_EQ(fill->fill(), 0.6f);
    EXPECT_TRUE(menu->child(4)->activeSelf());
    EXPECT_NEAR(GameManage::coutTimeCombo, 0.5, 0.02);
    // The last serve is now 0.5 + 1.6 = 2.1 s ago, just past the 2 s after which the streak is
    // dropped.
    wait(1.6);
    EXPECT_EQ(GameManage::coutCombo, 0);
    EXPECT_FLOAT_EQ(fill->fill(), 0.0f);
    EXPECT_FALSE(menu->child(4)->activeSelf());

    world->time().timeScale = 0;
    const float before = GameManage::coutTimeCombo;
    // Frames go on with the time scale at 0, so an unchanged value means that the timer adds
    // scaled time. An exact comparison is right here because nothing may be added.
    wait(1);
    EXPECT_EQ(GameManage::coutTimeCombo, before) << "the combo timer runs on game time";
}

TEST_F(LevelTest, BackKeyPausesUnlessTheGoalPopupShows) {
    GameManage& gm = start();
    scene.goal->setActive(true);
    // The key is handled in the next frame. Under the goal popup it makes the click sound but
    // leaves the game playing; the second press, with the popup gone, pauses it.
    world->input().keyDown(engine::Key::Back);
    world->frames(1);
    EXPECT_EQ(fx.clicks, 1);
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPlaying);
    scene.goal->setActive(false);
    world->input().keyDown(engine::Key::Back);
    world->frames(1);
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPause);
    EXPECT_EQ(world->time().timeScale, 0.0f);
    EXPECT_EQ(scene.pause->shows, 1);
    EXPECT_EQ(gm.settime, 1);
}

TEST_F(LevelTest, WeeklyEventCountersStoreEachStep) {
    GameManage& gm = start();
    // The steps run without a frame in between and are found in the store right after, so each
    // call writes its own count.
    gm.FoodJamShowExtraCustomersNr();
    gm.FoodJamShowExtraCustomersNr();
    gm.DishDashShowExtraDishNr();
    gm.WeekendLoveShowExtraHeartsNr();
    EXPECT_EQ(store->getInt("FoodJamCustomers", 0), 2);
    EXPECT_EQ(store->getInt("DishDashDishes", 0), 1);
    EXPECT_EQ(store->getInt("WeekendLoveHearts", 0), 1);
    EXPECT_EQ(game::GameConstan::eventFoodJamCustomers, 2);
    // A count at the limit stays there.
    game::GameConstan::eventDishDashDishes = std::numeric_limits<int>::max();
    // One more step would overflow the int, which C++ leaves undefined. The store held 1 before
    // this call, so the limit found there also shows that the count is written.
    gm.DishDashShowExtraDishNr();
    EXPECT_EQ(store->getInt("DishDashDishes", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(game::GameConstan::eventDishDashDishes, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace level_test
