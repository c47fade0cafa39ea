// Cost of the achievement counts of one served dish (the eighteen ids a serve reports) with no component
// in the scene, each looked up in the shipped table and written to the store; and of reading the table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/meta/achievements/achievement_table.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"

namespace {

struct Bound {
    Bound() : store(platform::makeMemoryStore()) {
        game::StateServices services;
        services.store = store.get();
        game::state::bind(services);
        game::GameConstan::reset();
        benchmark::DoNotOptimize(game::meta::achievementTable().size());
    }
    ~Bound() { game::state::bind({}); }
    std::unique_ptr<platform::Store> store;
};

void BM_ServedDishCounts_NoComponent(benchmark::State& state) {
    Bound bound;
    static const char* const kIds[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                       "10", "13", "14", "52", "53", "54", "55", "56", "446"};
    for (auto _ : state)
        for (const char* id : kIds) game::GameConstan::AchievementsUpdate(id, 1);
    benchmark::DoNotOptimize(bound.store->getFloat("_Achievement_1"));
}
BENCHMARK(BM_ServedDishCounts_NoComponent);

void BM_ReadAchievementTable(benchmark::State& state) {
    for (auto _ : state) {
        auto table = game::meta::loadAchievementTable(game::meta::defaultAchievementFile());
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_ReadAchievementTable);

}  // namespace
