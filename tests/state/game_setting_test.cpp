// The current level record: first-use values, kitchen blocks and the lookup of members by name.
#include "game/state/game_setting.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

using game::GameSetting;
using game::GameState;

// Checks the record of the current level, which is static and reached in three ways: by plain
// member names, by kitchen number or mode, and by a name given as text. The tests show that these
// ways lead to the same storage, mostly by comparing addresses. They also pin the first-use values
// and what reset() restores. Since the record outlives a single test, it is reset before and after
// each one.
class GameSettingTest : public ::testing::Test {
  protected:
    void SetUp() override { GameSetting::reset(); }
    // Resetting here as well keeps changed values from reaching tests of other fixtures in the
    // same program.
    void TearDown() override { GameSetting::reset(); }
};

TEST_F(GameSettingTest, FirstUseValues) {
    EXPECT_EQ(GameSetting::Num_Levels, 0);
    EXPECT_TRUE(GameSetting::ListTimeCusRandom.empty());
    EXPECT_EQ(GameSetting::_gameState, GameState::isPlaying);
    EXPECT_EQ(GameSetting::PlayerGems, 3);
    EXPECT_EQ(GameSetting::TimeBurger, 5);
    EXPECT_EQ(GameSetting::Round_Pan_Num, 0);
    // The lookup returns a pointer, so this line needs the name to be bound; an unknown name gives
    // null.
    EXPECT_EQ(*GameSetting::intMember("R18_BurritoBunUp"), 0);

    struct Times {
        int kitchen, burrito, taco, nacho;
    };
    // The rows stand on both sides of the two steps: kitchens 12 and 13, then 32 and 33. Between
    // the steps burrito and taco take 5 and the nacho machine 4, and outside them all three take
    // 7.
    const Times cases[] = {{2, 7, 7, 7},
                           {3, 7, 7, 7},
                           {12, 7, 7, 7},
                           {13, 5, 5, 4},
                           {32, 5, 5, 4},
                           {33, 7, 7, 7},
                           {40, 7, 7, 7},
                           {game::kKitchenChristmas, 7, 7, 7},
                           {game::kKitchenInfinity, 7, 7, 7}};
    for (const auto& c : cases) {
        const auto& k = GameSetting::kitchen(c.kitchen);
        EXPECT_EQ(k.TimeBurrito, c.burrito) << c.kitchen;
        EXPECT_EQ(k.TimeTaco, c.taco) << c.kitchen;
        EXPECT_EQ(k.TimeMachineNacho, c.nacho) << c.kitchen;
    }
}

TEST_F(GameSettingTest, MembersByNameReachTheSameStorage) {
    auto& d = GameSetting::data();
    struct Case {
        const char* name;
        // Addresses are compared because many members start at 0, and equal values would not show
        // that a name reached the wrong member.
        int* expected;
    };
    // Spelling must match exactly: R5_PriceYorgurt finds PriceYogurt, while R5_PriceYogurt finds
    // nothing. Kitchen 2 uses the bare name, so TacoUp is found and R2_TacoUp is not.
    const Case cases[] = {
        {"R13_TimeBurrito", &d.kitchens[13].TimeBurrito},
        {"R10_BurritoUp", &d.kitchens[10].BurritoUp},
        {"R40_CokeUp", &d.kitchens[40].CokeUp},
        {"TacoUp", &GameSetting::TacoUp},
        {"Coke2Up", &GameSetting::Coke2Up},
        {"PriceBurritoBuns", &GameSetting::PriceBurritoBuns},
        {"CokeUp", &GameSetting::CokeUp},  // unprefixed CokeUp is restaurant 1's
        {"MeatUp", &GameSetting::MeatUp},
        {"PriceChesse", &GameSetting::PriceChesse},
        {"REaster_Coke2Up", &GameSetting::kitchen(game::Mode::Easter).Coke2Up},
        {"RChristmas_MachineNachoUp", &GameSetting::kitchen(game::Mode::Christmas).MachineNachoUp},
        {"RInfinity_TimeTaco", &GameSetting::kitchen(game::Mode::Infinity).TimeTaco},
        {"R5_PriceYorgurt", &d.kitchens[5].PriceYogurt},
        {"R18_BurritoBunUp", &d.kitchens[18].BurritoBunUp},
        // Names no kitchen has.
        {"R5_PriceYogurt", nullptr},
        {"R17_BurritoBunUp", nullptr},
        {"R3_Coke2Up", nullptr},
        {"RSpring_CokeUp", nullptr},
        {"R41_TacoUp", nullptr},
        {"R2_TacoUp", nullptr},
        {"Rx_TacoUp", nullptr},
        {"Unknown", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(GameSetting::intMember(c.name), c.expected) << c.name;
    EXPECT_EQ(GameSetting::floatMember("TimeFried"), &GameSetting::TimeFried);
    // Floats have a lookup of their own, which gives null for a name it does not hold.
    EXPECT_EQ(GameSetting::floatMember("TimeBurrito"), nullptr);
}

TEST_F(GameSettingTest, ResetRestoresEveryMemberAndKeepsNamesBound) {
    GameSetting::Num_Levels = 231;
    GameSetting::TacoUp = 3;
    GameSetting::kitchen(13).TimeBurrito = 2;
    GameSetting::_gameState = GameState::isPause;
    GameSetting::ListTimeCusRandom = {2.0f, 4.0f};
    GameSetting::reset();
    EXPECT_EQ(GameSetting::Num_Levels, 0);
    EXPECT_EQ(GameSetting::TacoUp, 0);
    // Back to 5, the first-use value of kitchen 13, and not to zero.
    EXPECT_EQ(GameSetting::kitchen(13).TimeBurrito, 5);
    EXPECT_EQ(GameSetting::_gameState, GameState::isPlaying);
    EXPECT_TRUE(GameSetting::ListTimeCusRandom.empty());
    // Written after the reset on purpose: a reset that swapped the storage would leave TacoUp
    // pointing away from kitchen 2.
    GameSetting::TacoUp = 2;
    EXPECT_EQ(GameSetting::data().kitchens[2].TacoUp, 2);
}

TEST_F(GameSettingTest, LevelNumberOfEachMode) {
    // levelNumber() gives a reference, so it can be assigned to. Main is written next, and Spring
    // must still hold 5 afterwards.
    GameSetting::levelNumber(game::Mode::Spring) = 5;
    GameSetting::levelNumber(game::Mode::Main) = 40;
    EXPECT_EQ(GameSetting::Num_Levels_Spring, 5);
    EXPECT_EQ(GameSetting::Num_Levels, 40);
    EXPECT_EQ(&GameSetting::levelNumber(game::Mode::Infinity), &GameSetting::Num_Levels_Infinity);
}

TEST_F(GameSettingTest, KitchenOutsideTheTableReadsTheNearestAndLogs) {
    engine::log::Capture capture;
    EXPECT_EQ(&GameSetting::kitchen(0), &GameSetting::kitchen(1));
    EXPECT_EQ(&GameSetting::kitchen(99), &GameSetting::kitchen(game::kKitchenInfinity));
    // Exactly two warnings: one for 0 and one for 99. The calls with 1 and kKitchenInfinity must
    // log nothing.
    EXPECT_EQ(capture.count(engine::log::Level::Warn), 2);
}

}  // namespace
