// The restaurant level scenes built from their layouts, and the pooled pieces those levels take.
#pragma once

#include "engine/world.h"
#include "game/layout/component_registry.h"

namespace game {

// Every area's layout factories, once, into a registry.
void registerAllLayoutComponents(layout::ComponentRegistry& registry);

// Pool templates of restaurant 1's level: customers, banners, check marks, the happy, tip and combo
// popups, the star flight, the smokes and the finished dishes flying to their customers.
void registerRestaurant1Templates(engine::World& world);

// Restaurant 1's level scene from its layout, with its templates. The registry must outlive the world.
void registerRestaurantScenes(engine::World& world, const layout::ComponentRegistry& registry);

}  // namespace game
