// The rule-made tables of the global state, pinned by length and by sample levels.
#include <gtest/gtest.h>

#include "state_fixture.h"

namespace {

using game::GameConstan;

// Compares the level tables and lookup functions of GameConstan with fixed numbers, so a change to
// the rule behind a table shows up as a changed length or a changed answer for a sample level. One
// group of tests pins sizes and boundary values, another asks the lookups about single levels,
// restaurants and scenes. The rest covers starting values and the way reset() brings them back.
// The state is static and shared, so these checks read it as the fixture leaves it.
class ConstanSetupTest : public state_test::StateTest {};

TEST_F(ConstanSetupTest, TableLengths) {
    EXPECT_EQ(GameConstan::XP.size(), 10u);
    EXPECT_EQ(GameConstan::unlockFood.size(), 11u);
    EXPECT_EQ(GameConstan::shareFbEndingLevels.size(), 49u);
    EXPECT_EQ(GameConstan::doubleEndingRewardLevels.size(), 206u);
    EXPECT_EQ(GameConstan::doubleEndingRewardLevels_Spring.size(), 9u);
    EXPECT_EQ(GameConstan::triviaEndingRewardLevels.size(), 287u);
    EXPECT_EQ(GameConstan::triviaAnswers.size(), 291u);
    // levelsKey and unlockedKey are pinned to the same length, so a level added to one has to be
    // matched in the other.
    EXPECT_EQ(GameConstan::levelsKey.size(), 1042u);
    EXPECT_EQ(GameConstan::unlockedKey.size(), 1042u);
    EXPECT_EQ(GameConstan::difHard.size(), 143u);
    EXPECT_EQ(GameConstan::difVeryHard.size(), 114u);
    EXPECT_EQ(GameConstan::levelsSnowflake.size(), 10u);
    EXPECT_EQ(GameConstan::levelsEggs.size(), 10u);
    EXPECT_EQ(GameConstan::nrKeysRestaurant.size(), 42u);
}

TEST_F(ConstanSetupTest, SampleMemberships) {
    // One row holds the expected answers of five separate lookups for the same level. The groups
    // may overlap: level 40 is a key level, a double reward level and very hard. No row is both
    // hard and very hard, or both double reward and trivia.
    struct Case {
        int level;
        bool key, doubleReward, trivia, hard, veryHard;
    };
    // Several rows are neighbours on either side of a step: 10 and 11 where key levels begin, 134
    // and 135 after a gap, 1513 and 1514 near the end.
    const Case cases[] = {
        {10, false, false, false, true, false},    {11, true, false, false, false, false},
        {13, true, false, true, true, false},      {14, true, false, false, false, false},
        {15, true, false, true, false, true},      {40, true, true, false, false, true},
        {95, false, false, true, true, false},     {96, true, true, false, true, false},
        {100, true, true, false, true, false},     {104, true, false, false, true, false},
        {108, true, true, false, true, false},     {111, false, false, true, false, false},
        {112, false, false, false, false, false},  {134, false, false, false, true, false},
        {135, true, false, true, true, false},     {253, true, false, false, false, false},
        {254, true, false, false, true, false},    {1143, true, false, false, false, false},
        {1147, true, false, true, false, false},   {1151, false, false, false, false, false},
        {1513, false, false, false, false, false}, {1514, true, false, false, false, false},
        {1548, true, true, false, false, false},   {1550, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameConstan::isKeyLevel(c.level), c.key) << c.level;
        EXPECT_EQ(GameConstan::isDoubleRewardLevel(c.level), c.doubleReward) << c.level;
        EXPECT_EQ(GameConstan::isTriviaLevel(c.level), c.trivia) << c.level;
        EXPECT_EQ(GameConstan::isHardLevel(c.level), c.hard) << c.level;
        EXPECT_EQ(GameConstan::isVeryHardLevel(c.level), c.veryHard) << c.level;
    }
    // The event has its own list: level 10 pays double here, while the table above expects false
    // for it in isDoubleRewardLevel.
    EXPECT_TRUE(GameConstan::isDoubleRewardEventLevel(10));
    EXPECT_FALSE(GameConstan::isDoubleRewardEventLevel(14));
    EXPECT_EQ(GameConstan::triviaEndingRewardLevels.back(), 1147);
}

TEST_F(ConstanSetupTest, KeysPerRestaurantAndKeyLevelBands) {
    EXPECT_EQ(GameConstan::keysForRestaurant(1), 0);
    EXPECT_EQ(GameConstan::keysForRestaurant(2), 5);
    EXPECT_EQ(GameConstan::keysForRestaurant(5), 15);
    EXPECT_EQ(GameConstan::keysForRestaurant(30), 20);
    EXPECT_EQ(GameConstan::keysForRestaurant(40), 36);
    EXPECT_EQ(GameConstan::keysForRestaurant(42), 0);
    // Restaurant 2's band ends with the seven key levels 34 to 40; 33 is not one.
    EXPECT_FALSE(GameConstan::isKeyLevel(33));
    EXPECT_TRUE(GameConstan::isKeyLevel(34));
    EXPECT_FALSE(GameConstan::isKeyLevel(134));
    // From 11 to 1550 there are 1540 numbers but the list has 1042 entries, so it must skip
    // levels; 33 and 134 are two of them.
    EXPECT_EQ(GameConstan::levelsKey.front(), 11);
    EXPECT_EQ(GameConstan::levelsKey.back(), 1550);
}

TEST_F(ConstanSetupTest, TriviaAnswersAndStartingFlags) {
    const int firstTen[] = {1, 2, 4, 2, 1, 2, 3, 1, 3, 2};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(GameConstan::triviaAnswers[static_cast<std::size_t>(i)], firstTen[i]);
    EXPECT_EQ(GameConstan::triviaAnswer(3), 1);
    EXPECT_EQ(GameConstan::triviaAnswer(13), 2);
    // Level 14 has no trivia question and gets 0. The argument is a level and not an index, since
    // entry 14 of the answers would lie between 1 and 4.
    EXPECT_EQ(GameConstan::triviaAnswer(14), 0);
    // Keeping the stored answers within 1 to 4 leaves 0 free to mean that a level has no answer.
    for (int a : GameConstan::triviaAnswers) {
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 4);
    }
    EXPECT_TRUE(GameConstan::unlockedRestaurant[0]);
    EXPECT_TRUE(GameConstan::unlockedRestaurant[1]);
    EXPECT_FALSE(GameConstan::unlockedRestaurant[2]);
    EXPECT_EQ(GameConstan::maxHeart, 500);
    EXPECT_EQ(GameConstan::AdsOnPause, "ON");
    EXPECT_EQ(GameConstan::version, 1885);
    EXPECT_TRUE(GameConstan::levelTables(game::Mode::Easter).STAR1.empty());
    EXPECT_TRUE(GameConstan::upgrades(7).Upgrades_Price.empty());
}

TEST_F(ConstanSetupTest, ResetUndoesRunChanges) {
    // Index 5 starts locked. Index 0 or 1 would show nothing, because both start unlocked and
    // would be true with or without a reset.
    GameConstan::unlockedRestaurant[5] = true;
    GameConstan::nrCurrentKeys = 4;
    GameConstan::notFire = true;
    GameConstan::upgrades(3).Upgrades_Index = {0, 5};
    GameConstan::reset();
    EXPECT_FALSE(GameConstan::unlockedRestaurant[5]);
    EXPECT_EQ(GameConstan::nrCurrentKeys, 0);
    EXPECT_FALSE(GameConstan::notFire);
    EXPECT_TRUE(GameConstan::upgrades(3).Upgrades_Index.empty());
}

TEST_F(ConstanSetupTest, SceneNumbers) {
    EXPECT_EQ(GameConstan::id_scene_map(1), 2);
    EXPECT_EQ(GameConstan::id_scene_map(13), 90);
    EXPECT_EQ(GameConstan::id_scene_gameplay(1), 3);
    EXPECT_EQ(GameConstan::id_scene_gameplay(40), 95);
    EXPECT_EQ(GameConstan::id_scene_upgrade(5), 13);
    EXPECT_EQ(GameConstan::id_scene_event_map(game::Mode::Halloween), 103);
    EXPECT_EQ(GameConstan::id_scene_event_gameplay(game::Mode::Thanksgiving), 100);
    EXPECT_EQ(GameConstan::id_scene_event_gameplay(game::Mode::Infinity), 80);
    // Created before the call with 41, so that its log message is captured.
    engine::log::Capture capture;
    // Restaurant 41 gets the scene of restaurant 40, which is 95, and the call is logged instead
    // of failing.
    EXPECT_EQ(GameConstan::id_scene_gameplay(41), 95);
    EXPECT_TRUE(capture.contains("outside"));
}

}  // namespace
