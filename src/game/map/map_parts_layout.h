// Layout factories of the map's parts: the top bar, the world menu, level chests, restaurant gates with
// their keys label, event chests, the gift box, the not-ready popup and the new-restaurant popup.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

void registerMapPartComponents(layout::ComponentRegistry& registry);

}  // namespace game
