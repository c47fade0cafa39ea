// Key names: each family spelled exactly as the saved games already hold them.
#include "game/state/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace game;

// Compares the built store keys with text written out in full. A key is the only link to a saved
// value, so a changed letter would make the game read a default in place of the player's progress.
// The tests go from families with a number or id in them, through keys made in place, to station
// keys that depend on the kitchen and progress keys that depend on the mode.
TEST(Keys, FamiliesSpellTheirNumbersWithoutSeparator) {
    // The expected side is plain text and shares no constants with the builders, so a change there
    // cannot alter both sides at once. Odd spellings such as OpenGuacaole and LoyalityFinishes
    // belong to the key and must stay. The number may end the key, stand in the middle as in
    // GiftUpgrMax_12_Claimed, or be the whole key, as for levelButtonStars.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {keys::numberStar(17), "numberStar17"},
        {keys::keyUnlocked(15), "KeyUnlocked_15"},
        {keys::keyRestaurant(5), "KeyRestaurant_5"},
        {keys::mapChestBoxId(3), "_MapChestBoxId_3"},
        {keys::giftUpgrMaxClaimed(12), "GiftUpgrMax_12_Claimed"},
        {keys::levelButtonStars(7), "7"},
        {keys::highScoreLevel(40), "highScoreLevel40"},
        {keys::snowflakeUnlocked(2), "SnowflakeUnlocked22_2"},
        {keys::eggsUnlocked(30), "EggsUnlocked23_30"},
        {keys::collectibleId(0), "_Collectible_ID_0"},
        {keys::collectibleAmount(19), "_Collectible_Amount_19"},
        {keys::dailyTask(4), "_DailyTask_4"},
        {keys::claimedDay(7), "ClaimedDay_7"},
        {keys::achievement("18"), "_Achievement_18"},
        {keys::tutorialRes(3, 2), "TutorialRes3Day2"},
        {keys::restaurantFlag(4, "OpenGuacaole"), "R4_OpenGuacaole"},
        {keys::pushNotifSent("26H"), "26HPushNotifSent"},
        {keys::loyaltyFinishes("3d"), "3dLoyalityFinishes"},
        {keys::weeklyGift("DishDash", 3), "DishDashGift3"},
        {keys::weeklyFinished("FoodJam"), "FoodJamEventFinished"},
        {keys::seasonStarted(Mode::Halloween), "HalloweenEventStarted2024"},
        {keys::seasonEnded(Mode::Spring), "SpringEventEnded"},
        {keys::colorTable(9), "ColorTable_9"},
        {keys::startBoost(2), "startBoost2"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Keys made in place spell the same as their strings, and an id too long for the room gives none.
TEST(Keys, AchievementKeysInPlaceSpellAsTheirStrings) {
    // Ids of one, three and four characters show that the in-place form follows the length of the
    // id.
    for (const std::string id : {"1", "123", "4567"}) {
        EXPECT_EQ(keys::achievementInPlace(id).view(), keys::achievement(id));
        EXPECT_EQ(keys::achievementClaimedInPlace(id).view(), keys::achievementClaimed(id));
    }
    // Sixty digits do not fit, and the result is empty instead of a shortened key, which might
    // match the key of another id.
    EXPECT_TRUE(keys::achievementInPlace(std::string(60, '9')).empty());
}

TEST(Keys, StationKeysCarryTheKitchenPrefix) {
    // Kitchen 2 has no prefix, other numbered kitchens get R and their number, and event kitchens
    // get R and their name. In panOrPlate the second argument counts pans first and plates after
    // them: 0 is Pan1, 1 is Pan2, 2 is Disk1 and 3 is Disk2. Kitchen 1 leaves off the ending Up,
    // so its index 3 gives Disk2, while index 2 of kitchen 13 gives R13_Disk1Up.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {keys::station(2, keys::suffix::kTacoUp), "TacoUp"},
        {keys::station(3, keys::suffix::kTacoUp), "R3_TacoUp"},
        {keys::station(10, keys::suffix::kBurritoUp), "R10_BurritoUp"},
        {keys::station(40, keys::suffix::kTimeTaco), "R40_TimeTaco"},
        {keys::station(kKitchenChristmas, keys::suffix::kTacoUp), "RChristmas_TacoUp"},
        {keys::station(kKitchenEaster, keys::suffix::kCoke2Up), "REaster_Coke2Up"},
        {keys::station(kKitchenThanksgiving, keys::suffix::kSoda2Up), "RThanksgiving_Soda2Up"},
        {keys::station(kKitchenSpring, keys::suffix::kNachoUp), "RSpring_NachoUp"},
        {keys::station(kKitchenInfinity, keys::suffix::kTimeMachineNacho), "RInfinity_TimeMachineNacho"},
        {keys::panOrPlate(1, 0), "Pan1"},
        {keys::panOrPlate(1, 3), "Disk2"},
        {keys::panOrPlate(2, 1), "Pan2Up"},
        {keys::panOrPlate(13, 2), "R13_Disk1Up"},
        {keys::panOrPlate(kKitchenHalloween, 0), "RHalloween_Pan1Up"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(Keys, EachModeHasItsOwnProgressFamilies) {
    struct Case {
        Mode mode;
        std::string levels, star, highScore, openNew;
    };
    // For Christmas, Easter and Thanksgiving the star key has 24 before the level, so
    // numberStarChristmas243 is 24 followed by level 3 and not level 243. Their high score keys
    // leave the 24 out, and Spring has it in none of its keys.
    const std::vector<Case> cases = {
        {Mode::Main, "Levels", "numberStar3", "highScoreLevel3", "openNewLevel"},
        {Mode::Christmas, "ChristmasLevels24", "numberStarChristmas243", "highScoreLevelChristmas3",
         "openNewChristmasLevel"},
        {Mode::Easter, "EasterLevels24", "numberStarEaster243", "highScoreLevelEaster3",
         "openNewEasterLevel"},
        {Mode::Thanksgiving, "ThanksgivingLevels24", "numberStarThanksgiving243",
         "highScoreLevelThanksgiving3", "openNewThanksgivingLevel"},
        {Mode::Spring, "SpringLevels", "numberStarSpring3", "highScoreLevelSpring3", "openNewSpringLevel"},
        {Mode::Infinity, "InfinityLevels", "numberStarInfinity3", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys::modeLevels(c.mode), c.levels);
        EXPECT_EQ(keys::modeStar(c.mode, 3), c.star);
        EXPECT_EQ(keys::modeHighScore(c.mode, 3), c.highScore);
        EXPECT_EQ(keys::modeOpenNewLevel(c.mode), c.openNew);
    }
}

}  // namespace
