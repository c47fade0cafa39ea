// Counters that stop at their limits, so a long-lived or corrupt save never wraps a count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace game::state {

inline constexpr int kIntLowest = std::numeric_limits<int>::min();
inline constexpr int kIntHighest = std::numeric_limits<int>::max();

// value + amount, held within [lowest, highest]; a value already outside comes back to the nearest limit.
[[nodiscard]] constexpr int saturatingAdd(int value, std::int64_t amount, int lowest = kIntLowest,
                                          int highest = kIntHighest) noexcept {
    // Any amount wider than the int range saturates alike; clamping it first keeps the sum itself in range.
    constexpr std::int64_t kWidest = std::int64_t{1} << 32;
    const std::int64_t sum = value + std::clamp(amount, -kWidest, kWidest);
    return static_cast<int>(std::clamp<std::int64_t>(sum, lowest, highest));
}

// A wide result (a product, a sum of many counts) as the nearest int.
[[nodiscard]] constexpr int saturate(std::int64_t value) noexcept {
    return saturatingAdd(0, value);
}

// A count read from the store (fallback when missing) within [lowest, highest]: an edited or corrupt save
// never hands a negative or overflowing count to the arithmetic that uses it. Logs the key when outside.
[[nodiscard]] int readCount(std::string_view key, int fallback, int lowest = 0, int highest = kIntHighest);
// The highest level reached ("Levels"): 0 to one past the last level (every level won).
[[nodiscard]] int readLevelsReached(int fallback);

// Adds amount to the int stored under key (fallback when missing), saturated; stores and returns it.
int addStored(std::string_view key, std::int64_t amount, int fallback = 0, int lowest = kIntLowest,
              int highest = kIntHighest);

}  // namespace game::state
