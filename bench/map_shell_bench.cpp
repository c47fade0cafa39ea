// Costs of the app shell: opening the title (its progress read included), a title frame with the
// loading overlay animating, and the first-run Play with its level-1 set-up from the tables.
#include <benchmark/benchmark.h>

#include "engine/button.h"
#include "game/app.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "platform/store.h"

namespace {

void BM_OpenTitle(benchmark::State& st) {
    game::App app(platform::makeMemoryStore());
    auto& w = app.world();
    for (auto _ : st) {
        w.loadSceneNow(game::scenes::kTitle);
        w.step(engine::World::kFixedStep);
    }
}
BENCHMARK(BM_OpenTitle);

void BM_TitleFrameWithOverlay(benchmark::State& st) {
    game::App app(platform::makeMemoryStore());
    auto& w = app.world();
    w.loadSceneNow(game::scenes::kTitle);
    w.pool().spawn(game::kLoadingOverlayTemplate, w.find("Canvas"));
    for (auto _ : st) w.step(engine::World::kFixedStep);
}
BENCHMARK(BM_TitleFrameWithOverlay);

void BM_FirstRunPlay(benchmark::State& st) {
    for (auto _ : st) {
        game::App app(platform::makeMemoryStore());
        auto& w = app.world();
        w.loadSceneNow(game::scenes::kTitle);
        w.findShown("Play")->get<engine::Button>()->click();
        benchmark::DoNotOptimize(app.store().getInt("TimeBurger", 0));
    }
}
BENCHMARK(BM_FirstRunPlay)->Unit(benchmark::kMillisecond);

}  // namespace
