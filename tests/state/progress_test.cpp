// Progress, keys, restaurant unlocking, world readiness and the mode starts of the global state.
#include <gtest/gtest.h>

#include "state_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
namespace keys = game::keys;

// Drives the static progress state against an in-memory store and compares what a call leaves in
// three places: the statics, the stored keys and the uploads recorded by the fake cloud. The base
// fixture binds the store and resets both static records first, so a test seeds the keys or
// statics it needs and then makes the call. Some calls go by the static, some by the store and
// some by the larger of both, so the side that is seeded decides the expected number. Tests that
// expect an upload set cloud.signedInFlag before the call.
class ProgressTest : public state_test::StateTest {};

TEST_F(ProgressTest, MaxSavedLevelIsTheEndOfTheBandPlusTwo) {
    // The rows sit on both sides of the band ends. A stored 15 still belongs to the band that ends
    // at 15 and gives 15 + 2 = 17, while 16 falls into the band that ends at 40 and gives 42.
    // Below level 1 no band applies and the result is the stored number plus one: 0 gives 1 and -3
    // gives -2.
    const std::pair<int, int> cases[] = {{-1000, 17},  {1, 17},      {15, 17},   {16, 42},   {20, 42},
                                         {110, 112},   {111, 152},   {150, 152}, {151, 192}, {1510, 1512},
                                         {1511, 1552}, {1530, 1552}, {0, 1},     {-3, -2}};
    for (const auto& [levels, expected] : cases) {
        store->deleteAll();
        // -1000 marks the row without a stored level: the key stays absent, and the result is the
        // same 17 as for level 1.
        if (levels != -1000) store->setInt(keys::kLevels, levels);
        EXPECT_EQ(GameConstan::GetCurrentMaxSavedLvl(), expected) << levels;
    }
}

TEST_F(ProgressTest, RareUnlockRepairRaisesLevelsOnlyWhenTheNextHasNoStars) {
    store->setInt(keys::kLevels, 12);
    store->setInt(keys::numberStar(12), 2);
    // Level 12 has stars while kLevels still says 12, so 13 ought to be open already. The star on
    // 13 is what holds the repair back in the first call.
    store->setInt(keys::numberStar(13), 1);
    GameConstan::FixRareErrorWithUnlockedNextLevel();
    EXPECT_EQ(store->getInt(keys::kLevels), 12);
    // Removing this key is the only change between the two calls, so it alone accounts for the
    // step from 12 to 13.
    store->deleteKey(keys::numberStar(13));
    GameConstan::FixRareErrorWithUnlockedNextLevel();
    EXPECT_EQ(store->getInt(keys::kLevels), 13);
}

TEST_F(ProgressTest, GoalAndMeasuredValueFollowStarsAndFinishType) {
    GameSetting::Num_Levels = 50;
    GameSetting::STAR1 = 100;
    GameSetting::STAR2 = 200;
    GameSetting::STAR3 = 300;
    // The stars already earned pick the next target: 0 aims at STAR1, 1 at STAR2, and 2 or more at
    // STAR3, so 9 still gives 300. The -1 row has no stored key and must stay first, because no
    // later row removes the key again.
    const std::pair<int, int> goals[] = {{-1, 100}, {0, 100}, {1, 200}, {2, 300}, {3, 300}, {9, 300}};
    for (const auto& [stars, goal] : goals) {
        if (stars >= 0) store->setInt(keys::numberStar(50), stars);
        EXPECT_EQ(GameConstan::GetCorrectGoal(), goal) << stars;
    }

    // Three different amounts, so the number returned below shows which counter was read.
    GameSetting::Current_Coins = 11;
    GameSetting::Current_NrDishes = 22;
    GameSetting::Current_NrLikes = 33;
    for (int type = 0; type <= 16; ++type) {
        GameSetting::isFinish = type;
        const bool likes = type == 3 || type == 10 || type == 13 || type == 15;
        const bool dishes = type == 4 || type == 12 || type == 14;
        EXPECT_EQ(GameConstan::GetMissionType(), likes ? "NrLikes" : dishes ? "NrDishes" : "Gold") << type;
        EXPECT_EQ(GameConstan::GetCurrentStat(), likes ? 33 : dishes ? 22 : 11) << type;
    }
}

TEST_F(ProgressTest, KeysCountUpFromTheLargerOfStoreAndMemory) {
    cloud.signedInFlag = true;
    GameConstan::AddKey(15);
    // Adding the same level again is not filtered out: its flag stays 1, but the key count rises
    // to 2.
    GameConstan::AddKey(15);
    EXPECT_EQ(store->getInt(keys::keyUnlocked(15)), 1);
    EXPECT_TRUE(GameConstan::GetKey(15));
    EXPECT_FALSE(GameConstan::GetKey(14));
    EXPECT_EQ(store->getInt(keys::kNrCurrentKeys), 2);
    EXPECT_TRUE(GameConstan::unlockedKey[4]);  // level 15 is the fifth key level
    EXPECT_FALSE(GameConstan::unlockedKey[3]);

    // The store is ahead of memory here, 4 against 2. Counting on from memory would give 3 and
    // lose two keys; counting from the larger gives 4 + 1 = 5.
    store->setInt(keys::kNrCurrentKeys, 4);
    GameConstan::nrCurrentKeys = 2;
    GameConstan::AddKey(34);
    EXPECT_EQ(store->getInt(keys::kNrCurrentKeys), 5);
    EXPECT_EQ(cloud.userData.back(), (std::pair<std::string, std::string>{"NrCurrentKeys", "5"}));
}

TEST_F(ProgressTest, UnlockingARestaurantSpendsEveryKey) {
    cloud.signedInFlag = true;
    GameConstan::nrCurrentKeys = 5;
    store->setInt(keys::kNrCurrentKeys, 5);
    GameConstan::UnlockRestaurant(2);
    EXPECT_TRUE(GameConstan::unlockedRestaurant[2]);
    EXPECT_EQ(store->getInt(keys::keyRestaurant(2)), 1);
    EXPECT_EQ(GameConstan::nrCurrentKeys, 0);
    // The default of -1 tells a stored 0 from a key that was deleted or never written.
    EXPECT_EQ(store->getInt(keys::kNrCurrentKeys, -1), 0);
    ASSERT_EQ(cloud.restaurantUploads.size(), 1u);
    const auto& list = cloud.restaurantUploads[0];
    // The upload holds the whole list, not just the change. Its index is the restaurant number, so
    // 0 to 40 makes 41 entries.
    ASSERT_EQ(list.size(), 41u);
    EXPECT_EQ(list[2], (game::UnlockedRestaurant{2, 1}));
    EXPECT_EQ(list[40], (game::UnlockedRestaurant{40, 0}));

    engine::log::Capture capture;
    GameConstan::UnlockRestaurant(47);  // outside the flags: refused and logged
    EXPECT_TRUE(capture.contains("no restaurant 47"));
}

TEST_F(ProgressTest, SnowflakesAndEggsCountInMemory) {
    // The reset in the fixture left the working count at 0, so one more snowflake writes 1 over
    // the stored 7. AddKey, given the same start, would have gone on from 7.
    store->setInt(keys::kNrCurrentSnowflake, 7);
    GameConstan::AddSnowflake(10);
    EXPECT_EQ(store->getInt(keys::kNrCurrentSnowflake), 1);  // the working count, not the store
    // The flag index is not the level number: level 10 sets snowflake flag 2, and below, levels 30
    // and 2 set egg flags 9 and 0.
    EXPECT_TRUE(GameConstan::unlockedSnowflake[2]);
    EXPECT_EQ(store->getInt(keys::snowflakeUnlocked(10)), 1);
    GameConstan::AddEggs(30);
    GameConstan::AddEggs(2);
    EXPECT_EQ(store->getInt(keys::kNrCurrentEggs), 2);
    EXPECT_TRUE(GameConstan::unlockedEggs[9]);
    EXPECT_TRUE(GameConstan::unlockedEggs[0]);
    EXPECT_EQ(store->getInt(keys::eggsUnlocked(30)), 1);
}

// Every band edge of every world: the first level, the last level, the next world's first level.
TEST_F(ProgressTest, WorldReadinessAtEveryBandEdge) {
    // Both arrays are indexed by world number, so slots 0 and 1 are fillers. From world 2 on, a
    // world spans 120 levels, and its first restaurant is 3 * w - 1.
    const int firstLevel[] = {0, 0, 111, 231, 351, 471, 591, 711, 831, 951, 1071, 1191, 1311, 1431};
    const int firstRestaurant[] = {0, 0, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38};
    for (int w = 2; w <= 13; ++w) {
        // Closes the restaurants opened for the previous world; without it the closed check below
        // would fail from world 3 on.
        GameConstan::reset();
        const auto open = static_cast<std::size_t>(firstRestaurant[w]);
        // The level stays in Num_Levels after the call, and the last check of the loop relies on
        // that.
        auto ready = [&](int level) {
            GameSetting::Num_Levels = level;
            return GameConstan::IsMapReady(w);
        };
        EXPECT_FALSE(ready(firstLevel[w])) << "world " << w << " closed";
        GameConstan::unlockedRestaurant[open] = true;
        EXPECT_FALSE(ready(firstLevel[w] - 1)) << w;
        EXPECT_TRUE(ready(firstLevel[w])) << w;
        if (w == 13) {
            // World 13 has no successor, so no upper edge is expected even far past its levels.
            EXPECT_TRUE(ready(1550));
            EXPECT_TRUE(ready(2000));
            continue;
        }
        const int next = firstLevel[w + 1];
        EXPECT_TRUE(ready(next - 1)) << w;
        // The player who finished world 2 stands on level 231. World 2 keeps that level while
        // restaurant 8 is closed, but not 232.
        EXPECT_TRUE(ready(next)) << w << ": the next world is still closed";
        EXPECT_FALSE(ready(next + 1)) << w;
        GameConstan::unlockedRestaurant[open + 3] = true;
        EXPECT_FALSE(ready(next)) << w << ": the next world is open";
        // Num_Levels still holds next from the call above, so the very level that world w just
        // gave up must be taken by world w + 1.
        EXPECT_TRUE(GameConstan::IsMapReady(w + 1)) << w + 1;
    }
}

TEST_F(ProgressTest, CurrentWorldIsTheFirstReadyWorldElseWorldOne) {
    // 231 is an edge level: world 2 holds it until restaurant 8 opens, then world 3 does. With no
    // restaurant open no world is ready, which leads to the fallback of 1.
    GameSetting::Num_Levels = 231;
    EXPECT_EQ(GameConstan::CurrentWorld(), 1);
    GameConstan::unlockedRestaurant[5] = true;
    EXPECT_TRUE(GameConstan::IsMap2Ready());
    EXPECT_EQ(GameConstan::CurrentWorld(), 2);
    GameConstan::unlockedRestaurant[8] = true;
    EXPECT_FALSE(GameConstan::IsMap2Ready());
    EXPECT_TRUE(GameConstan::IsMap3Ready());
    EXPECT_EQ(GameConstan::CurrentWorld(), 3);
}

TEST_F(ProgressTest, MiniGameAndEndlessRunsCycle) {
    // A stored 5 wraps to 1 at the next start, and the start after that moves on to 2.
    store->setInt(keys::kDevoDezerLvl, 5);
    GameConstan::DevoDezerInit(3);
    EXPECT_EQ(store->getInt(keys::kDevoDezerLvl), 1);
    EXPECT_EQ(store->getInt(keys::kDevoDezerUsed), 1);
    EXPECT_EQ(GameConstan::devoDezerPrizeNr, 3);
    GameConstan::DevoDezerInit(0);
    EXPECT_EQ(store->getInt(keys::kDevoDezerLvl), 2);

    GameConstan::InfinityModeInit(2);
    EXPECT_EQ(GameSetting::Num_Levels_Infinity, 1);
    EXPECT_EQ(store->getInt(keys::kInfinityModeHearts), 2);
    // A stored 12 wraps to 1, and the wrap also clears stars of the finished run. Stars on 21 and
    // 22 bracket the end of the cleared range: 21 goes, 22 stays.
    store->setInt(keys::kInfinityModeLvl, 12);
    store->setInt(keys::modeStar(game::Mode::Infinity, 21), 3);
    store->setInt(keys::modeStar(game::Mode::Infinity, 22), 3);
    store->setInt(keys::kInfinityModeHearts, 0);
    GameConstan::InfinityModeInit(3);
    EXPECT_EQ(GameSetting::Num_Levels_Infinity, 1);
    EXPECT_EQ(store->getInt(keys::kInfinityModeLvl), 1);
    EXPECT_EQ(GameConstan::infinityModeUpgrades, 3);
    EXPECT_FALSE(store->hasKey(keys::modeStar(game::Mode::Infinity, 21)));
    EXPECT_TRUE(store->hasKey(keys::modeStar(game::Mode::Infinity, 22)));
    EXPECT_EQ(store->getInt(keys::kInfinityModeHearts), -1);  // no floor
}

TEST_F(ProgressTest, LevelListIsRebuiltSignedOutAndSentOnlySignedIn) {
    store->setInt(keys::numberStar(3), 2);
    store->setInt(keys::keyUnlocked(11), 1);
    GameConstan::ResetLvlDataForPlayfab();
    // With no stored level the saved maximum is 17, which gives entries 0 to 16. With 111 stored,
    // further down, it is 150 + 2 = 152.
    ASSERT_EQ(GameConstan::lvl.size(), 17u);
    EXPECT_EQ(GameConstan::lvl[3], game::Lvl(3, 2, 0, 0));
    EXPECT_EQ(GameConstan::lvl[11], game::Lvl(11, 0, 1, 0));
    GameConstan::SaveLvlPlayfab();
    EXPECT_TRUE(cloud.lvlUploads.empty());
    cloud.signedInFlag = true;
    store->setInt(keys::kLevels, 111);
    GameConstan::ResetLvlDataForPlayfab();
    GameConstan::SaveLvlPlayfab();
    ASSERT_EQ(cloud.lvlUploads.size(), 1u);
    EXPECT_EQ(cloud.lvlUploads[0].size(), 152u);

    // The single entry is read again from the store, so the key has to be written before the call.
    store->setInt(keys::mapChestBoxId(5), 1);
    GameConstan::ManualChangeOneLvlData(5);
    EXPECT_EQ(GameConstan::lvl[5].MapChestBoxId, 1);
    GameConstan::ManualChangeOneLvlData(500);  // past the list: logged, nothing changes
    EXPECT_EQ(GameConstan::lvl.size(), 152u);
}

}  // namespace
