// Cost of one frame of the busiest later kitchen: a pizza restaurant's last level with every station at
// its top level, four customers at the counter, every pan cooking, the pre-oven slots in use, the side
// machine running, the drink cups filling and four coin piles.
#include "busy_frames.h"
#include "play/busy_later_level.h"

namespace {

void LaterKitchenFrame(benchmark::State& state) {
    busy_later::BusyLaterLevel level;
    busy_frames::run(state, level, "the later level did not reach four waiting customers");
}
BENCHMARK(LaterKitchenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
