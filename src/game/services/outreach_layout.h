// Layout factories of the notification manager, the review prompt and its plain Apple button, the rate
// popup, the newsletter button, the cross-promotion counter and popup, and the share hook.
#pragma once

#include "game/layout/component_registry.h"

namespace game {

void registerOutreachComponents(layout::ComponentRegistry& registry);

}  // namespace game
