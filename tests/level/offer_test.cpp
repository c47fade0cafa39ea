// The continue offer: prices, the popup, three more customers or 30 more seconds, limits and too few gems.
#include "game/state/counters.h"
#include "level/level_fixture.h"
#include "support/recording_achievements.h"

namespace level_test {
namespace {

using game::GameConstan;
using game::GameManage;
using game::GameSetting;

using testing_support::RecordingAchievements;

// In each row without an event the customer price fits 10 plus half the stored level, rounded
// down: 57 gives 10 + 28 = 38 and 100 gives 10 + 50 = 60. The endless mode keeps that price, while
// the three event rows cost 30 whatever the level is.
TEST_F(LevelTest, OfferPriceFollowsTheHighestLevelAndTheTimeOfferShowsItsOwnPrice) {
    struct Case {
        int levels;  // 0: no key
        // A plain function pointer is enough because the lambdas in the table capture nothing. A
        // null entry leaves the mode flags as start() has them.
        void (*mode)(GameManage&);
        int price;
    };
    const Case cases[] = {
        {0, nullptr, 10},
        {1, nullptr, 10},
        {57, nullptr, 38},
        {100, nullptr, 60},
        {100, [](GameManage& g) { g.infinityMode = true; }, 60},
        {100, [](GameManage& g) { g.christmasEvent = true; }, 30},
        {57, [](GameManage& g) { g.springEvent = true; }, 30},
        {57, [](GameManage& g) { g.halloweenEvent = true; }, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " " << c.price);
        restart();
        // The key is left out for 0 instead of being stored as 0, so the first row covers a store
        // that has no level yet.
        if (c.levels > 0) store->setInt("Levels", c.levels);
        start([&](GameManage& g) {
            if (c.mode) c.mode(g);
        });
        // Activating the object is all it takes: the price is worked out and written to the popup
        // as the offer is shown, so both can be read on the next lines without running a frame.
        scene.offerCus->object().setActive(true);
        EXPECT_EQ(GameConstan::gem_buyCus, c.price);
        EXPECT_EQ(scene.cusPopup->txtPrice->text, std::to_string(c.price));
        scene.offerTime->object().setActive(true);
        EXPECT_EQ(scene.timePopup->txtPrice->text, "10") << "the time offer charges gem_buyTime";
    }
}

// Follows one offer from opening to Quit(). With 40 likes against a goal of 50 the text reads
// "40/50" and the bar fills to 40 / 50 = 0.8.
TEST_F(LevelTest, OfferPopupPausesShowsProgressAndQuitsToTheLoseScreen) {
    store->setInt("PlayerGems1", 25);
    GameSetting::STAR1 = 50;
    GameSetting::isFinish = 3;
    GameManage& gm = start();
    GameSetting::Current_NrLikes = 40;
    scene.offerCus->object().setActive(true);
    const game::NeedBuyCus& popup = *scene.cusPopup;
    EXPECT_TRUE(game::NeedBuyCus::intance == &popup);
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPause);
    // The offer pauses through the game state alone. The time scale stays at 1, unlike the pause
    // popup, which sets it to 0.
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_EQ(fx.musicPauses, 1);
    EXPECT_EQ(fx.smokes, std::vector<bool>{false});
    EXPECT_EQ(popup.txtSpoon->text, "25");
    EXPECT_EQ(popup.txtCoins->text, "40/50");
    EXPECT_FLOAT_EQ(popup.LoadBar->fill(), 0.8f);
    EXPECT_EQ(popup.icon->sprite, "heart");
    // Nothing reopens the popup here, so the new text (25 + 5 = 30) has to come from the gem
    // change itself.
    GameConstan::AddGem(5);
    EXPECT_EQ(popup.txtSpoon->text, "30") << "gems refresh while the offer shows";

    // A goal of 0 reads as met rather than dividing by it.
    GameSetting::STAR1 = 0;
    // Hiding and showing the offer makes the popup fill its bar again, this time with the changed
    // goal.
    scene.offerCus->object().setActive(false);
    scene.offerCus->object().setActive(true);
    EXPECT_FLOAT_EQ(popup.LoadBar->fill(), 1.0f);

    // Declining goes straight to the lose screen. It also hides the offer, puts the state back to
    // playing and leaves the purchase count at 0.
    scene.cusPopup->Quit();
    EXPECT_EQ(scene.lose->shows, 1);
    EXPECT_FALSE(scene.offerCus->object().activeSelf());
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPlaying);
    EXPECT_EQ(gm.boughtCus, 0);
}

// One customer pays 4, which is short of the goal, so the offer opens. Three bought customers then
// bring the total to 4 * 4 = 16, and the level is won without a second offer.
TEST_F(LevelTest, BoughtCustomersComeAtTheMinimumGapAndCanWinTheLevel) {
    store->setInt("PlayerGems1", 100);
    GameSetting::CUS_NUM = 1;
    GameSetting::ListTimeCusRandom = {2, 6};
    script.stay = 1;
    script.payEach = 4;
    GameManage& gm = start();
    wait(6.1);  // the only customer came at 5 s and left at 6 s, short of the goal
    ASSERT_EQ(scene.offerCus->shows, 1);
    EXPECT_EQ(scene.win->shows, 0);
    scene.cusPopup->NeedCusbuy();
    EXPECT_EQ(GameConstan::GetGem(), 100 - GameConstan::gem_buyCus);
    // CUS_NUM becomes 3 and not 1 + 3 = 4. The four spawn times expected further down include the
    // customer who came before the purchase.
    EXPECT_EQ(GameSetting::CUS_NUM, 3);
    // Both ends of the gap range drop to the old minimum: {2, 6} turns into {2, 2}, so the bought
    // customers come at a fixed pace.
    EXPECT_EQ(GameSetting::ListTimeCusRandom, (std::vector<float>{2, 2}));
    EXPECT_EQ(scene.bar->toCome.back(), 3);
    EXPECT_FALSE(scene.offerCus->object().activeSelf());
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPlaying);
    EXPECT_EQ(fx.smokes.back(), true);
    // Taken right after the purchase as the zero point for the spawn times. The three are due 0.1,
    // 2.1 and 4.1 s later.
    const double bought = world->time().time;
    wait(12);
    ASSERT_EQ(script.spawnTimes.size(), 4u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(script.spawnTimes[static_cast<std::size_t>(i)], bought + 0.1 + 2.0 * (i - 1), 0.03) << i;
    EXPECT_EQ(GameSetting::Current_Coins, 16);
    EXPECT_EQ(scene.win->shows, 1);
    EXPECT_EQ(scene.offerCus->shows, 1);
    EXPECT_EQ(gm.boughtCus, 1);
}

// Customers pay nothing, so every round ends short of the goal. Three rounds are bought, and the
// fourth shortfall goes to the lose screen with no further offer, although plenty of gems are
// left.
TEST_F(LevelTest, EachOfferSellsThreeTimesThenTheShortfallLoses) {
    RecordingAchievements achievements;
    game::state::setAchievements(&achievements);
    store->setInt("PlayerGems1", 1000);
    GameSetting::CUS_NUM = 1;
    GameSetting::ListTimeCusRandom = {1, 1};
    script.stay = 1;
    script.payEach = 0;
    GameManage& gm = start();
    for (int round = 0; round < 3; ++round) {
        // Steps frame by frame so that the purchase is made as soon as the offer shows. The limit
        // of 1800 frames ends the loop if no offer comes, and the assertion after it then reports
        // the round.
        for (int i = 0; i < 60 * 30 && !scene.offerCus->object().activeSelf(); ++i) world->frames(1);
        ASSERT_TRUE(scene.offerCus->object().activeSelf()) << round;
        scene.cusPopup->NeedCusbuy();
    }
    wait(30);
    EXPECT_EQ(scene.offerCus->shows, 3);
    EXPECT_EQ(scene.lose->shows, 1);
    EXPECT_FALSE(scene.lose->errorPlayAtShow) << "running out is no broken condition";
    EXPECT_EQ(gm.boughtCus, 3);
    // No level is stored, so each purchase costs the base price of 10 and the count goes from 1000
    // to 970.
    EXPECT_EQ(GameConstan::GetGem(), 1000 - 3 * 10);
    // Each purchase reports the same id once, and the final loss adds none.
    EXPECT_EQ(achievements.ids, (std::vector<std::string>{"16", "16", "16"}));
    game::state::setAchievements(nullptr);
}

// With CUS_NUM at 0 the clock alone leads to the offer. Each customer counted after that was
// therefore brought by the purchase.
TEST_F(LevelTest, BoughtTimeAddsThirtySecondsAndACustomerAtOnce) {
    store->setInt("PlayerGems1", 100);
    GameSetting::isFinish = 2;
    GameSetting::TIME_LEVEL = 7;
    GameSetting::CUS_NUM = 0;  // nobody comes until time is bought
    script.stay = 1000;
    GameManage& gm = start();
    wait(6.2);
    ASSERT_EQ(scene.offerTime->shows, 1);
    EXPECT_EQ(fx.timerSounds, 1);
    scene.timePopup->NeedTimeBuy();
    EXPECT_EQ(GameSetting::TIME_LEVEL, 30);
    // Buying time raises the customer count as well, here from 0 to 10. Without that the added 30
    // seconds would pass with an empty counter.
    EXPECT_EQ(GameSetting::CUS_NUM, 10);
    EXPECT_EQ(GameConstan::GetGem(), 90);
    EXPECT_EQ(script.spawnTimes.size(), 1u) << "one customer at once";
    EXPECT_EQ(scene.bar->timerRestarts, 1);
    EXPECT_EQ(scene.bar->toCome.back(), 10);
    EXPECT_FALSE(scene.offerTime->object().activeSelf());

    // 25.5 s into the 30 bought seconds is late enough for the warning sound to have played a
    // second time. The next 5 s bring the total to 30.5 and the clock runs out again.
    wait(25.5);
    EXPECT_EQ(fx.timerSounds, 2) << "the last-seconds sound plays again";
    EXPECT_GT(script.spawnTimes.size(), 1u);
    wait(5);
    EXPECT_EQ(scene.offerTime->shows, 2) << "the flag cleared 5 s after the first offer";
    // The running count of present customers must agree with a fresh count taken from the scene,
    // also right after an offer has sent people away.
    EXPECT_EQ(presentCustomers(scene) - gm.spawnedCusNr, 0);
    wait(5);
    // An entry may be empty or may still refer to an object that has been switched off. Both mean
    // that the customer is gone.
    for (const auto& ref : gm.currentSpawnedCustomer) EXPECT_FALSE(ref && ref->activeSelf());
    // The second offer was shown but not bought, so showing an offer does not count towards the
    // limit.
    EXPECT_EQ(gm.boughtTime, 1);
}

// A stored count below zero or past its range (an edited save) is held to it before the offer's sums.
TEST_F(LevelTest, TheOfferReadsAStoredGemCountWithinItsRange) {
    // The prices show where the level is held: the lowest int costs 10, as level 1 does, and the
    // highest costs 785, which is 10 + 1550 / 2.
    struct Case {
        int gems, levels;
        const char* price;
        const char* shortText;
    };
    constexpr int kLowest = game::state::kIntLowest, kHighest = game::state::kIntHighest;
    const Case cases[] = {
        {kLowest, 1, "10", "need 10"},
        {-1, kLowest, "10", "need 10"},
        {kLowest, kHighest, "785", "need 785"},
    };
    // This localizer returns the same template for every key, so the text of txtShort depends only
    // on the price put in for {0}.
    engine::Text::setLocalizer([](std::string_view) { return std::string("need {0}"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " " << c.levels);
        restart();
        store->setInt("PlayerGems1", c.gems);
        store->setInt("Levels", c.levels);
        GameManage& gm = start();
        scene.offerCus->object().setActive(true);
        game::NeedBuyCus& popup = *scene.cusPopup;
        EXPECT_EQ(popup.txtPrice->text, c.price);
        EXPECT_EQ(popup.txtSpoon->text, "0");
        popup.NeedCusbuy();
        EXPECT_EQ(popup.txtShort->text, c.shortText);
        EXPECT_EQ(gm.boughtCus, 0);
        // The popup shows 0 while the store still has the raw number: the count is held to its
        // range when read, and a refused purchase writes nothing back.
        EXPECT_EQ(store->getInt("PlayerGems1"), c.gems) << "nothing was spent";
    }
    // The localizer is set through a static call and not on this level's objects, so it is emptied
    // here and not left in place for later tests.
    engine::Text::setLocalizer({});
}

// 9 gems is one short of either price, as both are 10 here. A refused purchase still gives its
// click, but it must leave gems, customers, clock, gap list, state and both offers as they were.
TEST_F(LevelTest, TooFewGemsBuysNothing) {
    store->setInt("PlayerGems1", 9);
    GameSetting::CUS_NUM = 4;
    GameSetting::TIME_LEVEL = 0;
    GameManage& gm = start();
    scene.offerCus->object().setActive(true);
    scene.offerTime->object().setActive(true);
    // A copy, not a reference, so that a change to the list by either call would show up in the
    // comparison.
    const auto listBefore = GameSetting::ListTimeCusRandom;
    gm.NeedCusbuy();
    gm.NeedTimeBuy();
    EXPECT_EQ(fx.clicks, 2);
    EXPECT_EQ(GameConstan::GetGem(), 9);
    EXPECT_EQ(GameSetting::CUS_NUM, 4);
    EXPECT_EQ(GameSetting::TIME_LEVEL, 0);
    EXPECT_EQ(GameSetting::ListTimeCusRandom, listBefore);
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPause);
    EXPECT_TRUE(scene.offerCus->object().activeSelf());
    EXPECT_TRUE(scene.offerTime->object().activeSelf());
    EXPECT_EQ(gm.boughtCus + gm.boughtTime, 0);
    EXPECT_TRUE(script.spawnTimes.empty());
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// An offer needs a purchase count below boughtExtraMax: 2 of 3 still offers, 3 of 3 loses. A
// maximum of 0 never offers.
TEST_F(LevelTest, OfferLimitFollowsTheScenesPurchaseCount) {
    struct Case {
        int type, extraMax, bought;
        bool offered;
    };
    const Case cases[] = {
        {1, 3, 2, true},  {1, 3, 3, false}, {2, 3, 2, true},
        {2, 3, 3, false}, {1, 1, 1, false}, {10, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " max " << c.extraMax << " bought " << c.bought);
        restart();
        game::GameSetting::isFinish = c.type;
        // With no customers and no time left, the direct CheckGameOver() call below finds the
        // level at its end without any waiting.
        game::GameSetting::CUS_NUM = 0;
        game::GameSetting::TIME_LEVEL = 0;
        game::GameManage& gm = start([&](game::GameManage& g) { g.boughtExtraMax = c.extraMax; });
        // Both counters get the same value, so a row works whichever of the two offers its finish
        // type leads to.
        gm.boughtCus = gm.boughtTime = c.bought;
        gm.CheckGameOver();
        // Adding both counts checks that exactly one offer or none was shown. The next line checks
        // that the lose screen is the exact opposite.
        const int offers = scene.offerCus->shows + scene.offerTime->shows;
        EXPECT_EQ(offers, c.offered ? 1 : 0);
        EXPECT_EQ(scene.lose->shows, c.offered ? 0 : 1);
    }
}

TEST_F(LevelTest, TimeOfferSendsThePresentCustomersAway) {
    game::GameSetting::isFinish = 2;
    game::GameSetting::TIME_LEVEL = 9;
    game::GameSetting::CUS_NUM = 2;
    game::GameSetting::ListTimeCusRandom = {1, 1};
    // Far longer than the test runs, so neither customer leaves by itself and both leaves counted
    // below come from the time offer.
    script.stay = 1000;
    game::GameManage& gm = start();
    wait(8.5);
    ASSERT_EQ(scene.offerTime->shows, 1);
    EXPECT_EQ(game::GameManage::totalCustomersThatLeft, 2);
    // The leave count and the counter slots are settled as soon as the offer shows, while the
    // customer objects reach the pool only seconds later.
    for (const auto& slot : scene.slots) EXPECT_FALSE(slot->get<game::ListOrder>()->customerReady);
    wait(4.1);
    EXPECT_EQ(gm.spawnedCusNr, 0) << "back in the pool 4 s after being sent away";
    EXPECT_TRUE(gm.currentSpawnedCustomer.empty());
}

}  // namespace
}  // namespace level_test
