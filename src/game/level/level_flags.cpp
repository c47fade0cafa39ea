// Level flag queries.
#include "game/level/level_flags.h"

#include <algorithm>

namespace game {

// Stops at the first set flag; false when all are clear, as after clearStationFlags.
bool LevelFlags::anyBurnt() noexcept {
    return std::any_of(data_.isBurnt.begin(), data_.isBurnt.end(), [](bool b) { return b; });
}

// Same scan over the bin flags.
bool LevelFlags::anyInBin() noexcept {
    return std::any_of(data_.ItemsRecycleBin.begin(), data_.ItemsRecycleBin.end(), [](bool b) { return b; });
}

}  // namespace game
