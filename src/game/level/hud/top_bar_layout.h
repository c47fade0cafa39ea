// Layout factories of the level interface: the top bar, the goal popup, coin piles, the star flight and
// the counter popups, with their fields read from layout parameters named as the fields.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

void registerLevelUiComponents(layout::ComponentRegistry& registry);

}  // namespace game
