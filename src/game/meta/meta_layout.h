// Layout factories and pool templates of the map's meta windows: achievements, daily tasks,
// collectibles and the cook book.
#pragma once

#include "engine/world.h"
#include "game/layout/component_registry.h"

namespace game::meta {

// Achievements, DailyTasks, Collectibles, CookBookInventory and the small parts they bind.
void registerMetaComponents(layout::ComponentRegistry& registry);
// The achievements window's row "AchievementRow".
void registerMetaTemplates(engine::World& world);

}  // namespace game::meta
