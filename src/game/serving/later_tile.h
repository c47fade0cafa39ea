// The serving tile and the cooking clock of the later kitchen, as its stations use them.
#pragma once

#include "game/serving/drag_oder_food7.h"
#include "game/serving/time_cooking7.h"
