// Layout factories of restaurant 1's kitchen and serving components, so a level layout can name them.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

// DragButton, DragFood, FoodManage, GlassControl, GlassControl4, Soda, Fried, ItemLockDish, DragOderFood
// and TimeCooking, with their scene values as parameters ("@path" for objects, names for enum values).
void registerKitchenComponents(layout::ComponentRegistry& registry);

}  // namespace game
