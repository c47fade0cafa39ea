// Saturating counters over the save store.
#include "game/state/counters.h"

#include "game/state/services.h"

namespace game::state {

int addStored(std::string_view key, std::int64_t amount, int fallback, int lowest, int highest) {
    const int value = saturatingAdd(store().getInt(key, fallback), amount, lowest, highest);
    store().setInt(key, value);
    return value;
}

}  // namespace game::state
