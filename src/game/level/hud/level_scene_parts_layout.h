// Layout factories of the level scene's tablet layout and colour themes, booster indicators, touch effect
// and small effects.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

// IpadGameplay (on the level controller's object), NotFireAnimation, DoubleCoinAnimation, MoveOrder,
// MyTouchScreenSpawner, MyClickAnim, ZoomImage, SelfDestroy, SelfDestroyEnable, MyDestroy, StopEffect,
// ParticleSystemScaler, destoryanim.
void registerLevelScenePartComponents(layout::ComponentRegistry& registry);

}  // namespace game
