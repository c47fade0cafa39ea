// The 13 world map scenes: one layout (world_map.json) for all, its road built from each world's row,
// and the layout factories of the map's components.
#pragma once

#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/map/world_table.h"

namespace game {

// LoadData, MapController, MapPopup, MapPopupClose, LevelPath, ScrollView, TeleportWorld,
// TeleportWorldBack and MyTeleport.
void registerMapComponents(layout::ComponentRegistry& registry);

// The new-level effect's pool template (NewLevelEffect).
void registerMapTemplates(engine::World& world);

// Builds one world's map under a scene root: the layout, then the world's road, name and ground.
// Logs and builds what it can when a part does not load.
void buildWorldMap(engine::Object& root, const WorldRow& row, const layout::ComponentRegistry& registry);

// A scene per row of the world table, at the world's map number, named "Map<world>". The registry
// must outlive the world.
void registerWorldMapScenes(engine::World& world, const layout::ComponentRegistry& registry);

// A scene per row of the event table, at the event's map number, named "Map<event>": the world map's
// layout over the event's road of 30 levels, with its event flag and popups. The registry must outlive
// the world.
void registerEventMapScenes(engine::World& world, const layout::ComponentRegistry& registry);

}  // namespace game
