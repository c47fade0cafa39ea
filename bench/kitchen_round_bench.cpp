// Cost of the restaurant-1 kitchen: a station tap, a serving tap, and a frame with every clock running.
#include <benchmark/benchmark.h>

#include "../tests/kitchen/kitchen_scene.h"

namespace {

using kitchen_test::KitchenWorld;

// Bun, patty on a pan, and the plate and pan freed again: two taps and their bookkeeping.
void BM_StationTapPair(benchmark::State& st) {
    KitchenWorld k;
    k.load();
    game::DragButton& bun = k.station("Bun1");
    game::DragButton& meat = k.station("Meat");
    game::GameManage& gm = k.gm();
    for (auto _ : st) {
        bun.Tap();
        meat.Tap();
        benchmark::ClobberMemory();
        st.PauseTiming();
        // Without frames the bounces and pops would pile up; a frame lets the tween list drop them.
        k.world->tweens().cancelAll();
        k.world->frames(1);
        gm.SetState_ListDish_Bugger["Bugger0"] = 0;
        gm.SetState_Round_Pan["Meat0"] = 0;
        st.ResumeTiming();
    }
}
BENCHMARK(BM_StationTapPair);

// A serve to the last of four customers: scan, price, combo, flight copy from the pool, booking.
void BM_ServeTap(benchmark::State& st) {
    KitchenWorld k;
    k.load();
    for (int i = 0; i < 3; ++i) k.addCustomer({6, 6, 6});
    game::PlayerController& last = k.addCustomer({1, 0, 0});
    game::DragOderFood& tile = k.burgerTile(0);
    for (auto _ : st) {
        last.idFood = {1, 1, 1};
        tile.idFood = 1;
        tile.Tap({0, 0});
        st.PauseTiming();
        k.world->frames(1);  // the flight copies go back to the pool
        for (const auto& child : tile.object().children())
            if (child->get<game::MoveOrder>() && child->activeSelf()) k.world->pool().despawn(*child);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_ServeTap);

// One frame of the level with six pan clocks, three drink clocks and the fryer clock running.
void BM_FrameAllClocks(benchmark::State& st) {
    KitchenWorld k;
    game::GameSetting::Round_Pan_Num = game::GameSetting::Square_Pan_Num = 3;
    game::GameSetting::CokeUp = 3;
    game::GameSetting::TimeMeat = game::GameSetting::TimeSausage = 1e9f;
    game::GameSetting::TimeSoda = game::GameSetting::TimeFried = 1e9f;
    k.load();
    k.tap("Meat", 3);
    k.tap("Sausage", 3);
    k.tap("Potato");
    for (auto _ : st) k.world->frames(1);
}
BENCHMARK(BM_FrameAllClocks);

}  // namespace
