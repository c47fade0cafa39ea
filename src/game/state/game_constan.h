// The player's global state: wallet, boosters, counters, progress, keys and unlocked restaurants, the
// build constants, the rule-made level tables and the lists the table loaders fill. Every change is
// written to the save store at once. All state sits in one record that reset() rebuilds.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/keys.h"
#include "game/state/level_bands.h"
#include "game/state/services.h"

#ifndef KITCHORA_BUILD_TYPE
// Used when the build does not define the macro. The number is cast straight to BuildType, so a
// build has to pass 0 to 4; 0 selects GooglePlay.
#define KITCHORA_BUILD_TYPE 0
#endif

namespace game {

// One mode's level table lists; element 0 is a placeholder so a level number reads its entry directly.
struct LevelTableLists {
    // The lists start empty and reset() empties them again, so a level may be read only after the
    // loader has filled them.
    std::vector<int> Burger, Hotdog, Potato, timeInitMin, timeInitMax, CUS_NUM, TIME_LEVEL, TIME_CUS, STAR1,
        STAR2, STAR3, NUM_FOOD, isFinish;
};

// One kitchen's upgrade lists; station s at level l sits at (s - 1) * 3 + l.
struct UpgradeLists {
    // Levels count from 1 to 3 within a station. Station 1 takes entries 1 to 3 and station 2
    // starts at (2 - 1) * 3 + 1 = 4; the formula never reaches entry 0.
    std::vector<int> Upgrades_Index, Upgrades_Price, Upgrades_PriceGem, Upgrades_LvlUnlock;
    std::vector<std::string> Upgrades_NameItem;
};

// Starting values come from the member initializers and the constructor. reset() assigns a new
// record over the old one, so every field added here has to be assignable: no reference or const
// members.
struct GameConstanData {
    // The numbers are fixed because the build macro supplies them; reordering the names without
    // keeping the values would change which platform a build takes itself for.
    enum class BuildType { GooglePlay = 0, Amazon = 1, IOS = 2, Mac = 3, Windows = 4 };
    enum class DownloadType { Drive = 0, Dropbox = 1 };

    BuildType buildType = static_cast<BuildType>(KITCHORA_BUILD_TYPE);
    bool isTablet = false, isFoldedPhone = false, vibrationOn = false, fullscreenOn = false;
    std::string updateLog =
        "- Christmas Event from 22th \n New Restaurant (40), Improved first 8 Restaurants";
    DownloadType downloadType = DownloadType::Dropbox;
    std::string username;
    int avatarId = 0, avatarBorderId = 0;

    // Rule-made tables, fixed after the set-up.
    std::vector<int> XP, unlockFood, shareFbEndingLevels, doubleEndingRewardLevels,
        doubleEndingRewardLevelsEvent, triviaEndingRewardLevels, triviaAnswers, levelsKey, difHard,
        difVeryHard, levelsSnowflake, levelsEggs, nrKeysRestaurant, lateFirstCustomerLevels;

    // Won keys, snowflakes and eggs, parallel to their level tables; open restaurants by number.
    std::vector<bool> unlockedKey;
    // Ten flags each, matching the ten entries of levelsSnowflake and levelsEggs. A longer level
    // list needs a larger array here.
    std::array<bool, 10> unlockedSnowflake{}, unlockedEggs{};
    // Indexed directly by number, 0 to 46. The constructor opens entries 0 and 1, and the rest
    // start closed.
    std::array<bool, 47> unlockedRestaurant{};

    int nrCurrentKeys = 0, nrCurrentSnowflake = 0, nrCurrentEggs = 0;
    bool dailySaved = false;
    bool notFire = false, doubleCoin = false, fastCooking = false;
    bool notFireFromPause = false, doubleCoinFromPause = false, fastCookingFromPause = false;
    bool notFireDeducted = false, doubleCoinDeducted = false, fastCookingDeducted = false;
    int devoDezerPrizeNr = 0, infinityModeUpgrades = 0, totallMissionDone = 0;
    int gem_buyCus = 10, gem_buyTime = 10, gem_buyBoost = 30;
    bool IsGameWin = false;
    std::string AdsOnPause = "ON";
    bool whenNoheart = false;
    int LevelUnlockWhenNoHeart = 0;
    bool watchAds = false, watchAds1 = false, watchAds3 = false;
    int maxHeart = 500, maxCupcakes = 25;
    bool internetAvailable = true;
    bool ClosePupupRewardAdsFreeMenu = false, Earn1GemVideo = false, ClosePopupEarn1GemVideo = false,
         isGemReward = false, isHeartReward = false;
    bool customerOrderHelper = false;
    int curRewardDay = 0;
    bool syncAvailable = false;
    // Empty after the set-up and after reset(), so test it before reading the copy.
    std::optional<CloudUserData> tempReceivedResult;
    int tempyManualLevels = 0;
    std::vector<Lvl> lvl;
    int devoDezerRounds = 1, devoDezerForceUnlockPrice = 50;
    std::string comingToMapFrom;
    bool privacyCountry = false;
    bool eventFoodJamOn = false, eventDishDashOn = false, eventWeekendLoveOn = false;
    int eventFoodJamCustomers = 0, eventDishDashDishes = 0, eventWeekendLoveHearts = 0;

    // Filled by the table loaders: by mode, and by kitchen number (1 to 46).
    std::array<LevelTableLists, kModeCount> levelTables;
    // One slot more than there are kitchens, so that the kitchen number is the index; upgrades()
    // never hands out slot 0.
    std::array<UpgradeLists, kKitchenCount + 1> upgradeTables;

    // Fills the lists that follow from rules or from each other, such as the key levels and their
    // flags. The level and upgrade tables stay empty.
    GameConstanData();
};

// All members are static, so the whole program shares one state. It lives in data_, and the public
// names at the end of the class are references to its fields, so data().gem_buyCus and
// GameConstan::gem_buyCus are the same variable.
class GameConstan {
  public:
    using BuildType = GameConstanData::BuildType;
    using DownloadType = GameConstanData::DownloadType;

    // The state back at its set-up values (the store is not touched).
    static void reset();
    // Returns the live record, not a copy. Writing a field through it changes memory only and also
    // shows through the references below.
    [[nodiscard]] static GameConstanData& data() noexcept { return data_; }
    // The mode's number is the array index, so it has to be below kModeCount. The result is the
    // stored table itself, and changes to it stay.
    [[nodiscard]] static LevelTableLists& levelTables(Mode mode);
    // The reference leads to the stored lists, so a write under a wrong number lands in another
    // kitchen: 0 would change kitchen 1 and 50 would change kitchen 46.
    [[nodiscard]] static UpgradeLists& upgrades(int kitchen);  // kitchen outside 1 to 46 reads the nearest

    // Wallet.
    [[nodiscard]] static int GetCoin();
    [[nodiscard]] static int GetGem();
    static void AddCoin(int number);
    static void AddGem(int number);
    static void TruCoin(int number);
    static void ForceSendCoinsGems();
    [[nodiscard]] static int GetHeart();
    static void AddHeart(int number);
    static void AddCupcake(int number);
    [[nodiscard]] static int GetCurrent_XP();
    static void SetCurrent_XP(int number);
    static void AddCurrent_XP(int number);

    // Boosters.
    [[nodiscard]] static int GetNumberNotFire();
    [[nodiscard]] static int GetNumberDoubleCoin();
    [[nodiscard]] static int GetNumberFastCook();
    static void AddNumberNotFire(int number);
    static void AddNumberDoubleCoin(int number);
    static void AddNumberFastCook(int number);
    static void ResetBoostersCounter();

    // Collectibles, tasks and achievements.
    static void AddCollectible(int collectibleId);
    static void SubstractCollectible(int collectibleId);
    static void AchievementsUpdate(std::string_view achievId, float value);
    // Before a level plays: every achievement key in the store, so the level's counts add none.
    static void PrepareAchievementKeys();
    // The coin and gem keys at a new player's amounts where the store lacks them; whether it wrote any.
    static bool PrepareWalletKeys();
    // Before a level plays: the wallet, win-count and daily-task keys its counts write.
    static void PrepareCountedKeys();
    static void AddDailyTask(int index);
    static void NextDay();

    // Profile and score.
    static void SetAvatar(int value);
    static void SetAvatarBorder(int value);
    static void AddTotalScore(int value);
    static void InitializeTotalScore();

    // Small utilities.
    static void StartVibrate() {}
    [[nodiscard]] static bool IsFoldedPhone();
    [[nodiscard]] static std::string convertTime(float timeLeft);
    static void isSaveStar(int star, std::string_view level);
    [[nodiscard]] static int getStar(std::string_view level);
    static void isSaveSomeThing(std::string_view id);
    static void setNumberMission(int number);
    [[nodiscard]] static int getNumberMission();
    [[nodiscard]] static int GetLanguage();
    static void saveLanguage(int idLanguage);

    // Cloud copies: nothing is sent without a signed-in player.
    static void PlayfabSendUserData(std::string_view dataName, std::string_view number);
    static void SendPlayfabScore(std::string_view pollName, int value);
    static void SaveCollectiblesPlayfab();
    static void SaveUnlockedRestaurantsPlayfab();
    static void ResetLvlDataForPlayfab();
    static void SaveLvlPlayfab();
    // The station levels and cook times of restaurants 1 to 40 as 40 Upgrade records.
    static void SaveUpgradePlayfab();
    [[nodiscard]] static std::vector<Upgrade> UpgradeRecordsForPlayfab();
    [[nodiscard]] static bool IsLoggedInPlayfab();
    // The Easter restaurant's record (its kitchen number as index).
    [[nodiscard]] static Upgrade EasterUpgradeRecordForPlayfab();
    // Writes a record's fields above 0 into the station keys of that kitchen (1 to 40, or Easter's 42).
    static void ApplyUpgradeRecordFromPlayfab(int kitchen, const Upgrade& record);
    static void SaveVarsPlayfab();
    static void SaveAchievePlayfab();
    static void SetUsername(std::string_view value);
    static void ChangeActualPlayfabUsername(std::string_view newUsername);

    // Download, compare and sync.
    static void PlayfabReceiveUserData();
    // The compare of a downloaded copy with the device's progress.
    static void CompareCloudCopy(const CloudUserData& copy);
    // Load from cloud: restores tempReceivedResult, then reloads the scene of that world.
    static void SyncData(engine::World& world);
    static void ReplaceAllCloudData();
    static void AddVirtualCurrenciesUponRegistration();
    static void GetCollectiblesPlayfab();
    static void GetUnlockedRestaurantsPlayfab();
    static void GetLvlPlayfab();
    static void GetAchievePlayfab();
    static void GetUpgradePlayfab();

    // Progress, keys and restaurants.
    static void SetCurrentLevelUnlocked(int value);
    static void Set_Num_Levels(int value);
    static void FixRareErrorWithUnlockedNextLevel();
    [[nodiscard]] static int GetCurrentMaxSavedLvl();
    static void ManualChangeOneLvlData(int index);
    [[nodiscard]] static std::string GetMissionType();
    [[nodiscard]] static int GetCurrentStat();
    [[nodiscard]] static int GetCorrectGoal();
    [[nodiscard]] static bool GetKey(int lvlNr);
    static void AddKey(int lvlNr);
    static void AddSnowflake(int lvlNr);
    static void AddEggs(int lvlNr);
    static void UnlockRestaurant(int nr);
    // World w (2 to 13) holds the level in play and is open; see IsMap2Ready ... IsMap13Ready.
    [[nodiscard]] static bool IsMapReady(int world);
    // These wrappers give each world from 2 to 13 a fixed name for the same test. World 1 has
    // none, since CurrentWorld() falls back to it when no other world passes.
    [[nodiscard]] static bool IsMap2Ready() { return IsMapReady(2); }
    [[nodiscard]] static bool IsMap3Ready() { return IsMapReady(3); }
    [[nodiscard]] static bool IsMap4Ready() { return IsMapReady(4); }
    [[nodiscard]] static bool IsMap5Ready() { return IsMapReady(5); }
    [[nodiscard]] static bool IsMap6Ready() { return IsMapReady(6); }
    [[nodiscard]] static bool IsMap7Ready() { return IsMapReady(7); }
    [[nodiscard]] static bool IsMap8Ready() { return IsMapReady(8); }
    [[nodiscard]] static bool IsMap9Ready() { return IsMapReady(9); }
    [[nodiscard]] static bool IsMap10Ready() { return IsMapReady(10); }
    [[nodiscard]] static bool IsMap11Ready() { return IsMapReady(11); }
    [[nodiscard]] static bool IsMap12Ready() { return IsMapReady(12); }
    [[nodiscard]] static bool IsMap13Ready() { return IsMapReady(13); }
    // The world map to go back to: the first world 2 ... 13 whose test holds, else 1.
    [[nodiscard]] static int CurrentWorld();
    static void DevoDezerInit(int prizeNr);
    static void InfinityModeInit(int upgradeType);

    // Table membership helpers.
    [[nodiscard]] static bool isKeyLevel(int level);
    // Takes a main level number. Seasonal levels are numbered on their own and belong in
    // isDoubleRewardEventLevel(), which searches another list.
    [[nodiscard]] static bool isDoubleRewardLevel(int level);
    // All the seasonal modes share one list, so the same level number gives the same answer in
    // each of them.
    [[nodiscard]] static bool isDoubleRewardEventLevel(int eventLevel);
    [[nodiscard]] static bool isTriviaLevel(int level);
    // A level with a question gives 1 to 4, so the result can be tested against 0 without calling
    // isTriviaLevel() first.
    [[nodiscard]] static int triviaAnswer(int level);  // 0 for a level without a question
    // False for a very hard level even when the hard list holds it, so the two tests can be made
    // in either order.
    [[nodiscard]] static bool isHardLevel(int level);
    [[nodiscard]] static bool isVeryHardLevel(int level);
    // Main level numbers whose first customer waits a second longer, whatever the kitchen or mode.
    [[nodiscard]] static bool isLateFirstCustomerLevel(int level);
    static constexpr int kLateFirstCustomerDelay = 6;
    // The count belongs to the restaurant being opened; the levels that carry those keys lie at
    // the end of the band before it.
    [[nodiscard]] static int keysForRestaurant(int restaurant);  // 0 outside the table

    // Constants.
    static constexpr int version = 1885;
    static constexpr int gemToCoinRatio = 30;
    static constexpr int coinRecycleBin = 3;
    // Equals the step of 3 in the index of UpgradeLists. A different number of levels would need
    // that formula and the loaded lists to change with it.
    static constexpr int MaxUpgrade = 3;
    static constexpr float timeCoutCombo = 1.0f, timeGoldPopUp = 3.0f, timeCoutHeart = 1.0f, speedCus = 0.7f;
    static constexpr float time_customer_total = 32.0f, time_customer_happy = 11.0f,
                           time_customer_sad = 15.0f, time_customer_angry = 25.0f;
    static constexpr float randomTimeCus1 = 5.0f, randomTimeCus2 = 7.0f;
    static constexpr float timeBurrito = 5.0f, timeTaCo = 5.0f, timeBurger = 5.0f, timeHotDog = 5.0f;
    static constexpr float R3_timeBurrito = 7.0f, R3_timeTaCo = 7.0f, R4_timeBurrito = 7.0f,
                           R4_timeTaCo = 7.0f, R5_timeBurrito = 7.0f, R5_timeTaCo = 7.0f,
                           R6_timeBurrito = 7.0f, R6_timeTaCo = 7.0f, R7_timeBurrito = 7.0f,
                           R7_timeTaCo = 7.0f;
    static constexpr float time_run_animation_loading = 0.6f;
    static constexpr int time_cookPizza = 3, time_cookCheese = 3, time_cookChilli = 3;
    static constexpr int levelOpenBoost1 = 6, levelOpenBoost2 = 10, levelOpenBoost3 = 15;
    static constexpr int levelTutorialUpgrade = 5;
    static constexpr int levelRestaurant_Christmas = 73, levelRestaurant_Easter = 43,
                         levelRestaurant_Halloween = 43, levelRestaurant_Thanksgiving = 43,
                         levelRestaurant_Spring = 43;
    static constexpr int number_top_FB_leaderbroad = 3;
    static constexpr float _timeAds = 3.0f, _timeAdsForHeart = 10.0f;
    // The fifth name breaks the pattern of the first four, so it cannot be put together from
    // "State" and a number.
    static constexpr std::string_view State_Cus1 = "State1", State_Cus2 = "State2", State_Cus3 = "State3",
                                      State_Cus4 = "State4", State_Cus5 = "isState5", state_MoveCus = "Move";
    // Refers to the constant in keys so that the stored key is spelled in one place.
    static constexpr std::string_view keyBoostShopHeart = keys::kBoostShopHeart;
    // The seasonal names all begin with the main one, so a search for the prefix "highScoreLevel"
    // finds them as well.
    static constexpr std::string_view highScore = "highScoreLevel",
                                      highScoreChristmas = "highScoreLevelChristmas",
                                      highScoreEaster = "highScoreLevelEaster",
                                      highScoreHalloween = "highScoreLevelHalloween",
                                      highScoreThanksgiving = "highScoreLevelThanksgiving",
                                      highScoreSpring = "highScoreLevelSpring";
    // The first two are taken from the shared key list and the third is spelled out here. These
    // name stored values, and changing a spelling would leave existing saves unread.
    static constexpr std::string_view KEY_INDEX_GAME_WIN = keys::kIndexGameWin,
                                      KEY_INDEX_GAME_LOST = keys::kIndexGameLost,
                                      KEY_ALREADY_RATE_GAME = "isAlreadyRateGame";
    static constexpr std::string_view Mission_No1 = "SERVE", Mission_No2 = "DRINK", Mission_No3 = "SANDWICH",
                                      Mission_No4 = "COINS", Mission_No5 = "TIPS", Mission_No6 = "LOSE",
                                      Mission_No7 = "THROW";
    static constexpr int eventFoodJamUnlockLevel = 16, eventFoodJamLvl1 = 50, eventFoodJamLvl2 = 150,
                         eventFoodJamLvl3 = 300;
    static constexpr int eventDishDashUnlockLevel = 16, eventDishDashLvl1 = 150, eventDishDashLvl2 = 400,
                         eventDishDashLvl3 = 800;
    static constexpr int eventWeekendLoveUnlockLevel = 41, eventWeekendLoveLvl1 = 40,
                         eventWeekendLoveLvl2 = 120, eventWeekendLoveLvl3 = 240;

    // Scene numbers. Out-of-range arguments read the nearest valid entry.
    static constexpr int id_scene_boot = 0, id_scene_title = 1;
    [[nodiscard]] static int id_scene_map(int world);             // worlds 1 to 13
    [[nodiscard]] static int id_scene_gameplay(int restaurant);   // restaurants 1 to 40
    [[nodiscard]] static int id_scene_upgrade(int restaurant);    // restaurants 1 to 40
    // A mode without a map of its own logs a warning and gives world 1's map.
    [[nodiscard]] static int id_scene_event_map(Mode mode);       // seasonal maps
    // A mode without a level scene gives restaurant 1's.
    [[nodiscard]] static int id_scene_event_gameplay(Mode mode);  // seasonal kitchens and the endless mode

  private:
    // The one instance of the state. reset() assigns to it and never replaces the object, which is
    // what keeps the references below valid.
    static inline GameConstanData data_;

  public:
    // From here on, short names for the fields of data_. A reference cannot be bound again, so
    // assigning to one writes the field itself, and it does so in memory only: the save store is
    // not touched by a plain assignment.
    static inline BuildType& buildType = data_.buildType;
    static inline bool& isTablet = data_.isTablet;
    static inline bool& isFoldedPhone = data_.isFoldedPhone;
    static inline bool& vibrationOn = data_.vibrationOn;
    static inline bool& fullscreenOn = data_.fullscreenOn;
    static inline std::string& updateLog = data_.updateLog;
    static inline DownloadType& downloadType = data_.downloadType;
    static inline std::string& username = data_.username;
    static inline int& avatarId = data_.avatarId;
    static inline int& avatarBorderId = data_.avatarBorderId;
    // The rule-made tables are const through these names, which keeps ordinary callers from
    // changing them. data() still gives write access, and a change to a sorted table made there
    // must keep its order.
    static inline const std::vector<int>& XP = data_.XP;
    static inline const std::vector<int>& unlockFood = data_.unlockFood;
    static inline const std::vector<int>& shareFbEndingLevels = data_.shareFbEndingLevels;
    static inline const std::vector<int>& doubleEndingRewardLevels = data_.doubleEndingRewardLevels;
    // The five seasonal names below all lead to the same list, so a change for one season would
    // apply to all five.
    static inline const std::vector<int>& doubleEndingRewardLevels_Christmas =
        data_.doubleEndingRewardLevelsEvent;
    static inline const std::vector<int>& doubleEndingRewardLevels_Easter =
        data_.doubleEndingRewardLevelsEvent;
    static inline const std::vector<int>& doubleEndingRewardLevels_Halloween =
        data_.doubleEndingRewardLevelsEvent;
    static inline const std::vector<int>& doubleEndingRewardLevels_Thanksgiving =
        data_.doubleEndingRewardLevelsEvent;
    static inline const std::vector<int>& doubleEndingRewardLevels_Spring =
        data_.doubleEndingRewardLevelsEvent;
    static inline const std::vector<int>& triviaEndingRewardLevels = data_.triviaEndingRewardLevels;
    // Paired by position with triviaEndingRewardLevels, not by level number; triviaAnswer() does
    // that lookup.
    static inline const std::vector<int>& triviaAnswers = data_.triviaAnswers;
    static inline const std::vector<int>& levelsKey = data_.levelsKey;
    static inline const std::vector<int>& difHard = data_.difHard;
    static inline const std::vector<int>& difVeryHard = data_.difVeryHard;
    static inline const std::vector<int>& levelsSnowflake = data_.levelsSnowflake;
    static inline const std::vector<int>& levelsEggs = data_.levelsEggs;
    // Indexed by restaurant number, with 0 for entries 0 and 1. keysForRestaurant() adds the range
    // test that plain indexing lacks.
    static inline const std::vector<int>& nrKeysRestaurant = data_.nrKeysRestaurant;
    // Indexed by position in levelsKey, not by level number, so a caller has to find the level
    // there first. The elements are packed bits: copying one with auto gives a proxy to the bit
    // instead of a bool.
    static inline std::vector<bool>& unlockedKey = data_.unlockedKey;
    // Indexed by position in levelsSnowflake: level 10 is the third entry there, so its flag is
    // number 2. unlockedEggs follows levelsEggs in the same way.
    static inline std::array<bool, 10>& unlockedSnowflake = data_.unlockedSnowflake;
    static inline std::array<bool, 10>& unlockedEggs = data_.unlockedEggs;
    // Unlike the flags above, this one is indexed by the number itself, so restaurant 5 is entry
    // 5.
    static inline std::array<bool, 47>& unlockedRestaurant = data_.unlockedRestaurant;
    static inline int& nrCurrentKeys = data_.nrCurrentKeys;
    static inline int& nrCurrentSnowflake = data_.nrCurrentSnowflake;
    static inline int& nrCurrentEggs = data_.nrCurrentEggs;
    static inline bool& dailySaved = data_.dailySaved;
    static inline bool& notFire = data_.notFire;
    static inline bool& doubleCoin = data_.doubleCoin;
    static inline bool& fastCooking = data_.fastCooking;
    static inline bool& notFireFromPause = data_.notFireFromPause;
    static inline bool& doubleCoinFromPause = data_.doubleCoinFromPause;
    static inline bool& fastCookingFromPause = data_.fastCookingFromPause;
    static inline bool& notFireDeducted = data_.notFireDeducted;
    static inline bool& doubleCoinDeducted = data_.doubleCoinDeducted;
    static inline bool& fastCookingDeducted = data_.fastCookingDeducted;
    static inline int& devoDezerPrizeNr = data_.devoDezerPrizeNr;
    static inline int& infinityModeUpgrades = data_.infinityModeUpgrades;
    static inline int& gem_buyCus = data_.gem_buyCus;
    static inline int& gem_buyTime = data_.gem_buyTime;
    static inline int& gem_buyBoost = data_.gem_buyBoost;
    static inline bool& IsGameWin = data_.IsGameWin;
    static inline std::string& AdsOnPause = data_.AdsOnPause;
    static inline bool& whenNoheart = data_.whenNoheart;
    static inline int& LevelUnlockWhenNoHeart = data_.LevelUnlockWhenNoHeart;
    // Not every field has a short name: watchAds1, watchAds3 and internetAvailable, for example,
    // are reached through data().
    static inline bool& watchAds = data_.watchAds;
    static inline int& maxHeart = data_.maxHeart;
    static inline int& maxCupcakes = data_.maxCupcakes;
    static inline bool& ClosePupupRewardAdsFreeMenu = data_.ClosePupupRewardAdsFreeMenu;
    static inline bool& Earn1GemVideo = data_.Earn1GemVideo;
    static inline bool& ClosePopupEarn1GemVideo = data_.ClosePopupEarn1GemVideo;
    static inline bool& isGemReward = data_.isGemReward;
    static inline bool& isHeartReward = data_.isHeartReward;
    static inline bool& customerOrderHelper = data_.customerOrderHelper;
    static inline int& curRewardDay = data_.curRewardDay;
    static inline bool& syncAvailable = data_.syncAvailable;
    // Reading the value while the optional is empty is undefined behaviour, so check has_value()
    // first; reset() empties it.
    static inline std::optional<CloudUserData>& tempReceivedResult = data_.tempReceivedResult;
    static inline int& tempyManualLevels = data_.tempyManualLevels;
    // reset() empties this list, so pointers or iterators into it do not survive that call, while
    // this reference does.
    static inline std::vector<Lvl>& lvl = data_.lvl;
    static inline int& devoDezerRounds = data_.devoDezerRounds;
    static inline int& devoDezerForceUnlockPrice = data_.devoDezerForceUnlockPrice;
    static inline std::string& comingToMapFrom = data_.comingToMapFrom;
    static inline bool& privacyCountry = data_.privacyCountry;
    // The event switches start off and the three counters after them at 0, and reset() puts them
    // back there.
    static inline bool& eventFoodJamOn = data_.eventFoodJamOn;
    static inline bool& eventDishDashOn = data_.eventDishDashOn;
    static inline bool& eventWeekendLoveOn = data_.eventWeekendLoveOn;
    static inline int& eventFoodJamCustomers = data_.eventFoodJamCustomers;
    static inline int& eventDishDashDishes = data_.eventDishDashDishes;
    static inline int& eventWeekendLoveHearts = data_.eventWeekendLoveHearts;
};

}  // namespace game
