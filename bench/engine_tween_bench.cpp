// Cost of tweens per frame, and of starting the press-bounce pair the stations use on every tap.
#include <benchmark/benchmark.h>

#include "engine/tween.h"
#include "engine/world.h"

namespace {

// Gives each of n objects one tween and times whole world steps. The kind follows i % 3, so n = 10
// makes 4 scales, 3 moves and 3 rotations. Items are iterations times n, which makes the rate one
// of tweens, not frames.
void BM_TweenFrame(benchmark::State& state) {
    engine::World world;
    world.scenes().add(0, "Bench", [](engine::Object&) {});
    world.loadSceneNow(0);
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::Object*> objects;
    for (int i = 0; i < n; ++i) objects.push_back(&world.create(std::string("o").append(std::to_string(i))));
    // Long tweens of mixed kinds, so none ends during the measurement.
    for (int i = 0; i < n; ++i) {
        engine::Object& o = *objects[i];
        switch (i % 3) {
            case 0:
                world.tweens().scaleTo(o, {2, 2, 1}, 1e6f).ease(engine::Ease::OutBack);
                break;
            case 1:
                world.tweens().moveLocal(o, {500, 500, 0}, 1e6f).ease(engine::Ease::OutQuart);
                break;
            default:
                world.tweens().rotateTo(o, 90, 1e6f).ease(engine::Ease::InSine);
                break;
        }
    }
    for (auto _ : state) world.step(engine::World::kFixedStep);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(100)->Arg(1000);

// The measured time covers the frames that play the bounce as well as its start.
void BM_PressBounceStart(benchmark::State& state) {
    engine::World world;
    world.scenes().add(0, "Bench", [](engine::Object&) {});
    world.loadSceneNow(0);
    engine::Object& station = world.create("Station");
    for (auto _ : state) {
        auto up = world.tweens().scaleTo(station, {1.15f, 1.1f, 1}, 0.15f).ease(engine::Ease::InSine);
        auto down = world.tweens().scaleTo(station, {1, 1, 1}, 0.1f).ease(engine::Ease::OutSine);
        engine::sequence({up, down});
        // The pair lasts 0.15 + 0.1 = 0.25 s. At sixty frames a second 16 frames are about 0.267
        // s, so the bounce ends before the next round starts another on the same station.
        world.frames(16);
    }
}
BENCHMARK(BM_PressBounceStart);

}  // namespace
