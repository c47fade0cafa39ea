// Win reward tables: star boundaries, the bonus and 3-star amounts at their band edges, hard levels, the
// first-win prize draw and the item lists of key, snowflake and egg levels.
#include "game/level/end/win_rewards.h"

#include <gtest/gtest.h>

#include "game/state/game_constan.h"

namespace {

using game::Mode;
namespace wr = game::win_rewards;

TEST(WinRewards, StarsAtTheThresholds) {
    struct Case {
        int type, value, star2, star3, want;
    };
    const Case cases[] = {
        {1, 19, 20, 30, 1},
        {1, 20, 20, 30, 2},
        {1, 29, 20, 30, 2},
        {1, 30, 20, 30, 3},
        // STAR3 below STAR2: between them is still below STAR2, so one star.
        {4, 25, 40, 20, 1},
        {4, 40, 40, 20, 3},
        // Outside 1 to 15 the count stays as it was.
        {0, 99, 20, 30, 7},
        {16, 99, 20, 30, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wr::starsFor(c.type, c.value, c.star2, c.star3, 7), c.want)
            << "type " << c.type << " value " << c.value;
}

TEST(WinRewards, AmountsAtTheirBandEdges) {
    struct Case {
        Mode mode;
        int n, twoStar, gems3, coins3, star3;
    };
    const Case cases[] = {
        {Mode::Main, 1, 26, 1, 71, 3},        {Mode::Main, 20, 45, 2, 90, 4},
        {Mode::Main, 21, 71, 2, 171, 4},      {Mode::Main, 22, 72, 3, 172, 4},
        {Mode::Main, 41, 91, 4, 191, 5},      {Mode::Main, 42, 92, 5, 192, 5},
        {Mode::Main, 60, 110, 6, 210, 6},     {Mode::Main, 61, 161, 6, 361, 6},
        {Mode::Main, 81, 181, 7, 381, 7},     {Mode::Main, 82, 182, 8, 382, 7},
        {Mode::Main, 100, 200, 9, 400, 8},    {Mode::Main, 101, 301, 9, 501, 8},
        {Mode::Main, 200, 400, 14, 600, 13},  {Mode::Main, 201, 501, 14, 751, 13},
        {Mode::Christmas, 7, 420, 3, 407, 6}, {Mode::Easter, 10, 450, 4, 410, 7},
        {Mode::Halloween, 7, 370, 3, 407, 5}, {Mode::Thanksgiving, 30, 600, 6, 430, 10},
        {Mode::Spring, 5, 350, 3, 405, 5},    {Mode::Infinity, 12, 150, 1, 52, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " level " << c.n);
        EXPECT_EQ(wr::twoStarCoins(c.mode, c.n), c.twoStar);
        EXPECT_EQ(wr::threeStarGems(c.mode, c.n), c.gems3);
        EXPECT_EQ(wr::threeStarCoins(c.mode, c.n), c.coins3);
        EXPECT_EQ(wr::star3Gems(c.mode, c.n), c.star3);
    }
}

TEST(WinRewards, HardLevelsAreTheLastOfRestaurantsTwoToTwentySix) {
    int count = 0;
    for (int level = 1; level <= 1550; ++level) count += wr::isHardMission(level) ? 1 : 0;
    EXPECT_EQ(count, 25);
    for (int level : {40, 70, 110, 150, 190, 950, 990}) EXPECT_TRUE(wr::isHardMission(level)) << level;
    for (int level : {15, 41, 111, 151, 1030, 1550}) EXPECT_FALSE(wr::isHardMission(level)) << level;
}

TEST(WinRewards, FirstTryPrizeByTheDraws) {
    using K = wr::PrizeKind;
    EXPECT_EQ(wr::firstTryPrize(0, 3, false), (wr::Prize{K::DoubleCoin, 0, 0}));
    EXPECT_EQ(wr::firstTryPrize(1, 3, false), (wr::Prize{K::FastCook, 0, 1}));
    EXPECT_EQ(wr::firstTryPrize(2, 3, false), (wr::Prize{K::NotFire, 0, 2}));
    EXPECT_EQ(wr::firstTryPrize(3, 3, false), (wr::Prize{K::Cupcake, 0, 3}));
    EXPECT_EQ(wr::firstTryPrize(4, 9, false), (wr::Prize{K::Collectible, 1, 4}));
    EXPECT_EQ(wr::firstTryPrize(14, 0, false), (wr::Prize{K::Collectible, 11, 14}));
    // b = 10 beats a; a hard level beats both.
    EXPECT_EQ(wr::firstTryPrize(0, 10, false), (wr::Prize{K::Collectible, 12, 15}));
    EXPECT_EQ(wr::firstTryPrize(0, 10, true), (wr::Prize{K::Collectible, 13, 16}));
}

TEST(WinRewards, ItemListsByModeAndTheirCollectedFlags) {
    game::GameConstan::reset();
    const auto& keys = game::GameConstan::levelsKey;
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(wr::GetKeyLevelsIndex(Mode::Main, keys[1]), 1);
    EXPECT_EQ(wr::GetKeyLevelsIndex(Mode::Main, -5), wr::kNotListed);
    const auto& flakes = game::GameConstan::levelsSnowflake;
    ASSERT_GE(flakes.size(), 2u);
    EXPECT_EQ(wr::GetKeyLevelsIndex(Mode::Christmas, flakes[1]), 1);
    // Modes without items never list a level, whatever its number.
    for (Mode m : {Mode::Halloween, Mode::Thanksgiving, Mode::Spring, Mode::Infinity})
        EXPECT_EQ(wr::GetKeyLevelsIndex(m, flakes[1]), wr::kNotListed);

    // Each mode reads its own flags: a collected key does not hide the snowflake at the same position.
    game::GameConstan::unlockedKey[1] = true;
    EXPECT_FALSE(wr::itemMissing(Mode::Main, 1));
    EXPECT_TRUE(wr::itemMissing(Mode::Christmas, 1));
    // A position past the flags reads as collected, so the caller pays gems instead of indexing past the end.
    EXPECT_FALSE(wr::itemMissing(Mode::Easter, 50));
    EXPECT_FALSE(wr::itemMissing(Mode::Main, -1));
    game::GameConstan::reset();
}

}  // namespace
