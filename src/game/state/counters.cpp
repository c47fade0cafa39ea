// Saturating counters over the save store.
#include "game/state/counters.h"

#include "game/kitchens/level_bands.h"
#include "game/state/keys.h"
#include "game/state/services.h"

namespace game::state {

int readCount(std::string_view key, int fallback, int lowest, int highest) {
    return readIndex(key, fallback, lowest, highest);
}

// The limit is one past kLevelCount because winning the last level still moves the count on.
int readLevelsReached(int fallback) {
    return readIndex(keys::kLevels, fallback, 0, kLevelCount + 1);
}

// The stored value is read without limits and the sum is clamped, so an out-of-range count is
// corrected on its next change.
int addStored(std::string_view key, std::int64_t amount, int fallback, int lowest, int highest) {
    const int value = saturatingAdd(store().getInt(key, fallback), amount, lowest, highest);
    store().setInt(key, value);
    return value;
}

}  // namespace game::state
