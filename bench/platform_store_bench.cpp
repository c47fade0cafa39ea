// Cost of one save-store write (a committed change) and one read, on a real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store.h"

namespace {

// Times single writes, reads and explicit saves on an SQLite store kept in a temporary folder of
// its own. Each benchmark creates the BenchFile before the store, so on return the store is
// destroyed first and the folder is removed after it. The write loops count a value up, so no pass
// stores the value that its key already holds.
struct BenchFile {
    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kitchora-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, which is why it gets the string's own buffer;
        // folder is set only when it succeeds.
        if (mkdtemp(pattern.data())) folder = pattern;
    }
    ~BenchFile() {
        // With an error code, remove_all reports a failed removal there instead of throwing from
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

void BM_StoreWriteInt(benchmark::State& state) {
    BenchFile file;
    auto store = platform::openSqliteStore(file.folder / "save.db");
    int v = 0;
    for (auto _ : state) store->setInt("PlayerCoins", ++v);
}
BENCHMARK(BM_StoreWriteInt);

void BM_StoreWriteString(benchmark::State& state) {
    BenchFile file;
    auto store = platform::openSqliteStore(file.folder / "save.db");
    int v = 0;
    for (auto _ : state) store->setString("reactivatestartTimeDelayheart", std::to_string(46000.5 + ++v));
}
BENCHMARK(BM_StoreWriteString);

void BM_StoreWriteManyKeys(benchmark::State& state) {
    BenchFile file;
    auto store = platform::openSqliteStore(file.folder / "save.db");
    int v = 0;
    for (auto _ : state) {
        ++v;
        // Cycles through the keys 0 to 1549: the first 1,550 passes add new keys, later ones
        // overwrite them.
        store->setInt("numberStar" + std::to_string(v % 1550), v);
    }
}
BENCHMARK(BM_StoreWriteManyKeys);

void BM_StoreRead(benchmark::State& state) {
    BenchFile file;
    auto store = platform::openSqliteStore(file.folder / "save.db");
    // Fills 2,000 keys before timing, so the key read below is found among many and the default 0
    // is not used.
    for (int i = 0; i < 2000; ++i) store->setInt("numberStar" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("numberStar1234", 0));
}
BENCHMARK(BM_StoreRead);

void BM_StoreSave(benchmark::State& state) {
    BenchFile file;
    auto store = platform::openSqliteStore(file.folder / "save.db");
    int v = 0;
    for (auto _ : state) {
        store->setInt("PlayerCoins", ++v);
        store->save();
    }
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

}  // namespace
