// Cost of a level scene from data: reading restaurant 1's layout with its includes, building the read
// layout into objects, and the scene load that does both the first time and only builds afterwards.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/layout/layout_build.h"

namespace {

void quiet() {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
}

void LayoutRead(benchmark::State& state) {
    const game::layout::LayoutLoader loader;
    for (auto _ : state) {
        auto r = loader.load("restaurant1.json");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(LayoutRead)->Unit(benchmark::kMillisecond);

void LayoutBuild(benchmark::State& state) {
    quiet();
    const auto layout = *game::layout::LayoutLoader().load("restaurant1.json").layout;
    game::layout::ComponentRegistry registry;
    game::layout::registerEngineComponents(registry);
    engine::World world;
    int objects = 0;
    world.scenes().add(1, "r1", [&](engine::Object& root) {
        objects = game::layout::buildLayout(layout, root, registry).objects;
    });
    for (auto _ : state) world.loadSceneNow(1);
    state.counters["objects"] = objects;
}
BENCHMARK(LayoutBuild)->Unit(benchmark::kMillisecond);

void LayoutSceneLoad(benchmark::State& state) {
    quiet();
    game::layout::ComponentRegistry registry;
    engine::World world;
    world.scenes().add(1, "r1", game::layout::layoutScene("restaurant1.json", registry));
    for (auto _ : state) world.loadSceneNow(1);
}
BENCHMARK(LayoutSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
