// Every save-store key of the game, built in one place so no other code spells a key family by hand.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/kitchens/kitchen_numbers.h"

namespace game {

[[nodiscard]] std::string_view modeName(Mode mode) noexcept;  // "Christmas", ...; "" for the main map

namespace keys {

// Wallet, boosters and counters.
inline constexpr std::string_view kPlayerCoins = "PlayerCoins";
inline constexpr std::string_view kPlayerGems = "PlayerGems1";
inline constexpr std::string_view kPlayerHeart = "PlayerHeart";
inline constexpr std::string_view kCurrentXP = "CurrentXP";
inline constexpr std::string_view kLevelXP = "levelxp";
inline constexpr std::string_view kNumberCupCake = "numberCupCake";
inline constexpr std::string_view kUpgradedCupcakesMax = "UpgradedCupcakesMax";
inline constexpr std::string_view kUpgradedCupcakesMaxLvl = "UpgradedCupcakesMaxLvl";
inline constexpr std::string_view kNumberNotFire = "numberNotFire";
inline constexpr std::string_view kNumberDoubleCoin = "numberDoubleCoin";
inline constexpr std::string_view kNumberFastCook = "numberFastCook";
[[nodiscard]] std::string startBoost(int booster);  // booster 1 to 3
inline constexpr std::string_view kDailySavedDay = "DailySavedDay";
inline constexpr std::string_view kCurrentRewardDay = "CurrentRewardDay";
inline constexpr std::string_view kAvatarId = "AvatarId";
inline constexpr std::string_view kAvatarBorderId = "AvatarBorderId";
inline constexpr std::string_view kTotalScore = "TotalScore";
inline constexpr std::string_view kTextMissionDone = "Text_mission_done";
inline constexpr std::string_view kLanguageId = "Language";

// Main map progress, keys and restaurants.
inline constexpr std::string_view kLevels = "Levels";
inline constexpr std::string_view kOpenNewLevel = "openNewLevel";
inline constexpr std::string_view kIndexGameWin = "IndextGameWin";
inline constexpr std::string_view kIndexGameLost = "indextGameLost";
inline constexpr std::string_view kNrCurrentKeys = "NrCurrentKeys";
[[nodiscard]] std::string numberStar(int level);
[[nodiscard]] std::string highScoreLevel(int level);
[[nodiscard]] std::string keyUnlocked(int level);
[[nodiscard]] std::string keyRestaurant(int restaurant);
[[nodiscard]] std::string mapChestBoxId(int id);
[[nodiscard]] std::string giftUpgrMaxClaimed(int restaurant);
// The per-map-start key named by the level's digits alone, holding its stars.
[[nodiscard]] std::string levelButtonStars(int level);

// Station levels and cook times. The prefix is "" for restaurants 1 and 2, "R<n>_" for 3 to 40,
// "RChristmas_", "REaster_", "RHalloween_", "RThanksgiving_", "RSpring_", "RInfinity_" for the others.
[[nodiscard]] std::string kitchenPrefix(int kitchen);
[[nodiscard]] std::string station(int kitchen, std::string_view suffix);
// The pan and plate keys of a kitchen: restaurant 1 "Pan1", "Pan2", "Disk1", "Disk2"; every other the
// prefix + "Pan1Up" and so on. slot 0 round pan, 1 square pan, 2 first plate row, 3 second plate row.
[[nodiscard]] std::string panOrPlate(int kitchen, int slot);
inline constexpr std::string_view kTimeBurger = "TimeBurger";
inline constexpr std::string_view kTimeHotdog = "TimeHotdog";

// Station suffixes of restaurants 2 to 40 and the event kitchens.
namespace suffix {
inline constexpr std::string_view kBurritoUp = "BurritoUp";
inline constexpr std::string_view kBurritoBunUp = "BurritoBunUp";
inline constexpr std::string_view kTacoUp = "TacoUp";
inline constexpr std::string_view kCheese2Up = "Cheese2Up";
inline constexpr std::string_view kMeat2Up = "Meat2Up";
inline constexpr std::string_view kSaladUp = "SaladUp";
inline constexpr std::string_view kGuacamoleUp = "GuacamoleUp";
inline constexpr std::string_view kChilliUp = "ChilliUp";
inline constexpr std::string_view kYogurtUp = "YogurtUp";
inline constexpr std::string_view kSoda2Up = "Soda2Up";
inline constexpr std::string_view kMachineNachoUp = "MachineNachoUp";
inline constexpr std::string_view kNachoUp = "NachoUp";
inline constexpr std::string_view kCokeUp = "CokeUp";
inline constexpr std::string_view kCoke2Up = "Coke2Up";
inline constexpr std::string_view kPan1Up = "Pan1Up";
inline constexpr std::string_view kPan2Up = "Pan2Up";
inline constexpr std::string_view kDisk1Up = "Disk1Up";
inline constexpr std::string_view kDisk2Up = "Disk2Up";
inline constexpr std::string_view kTimeBurrito = "TimeBurrito";
inline constexpr std::string_view kTimeTaco = "TimeTaco";
inline constexpr std::string_view kTimeMachineNacho = "TimeMachineNacho";
}  // namespace suffix

// Modes: progress, stars, high scores and new-level flags of the main map, the events and the endless mode.
[[nodiscard]] std::string_view modeLevels(Mode mode);  // "Levels", "ChristmasLevels24", ..., "InfinityLevels"
[[nodiscard]] std::string modeStar(Mode mode,
                                   int level);  // "numberStar" + l, "numberStarChristmas24" + l, ...
[[nodiscard]] std::string modeHighScore(Mode mode, int level);  // "highScoreLevel" + l, ...; none for endless
[[nodiscard]] std::string_view modeOpenNewLevel(Mode mode);     // "openNewLevel", ...; none for endless
[[nodiscard]] std::string snowflakeUnlocked(int eventLevel);
[[nodiscard]] std::string eggsUnlocked(int eventLevel);
inline constexpr std::string_view kNrCurrentSnowflake = "NrCurrentSnowflake24";
inline constexpr std::string_view kNrCurrentEggs = "NrCurrentEggs24";
// The eggs of the Halloween, Thanksgiving and Spring maps.
[[nodiscard]] std::string eventEggsUnlocked(int eventLevel);  // "EggsUnlocked_" + level
inline constexpr std::string_view kNrCurrentEventEggs = "NrCurrentEggs";
inline constexpr std::string_view kInfinityModeLvl = "InfinityModeLvl";
inline constexpr std::string_view kInfinityModeHearts = "InfinityModeHearts";
inline constexpr std::string_view kInfinityUpgrades = "InfinityUpgrades";
// An endless tier paid for and not yet used by a run (tiers 2 and 3).
[[nodiscard]] std::string infinityUpgradePaid(int tier);  // "InfinityUpgradePaid" + tier

// Settings and device.
inline constexpr std::string_view kSoundVolume = "SoundVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kEnableSound = "enableSound";
inline constexpr std::string_view kLanguage = "_Language";
inline constexpr std::string_view kVibration = "Vibration";
inline constexpr std::string_view kFullscreen = "Fullscreen";
[[nodiscard]] std::string colorBg(int restaurant);
[[nodiscard]] std::string colorTable(int restaurant);

// Tutorials and first-time highlights (flags named by their tip, such as "TutorialKetchup", are plain
// literals).
[[nodiscard]] std::string tutorialRes(int restaurant, int day);  // "TutorialRes" + k + "Day" + d
[[nodiscard]] std::string restaurantFlag(int restaurant, std::string_view name);  // "R" + k + "_" + name

// Lives and cool-downs.
inline constexpr std::string_view kSTimeDelayheart = "sTimeDelayheart";
inline constexpr std::string_view kStartTimeDelayheart = "startTimeDelayheart";
inline constexpr std::string_view kReactivateTimeDelayheart = "reactivatestartTimeDelayheart";
inline constexpr std::string_view kBoostShopHeart = "BoostShopHeart";
inline constexpr std::string_view kRestLifeTimer = "RestLifeTimer";
inline constexpr std::string_view kDateOfExit = "DateOfExit";
inline constexpr std::string_view kLifes = "Lifes";

// Rewarded-video cool-downs: a presence flag while one runs, and its start and end moments.
struct VideoCooldown {
    std::string_view running, start, end;
};
// A life earned by a video.
inline constexpr VideoCooldown kVideoForHeart{"show ads VideoForHeart", "startVideoForHeart",
                                              "reactivatestartVideoForHeartTime"};
// A gem earned by a video from the map's top bar.
inline constexpr VideoCooldown kVideoEarn1Gem{"show ads VideoEarn1Gem", "startVideoEarn1Gem",
                                              "reactivatestartVideoEarn1Gem"};
// The video of the free rewards window.
inline constexpr VideoCooldown kVideoAds{"show ads", "startTimeVideoAds", "reactivateVideoAdsTime"};

// Cupcakes.
inline constexpr std::string_view kCupcakeUsed = "CupcakeUsed";
inline constexpr std::string_view kCupcakeSpacebarUsed = "CupcakeSpacebarUsed";
inline constexpr std::string_view kClaimedCupcakes = "ClaimedCupcakes";
inline constexpr std::string_view kReactivateClaimedCupcakes = "reactivateClaimedCupcakesTime";

// Notifications and loyalty prizes: period names such as "5H", "3D" and "5h", "3d" (the reminder rows of
// the notifications manager and the loyalty rows of the map rewards).
[[nodiscard]] std::string pushNotifSent(std::string_view period);
inline constexpr std::string_view kGeneralPushNotifSent = "GeneralPushNotifSent";
inline constexpr std::string_view kGeneralPushNotifSent2 = "GeneralPushNotifSent2";
[[nodiscard]] std::string loyaltyStarted(std::string_view period);
[[nodiscard]] std::string loyaltyFinishes(std::string_view period);

// Review, account and profile.
inline constexpr std::string_view kAlreadyReviewed = "AlreadyReviewed";
inline constexpr std::string_view kReviewSent = "ReviewSent";
inline constexpr std::string_view kRateText = "rateText";
inline constexpr std::string_view kSubscribedNewsletter = "Subscribed_Newsletter";

// Social: the one-time rewards of the free rewards window (the other game installed, the social page liked
// with either button) and the social page opened from the settings; "FbLoggedIn" is read, never written.
inline constexpr std::string_view kOtherGameInstalled = "Game";
inline constexpr std::string_view kLikeFB = "LikeFB";
inline constexpr std::string_view kLikeFB2 = "LikeFB2";
inline constexpr std::string_view kFbOpened = "FbOpened";
inline constexpr std::string_view kFbLoggedIn = "FbLoggedIn";
inline constexpr std::string_view kTwitter = "Twitter";

// Cross-promotion: map visits counted for its window, and the window and its games opened (1 to 3).
inline constexpr std::string_view kMyCrossy = "myCrossy";
inline constexpr std::string_view kCrossGameOpened = "CrossGameOpened";
[[nodiscard]] std::string crossGameOpened(int game);  // "CrossGameOpened_" + game
// Map visits counted for the gift box.
inline constexpr std::string_view kMyRewards = "myRewards";

inline constexpr std::string_view kPlayFabId = "PlayFabId";
inline constexpr std::string_view kUserEmail = "userEmail";
inline constexpr std::string_view kUsername = "Username";
inline constexpr std::string_view kStartDate = "StartDate";
inline constexpr std::string_view kLoginRewardClaimed = "LoginRewardClaimed";
// The cloud player whose copy this device last took or gave; another one always gets the choice.
inline constexpr std::string_view kCloudSyncedPlayer = "CloudSyncedPlayer";
// Where the game's cloud service runs (a setting); empty or missing keeps the game offline.
inline constexpr std::string_view kCloudServer = "CloudServer";
// The address of the content folder (version table, pictures); offline without it.
inline constexpr std::string_view kContentServer = "ContentServer";

// Achievements, daily tasks, reward days and collectibles.
[[nodiscard]] std::string achievement(std::string_view id);
[[nodiscard]] std::string achievementClaimed(std::string_view id);
// A key in room of its own, for counts a level's frames make (a string of more than 15 characters takes
// the heap); empty when it would not fit, and the caller then takes the string.
class KeyBuffer {
  public:
    [[nodiscard]] std::string_view view() const noexcept { return {text_.data(), size_}; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    void assign(std::string_view head, std::string_view tail) noexcept;

  private:
    std::array<char, 64> text_{};
    std::size_t size_ = 0;
};
[[nodiscard]] KeyBuffer achievementInPlace(std::string_view id) noexcept;
[[nodiscard]] KeyBuffer achievementClaimedInPlace(std::string_view id) noexcept;
[[nodiscard]] std::string dailyTask(int index);
[[nodiscard]] std::string dailyTaskClaimed(int index);
inline constexpr std::string_view kDailyTaskGiftClaimed = "_DailyTaskGiftClaimed_";
[[nodiscard]] std::string claimedDay(int day);
[[nodiscard]] std::string collectibleId(int slot);
[[nodiscard]] std::string collectibleAmount(int slot);

// Mini game.
inline constexpr std::string_view kDevoDezerLvl = "DevoDezerLvl";
inline constexpr std::string_view kDevoDezerUsed = "DevoDezerUsed";
inline constexpr std::string_view kLockedDevoDezer = "LockedDevoDezer";
inline constexpr std::string_view kReactivateLockedDevoDezer = "reactivateLockedDevoDezerTime";

// Weekly events: name "FoodJam", "DishDash" or "WeekendLove".
[[nodiscard]] std::string_view weeklyProgress(std::string_view event);  // "FoodJamCustomers", ...
[[nodiscard]] std::string weeklyGift(std::string_view event, int tier);
[[nodiscard]] std::string weeklyFinished(std::string_view event);
[[nodiscard]] std::string weeklyPushed(std::string_view event);

// Seasonal events: "ChristmasEventStarted2024", ..., "SpringEventStarted".
[[nodiscard]] std::string seasonStarted(Mode mode);
[[nodiscard]] std::string seasonEnded(Mode mode);

// App shell.
inline constexpr std::string_view kNumberOpenGame = "NumberOpenGame";
inline constexpr std::string_view kVersion = "version";

}  // namespace keys
}  // namespace game
