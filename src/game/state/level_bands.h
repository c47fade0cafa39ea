// The level bands of the restaurants live with the kitchen records; this name stays for its readers.
#pragma once

#include "game/kitchens/level_bands.h"
