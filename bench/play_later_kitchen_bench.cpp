// Cost of one frame of the busiest later kitchen: a pizza restaurant's last level with every station at
// its top level, four customers at the counter, every pan cooking, the pre-oven slots in use, the side
// machine running, the drink cups filling and four coin piles; every measured frame begins with four
// customers waiting. Restaurant 1's busiest frame is the reference in the same run.
#include "busy_frames.h"
#include "play/busy_later_level.h"
#include "play/busy_level.h"

namespace {

void LaterKitchenFrame(benchmark::State& state) {
    busy_later::BusyLaterLevel level;
    busy_frames::run(state, level, "the later level did not reach four waiting customers");
}
BENCHMARK(LaterKitchenFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void Restaurant1BusyFrame(benchmark::State& state) {
    busy_level::BusyLevel level;
    busy_frames::run(state, level, "the level did not reach four waiting customers");
}
BENCHMARK(Restaurant1BusyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
