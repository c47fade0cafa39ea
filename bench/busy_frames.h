// The frame loop of the busy-level benches: frames of a busy kitchen, each one begun with four customers
// waiting. Between frames, untimed, a round of presses keeps the kitchen busy, and when the counter has
// fewer than four the level opens again into its busy moment (the customers would soon leave).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/log.h"
#include "engine/world.h"

namespace busy_frames {

// `Level` opens the level into its busy moment (start), keeps it busy (busyRound), counts its waiting
// customers (waitingCustomers) and names the frames a round lasts (kRoundFrames).
template <class Level>
void run(benchmark::State& state, Level& level, const char* notBusy) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    if (!level.start()) {
        state.SkipWithError(notBusy);
        return;
    }
    using Clock = std::chrono::steady_clock;
    int frames = 0;
    long restarts = 0, measured = 0, four = 0;
    for (auto _ : state) {
        if (++frames >= Level::kRoundFrames) {
            frames = 0;
            level.busyRound();
        }
        // Only frames that begin with four customers at the counter are measured.
        for (int tries = 0; level.waitingCustomers() < 4 && tries < 3; ++tries) {
            ++restarts;
            frames = 0;
            level.start();
        }
        four += level.waitingCustomers() == 4 ? 1 : 0;
        const auto begin = Clock::now();
        level.world.step(engine::World::kFixedStep);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        ++measured;
    }
    state.counters["four waiting"] = measured ? double(four) / double(measured) : 0.0;
    state.counters["reopened"] = double(restarts);
}

}  // namespace busy_frames
