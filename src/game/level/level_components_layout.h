// The layout wiring of the level's components lives with the other scene wiring in game/layout.
#pragma once

#include "game/layout/level_components_layout.h"
