// Leaving or restarting a level from the pause popup: the scene a restart opens and the level number a
// mode goes back to when the player leaves for the map at once.
#pragma once

#include "game/state/keys.h"

namespace game {

// The level scene of the level in play: the event's or the endless scene, else the scene of the
// restaurant band of the main level; -1 for a main level past the last one.
[[nodiscard]] int restartScene(Mode mode, int mainLevel);

// Sets the mode's level number from the store before the map opens. A Christmas or Easter run whose
// progress key is missing starts over; the other events store and take 1 for a missing key; the main
// map and the endless mode take "Levels" (stored as 1 when missing).
void levelNumberForMap(Mode mode);

}  // namespace game
