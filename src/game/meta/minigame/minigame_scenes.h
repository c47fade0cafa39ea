// The mini game's layout components (its scene and the map's entry button and window), the pool
// templates of its pieces and effects, and its scene.
#pragma once

#include "engine/world.h"
#include "game/layout/component_registry.h"

namespace game {

// BlockSpawner, DevoDezer, DevoDezerButton, DevoDezerWindow and DevoDezerPrize.
void registerMiniGameComponents(layout::ComponentRegistry& registry);

// The pieces "DevoDezer/Blue", "DevoDezer/Green", "DevoDezer/Red", "DevoDezer/Yellow", "DevoDezer/Bomb",
// "DevoDezer/RowMissile", "DevoDezer/ColumnMissile", "DevoDezer/Corrupted" and the blast effect
// "DevoDezer/Explosion".
void registerMiniGameTemplates(engine::World& world);

// The templates and the mini game's scene from minigame.json under its scene number.
void registerMiniGameScene(engine::World& world, const layout::ComponentRegistry& registry);

}  // namespace game
