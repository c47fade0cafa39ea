// Cost of restaurant 1's first level as the game runs it: the scene load with every component of the
// layout, and one frame of play with customers at the counter, a patty cooking and a burger on the plate.
#include <benchmark/benchmark.h>

#include "engine/button.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/app.h"
#include "platform/store.h"

namespace {

void quiet() {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
}

// A new player's game, past the title's Play into level 1.
struct Level1 {
    Level1() {
        w.random().seed(1);
        app.boot();
        w.advance(0.5);
        if (engine::Object* play = w.findShown("Play"))
            if (auto* button = play->get<engine::Button>()) button->click();
        w.advance(1.5);
    }
    void tap(const char* path) {
        engine::Object* o = w.find(path);
        if (!o) return;
        const engine::Vec2 at = w.input().sceneToScreen(o->position().xy());
        w.input().pointerDown(at);
        w.input().pointerUp(at);
        w.step(engine::World::kFixedStep);
    }
    // Twenty seconds in: customers wait at the counter, one burger on the way.
    void intoPlay() {
        w.loadSceneNow(3);
        w.advance(14);
        tap("Restaurant1/Kitchen/Bun1");
        tap("Restaurant1/Kitchen/Meat");
        w.advance(2);
    }
    game::App app{platform::makeMemoryStore()};
    engine::World& w = app.world();
};

void Level1SceneLoad(benchmark::State& state) {
    quiet();
    Level1 level;
    for (auto _ : state) level.w.loadSceneNow(3);
}
BENCHMARK(Level1SceneLoad)->Unit(benchmark::kMillisecond);

void Level1Frame(benchmark::State& state) {
    quiet();
    Level1 level;
    level.intoPlay();
    int frames = 0;
    for (auto _ : state) {
        level.w.step(engine::World::kFixedStep);
        // The level moves on while measured; every three seconds it starts again from the same moment.
        if (++frames % 180 == 0) {
            state.PauseTiming();
            level.intoPlay();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(Level1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
