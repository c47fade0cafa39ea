// Layout factories of the settings popup, the version check and the picture loader.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

void registerSettingsComponents(layout::ComponentRegistry& registry);

}  // namespace game
