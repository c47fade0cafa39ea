// The level scenes of restaurants 2 to 6 from their layouts, and the pooled pieces only they take.
#pragma once

#include "engine/world.h"
#include "game/layout/component_registry.h"

namespace game {

// The finished burrito, taco and nachos flying to their customers and the new-ingredient star. The
// customers, popups, smokes and the flying drink are restaurant 1's templates, registered with its scene.
void registerBurritoTemplates(engine::World& world);

// Level scenes of restaurants 2 to 6 on their layouts, with the templates above. The registry must
// outlive the world.
void registerBurritoRestaurantScenes(engine::World& world, const layout::ComponentRegistry& registry);

}  // namespace game
