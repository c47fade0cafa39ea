// The frame loop of the busy-level benches: frames of a busy kitchen, three rounds of it, the first in a
// freshly opened level, then the level again from the same moment (the customers would soon leave).
#pragma once

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/world.h"

namespace busy_frames {

// `Level` opens the level into its busy moment (start), keeps it busy (busyRound), and names the
// frames a round lasts (kRoundFrames).
template <class Level>
void run(benchmark::State& state, Level& level, const char* notBusy) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    if (!level.start()) {
        state.SkipWithError(notBusy);
        return;
    }
    int frames = 0, rounds = 1;
    for (auto _ : state) {
        level.world.step(engine::World::kFixedStep);
        if (++frames < Level::kRoundFrames) continue;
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

}  // namespace busy_frames
