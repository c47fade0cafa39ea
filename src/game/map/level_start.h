// Starting a level the way the level screen does: the level's table rows, the station levels of its
// restaurant and the four shared pan and plate levels, then the restaurant's level scene.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/world.h"
#include "game/state/keys.h"
#include "game/state/tables.h"

namespace game {

// Fills GameSetting for a main-map level and returns its restaurant's level scene; none (logged) for a
// level outside the map, another mode, or table rows that do not load.
std::optional<int> prepareLevel(Mode mode, int level,
                                const std::filesystem::path& tables = defaultTablesFolder());

// Any mode's level as its map starts it: a main-map level as prepareLevel; an event level as the event's
// map and level screen (its station levels, its upgrade table, its table rows, then the pans, plates and
// machines the level screen forces by the level's number, prepareLevelRestaurant); an
// endless level as the endless window (the chosen upgrade tier's stations). Returns the level scene; none
// (logged) for a level its mode does not have.
std::optional<int> prepareModeLevel(Mode mode, int level,
                                    const std::filesystem::path& tables = defaultTablesFolder());

// Restaurant 1's two pan cook times as a level start needs them: a missing or zero "TimeHotdog",
// then "TimeBurger", is taken from restaurant 1's upgrade table at station level 1 and stored.
void setCookTimeDefaults(const std::filesystem::path& tables = defaultTablesFolder());

// prepareModeLevel, then the level scene at once. False when the level cannot be prepared or opened.
bool openLevel(engine::World& world, Mode mode, int level,
               const std::filesystem::path& tables = defaultTablesFolder());

}  // namespace game
