// Saved station levels and cook times into GameSetting.
#include "game/state/station_levels.h"

#include <array>
#include <string_view>

#include "game/kitchens/kitchen_record.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

namespace {

namespace sfx = keys::suffix;

// Copies station levels and cook times from the store into GameSetting's statics, using one name
// both as the saved key and to find the member. Each entry point first raises empty pan and plate
// levels or sets them outright, then reads its kitchens. Event maps overwrite some of the loaded
// values afterwards, so that order matters. Nothing here writes to the store.
constexpr std::array<std::string_view, 12> kFirstLevels = {"MeatUp",    "SausageUp", "HotdogUp", "BurgerUp",
                                                           "TomatoUp",  "CokeUp",    "FriedUp",  "MachineUp",
                                                           "LettuceUp", "CheeseUp",  "SodaUp",   "KetchupUp"};
constexpr std::array<std::string_view, 4> kFirstTimes = {"TimeMeat", "TimeSausage", "TimeSoda", "TimeFried"};

// The twelve level suffixes of restaurant 2 and the event kitchens; later restaurants skip the bun.
constexpr std::array<std::string_view, 12> kLevelSuffixes = {
    sfx::kBurritoUp, sfx::kBurritoBunUp, sfx::kTacoUp,         sfx::kCheese2Up,
    sfx::kMeat2Up,   sfx::kSaladUp,      sfx::kGuacamoleUp,    sfx::kChilliUp,
    sfx::kYogurtUp,  sfx::kSoda2Up,      sfx::kMachineNachoUp, sfx::kNachoUp};
constexpr std::array<std::string_view, 3> kTimeSuffixes = {sfx::kTimeBurrito, sfx::kTimeTaco,
                                                           sfx::kTimeMachineNacho};

platform::Store& store() {
    return state::store();
}

int readLevel(std::string_view key, int fallback) {
    return state::readIndex(key, fallback, SavedStations::kLowestLevel, SavedStations::kHighestLevel);
}

void guardSharedLevels() {
    // Only 0, the unset value, is raised to 1; other levels pass through unchanged.
    for (int* level : {&GameSetting::Round_Pan_Num, &GameSetting::Square_Pan_Num,
                       &GameSetting::Dish_Bugger_Num, &GameSetting::Dish_Hotdog_Num})
        if (*level == 0) *level = 1;
}

void readKitchen(int kitchen, int levelDefault, int timeDefault) {
    for (auto suffix : kLevelSuffixes) {
        // Kitchens that keep no bun level leave that member as it was.
        if (suffix == sfx::kBurritoBunUp && !kitchenRecord(kitchen).storesBurritoBunLevel) continue;
        const std::string key = keys::station(kitchen, suffix);
        // A kitchen without a member for this key is skipped, so one suffix list can serve them
        // all.
        if (int* member = GameSetting::intMember(key)) *member = readLevel(key, levelDefault);
    }
    for (auto suffix : kTimeSuffixes) {
        const std::string key = keys::station(kitchen, suffix);
        // Unlike levels, times are not limited to a range; the default applies only when the key
        // is unsaved.
        if (int* member = GameSetting::intMember(key)) *member = store().getInt(key, timeDefault);
    }
    GameSetting::AlreadyReviewed = store().getInt(keys::kAlreadyReviewed, 0);
}

struct Forced {
    int lowest;  // event levels from here on, up to the next row
    ForcedLevels levels;
};

// Levels forced by the event level number; at 2 or less nothing is forced.
constexpr std::array<Forced, 8> kForcedByEventLevel = {{
    {3, {2, 1, 2, 1, 1, 1}},
    {5, {2, 2, 2, 2, 1, 1}},
    {7, {2, 2, 2, 2, 2, 1}},
    {8, {2, 2, 2, 2, 2, 2}},
    {11, {3, 2, 3, 2, 2, 2}},
    {13, {3, 3, 3, 3, 2, 2}},
    {15, {3, 3, 3, 3, 3, 2}},
    {17, {3, 3, 3, 3, 3, 3}},
}};

}  // namespace

std::vector<int> SavedStations::restaurantsOfWorld(int mapNr) {
    if (mapNr == 1) return {2, 3, 4};
    // World 5, for example, gives restaurants 14, 15 and 16.
    if (mapNr >= 2 && mapNr <= kWorldCount) return {3 * mapNr - 1, 3 * mapNr, 3 * mapNr + 1};
    return {};
}

void SavedStations::InitValue(int mapNr) {
    guardSharedLevels();
    // The pointer is used unchecked, so every name in the list must belong to an int member of
    // GameSetting.
    for (auto name : kFirstLevels) *GameSetting::intMember(name) = readLevel(name, 1);
    for (auto name : kFirstTimes)
        *GameSetting::floatMember(name) = static_cast<float>(store().getInt(name, 5));
    // On the title the list is empty, so no kitchen is read and AlreadyReviewed keeps its value
    // too, as only readKitchen loads it.
    for (int restaurant : restaurantsOfWorld(mapNr)) readKitchen(restaurant, 1, 7);
}

void SavedStations::InitValueEvent(Mode mode) {
    guardSharedLevels();
    const int kitchen = kitchenOf(mode);
    // Must run before force, or the saved nacho machine and drink levels would replace the forced
    // ones.
    readKitchen(kitchen, 1, 7);
    const int n = GameSetting::levelNumber(mode);
    const Forced* row = nullptr;
    // Keeps the last row reached, so the table must stay in ascending order. Level 9 passes rows
    // 3, 5, 7 and 8 and plays with all twos; level 2 matches none and keeps the saved levels.
    for (const auto& f : kForcedByEventLevel)
        if (n >= f.lowest) row = &f;
    if (row) force(kitchen, row->levels);
}

void SavedStations::force(int kitchen, const ForcedLevels& levels) {
    GameSetting::Round_Pan_Num = levels.roundPan;
    GameSetting::Square_Pan_Num = levels.squarePan;
    GameSetting::Dish_Bugger_Num = levels.firstPlates;
    GameSetting::Dish_Hotdog_Num = levels.secondPlates;
    KitchenSettings& k = GameSetting::kitchen(kitchen);
    k.MachineNachoUp = levels.nachoMachine;
    k.Soda2Up = levels.drinkMachine;
}

void SavedStations::InitValueInfinity() {
    const int chosen = GameConstan::infinityModeUpgrades;
    // Any choice other than 2 or 3 falls back to tier 1, which keeps the levels within the picture
    // range.
    const int tier = chosen == 2 || chosen == 3 ? chosen : 1;
    GameSetting::Round_Pan_Num = GameSetting::Square_Pan_Num = tier;
    GameSetting::Dish_Bugger_Num = GameSetting::Dish_Hotdog_Num = tier;
    // The tier is the default for unsaved levels, and a higher tier cooks faster by default: tiers
    // 1, 2 and 3 give times of 6, 5 and 4. Saved keys still take precedence over both.
    readKitchen(kKitchenInfinity, tier, 7 - tier);
    GameSetting::Num_Levels_Infinity = store().getInt(keys::kInfinityModeLvl, 1);
}

}  // namespace game
