// Customer visits on the fixed step: walk-in, ordering, serving, tips, the coin pile, leaving, the pool,
// and the send-away and lose-screen paths.
#include "game/customers/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "customers/customer_scene.h"
#include "engine/log.h"

namespace {

using customers_test::CustomerWorld;
using customers_test::TestPile;
using game::GameManage;
using game::ListOrder;
using game::PlayerController;

// An id of 0 marks a slot that was never filled or has already been served, so this is true both
// before an order and after the whole of it was handed over.
bool allEmpty(const PlayerController& c) {
    return c.idFood[0] == 0 && c.idFood[1] == 0 && c.idFood[2] == 0;
}

TEST(CustomerVisit, WalksInOrdersOnceIsServedPaysAndGoesBackToThePool) {
    CustomerWorld w;
    GameManage& gm = w.load();
    PlayerController& c = w.spawn(0);
    engine::Object& customer = c.object();
    engine::Object& slot = *w.scene.slots[0];
    ListOrder& order = *slot.get<ListOrder>();
    EXPECT_TRUE(order.customerReady);

    // 750 units at 0.7 x 300 units a second: the order starts in the first frame within 0.05 x 300 units.
    engine::Object* banner = nullptr;
    int frames = 0;
    // The walk should take about 3.6 s; the limit of 600 frames, or 10 s, only keeps a customer
    // that never arrives from hanging the test.
    while (!c.isOrder && frames < 600) {
        // Measured before the frame runs, because the frame that starts the order may also move
        // the customer. The bound below therefore adds one frame of walking: 15 units plus 210/60
        // = 3.5 gives 18.5.
        const float gapBefore = std::abs(slot.position().x - customer.position().x);
        w.world->frames(1);
        ++frames;
        if (c.isOrder) {
            EXPECT_LE(gapBefore, 0.05f * c.worldUnit + 0.7f * c.worldUnit / 60) << frames;
        }
    }
    ASSERT_TRUE(c.isOrder);
    // The full 750 units at 210 units a second take 3.57 s. Stopping up to 15 units short saves at
    // most 0.07 s, which the tolerance of 0.1 s covers.
    EXPECT_NEAR(frames / 60.0, 750.0 / 210.0, 0.1);
    banner = c.objInitFood.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_TRUE(c._OrderBanner->activeSelf());
    EXPECT_FALSE(allEmpty(c));
    const auto ordered = c.idFood;

    // Ordering happens once: the same banner and order frame after frame.
    w.wait(9.9 - 1.0 / 60);
    EXPECT_EQ(c.objInitFood.get(), banner);
    EXPECT_EQ(c.idFood, ordered);
    // The tolerance is a little more than one frame of 1/60 s, so it does not matter whether the
    // frame that started the order counted towards the wait.
    EXPECT_NEAR(c._timeLeft, 9.9f, 0.02f);

    // The slots are emptied at the hand-over itself; the check marks and the completion follow on
    // timers, so an empty order does not yet mean that the visit is done.
    CustomerWorld::serveAll(c);
    EXPECT_TRUE(allEmpty(c));
    // The tick-off comes 0.5 s after the hand-over, completion 0.7 s after it.
    w.wait(0.45);
    EXPECT_EQ(banner->get<game::MenuOrder>()->checkMarksOut(), 0);
    w.wait(0.1);
    EXPECT_GE(banner->get<game::MenuOrder>()->checkMarksOut(), 1);
    EXPECT_FALSE(c.isOrderDone);
    EXPECT_FALSE(c.hideOrderBanner);
    w.wait(0.15);
    // The waits add up to 0.7 s, right on the moment of completion, so the customer may be done or
    // already leaving. The extra frame below settles it before the leaving state is checked.
    ASSERT_TRUE(c.isOrderDone || c.hideOrderBanner);
    w.world->frames(1);

    // Leaving: the pile shows with the tip, the slot is free in the same frame, the leave is counted.
    engine::Object& pile = *w.scene.piles[0];
    EXPECT_TRUE(c.hideOrderBanner);
    EXPECT_EQ(c.bonus, 3);
    EXPECT_TRUE(pile.activeSelf());
    EXPECT_EQ(pile.get<TestPile>()->bonus, 3);
    // Exactly one show: a second one would mean that the same visit was paid out twice.
    EXPECT_EQ(pile.get<TestPile>()->shows, 1);
    EXPECT_FALSE(order.customerReady);
    EXPECT_FALSE(c._target);
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 1);
    EXPECT_FALSE(c._OrderBanner->activeSelf());
    EXPECT_EQ(customer.siblingIndex(), 0);
    EXPECT_EQ(PlayerController::curr_custom, 1);

    // It walks off to the right and is back in the pool 6 s later, with its banner.
    const float x = customer.position().x;
    w.wait(5.9);
    // At the walk-in speed of 210 units a second, 5.9 s would cover 1239 units, so 1000 leaves
    // some room.
    EXPECT_GT(customer.position().x, x + 1000);
    EXPECT_FALSE(customer.pooledParked);
    // The slot was freed when the customer left, but the customer still counts as spawned until it
    // goes back to the pool. The two must not be mixed up when deciding whether a place is free.
    EXPECT_EQ(gm.spawnedCusNr, 1);
    w.wait(0.15);
    EXPECT_TRUE(customer.pooledParked);
    EXPECT_TRUE(gm.currentSpawnedCustomer.empty());
    EXPECT_EQ(gm.spawnedCusNr, 0);
    EXPECT_TRUE(banner->pooledParked);
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 1);
}

TEST(CustomerVisit, TipMeasuresTheTimeSinceTheLastPatienceRestart) {
    struct Case {
        const char* what;
        double cupcakeAt;  // < 0: none
        double handOverAt;
        int tip;
    };
    // A hand-over at 9.9 s pays 3, at 12 s pays 1 and at 30 s nothing. The last row also hands
    // over at 30 s, but the cupcake at 25 s restarted the clock, so only 5 s count and the tip is
    // 3 again.
    const Case cases[]{
        {"9.9 s", -1, 9.9, 3},
        {"12 s", -1, 12, 1},
        {"30 s", -1, 30, 0},
        {"5 s after a cupcake at 25 s", 25, 30, 3},
    };
    for (const Case& k : cases) {
        CustomerWorld w;
        w.load();
        PlayerController& c = w.spawn(1);
        ASSERT_GT(w.untilOrdering(c), 0) << k.what;
        double now = 0;
        if (k.cupcakeAt >= 0) {
            w.wait(k.cupcakeAt);
            now = k.cupcakeAt;
            c._timeLeft = 0;  // as the cupcake booster does before calling
            c.cupcakeEat();
        }
        w.wait(k.handOverAt - now);
        CustomerWorld::serveAll(c);
        // Completion comes 0.7 s after the hand-over, so 0.8 s is enough for the tip to be set and
        // passed to the pile.
        w.wait(0.8);
        EXPECT_EQ(c.bonus, k.tip) << k.what;
        EXPECT_EQ(w.scene.piles[1]->get<TestPile>()->bonus, k.tip) << k.what;
    }
}

TEST(CustomerVisit, AServedCustomerNeverTimesOutAfterTheHandOver) {
    CustomerWorld w;
    game::GameSetting::TIME_CUS = 5;
    w.load();
    PlayerController& c = w.spawn(0);
    ASSERT_GT(w.untilOrdering(c), 0);
    // The order is handed over 0.05 s before the 5 s limit, while completion is due only at about
    // 5.65 s. The patience clock therefore has to stop at the hand-over, or the customer would
    // time out in between and leave no coins.
    w.wait(4.95);
    CustomerWorld::serveAll(c);
    w.wait(1.5);
    EXPECT_FALSE(PlayerController::hungry);
    EXPECT_TRUE(c.hideOrderBanner);
    EXPECT_TRUE(w.scene.piles[0]->activeSelf());
    EXPECT_EQ(c.bonus, 3);
}

TEST(CustomerVisit, SendAwayIsHonouredOnceAndStopsWhatWasPending) {
    struct Case {
        const char* what;
        bool ordering;     // sent away after reaching the slot (else on the way in)
        bool servedFirst;  // its whole order was handed over just before
    };
    for (const Case& k : {Case{"walking in", false, false}, Case{"ordering", true, false},
                          Case{"served, before completion", true, true}}) {
        CustomerWorld w;
        GameManage& gm = w.load();
        PlayerController& c = w.spawn(2);
        engine::Object& customer = c.object();
        if (k.ordering) {
            ASSERT_GT(w.untilOrdering(c), 0) << k.what;
        } else {
            w.wait(1);
        }
        // The hand-over leaves a completion pending for 0.7 s later. Sending the customer away has
        // to cancel it, or the pile would still appear during the wait below.
        if (k.servedFirst) CustomerWorld::serveAll(c);
        // The same customer is sent away three times, twice directly and once through the
        // GameManage. Only the first may count, so the number of customers that left stays at 1.
        c.RemoveCharacter();
        c.RemoveCharacter();
        gm.RemoveCustomer();
        EXPECT_EQ(GameManage::totalCustomersThatLeft, 1) << k.what;
        EXPECT_TRUE(allEmpty(c)) << k.what;
        EXPECT_FALSE(w.scene.slots[2]->get<ListOrder>()->customerReady) << k.what;
        // No order, no completion, no pile; it walks off and is pooled 4 s later.
        w.wait(3.9);
        // A customer sent away on the way in must not start an order later, even though it keeps
        // moving; one that had already ordered keeps the flag.
        EXPECT_EQ(c.isOrder, k.ordering) << k.what;
        EXPECT_FALSE(c.isOrderDone) << k.what;
        EXPECT_TRUE(allEmpty(c)) << k.what;
        EXPECT_FALSE(w.scene.piles[2]->activeSelf()) << k.what;
        EXPECT_FALSE(customer.pooledParked) << k.what;
        EXPECT_GT(customer.position().x, customers_test::kEntryX[0] + 100) << k.what;
        w.wait(0.15);
        EXPECT_TRUE(customer.pooledParked) << k.what;
        EXPECT_EQ(gm.spawnedCusNr, 0) << k.what;
        EXPECT_EQ(GameManage::totalCustomersThatLeft, 1) << k.what;
    }
}

TEST(CustomerVisit, LeaveCountsOnceEvenWhenSentAwayAfterwardsAndDespawnIsIdempotent) {
    CustomerWorld w;
    GameManage& gm = w.load();
    PlayerController& c = w.spawn(0);
    PlayerController& other = w.spawn(3, 0, 1);
    ASSERT_GT(w.untilOrdering(c), 0);
    CustomerWorld::serveAll(c);
    w.wait(0.8);
    ASSERT_TRUE(c.hideOrderBanner);
    c.RemoveCharacter();
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 1);
    // After a normal leave the delayed removal is still pending. The first call removes the
    // customer at once and the second must do nothing: another decrement would give 0 while the
    // other customer is still in the level.
    c.DestroyCus();
    c.DestroyCus();
    EXPECT_EQ(gm.spawnedCusNr, 1);
    EXPECT_EQ(gm.currentSpawnedCustomer.size(), 1u);
    // The cancelled delayed removal does not come back.
    w.wait(7);
    EXPECT_EQ(gm.spawnedCusNr, 1);
    EXPECT_FALSE(other.object().pooledParked);
}

TEST(CustomerVisit, LoseScreenSendsEveryCustomerBackWithinOneFrame) {
    CustomerWorld w;
    GameManage& gm = w.load();
    PlayerController& a = w.spawn(0);
    PlayerController& b = w.spawn(1, 0, 1);
    ASSERT_GT(w.untilOrdering(a), 0);
    ASSERT_GT(w.untilOrdering(b), 0);
    // The pointer is kept from before the lose screen, because the customer lets go of its banner
    // when it is sent back.
    engine::Object* bannerA = a.objInitFood.get();
    ASSERT_NE(bannerA, nullptr);
    game::RestaurantCore::show(w.scene.lose, true);
    // The lose screen skips the walk off and its delay of several seconds, so customers and
    // banners are parked after a single frame.
    w.world->frames(1);
    EXPECT_TRUE(a.object().pooledParked);
    EXPECT_TRUE(b.object().pooledParked);
    EXPECT_TRUE(bannerA->pooledParked);
    EXPECT_TRUE(gm.currentSpawnedCustomer.empty());

    // The next visit of the same copy starts clean: no banner frame, no order, no flags.
    game::RestaurantCore::show(w.scene.lose, false);
    PlayerController& again = w.spawn(2);
    EXPECT_TRUE(&again == &a || &again == &b);  // a reused copy
    EXPECT_FALSE(again.isOrder);
    EXPECT_FALSE(again.hideOrderBanner);
    EXPECT_FALSE(again._OrderBanner->activeSelf());
    EXPECT_FALSE(again.objInitFood);
    // The reused copy must also be able to order again; flags that are merely clean would not show
    // that its visit restarts.
    ASSERT_GT(w.untilOrdering(again), 0);
    EXPECT_FALSE(allEmpty(again));
}

TEST(CustomerVisit, LevelPastTheLastOrdersNothingAndSaysSo) {
    CustomerWorld w;
    game::GameSetting::Num_Levels = 1551;
    w.load();
    // Capturing starts after the load, so only lines logged from the spawn onwards are counted.
    engine::log::Capture log;
    PlayerController& c = w.spawn(0);
    // With no kitchen for level 1551 the customer still walks in and reaches the ordering state,
    // but has no banner and no dishes. The reason is logged once, not on each frame.
    ASSERT_GT(w.untilOrdering(c), 0);
    EXPECT_FALSE(c.objInitFood);
    EXPECT_TRUE(allEmpty(c));
    EXPECT_EQ(log.count("ordered nothing"), 1);
}

TEST(CustomerVisit, MissingWholePicturesAreSkippedButTheDishIsStillOrdered) {
    CustomerWorld w;
    game::GameSetting::Num_Levels = 20;  // restaurant 2 draws whole pictures from the controller's tables
    w.load();
    engine::log::Capture log;
    PlayerController& c = w.spawn(0);
    ASSERT_GT(w.untilOrdering(c), 0);
    EXPECT_FALSE(allEmpty(c));
    int ordered = 0;
    for (int id : c.idFood) ordered += id != 0;
    // Each dish ordered gives one line of either kind, so the sum must equal the number of filled
    // slots. A missing picture must not empty the slot.
    EXPECT_EQ(log.count("no whole") + log.count("no picture"), ordered);
    EXPECT_EQ(log.count("ordered nothing"), 0);
}

#ifndef NDEBUG
TEST(CustomerVisit, TheResetKeyRefillsEveryCustomerExceptOnTheMacBuild) {
    for (const auto build : {game::GameConstan::BuildType::GooglePlay, game::GameConstan::BuildType::Mac}) {
        CustomerWorld w;
        game::GameConstan::buildType = build;
        w.load();
        PlayerController& a = w.spawn(0);
        PlayerController& b = w.spawn(1, 0, 1);
        ASSERT_GT(w.untilOrdering(a), 0);
        ASSERT_GT(w.untilOrdering(b), 0);
        // After 5 s a reset clock reads below 1 and an untouched one above 5, so the check cannot
        // confuse the two. One key press has to reach both customers.
        w.wait(5);
        w.world->input().keyDown(engine::Key::R);
        w.world->frames(2);
        const bool reset = build != game::GameConstan::BuildType::Mac;
        EXPECT_EQ(a._timeLeft < 1, reset);
        EXPECT_EQ(b._timeLeft < 1, reset);
    }
}
#endif

}  // namespace
