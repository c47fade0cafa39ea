// The one table of scene numbers: boot, title, every world map, level and upgrade scene of the 40
// restaurants, the mini game, the endless mode and the seasonal scenes, with the choices of the map
// to go back to and of the upgrade scene for a level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/state/keys.h"

namespace game::scenes {

inline constexpr int kBoot = 0;
inline constexpr int kTitle = 1;
inline constexpr int kMiniGame = 23;
inline constexpr int kEndless = 80;
// Highest number of the main game; 0 to this are all taken, without a gap.
inline constexpr int kLastMainScene = 96;

// World maps 1 to 13; any other world number reads world 1's map.
[[nodiscard]] int worldMap(int world) noexcept;
// Level and upgrade scenes of restaurants 1 to 40; none outside.
[[nodiscard]] std::optional<int> levelScene(int restaurant) noexcept;
[[nodiscard]] std::optional<int> upgradeScene(int restaurant) noexcept;

// Seasonal scenes, each on a number of its own above the main game. The map and level scene of an
// event restaurant; the endless mode's level scene for Mode::Infinity; none for the main map.
[[nodiscard]] std::optional<int> eventMap(Mode mode) noexcept;
[[nodiscard]] std::optional<int> eventLevel(Mode mode) noexcept;
// Only the Christmas and Easter restaurants have an upgrade scene.
[[nodiscard]] std::optional<int> eventUpgrade(Mode mode) noexcept;

// The map of the current world: the first world 2 to 13 whose readiness test holds, else world 1.
[[nodiscard]] int currentWorldMap();
// The upgrade scene of the restaurant whose band holds a level (15 and below: restaurant 1); none
// above the last level.
[[nodiscard]] std::optional<int> upgradeSceneForLevel(int level) noexcept;
// The level a restaurant's upgrade button puts in play for the highest unlocked level: itself inside
// [first, last], last above the band, 1 below it.
[[nodiscard]] int upgradeButtonLevel(int highestUnlocked, int first, int last) noexcept;

// One row of the table, for listings, placeholders and checks.
enum class SceneKind {
    Boot,
    Title,
    WorldMap,
    Level,
    Upgrade,
    MiniGame,
    Endless,
    EventMap,
    EventLevel,
    EventUpgrade
};
struct SceneEntry {
    int number = 0;
    SceneKind kind = SceneKind::Boot;
    int index = 0;           // world or restaurant number; 0 otherwise
    Mode mode = Mode::Main;  // the event of the seasonal scenes
    std::string name;  // "Boot", "Title", "Map1" ... "Map13", "Restaurant1", "Upgrade1", "MapChristmas" ...
};
[[nodiscard]] const std::vector<SceneEntry>& table();
[[nodiscard]] const SceneEntry* entry(int number);

}  // namespace game::scenes
