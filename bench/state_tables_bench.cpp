// Cost of reading every table of the game once (21 level tables, 46 upgrade tables), and of one level start.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/log.h"
#include "game/state/level_tables.h"
#include "game/state/upgrade_tables.h"

namespace {

using game::Mode;
// The modes whose level tables are read: seven modes with three tables each make the 21.
constexpr Mode kModes[] = {Mode::Main,         Mode::Christmas, Mode::Easter,  Mode::Halloween,
                           Mode::Thanksgiving, Mode::Spring,    Mode::Infinity};

void BM_ReadEveryTable(benchmark::State& state) {
    const auto folder = game::defaultTablesFolder();
    for (auto _ : state) {
        // Made anew in each pass, so the loaders start with empty lists and have to read the files
        // again.
        std::array<game::LevelTableLists, game::kModeCount> levels;
        // Kitchens count from 1, so the array has one extra place and index 0 stays empty.
        std::array<game::UpgradeLists, game::kKitchenCount + 1> upgrades;
        game::GameSettingData setting;
        bool ok = true;
        for (Mode m : kModes) {
            auto& lists = levels[static_cast<std::size_t>(m)];
            // Unlike &&, the &= still makes the call after an earlier failure, so each pass
            // attempts the same set of loads.
            ok &= game::loadGameplayRow(folder, m, 1, lists, setting);
            ok &= game::loadArrivalRow(folder, m, 1, lists, setting);
            ok &= game::loadFoodRow(folder, m, 1, lists, setting);
        }
        for (int k = 1; k <= game::kKitchenCount; ++k)
            ok &= game::loadUpgradeTable(folder, k, upgrades[static_cast<std::size_t>(k)]);
        if (!ok) state.SkipWithError("a table did not load");
        benchmark::DoNotOptimize(levels);
        benchmark::DoNotOptimize(upgrades);
    }
}
BENCHMARK(BM_ReadEveryTable)->Unit(benchmark::kMillisecond);

// What every later start, replay or restart of a level costs once its tables are read.
void BM_LevelStartCopy(benchmark::State& state) {
    const auto folder = game::defaultTablesFolder();
    // Lives outside the loop so that the tables read in the first pass serve the later ones, which
    // then mostly cost the copy of a row into setting.
    game::LevelTableLists lists;
    game::GameSettingData setting;
    int level = 1;
    for (auto _ : state) {
        game::loadGameplayRow(folder, Mode::Main, level, lists, setting);
        game::loadArrivalRow(folder, Mode::Main, level, lists, setting);
        game::loadFoodRow(folder, Mode::Main, level, lists, setting);
        benchmark::DoNotOptimize(setting.CUS_NUM);
        // Steps through the levels and wraps: the last level leaves a remainder of 0 and so goes
        // back to 1, never to 0.
        level = level % game::kLevelCount + 1;
    }
}
BENCHMARK(BM_LevelStartCopy);

}  // namespace
