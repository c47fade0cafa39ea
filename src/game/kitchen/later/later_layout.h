// Layout factories of the later kitchen's stations, serving tiles and clocks.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

// Registers "DragButton7", "DragOderFood7", "TimeCooking7" and the set-up, drag, drop, highlight and
// lock components "FoodManage7", "DragFood7", "DropFood7", "AnimationNewMaterial7", "ItemLockDish7".
void registerLaterKitchenComponents(layout::ComponentRegistry& registry);

}  // namespace game
