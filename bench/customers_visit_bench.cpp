// Cost of the customer side of a level: one frame with four customers waiting at the counter (moods,
// patience clock and bars), and one order (banner from the pool, generators, pictures) and its return.
#include <benchmark/benchmark.h>

#include "../tests/customers/customer_scene.h"

namespace {

void BM_FrameFourCustomersWaiting(benchmark::State& st) {
    customers_test::CustomerWorld w;
    game::GameSetting::TIME_CUS = 1 << 20;
    w.load();
    game::PlayerController* customers[4];
    for (int i = 0; i < 4; ++i) customers[i] = &w.spawn(i, 0, i % 2);
    for (auto* c : customers) w.untilOrdering(*c, 20);
    for (auto _ : st) w.world->frames(1);
    benchmark::DoNotOptimize(customers[0]->_timeLeft);
}
BENCHMARK(BM_FrameFourCustomersWaiting);

void BM_OrderThreeDishes(benchmark::State& st) {
    customers_test::CustomerWorld w;
    w.load();
    game::PlayerController& c = w.spawn(0);
    for (auto _ : st) {
        c.Food_ID = 10;  // main dish 1, main dish 2, drink
        c.ShowOrder();
        benchmark::DoNotOptimize(c.idFood);
        if (engine::Object* banner = c.objInitFood.get()) w.world->pool().despawn(*banner);
        c.objInitFood.reset();
    }
}
BENCHMARK(BM_OrderThreeDishes);

}  // namespace
