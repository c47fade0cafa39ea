// Cost of the in-level interface: top bar refreshes below and inside the star bands, one frame with the timer
// bar draining, and a coin pile's whole collection (tip popup and star flight until both are back in the
// pool).
#include <benchmark/benchmark.h>

#include "../tests/level/top_bar_scene.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace {

struct Bench {
    std::unique_ptr<platform::Store> store = platform::makeMemoryStore();
    engine::World world;
    level_ui_test::UiScene scene;

    explicit Bench(int finishType) {
        game::StateServices services;
        services.store = store.get();
        game::state::bind(services);
        game::GameConstan::reset();
        game::GameSetting::reset();
        game::LevelFlags::reset();
        auto& s = game::GameSetting::data();
        s.Num_Levels = 20;
        s.CUS_NUM = 10;
        s.TIME_LEVEL = 1 << 30;
        s.STAR1 = 1000;
        s.STAR2 = 2000;
        s.STAR3 = 3000;
        s.isFinish = finishType;
        level_ui_test::registerUiScene(world, scene);
        world.loadSceneNow(level_ui_test::kUiScene);
        world.advance(4);  // the goal popup has gone
    }
    ~Bench() { game::state::bind({}); }
};

void BM_TopBarRefresh(benchmark::State& st) {
    Bench b(1);
    int v = 0;
    for (auto _ : st) {
        game::GameSetting::Current_Coins = v = (v + 7) % 1000;
        b.scene.bar->updateProgressCoin();
    }
}
BENCHMARK(BM_TopBarRefresh);

// A refresh past the first star shakes it and adds a burst; one frame each, so bursts also retire.
void BM_TopBarRefreshInBandWithFrame(benchmark::State& st) {
    Bench b(1);
    int v = 0;
    for (auto _ : st) {
        game::GameSetting::Current_Coins = 1000 + (v = (v + 7) % 2500);
        b.scene.bar->updateProgressCoin();
        b.world.step(engine::World::kFixedStep);
    }
}
BENCHMARK(BM_TopBarRefreshInBandWithFrame);

void BM_LevelUiFrameTimerDraining(benchmark::State& st) {
    Bench b(2);
    for (auto _ : st) b.world.step(engine::World::kFixedStep);
}
BENCHMARK(BM_LevelUiFrameTimerDraining);

void BM_CoinPileCollectionCycle(benchmark::State& st) {
    Bench b(1);
    game::CoinsEffect& pile = *b.scene.piles[1];
    for (auto _ : st) {
        pile.object().setActive(true);
        pile.bonus = 3;
        pile.ClickCoin({0, 0});
        b.world.advance(2.1);
    }
}
BENCHMARK(BM_CoinPileCollectionCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
