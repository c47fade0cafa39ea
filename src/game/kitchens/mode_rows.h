// One row per mode (the main map, the five seasonal restaurants, the endless mode): what the level files,
// the win screen's collectibles and the way back to the map differ in.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/kitchens/kitchen_numbers.h"

namespace game {

// What a won level of the mode may hand out besides its stars.
enum class ModeCollectible : std::uint8_t { None, Keys, Snowflakes, Eggs };
// How the mode's level number is set when its map is shown again: resumed from the save (a missing save
// restarts the run), read with the run starting at level 1, or left to the main map.
enum class MapReturn : std::uint8_t { MainMap, ResumeOrRestart, FromLevelOne };
// Which scale a won level's gems and coins follow: the main map's bands, the collecting events', the other
// events', or the endless run's.
enum class WinRewards : std::uint8_t { Main, CollectingEvent, Event, Endless };

struct ModeRecord {
    Mode mode = Mode::Main;
    std::string_view fileSuffix;  // the mode's word in table file names: "", "_christmas", ...
    ModeCollectible collectible = ModeCollectible::None;
    MapReturn mapReturn = MapReturn::MainMap;
    WinRewards rewards = WinRewards::Main;
};

// The row of a mode; the main map's for a value outside the modes.
[[nodiscard]] const ModeRecord& modeRecord(Mode mode) noexcept;
// The row index of a mode, 0 to kModeCount - 1 (the main map's for a value outside the modes).
[[nodiscard]] std::size_t modeIndex(Mode mode) noexcept;

}  // namespace game
