// The station tables of the upgrade screens.
#include "game/upgrades/station_types.h"

#include <array>

#include "game/kitchens/kitchen_record.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"

namespace game::upgrades {
namespace {

namespace sfx = keys::suffix;
using M = MarkerRule;
using F = FillRule;

// Answers what a station number means in a kitchen by joining a fixed row per number with the
// kitchen's record. station() sends a kitchen whose levels are FirstStatics to the first table and
// the other kitchens to the second. Both fill a StationInfo whose pointers lead to GameSetting
// statics, so a write through them changes the running game's value. Names and rows are matched by
// position alone: a name's index, its row and its enumeration value must stay the same number.
constexpr std::array<std::string_view, 16> kBurgerNames = {
    "Round_Pan", "Square_Pan", "Dish_Hotdog", "Dish_Bugger", "Burger", "Hotdog",  "Meat",    "Sausage",
    "Tomato",    "KetchupUp",  "Coke",        "Soda",        "Chesse", "Lettuce", "Machine", "Fried"};
constexpr std::array<std::string_view, 17> kBurritoNames = {
    "Pan_Burrito", "Pan_Taco", "Dish_Burrito", "Dish_Taco", "Burrito",   "Taco",
    "Cheese",      "Meat",     "Guacamole",    "Chilli",    "Yogurt",    "Salad",
    "Nacho",       "Soda",     "MachineNacho", "Coke",      "BurritoBun"};

// Restaurant 1: level key (the pans' and plates' are the shared counts), marker rule, fill.
struct BurgerRow {
    std::string_view key;
    // Null for the rows whose level static is looked up by key instead.
    int* shared;
    MarkerRule markers;
    FillRule fill;
};

// The type is the row index, and the disk numbers run against it: type 2 gives Disk2 with
// Dish_Hotdog_Num, type 3 gives Disk1 with Dish_Bugger_Num. The partner fields and the cola flag
// keep their defaults here, for Coke and Soda too.
std::optional<StationInfo> burgerStation(int type) {
    const std::array<BurgerRow, 16> rows{{
        {"Pan1", &GameSetting::Round_Pan_Num, M::Cumulative, F::Level},
        {"Pan2", &GameSetting::Square_Pan_Num, M::Cumulative, F::Level},
        {"Disk2", &GameSetting::Dish_Hotdog_Num, M::Cumulative, F::Plate},
        {"Disk1", &GameSetting::Dish_Bugger_Num, M::Cumulative, F::Plate},
        {"BurgerUp", nullptr, M::Single, F::Value},
        {"HotdogUp", nullptr, M::Cumulative, F::Value},
        {"MeatUp", nullptr, M::Single, F::Value},
        {"SausageUp", nullptr, M::Single, F::Value},
        {"TomatoUp", nullptr, M::Single, F::Value},
        {"KetchupUp", nullptr, M::Single, F::Value},
        {"CokeUp", nullptr, M::Single, F::Level},
        {"SodaUp", nullptr, M::Single, F::Value},
        {"CheeseUp", nullptr, M::Single, F::Value},
        {"LettuceUp", nullptr, M::Single, F::Value},
        {"MachineUp", nullptr, M::Single, F::Value},
        {"FriedUp", nullptr, M::Single, F::Value},
    }};
    // Must come before the cast below, which would turn -1 into a huge index.
    if (type < 0 || type >= static_cast<int>(rows.size())) return std::nullopt;
    const BurgerRow& r = rows[static_cast<std::size_t>(type)];
    StationInfo s;
    s.type = type;
    s.levelKey = std::string(r.key);
    s.level = r.shared ? r.shared : GameSetting::intMember(r.key);
    s.markers = r.markers;
    s.tapFill = s.clickFill = r.fill;
    // Only the float pointer is set here, while burritoStation sets only the integer one, so a
    // caller has to test which of the two is not null.
    if (type == 0 || type == 1) {
        s.timeKey = type == 0 ? "TimeMeat" : "TimeSausage";
        s.timeFloat = GameSetting::floatMember(s.timeKey);
    }
    return s;
}

// Restaurants 2 to 40 and Easter, by Product_Type1 number.
struct BurritoRow {
    std::string_view suffix;
    int slot;  // keys::panOrPlate slot of the pans and plates, -1 otherwise
    MarkerRule markers;
    FillRule tapFill, clickFill;
    std::string_view time;
};

// Every key gets the kitchen worked into it, so the same row serves all these kitchens.
std::optional<StationInfo> burritoStation(int kitchen, int type) {
    const UpgradeParticulars& u = kitchenRecord(kitchen).upgrades;
    // Restaurant 2 and Easter name the cola Coke2Up, the others CokeUp.
    const std::string_view coke = u.ownCola ? sfx::kCoke2Up : sfx::kCokeUp;
    // Built on each call because rows 5 and 15 depend on the kitchen: the first takes its marker
    // rule from the record, the second its key.
    const std::array<BurritoRow, 17> rows{{
        {sfx::kPan1Up, 0, M::Cumulative, F::Level, F::Level, sfx::kTimeBurrito},
        {sfx::kPan2Up, 1, M::Cumulative, F::Level, F::Level, sfx::kTimeTaco},
        {sfx::kDisk1Up, 2, M::Cumulative, F::Plate, F::Plate, {}},
        {sfx::kDisk2Up, 3, M::Cumulative, F::Plate, F::Plate, {}},
        {sfx::kBurritoUp, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kTacoUp, -1, u.singleTacoMarker ? M::Single : M::Cumulative, F::Value, F::Value, {}},
        {sfx::kCheese2Up, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kMeat2Up, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kGuacamoleUp, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kChilliUp, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kYogurtUp, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kSaladUp, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kNachoUp, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kSoda2Up, -1, M::Single, F::Value, F::Value, {}},
        {sfx::kMachineNachoUp, -1, M::Single, F::Level, F::Value, sfx::kTimeMachineNacho},
        {coke, -1, M::None, F::Level, F::Level, {}},
        {sfx::kBurritoBunUp, -1, M::Single, F::Value, F::Value, {}},
    }};
    // The kitchen's own count is the limit, not the table's size: with a count of 16, type 16
    // gives none although its row exists. The count must not exceed the 17 rows.
    if (type < 0 || type >= stationCount(kitchen)) return std::nullopt;
    const BurritoRow& r = rows[static_cast<std::size_t>(type)];
    // Indexed by slot, so the order matters: slot 2 is Dish_Bugger_Num and slot 3 Dish_Hotdog_Num.
    // These kitchens all get the same four pointers; only levelKey tells one kitchen's pans and
    // plates from another's.
    const std::array<int*, 4> kShared{&GameSetting::Round_Pan_Num, &GameSetting::Square_Pan_Num,
                                      &GameSetting::Dish_Bugger_Num, &GameSetting::Dish_Hotdog_Num};
    StationInfo s;
    s.type = type;
    if (r.slot >= 0) {
        s.levelKey = keys::panOrPlate(kitchen, r.slot);
        s.level = kShared[static_cast<std::size_t>(r.slot)];
    } else {
        s.levelKey = keys::station(kitchen, r.suffix);
        s.level = GameSetting::intMember(s.levelKey);
    }
    s.markers = r.markers;
    s.tapFill = r.tapFill;
    s.clickFill = r.clickFill;
    // Only rows 0, 1 and 14 name a time; for the others timeKey stays empty and both time pointers
    // stay null.
    if (!r.time.empty()) {
        s.timeKey = keys::station(kitchen, r.time);
        s.timeInt = GameSetting::intMember(s.timeKey);
    }
    const auto soda = static_cast<int>(Product_Type1::Soda), cola = static_cast<int>(Product_Type1::Coke);
    // The link goes both ways: type 13 gets the cola's key as partner, type 15 gets the Soda2Up
    // key. The cola key must be the one chosen above, or the drink would point at a key its
    // kitchen does not use.
    if (type == soda || type == cola) {
        s.partnerKey = keys::station(kitchen, type == soda ? coke : sfx::kSoda2Up);
        s.partnerLevel = GameSetting::intMember(s.partnerKey);
    }
    s.cola = type == cola;
    return s;
}

bool hasScreen(int kitchen) noexcept {
    return kitchenRecord(kitchen).upgrades.screen;
}

}  // namespace

// The screen test comes first, so a kitchen without one gives none whatever the type.
std::optional<StationInfo> station(int kitchen, int type) {
    if (!hasScreen(kitchen)) return std::nullopt;
    if (kitchenRecord(kitchen).levels == LevelStore::FirstStatics) return burgerStation(type);
    return burritoStation(kitchen, type);
}

int classSuffix(int kitchen) noexcept {
    return kitchenRecord(kitchen).upgrades.classSuffix;
}

bool loadsLater(int kitchen) noexcept {
    const int suffix = classSuffix(kitchen);
    return suffix == 0 || suffix == 7;
}

int levelNumberFor(int kitchen) {
    return GameSetting::levelNumber(kitchenRecord(kitchen).mode);
}

int stationCount(int kitchen) noexcept {
    return kitchenRecord(kitchen).upgrades.stationCount;
}

// The load has to precede the lookup, because upgradeEntry searches the table that GameConstan
// holds for the kitchen.
std::optional<UpgradeEntry> upgradeRowOf(int kitchen, int product, int level) {
    UpgradeTableLoader().LoadDataUpgrade(kitchen);
    return upgradeEntry(GameConstan::upgrades(kitchen), kitchen, product, level);
}

// The views point into constant arrays and stay valid for the whole run. A station count of 0
// gives an empty span, in which stationByName finds nothing.
std::span<const std::string_view> stationNames(int kitchen) noexcept {
    if (kitchenRecord(kitchen).levels == LevelStore::FirstStatics) return kBurgerNames;
    return std::span<const std::string_view>(kBurritoNames)
        .first(static_cast<std::size_t>(stationCount(kitchen)));
}

// The match is exact, odd spellings included, and the index found is the type that station()
// takes: "Coke" is 10 in the first table and 15 in the second.
std::optional<int> stationByName(int kitchen, std::string_view name) noexcept {
    const auto names = stationNames(kitchen);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace game::upgrades
