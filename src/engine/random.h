// One seedable random source, with the ranges the game's rules use.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 12345) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Integer in [min, max); min when the range is empty.
    [[nodiscard]] int range(int min, int max);
    // Float in [min, max], both ends included.
    [[nodiscard]] float range(float min, float max);
    // Float in [0, 1].
    [[nodiscard]] float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
