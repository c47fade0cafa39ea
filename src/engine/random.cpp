// Random ranges.
#include "engine/random.h"

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Closed interval: draw on 2^24 + 1 evenly spaced points including both ends.
    constexpr std::uint64_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
    const double t = static_cast<double>(dist(engine_)) / static_cast<double>(kSteps);
    return static_cast<float>(min + (max - min) * t);
}

}  // namespace engine
