// Cost of a wallet change with its store write, on the memory store and on the SQLite save file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/state/game_constan.h"
#include "game/state/services.h"

namespace {

// Times wallet calls that reach their store through shared static state instead of an argument.
// Bound owns the store, lends its raw pointer to game::state and resets GameConstan; its
// destructor unbinds before the store is freed, so no dangling pointer stays behind. Because the
// binding is shared, only one Bound should be alive at a time. The SQLite runs hold theirs in an
// inner block, which closes the store before its file is removed.
struct Bound {
    explicit Bound(std::unique_ptr<platform::Store> s) : store(std::move(s)) {
        game::StateServices services;
        services.store = store.get();
        game::state::bind(services);
        game::GameConstan::reset();
    }
    ~Bound() { game::state::bind({}); }
    std::unique_ptr<platform::Store> store;
};

// The name is fixed, so "coin" gives kitchora_bench_coin.db in the temporary folder. Removing what
// an earlier run left there makes each run start from an empty save.
std::filesystem::path scratchFile(const char* name) {
    auto path = std::filesystem::temp_directory_path() / (std::string("kitchora_bench_") + name + ".db");
    std::filesystem::remove(path);
    return path;
}

void BM_AddCoin_MemoryStore(benchmark::State& state) {
    Bound bound(platform::makeMemoryStore());
    for (auto _ : state) game::GameConstan::AddCoin(5);
    benchmark::DoNotOptimize(game::GameConstan::GetCoin());
}
BENCHMARK(BM_AddCoin_MemoryStore);

void BM_AddCoin_SqliteStore(benchmark::State& state) {
    const auto file = scratchFile("coin");
    {
        Bound bound(platform::openSqliteStore(file));
        for (auto _ : state) game::GameConstan::AddCoin(5);
        benchmark::DoNotOptimize(game::GameConstan::GetCoin());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_AddCoin_SqliteStore);

// A coin change followed by an explicit save, as after a won level.
void BM_AddCoinAndSave_SqliteStore(benchmark::State& state) {
    const auto file = scratchFile("coin_save");
    {
        Bound bound(platform::openSqliteStore(file));
        for (auto _ : state) {
            game::GameConstan::AddCoin(5);
            // Inside the loop, so the gap to BM_AddCoin_SqliteStore is the cost of the explicit
            // save.
            bound.store->save();
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_AddCoinAndSave_SqliteStore);

void BM_AddHeart_MemoryStore(benchmark::State& state) {
    Bound bound(platform::makeMemoryStore());
    for (auto _ : state) game::GameConstan::AddHeart(-1);
}
BENCHMARK(BM_AddHeart_MemoryStore);

// Walks every level's stars and every restaurant's station keys.
void BM_InitializeTotalScore_MemoryStore(benchmark::State& state) {
    Bound bound(platform::makeMemoryStore());
    // Every third level from 1 to 1549 gets three stars, 517 entries in all; the walk finds no
    // entry for the others.
    for (int l = 1; l <= 1550; l += 3) bound.store->setInt("numberStar" + std::to_string(l), 3);
    for (auto _ : state) game::GameConstan::InitializeTotalScore();
}
BENCHMARK(BM_InitializeTotalScore_MemoryStore);

}  // namespace
