// Walks every row of every committed table and checks it against what the game needs of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/keys.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/records.h"
#include "game/state/tables.h"
#include "game/state/tables_menu.h"
#include "game/state/upgrade_tables.h"

namespace game {
namespace {

// Reads the committed CSV files and gathers rule violations as text in a Problems object, so one
// run can report many bad rows instead of stopping at the first. Level checks go through
// checkLevelTables, which reads a mode's three files and pairs each menu with the gameplay row at
// the same position. Upgrade checks go through checkUpgradeTable, which needs the set of English
// name keys collected beforehand. Rows here come straight from the reader and start at index 0
// without a placeholder, hence the + 1 wherever a level or row is named. A mode absent from kModes
// gets no level checks.
constexpr Mode kModes[] = {Mode::Main,         Mode::Christmas, Mode::Easter,  Mode::Halloween,
                           Mode::Thanksgiving, Mode::Spring,    Mode::Infinity};

// Collects findings as "where: what". An empty list is the pass condition, so all lines are kept
// even though the report prints no more than 40.
struct Problems {
    std::vector<std::string> lines;
    void add(const std::string& where, const std::string& what) { lines.push_back(where + ": " + what); }
    [[nodiscard]] std::string report() const {
        std::ostringstream out;
        for (std::size_t i = 0; i < lines.size() && i < 40; ++i) out << lines[i] << '\n';
        // With 45 findings the report shows 40 lines and then "... and 5 more".
        if (lines.size() > 40) out << "... and " << lines.size() - 40 << " more\n";
        return out.str();
    }
};

template <class T>
std::vector<T> readAll(const std::string& name, Problems& p) {
    auto result = platform::readCsvFile<T>(defaultTablesFolder() / name, T::schema());
    // A failed read is recorded and yields an empty vector, so callers can loop over the result
    // without a check of their own.
    if (!result) {
        p.add(name, "unreadable: " + result.describe());
        return {};
    }
    return std::move(result).take();
}

int kitchenOfModeLevel(Mode mode, int level) {
    // Main levels run through all the restaurants, so their kitchen depends on the level; any
    // other mode has one fixed kitchen.
    return mode == Mode::Main ? restaurantOfLevel(level) : kitchenOf(mode);
}

// Rows a mode's tables must hold: every level its map or run can ask for.
std::size_t requiredRows(Mode mode) {
    if (mode == Mode::Main) return kLevelCount;
    return mode == Mode::Infinity ? 12 : 30;
}

// Finish types that need a time limit. They must have a TIME_LEVEL of at least 1, and they are
// exempt from the comparison of likes with customers.
bool timeLimited(int finish) {
    return finish == 2 || finish == 6 || finish == 7 || finish == 8 || finish == 10;
}

void checkLevelTables(Mode mode, Problems& p) {
    const auto gameplay = readAll<GamePlay>(gameplayFileName(mode), p);
    const auto arrival = readAll<TimeInitCus>(arrivalFileName(mode), p);
    const auto food = readAll<FOOD>(foodFileName(mode), p);
    // The braced list of pairs lives until the loop ends, so the references bound to its names and
    // sizes stay valid.
    for (const auto& [name, size] :
         {std::pair{gameplayFileName(mode), gameplay.size()},
          std::pair{arrivalFileName(mode), arrival.size()}, std::pair{foodFileName(mode), food.size()}}) {
        // An unreadable file counts as 0 levels here, so it shows up twice: once for the failed
        // read and once for the shortage.
        if (size < requiredRows(mode)) p.add(name, "holds " + std::to_string(size) + " levels");
    }
    for (std::size_t i = 0; i < gameplay.size(); ++i) {
        const GamePlay& g = gameplay[i];
        const std::string at = gameplayFileName(mode) + " level " + std::to_string(i + 1);
        if (g.isFinish < 1 || g.isFinish > 15) p.add(at, "finish type " + std::to_string(g.isFinish));
        if (g.NUM_FOOD < 2) p.add(at, "NUM_FOOD below 2");
        // Equal neighbours pass: 20, 20, 35 is accepted, while 20, 35, 30 and anything starting at
        // 0 are reported.
        if (g.STAR_1 < 1 || g.STAR_1 > g.STAR_2 || g.STAR_2 > g.STAR_3)
            p.add(at, "star thresholds not rising");
        if (g.NUM_CUS < 1) p.add(at, "no customers");
        // Other finish types may leave TIME_LEVEL at 0.
        if (timeLimited(g.isFinish) && g.TIME_LEVEL < 1) p.add(at, "timed level without time");
        if (g.TIME_CUS_WAITING < 1) p.add(at, "customers without patience");
        // Likes are one per customer at most: a like goal above the customers can never be met.
        const bool likes = g.isFinish == 3 || g.isFinish == 10 || g.isFinish == 13 || g.isFinish == 15;
        // Type 10 is in both groups, so the time limit exempts it and the comparison applies to 3,
        // 13 and 15. A type 3 level with 24 customers and a third star at 26 would be reported.
        if (likes && !timeLimited(g.isFinish) && g.STAR_3 > g.NUM_CUS) p.add(at, "more likes than customers");
    }
    for (std::size_t i = 0; i < arrival.size(); ++i) {
        const TimeInitCus& a = arrival[i];
        const std::string at = arrivalFileName(mode) + " level " + std::to_string(i + 1);
        // A fixed gap such as 4 to 4 passes; 0 to 6 and 7 to 5 do not.
        if (a.MIN_TIME < 1 || a.MIN_TIME > a.MAX_TIME) p.add(at, "arrival gap not 1 <= min <= max");
    }
    // Bounded by both tables because the menu check needs NUM_FOOD from the gameplay row of the
    // same level.
    for (std::size_t i = 0; i < food.size() && i < gameplay.size(); ++i) {
        const FOOD& f = food[i];
        const int kitchen = kitchenOfModeLevel(mode, static_cast<int>(i) + 1);
        // An empty text means that the menu fits the kitchen; any other text becomes the finding
        // itself.
        const std::string why =
            tables::checkMenu(kitchen, f.Burger, f.Hotdog, f.Potato, gameplay[i].NUM_FOOD);
        if (!why.empty())
            p.add(foodFileName(mode) + " level " + std::to_string(i + 1) + " (kitchen " +
                      std::to_string(kitchen) + ")",
                  why);
    }
}

// First and last level from which a kitchen's upgrades can be bought.
std::pair<int, int> unlockBand(int kitchen) {
    // Restaurants use level numbers of the whole main map, whereas the other kitchens count from 1
    // and end where requiredRows ends for their mode.
    if (kitchen <= kRestaurantCount) return {levelRestaurant(kitchen), lastLevelOf(kitchen)};
    return {1, kitchen == kKitchenInfinity ? 12 : 30};
}

// The cook time the game holds for a station before anything is bought, or 0 for stations without one.
int defaultCookSeconds(int kitchen, int station) {
    if (kitchen == 1) return station <= 2 ? 5 : 0;  // the first-run "TimeBurger" and "TimeHotdog"
    // The defaults are indexed by the kitchen number itself, with no minus one. k is a copy, so it
    // does not depend on how long the returned collection lives.
    const KitchenSettings k = GameSettingData::defaultKitchens()[static_cast<std::size_t>(kitchen)];
    if (station == 1) return k.TimeBurrito;
    if (station == 2) return k.TimeTaco;
    return station == 15 ? k.TimeMachineNacho : 0;
}

// Keys with an English text in any of the game's localization files.
std::set<std::string> englishKeys(Problems& p) {
    std::set<std::string> keys;
    const auto folder = std::filesystem::path(KITCHORA_DATA_DIR) / "localization";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv") continue;
        auto table = platform::readCsvTableFile(entry.path());
        if (!table) {
            p.add(entry.path().filename().string(), "unreadable: " + table.describe());
            continue;
        }
        const auto& header = table.value().header;
        // A column that is not found gets the position one past the last header cell. For
        // key,German,English the positions are 0 and 2; if English were absent it would be 3, and
        // the size test below would skip rows of three cells instead of reading past their end.
        const auto key = std::find(header.begin(), header.end(), "key") - header.begin();
        const auto english = std::find(header.begin(), header.end(), "English") - header.begin();
        for (const auto& row : table.value().rows)
            if (static_cast<std::size_t>(std::max(key, english)) < row.size() && !row[english].empty())
                keys.insert(row[key]);
    }
    return keys;
}

void checkUpgradeTable(int kitchen, const std::set<std::string>& names, Problems& p) {
    const std::string name = upgradeFileName(kitchen);
    const auto rows = readAll<UpgradeRecord>(name, p);
    // These two kitchens have one more station, the buns, which makes 17 * 3 = 51 rows instead of
    // 48.
    const bool buns = kitchen == 2 || kitchen == kKitchenChristmas;
    const std::size_t stations = buns ? 17 : 16;
    // An empty result is passed over, because a failed read has already been reported by readAll.
    if (!rows.empty() && rows.size() != stations * 3)
        p.add(name,
              std::to_string(rows.size()) + " rows, expected three for each of " + std::to_string(stations));
    const auto [first, last] = unlockBand(kitchen);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const UpgradeRecord& r = rows[i];
        // Station and rank come from the position: i = 5 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3.
        // The game looks rows up the same way, so the IdProduct and Rank cells are only compared
        // with the position and never used to find a row.
        const int station = static_cast<int>(i / 3) + 1, rank = static_cast<int>(i % 3) + 1;
        const std::string at = name + " row " + std::to_string(i + 1);
        if (r.IdProduct != station || r.Rank != rank) p.add(at, "not in station-id and rank order");
        if (r.Index < 1) p.add(at, "Index below 1");
        if (r.Price < 0 || r.PriceGem < 0) p.add(at, "negative price");
        if (r.levelUnlock < first || r.levelUnlock > last)
            p.add(at, "unlock level outside the kitchen's levels");
        if (names.count(r.NameItem) == 0) p.add(at, "name key '" + r.NameItem + "' has no English text");
        // From rank 2 on the previous row exists and belongs to the same station. At rank 1 it
        // would be the station before, or nothing at all for the first row.
        if (rank > 1) {
            const UpgradeRecord& prev = rows[i - 1];
            // Equal prices and unlock levels are allowed; only a drop is reported.
            if (r.Price < prev.Price || r.levelUnlock < prev.levelUnlock)
                p.add(at, "cheaper or earlier than level below");
            if (r.NameItem != prev.NameItem) p.add(at, "name key differs within the station");
        }
        // Pans (and the nacho machine from restaurant 2 on) hold cook seconds that shorten with each level,
        // starting from the time the kitchen cooks with before its first upgrade.
        const int cookDefault = defaultCookSeconds(kitchen, station);
        if (cookDefault > 0 && rank > 1 && r.Index >= rows[i - 1].Index)
            p.add(at, "cook time does not shorten");
        if (cookDefault > 0 && rank == 1 && r.Index != cookDefault)
            p.add(at, "level-1 cook time differs from the kitchen's default");
    }
}

TEST(TablesValidation, EveryLevelRowMeetsTheGamesRules) {
    Problems p;
    for (Mode mode : kModes) checkLevelTables(mode, p);
    EXPECT_TRUE(p.lines.empty()) << p.report();
}

TEST(TablesValidation, EveryUpgradeRowMeetsTheGamesRules) {
    Problems p;
    // Read once for all kitchens. An unreadable localization file lands in the same p, so it fails
    // this test too.
    const std::set<std::string> names = englishKeys(p);
    for (int kitchen = 1; kitchen <= kKitchenCount; ++kitchen) checkUpgradeTable(kitchen, names, p);
    EXPECT_TRUE(p.lines.empty()) << p.report();
}

TEST(TablesValidation, FinishTypesAndMenusSpreadOverEveryRestaurant) {
    // Design goals, not reader rules: every restaurant past the first mixes several goal types,
    // and the whole main map uses all fifteen.
    Problems p;
    const auto gameplay = readAll<GamePlay>(gameplayFileName(Mode::Main), p);
    // The exact count matters because positions are turned into restaurants below. The report is
    // printed so that a failed read shows its cause.
    ASSERT_EQ(gameplay.size(), static_cast<std::size_t>(kLevelCount)) << p.report();
    std::map<int, std::set<int>> byRestaurant;
    std::set<int> all;
    for (std::size_t i = 0; i < gameplay.size(); ++i) {
        // Sets drop repeats, so the sizes checked below count distinct finish types, not levels.
        byRestaurant[restaurantOfLevel(static_cast<int>(i) + 1)].insert(gameplay[i].isFinish);
        all.insert(gameplay[i].isFinish);
    }
    EXPECT_EQ(all.size(), 15u);
    for (const auto& [restaurant, types] : byRestaurant)
        EXPECT_GE(types.size(), 4u) << "restaurant " << restaurant;
}

}  // namespace
}  // namespace game
