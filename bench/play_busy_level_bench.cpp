// Cost of one frame of restaurant 1's last level at its busiest, built from the shipped layout as a
// player with every station at its top level has it: four customers at the counter, six pans cooking,
// the fryer and the drink machine running and four coin piles.
#include "busy_frames.h"
#include "play/busy_level.h"

namespace {

void BusyLevelFrame(benchmark::State& state) {
    busy_level::BusyLevel level;
    busy_frames::run(state, level, "the level did not reach four waiting customers");
}
BENCHMARK(BusyLevelFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
