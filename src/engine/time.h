// Game time (scaled, stops at time scale 0) and real time (keeps menus and real-time tweens alive).
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;      // scaled seconds since start
    double realtime = 0;  // unscaled seconds since start
    float deltaTime = 0;  // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

}  // namespace engine
