// Layout factories of the level scene's tablet layout and colour themes.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

// IpadGameplay (on the level controller's object).
void registerLevelScenePartComponents(layout::ComponentRegistry& registry);

}  // namespace game
