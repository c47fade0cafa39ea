// The scene number table lives with the state it serves; this name stays for the map and its readers.
#pragma once

#include "game/state/scene_numbers.h"
