// Key names of the save store.
#include "game/state/keys.h"

#include <array>

#include "game/kitchens/kitchen_record.h"

namespace game {

namespace {

// Builds the names under which values sit in the save store, by gluing a fixed head or tail to a
// number, a period, an event or a mode name. The two join overloads do the gluing for the
// functions that return an owned string; those that return a view hand out literals that live as
// long as the program. Mode-dependent keys come from tables indexed by the enum value, and kitchen
// keys from the naming style in the kitchen's record. KeyBuffer is a second route for achievement
// keys that stays off the heap. Changing a spelling here cuts players off from values already
// saved under the old one.
std::string join(std::string_view head, int number) {
    std::string out(head);
    out += std::to_string(number);
    return out;
}

std::string join(std::string_view head, std::string_view tail) {
    std::string out(head);
    out += tail;
    return out;
}

// The position in this list is the Mode's numeric value, so the order must follow the enum, as in
// the other kModeCount tables below. The array size is fixed, so a forgotten name would compile
// and read as an empty view.
constexpr std::array<std::string_view, kModeCount> kModeNames = {
    "", "Christmas", "Easter", "Halloween", "Thanksgiving", "Spring", "Infinity"};

// The result indexes arrays without a bounds check, so mode must be a real enumerator below
// kModeCount.
std::size_t modeIndex(Mode mode) {
    return static_cast<std::size_t>(mode);
}

}  // namespace

std::string_view modeName(Mode mode) noexcept {
    return kModeNames[modeIndex(mode)];
}

namespace keys {

std::string startBoost(int booster) {
    return join("startBoost", booster);
}
std::string numberStar(int level) {
    return join("numberStar", level);
}
std::string highScoreLevel(int level) {
    return join("highScoreLevel", level);
}
std::string keyUnlocked(int level) {
    return join("KeyUnlocked_", level);
}
std::string keyRestaurant(int restaurant) {
    return join("KeyRestaurant_", restaurant);
}
std::string mapChestBoxId(int id) {
    return join("_MapChestBoxId_", id);
}
// The number sits in the middle: restaurant 3 gives "GiftUpgrMax_3_Claimed".
std::string giftUpgrMaxClaimed(int restaurant) {
    return join("GiftUpgrMax_", restaurant) + "_Claimed";
}
std::string levelButtonStars(int level) {
    return std::to_string(level);
}

// The record's naming style decides, not the number itself. A Numbered kitchen 7 gives "R7_", an
// Event kitchen of Mode::Easter gives "REaster_", and the remaining styles give an empty prefix.
std::string kitchenPrefix(int kitchen) {
    const KitchenRecord& k = kitchenRecord(kitchen);
    if (k.names == NameStyle::Numbered) return join("R", kitchen) + "_";
    if (k.names == NameStyle::Event) return join("R", modeName(k.mode)) + "_";
    return {};
}

// With an empty prefix the suffix is the whole key, so kitchens without a prefix share their
// station keys: "TacoUp" there, "R7_TacoUp" for a numbered kitchen 7.
std::string station(int kitchen, std::string_view suffix) {
    return join(kitchenPrefix(kitchen), suffix);
}

std::string panOrPlate(int kitchen, int slot) {
    static constexpr std::array<std::string_view, 4> kFirst = {"Pan1", "Pan2", "Disk1", "Disk2"};
    static constexpr std::array<std::string_view, 4> kOther = {suffix::kPan1Up, suffix::kPan2Up,
                                                               suffix::kDisk1Up, suffix::kDisk2Up};
    // Clamps the slot so the index stays inside both four-entry tables: -1 becomes 0 and 9 becomes
    // 3.
    const auto index = static_cast<std::size_t>(slot < 0 ? 0 : slot > 3 ? 3 : slot);
    // This style has to be caught before station is called. Its prefix is empty too, so it would
    // otherwise get "Pan1Up", which is the key of restaurant 2, instead of its own "Pan1".
    if (kitchenRecord(kitchen).names == NameStyle::First) return std::string(kFirst[index]);
    return station(kitchen, kOther[index]);
}

// The names are spelled out because they follow no single pattern: four carry "24", while the main
// map, Spring and Infinity do not.
std::string_view modeLevels(Mode mode) {
    static constexpr std::array<std::string_view, kModeCount> kNames = {
        "Levels",       "ChristmasLevels24", "EasterLevels24", "HalloweenLevels24", "ThanksgivingLevels24",
        "SpringLevels", "InfinityLevels"};
    return kNames[modeIndex(mode)];
}

// The level's digits follow the name directly, so Easter level 5 is "numberStarEaster245". For the
// main map the result equals numberStar(level).
std::string modeStar(Mode mode, int level) {
    static constexpr std::array<std::string_view, kModeCount> kNames = {"numberStar",
                                                                        "numberStarChristmas24",
                                                                        "numberStarEaster24",
                                                                        "numberStarHalloween24",
                                                                        "numberStarThanksgiving24",
                                                                        "numberStarSpring",
                                                                        "numberStarInfinity"};
    return join(kNames[modeIndex(mode)], level);
}

// The main map's name is empty, so level 7 gives "highScoreLevel7", the same key as
// highScoreLevel(7), while Easter gives "highScoreLevelEaster7". Infinity gives an empty string,
// which a caller must check before using it as a key.
std::string modeHighScore(Mode mode, int level) {
    if (mode == Mode::Infinity) return {};
    return join(join("highScoreLevel", modeName(mode)), level);
}

std::string_view modeOpenNewLevel(Mode mode) {
    static constexpr std::array<std::string_view, kModeCount> kNames = {"openNewLevel",
                                                                        "openNewChristmasLevel",
                                                                        "openNewEasterLevel",
                                                                        "openNewHalloweenLevel",
                                                                        "openNewThanksgivingLevel",
                                                                        "openNewSpringLevel",
                                                                        ""};
    return kNames[modeIndex(mode)];
}

std::string snowflakeUnlocked(int eventLevel) {
    return join("SnowflakeUnlocked22_", eventLevel);
}
std::string eggsUnlocked(int eventLevel) {
    return join("EggsUnlocked23_", eventLevel);
}

// Differs from eggsUnlocked only by the "23" in the head, which keeps the flags apart: level 4 is
// "EggsUnlocked_4" here and "EggsUnlocked23_4" there.
std::string eventEggsUnlocked(int eventLevel) {
    return join("EggsUnlocked_", eventLevel);
}
std::string infinityUpgradePaid(int tier) {
    return join("InfinityUpgradePaid", tier);
}

std::string colorBg(int restaurant) {
    return join("ColorBg_", restaurant);
}
std::string colorTable(int restaurant) {
    return join("ColorTable_", restaurant);
}

std::string tutorialRes(int restaurant, int day) {
    return join(join("TutorialRes", restaurant) + "Day", day);
}
// Writes the number for restaurants 1 and 2 as well, unlike kitchenPrefix. For a numbered kitchen
// the head is the same "R7_", so a flag name must not match a station suffix or both would share
// one key.
std::string restaurantFlag(int restaurant, std::string_view name) {
    return join(join("R", restaurant) + "_", name);
}

// The period is copied with its letter case, so "5H" and "5h" lead to different keys.
std::string pushNotifSent(std::string_view period) {
    return join(period, "PushNotifSent");
}
std::string crossGameOpened(int game) {
    return join("CrossGameOpened_", game);
}
std::string loyaltyStarted(std::string_view period) {
    return join(period, "LoyalityStarted");
}
std::string loyaltyFinishes(std::string_view period) {
    return join(period, "LoyalityFinishes");
}

// Shared by the string and the in-place builders, so both routes reach the same saved entry.
constexpr std::string_view kAchievementHead = "_Achievement_",
                           kAchievementClaimedHead = "_AchievementClaimed_";
std::string achievement(std::string_view id) {
    return join(kAchievementHead, id);
}
std::string achievementClaimed(std::string_view id) {
    return join(kAchievementClaimedHead, id);
}
// Replaces the earlier content. The size is cleared first, so a key that does not fit leaves the
// buffer empty rather than cut short, and a shortened key can never hit another entry.
void KeyBuffer::assign(std::string_view head, std::string_view tail) noexcept {
    size_ = 0;
    // Exactly 64 characters still fit, as no terminator is stored. The 20-character claimed head
    // therefore leaves room for an id of 44; with 45 the buffer stays empty.
    if (head.size() + tail.size() > text_.size()) return;
    head.copy(text_.data(), head.size());
    tail.copy(text_.data() + head.size(), tail.size());
    size_ = head.size() + tail.size();
}
// The view taken from the result points into the buffer itself, so keep the KeyBuffer alive while
// the view is used. When it is empty, achievement(id) gives the key instead.
KeyBuffer achievementInPlace(std::string_view id) noexcept {
    KeyBuffer k;
    k.assign(kAchievementHead, id);
    return k;
}
KeyBuffer achievementClaimedInPlace(std::string_view id) noexcept {
    KeyBuffer k;
    k.assign(kAchievementClaimedHead, id);
    return k;
}
std::string dailyTask(int index) {
    return join("_DailyTask_", index);
}
std::string dailyTaskClaimed(int index) {
    return join("_DailyTaskClaimed_", index);
}
std::string claimedDay(int day) {
    return join("ClaimedDay_", day);
}
std::string collectibleId(int slot) {
    return join("_Collectible_ID_", slot);
}
std::string collectibleAmount(int slot) {
    return join("_Collectible_Amount_", slot);
}

// Names are matched exactly, and an unknown event gives an empty view. The other weekly builders
// accept any name and just append to it.
std::string_view weeklyProgress(std::string_view event) {
    if (event == "FoodJam") return "FoodJamCustomers";
    if (event == "DishDash") return "DishDashDishes";
    if (event == "WeekendLove") return "WeekendLoveHearts";
    return {};
}
std::string weeklyGift(std::string_view event, int tier) {
    return join(join(event, "Gift"), tier);
}
std::string weeklyFinished(std::string_view event) {
    return join(event, "EventFinished");
}
std::string weeklyPushed(std::string_view event) {
    return join(event, "EventPushed");
}

// Spring's key carries no year, so it cannot come from the common pattern, which turns Easter into
// "EasterEventStarted2024". seasonEnded makes the same exception, and the two must stay in step.
std::string seasonStarted(Mode mode) {
    if (mode == Mode::Spring) return "SpringEventStarted";
    return join(modeName(mode), "EventStarted2024");
}
std::string seasonEnded(Mode mode) {
    if (mode == Mode::Spring) return "SpringEventEnded";
    return join(modeName(mode), "EventEnded2024");
}

}  // namespace keys
}  // namespace game
