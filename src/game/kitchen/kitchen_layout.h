// Layout factories of restaurant 1's kitchen and serving components, so a level layout can name them.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

// DragButton, DragFood, FoodManage, AnimationNewMaterial, GlassControl, GlassControl4, Soda, Fried,
// ItemLockDish, DragOderFood and TimeCooking, with their scene values as parameters ("@path" for objects,
// names for enum values).
void registerKitchenComponents(layout::ComponentRegistry& registry);

class ItemLockDish;
// A plate-lock component's two lists, "itemLockBurrito" and "itemLockTaco"; every kitchen's reads these.
void readPlateLocks(ItemLockDish& locks, const layout::Params& p);

}  // namespace game
