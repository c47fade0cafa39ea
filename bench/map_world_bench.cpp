// Costs of the largest world map against the first one in the same run: loading world 13's map (1,550
// level buttons, arrival with 1,400 levels coloured) and world 1's (110 buttons), one frame of each
// scrolling under a held drag, and leaving world 13's at once.
#include <benchmark/benchmark.h>

#include "engine/scroll_view.h"
#include "game/app.h"
#include "game/map/drag_select_level.h"
#include "game/map/load_data.h"
#include "game/map/scene_numbers.h"
#include "game/state/keys.h"
#include "platform/store.h"

namespace {

constexpr int kWorld13 = 13;

void seedLateGame(platform::Store& store) {
    store.setInt(game::keys::kLevels, 1400);
    for (int r = 2; r <= game::kRestaurantCount; ++r) store.setInt(game::keys::keyRestaurant(r), 1);
    for (int level = 1; level < 1400; ++level) store.setInt(game::keys::numberStar(level), 1 + level % 3);
}

void BM_LoadWorldMap(benchmark::State& st) {
    game::App app(platform::makeMemoryStore());
    seedLateGame(app.store());
    auto& w = app.world();
    const int scene = game::scenes::worldMap(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        // Leaving the last map is the next screen's cost, not this one's.
        st.PauseTiming();
        w.loadSceneNow(game::scenes::kTitle);
        st.ResumeTiming();
        w.loadSceneNow(scene);
        w.step(engine::World::kFixedStep);
    }
    st.counters["buttons"] = static_cast<double>(game::LoadData::instance->Drag_Level.size());
}
BENCHMARK(BM_LoadWorldMap)->Arg(1)->Arg(kWorld13)->Unit(benchmark::kMillisecond);

void BM_ScrollWorldFrame(benchmark::State& st) {
    game::App app(platform::makeMemoryStore());
    seedLateGame(app.store());
    auto& w = app.world();
    w.loadSceneNow(game::scenes::worldMap(static_cast<int>(st.range(0))));
    w.advance(1);  // every button has finished its set-up
    auto& in = w.input();
    const engine::Vec2 from = in.sceneToScreen({0, -400});
    in.pointerDown(from);
    in.pointerMove({from.x - 40, from.y});
    w.step(engine::World::kFixedStep);
    bool left = true;
    for (auto _ : st) {
        left = !left;
        in.pointerMove({from.x + (left ? -40.0f : 0.0f), from.y});
        w.step(engine::World::kFixedStep);
    }
    int shown = 0;
    for (const auto& b : game::LoadData::instance->Drag_Level)
        if (b && !b->object().culled()) ++shown;
    st.counters["drawn buttons"] = shown;
    st.counters["buttons"] = static_cast<double>(game::LoadData::instance->Drag_Level.size());
}
BENCHMARK(BM_ScrollWorldFrame)->Arg(1)->Arg(kWorld13)->Unit(benchmark::kMicrosecond);

// Leaving the map in its first frame, while every button still waits for its set-up (title opened).
void BM_LeaveWorld13Map(benchmark::State& st) {
    game::App app(platform::makeMemoryStore());
    seedLateGame(app.store());
    auto& w = app.world();
    for (auto _ : st) {
        st.PauseTiming();
        w.loadSceneNow(game::scenes::worldMap(kWorld13));
        w.step(engine::World::kFixedStep);
        st.ResumeTiming();
        w.loadSceneNow(game::scenes::kTitle);
    }
}
BENCHMARK(BM_LeaveWorld13Map)->Unit(benchmark::kMillisecond);

}  // namespace
