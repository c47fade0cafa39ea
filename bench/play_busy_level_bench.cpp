// Cost of one frame of restaurant 1's last level at its busiest, built from the shipped layout as a
// player with every station at its top level has it: four customers at the counter, six pans cooking,
// the fryer and the drink machine running and four coin piles.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "play/busy_level.h"

namespace {

void BusyLevelFrame(benchmark::State& state) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    busy_level::BusyLevel level;
    if (!level.start()) {
        state.SkipWithError("the level did not reach four waiting customers");
        return;
    }
    // Three rounds of the busy kitchen, the first in a freshly opened level, then the level again
    // from the same moment (the customers would soon leave).
    int frames = 0, rounds = 1;
    for (auto _ : state) {
        level.world.step(engine::World::kFixedStep);
        if (++frames < busy_level::BusyLevel::kRoundFrames) continue;
        state.PauseTiming();
        frames = 0;
        if (rounds++ % 3 == 0) {
            level.start();
        } else {
            level.busyRound();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
