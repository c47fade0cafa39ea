// Layout factories of the account screen, the profile popup, the sync popup's place and the game-services
// sign-in (shared/map_account.json).
#pragma once

#include "game/layout/component_registry.h"

namespace game {

void registerAccountComponents(layout::ComponentRegistry& registry);

}  // namespace game
