// Layout factories of the later kitchen's stations, serving tiles and clocks.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

// Registers "DragButton7", "DragOderFood7" and "TimeCooking7".
void registerLaterKitchenComponents(layout::ComponentRegistry& registry);

}  // namespace game
