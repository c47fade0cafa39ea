// The upgrade scenes of restaurants 1 to 40 and of the Easter restaurant: one screen layout, filled per
// screen from data/upgrades with its tiles, icons, recommendation order and restaurant, and the layout
// factories of the upgrade components.
#pragma once

#include <optional>

#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/layout/layout.h"
#include "game/upgrades/upgrade_data.h"

namespace game::upgrades {

inline constexpr const char* kScreenLayout = "upgrades/screen.json";
inline constexpr const char* kTileLayout = "upgrades/tile.json";

// The layout of one screen; none (logged) when the shared layouts do not load.
[[nodiscard]] std::optional<layout::Layout> screenLayout(
    const Screen& screen, const layout::LayoutLoader& loader = layout::LayoutLoader());

// UpgradeManage, ItemImgs, UpgradesRecommended, the seven tile and seven popup classes, TutorialUpgrade
// and the screen's small parts (back button, wallet, tutorial step buttons).
void registerUpgradeComponents(layout::ComponentRegistry& registry);

// Every screen of the shipped tables under its scene number.
void registerUpgradeScenes(engine::World& world, const layout::ComponentRegistry& registry);

}  // namespace game::upgrades
