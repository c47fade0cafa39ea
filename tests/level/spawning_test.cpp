// Customer spawning: the chain of attempts, counter slots, the limits of four and CUS_NUM, the backup check.
#include <algorithm>

#include "level/level_fixture.h"

namespace level_test {
namespace {

using game::GameManage;
using game::GameSetting;
using game::GameState;

// Plays a whole level without input. Even with the longest gaps the tenth customer comes at 5 + 9
// * 8 = 77 s, so the 90 s of frames leave room for the last one to go and for the level to end.
TEST_F(LevelTest, HeadlessLevelSpawnsOnScheduleAndEndsOnTheWinScreen) {
    script.stay = 2;
    GameSetting::TIME_LEVEL = 60;
    GameManage& gm = start();
    int mostPresent = 0;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        world->frames(1);
        mostPresent = std::max(mostPresent, presentCustomers(scene));
        // Checked on every frame and not just at the end, because a fifth customer could be
        // present for only a moment.
        ASSERT_LE(gm.spawnedCusNr, 4);
    }
    ASSERT_EQ(script.spawnTimes.size(), 10u) << "the chain ends at CUS_NUM";
    EXPECT_NEAR(script.spawnTimes[0], 5.0, 0.02);
    for (std::size_t i = 1; i < script.spawnTimes.size(); ++i) {
        const double gap = script.spawnTimes[i] - script.spawnTimes[i - 1];
        // Each gap is drawn between 3 and 8 s. An attempt can only happen on a frame, hence the
        // tolerance of a little over one frame at 60 per second.
        EXPECT_GE(gap, 3.0 - 0.02) << i;
        EXPECT_LE(gap, 8.0 + 0.02) << i;
    }
    EXPECT_GE(mostPresent, 1);
    EXPECT_EQ(gm.CountCus, 10);
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 10);
    // Once the tenth customer has come, no further attempt may be left waiting.
    EXPECT_FALSE(gm.isInvoking(GameManage::kSpawnCall));
    EXPECT_EQ(GameSetting::TIME_LEVEL, 0);
    EXPECT_EQ(scene.bar->timer.back(), 0);
    EXPECT_EQ(scene.bar->toCome.back(), 0);
    EXPECT_EQ(scene.win->shows, 1);
    EXPECT_EQ(scene.lose->shows, 0);
}

TEST_F(LevelTest, FullCounterRetriesEverySecondAndFourPresentPlaceNobody) {
    script.stay = 1000;
    GameSetting::ListTimeCusRandom = {3, 3};
    GameManage& gm = start([](GameManage& g) { g.idListOrder = 2; });
    gm.idListOrder = 2;  // the start drew one; pin it
    // Fixed gaps of 3 s bring customers at 5, 8, 11 and 14 s, so 14.1 s is just enough for four.
    wait(5.1 + 3 * 3);
    ASSERT_EQ(script.spawnTimes.size(), 4u);
    // The first takes the drawn slot, every later one the lowest free slot.
    EXPECT_EQ(script.spawnSlots, (std::vector<int>{2, 0, 1, 3}));
    wait(10);
    EXPECT_EQ(gm.CountCus, 4) << "no customer is counted while the counter is full";
    // A full counter does not end the chain. The next attempt stays scheduled and goes ahead once
    // there is room.
    EXPECT_TRUE(gm.isInvoking(GameManage::kSpawnCall));

    // Sending one away frees its slot at once, but it stays present until it is back in the pool.
    gm.currentSpawnedCustomer[1]->get<game::LevelCustomer>()->RemoveCharacter();
    // Attempts repeat every second while the counter is full, so 1.1 s is sure to include one. The
    // slot is free by then, but the limit of four present customers still holds it back.
    wait(1.1);
    EXPECT_EQ(gm.CountCus, 4) << "four present: the attempt places nobody";
    EXPECT_EQ(gm.spawnedCusNr, 4);
    wait(3);  // back in the pool at 4 s, then the next attempt after a full gap
    EXPECT_EQ(gm.spawnedCusNr, 3);
    EXPECT_EQ(gm.CountCus, 4);
    wait(3);
    EXPECT_EQ(gm.CountCus, 5);
    // The customer sent away was the second to come and stood in slot 0, so the newcomer takes
    // that one.
    EXPECT_EQ(script.spawnSlots.back(), 0);
    EXPECT_LE(presentCustomers(scene), 4);
}

// Continuing at 2 s spawns at once and must replace the first spawn due at 5 s. Customers then
// come at 2, 7, 12 and 17 s; a chain left running beside it would add more at 5, 10 and 15 s.
TEST_F(LevelTest, ContinueOnAnEmptyCounterKeepsASingleSpawnChain) {
    GameSetting::ListTimeCusRandom = {5, 5};
    script.stay = 1000;
    GameManage& gm = start();
    wait(2);
    gm.InitChar();  // the pause popup's continue with nobody present
    wait(15.05);
    ASSERT_EQ(script.spawnTimes.size(), 4u);
    const std::vector<double> expected{2, 7, 12, 17};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(script.spawnTimes[i], expected[i], 0.02) << i;
}

TEST_F(LevelTest, AnAttemptWhileNotPlayingEndsTheChainUntilSomethingRestartsIt) {
    GameManage& gm = start();
    wait(4);
    // The pause runs from 4 to 6 s and so covers the first attempt at 5 s. That attempt neither
    // spawns nor schedules another, so going back to playing does not bring the chain back.
    GameSetting::_gameState = GameState::isPause;
    wait(2);
    GameSetting::_gameState = GameState::isPlaying;
    wait(20);
    EXPECT_TRUE(script.spawnTimes.empty());
    EXPECT_FALSE(gm.isInvoking(GameManage::kSpawnCall));
    // InitChar() spawns at once and also schedules the next attempt, which makes it the way to
    // start the chain again.
    gm.InitChar();
    EXPECT_EQ(script.spawnTimes.size(), 1u);
    EXPECT_TRUE(gm.isInvoking(GameManage::kSpawnCall));

    // A showing result screen also stops an attempt.
    scene.lose->object().setActive(true);
    gm.InitChar();
    EXPECT_EQ(script.spawnTimes.size(), 1u);
}

// The level normally ends by counting leaves. Here none is reported, so only the repeated check,
// which looks at who is still present, can end it.
TEST_F(LevelTest, BackupCheckEndsTheLevelWhenLeavesWentUncounted) {
    GameSetting::CUS_NUM = 2;
    GameSetting::ListTimeCusRandom = {1, 1};
    script.stay = 1000;
    GameManage& gm = start();
    wait(6.05);
    ASSERT_EQ(gm.CountCus, 2);  // the backup check starts now and looks after 6 s
    GameSetting::Current_Coins = 50;
    // Both go back to the pool without reporting their leave, one now and one after the first look.
    const GameManage::ObjectList present = gm.currentSpawnedCustomer;
    // Does by hand what a leave would do to the scene: it frees the slot, moves the customer off
    // and returns it to the pool. It never calls AnotherCustomerLeft(), so the leave count stays
    // at 0.
    const auto vanish = [&](int i) {
        engine::Object& c = *present[static_cast<std::size_t>(i)];
        scene.slots[static_cast<std::size_t>(script.spawnSlots[static_cast<std::size_t>(i)])]
            ->get<game::ListOrder>()
            ->customerReady = false;
        c.localPosition.x = 1500;
        world->pool().despawn(c);
    };
    vanish(0);
    wait(6.1);
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 0) << "one still present: look again in 6 s";
    vanish(1);
    // The second customer came at 6 s, so the looks fall at about 12 and 18 s. This wait stops
    // just before the second look and the next one passes it.
    wait(5.8);
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 0);
    wait(0.2);
    // The check sets the missing leaves to the full CUS_NUM of 2, and the win follows from that.
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 2);
    EXPECT_EQ(scene.win->shows, 1);
}

TEST_F(LevelTest, CountToComeBackupAndClosedSignFollowTheFinishType) {
    struct Case {
        int type;
        bool countsToCome, closedSign;
    };
    for (const Case c : {Case{1, true, false}, Case{13, true, false}, Case{15, true, true},
                         Case{2, false, false}, Case{10, false, false}}) {
        SCOPED_TRACE(c.type);
        restart();
        GameSetting::isFinish = c.type;
        GameSetting::CUS_NUM = 2;
        GameSetting::ListTimeCusRandom = {1, 1};
        script.stay = 1000;
        GameManage& gm = start();
        // Stops just before the first customer at 5 s. The next wait ends at about 7.1 s, after
        // the second one at 6 s.
        wait(4.9);
        EXPECT_FALSE(scene.closed->activeSelf());
        wait(2.2);
        EXPECT_EQ(gm.CountCus, 2);
        EXPECT_EQ(scene.closed->activeSelf(), c.closedSign);
        if (c.countsToCome) {
            ASSERT_FALSE(scene.bar->toCome.empty());
            EXPECT_EQ(scene.bar->toCome.back(), 0);
        } else {
            // For these finish types the bar is never told a number to come, not even 0.
            EXPECT_TRUE(scene.bar->toCome.empty());
        }
        // Type 15 also reports the customers still to come as progress: 2 - 1 = 1 after the first
        // and 2 - 2 = 0 after the second.
        const std::vector<int> progress = c.type == 15 ? std::vector<int>{1, 0} : std::vector<int>{};
        EXPECT_EQ(scene.bar->progress, progress);
    }
}

// In the first tutorial each customer waits for a step: with one counted the hold ends at step 6,
// and with two at step 9. With none or three counted, the rows hold at step 10 but not at 9 or 3.
// The second tutorial holds only while exactly one is counted, whatever the step.
TEST_F(LevelTest, TutorialHoldRule) {
    struct Case {
        bool first, second;
        int step, count;
        bool hold;
    };
    const Case cases[] = {
        {true, false, 5, 1, true},  {true, false, 6, 1, false}, {true, false, 8, 2, true},
        {true, false, 9, 2, false}, {true, false, 10, 0, true}, {true, false, 9, 0, false},
        {true, false, 10, 3, true}, {true, false, 3, 3, false}, {false, true, 0, 1, true},
        {false, true, 0, 0, false}, {false, true, 0, 2, false}, {false, false, 5, 1, false},
    };
    GameManage& gm = start();
    for (const Case& c : cases) {
        auto& f = game::LevelFlags::data();
        f.tutorialRunning = c.first;
        f.tutorialRes2Running = c.second;
        f.tutorialStep = c.step;
        // Written directly, so the rule is asked about each combination without playing up to it.
        gm.CountCus = c.count;
        EXPECT_EQ(gm.CheckOutInitCustomer(), c.hold)
            << c.first << c.second << " step " << c.step << " count " << c.count;
    }
}

// The second tutorial's flag overrides the drawn slot only in the main game: slot 3 becomes 0.
// With the Easter event on, the same flag changes nothing and the customer goes to slot 3.
TEST_F(LevelTest, MainRestaurantTutorialSendsCustomersToEntryAndSlotZero) {
    for (bool event : {false, true}) {
        SCOPED_TRACE(event);
        restart();
        GameManage& gm = start([event](GameManage& g) { g.easterEvent = event; });
        // Set as the scene's lesson would, after the level start has put every lesson flag down.
        game::LevelFlags::data().tutorialRes2Running = true;
        gm.idListOrder = 3;
        wait(5.1);
        ASSERT_EQ(script.spawnSlots.size(), 1u);
        EXPECT_EQ(script.spawnSlots[0], event ? 3 : 0);
        const float x = gm.currentSpawnedCustomer[0]->localPosition.x;
        EXPECT_FLOAT_EQ(x, event ? kSlotX[3] : kSlotX[0]);
    }
}

// Both counters are held to their limits. Five leaves with two customers count as 2, and the
// number present stays between 0 and 4 for changes as large as -3 and +9.
TEST_F(LevelTest, LeaveCountNeverExceedsTheLevelsCustomers) {
    GameManage& gm = start();
    GameSetting::CUS_NUM = 2;
    for (int i = 0; i < 5; ++i) gm.AnotherCustomerLeft();
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 2);
    gm.SpawnedCusNrChange(-3);
    EXPECT_EQ(gm.spawnedCusNr, 0);
    gm.SpawnedCusNrChange(9);
    EXPECT_EQ(gm.spawnedCusNr, 4);
}

}  // namespace
}  // namespace level_test
