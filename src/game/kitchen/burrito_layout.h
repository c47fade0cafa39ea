// Layout factories of the burrito and taco kitchens of restaurants 2 to 6.
#pragma once

#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/layout/component_registry.h"

namespace game {

// Registers "DragButton1", "DragButton3" ... "DragButton6" and their tiles, clocks, drop targets and
// highlights under their class names, the restaurant-neutral "BurritoStation", "BurritoTile",
// "BurritoClock", "BurritoDrop" and "BurritoHighlight" (the restaurant taken from the layout root's name,
// "Restaurant4", or a "restaurant" parameter), and "TryButtonAnimation" and "EffectUpgrade".
void registerBurritoKitchenComponents(layout::ComponentRegistry& registry);

namespace burrito {
// A station's kind from its "FoodID" parameter, by value name ("Yorgurt" too).
[[nodiscard]] Function stationFunction(const layout::Params& p);
}  // namespace burrito

}  // namespace game
