// The mode rows.
#include "game/kitchens/mode_rows.h"

#include <array>

namespace game {
namespace {

using enum ModeCollectible;
using enum MapReturn;
using enum WinRewards;

// modeRecord picks a row by the numeric value of its Mode, so the rows must stand in the order of
// those values; a swapped pair would give each mode the other's files and rewards.
constexpr std::array<ModeRecord, kModeCount> kModes{{
    {Mode::Main, "", Keys, MainMap, Main},
    {Mode::Christmas, "_christmas", Snowflakes, ResumeOrRestart, CollectingEvent},
    {Mode::Easter, "_easter", Eggs, ResumeOrRestart, CollectingEvent},
    {Mode::Halloween, "_halloween", None, FromLevelOne, Event},
    {Mode::Thanksgiving, "_thanksgiving", None, FromLevelOne, Event},
    {Mode::Spring, "_spring", None, FromLevelOne, Event},
    {Mode::Infinity, "_infinity", None, MainMap, Endless},
}};

}  // namespace

std::size_t modeIndex(Mode mode) noexcept {
    const auto i = static_cast<std::size_t>(mode);
    // A negative value turns into a huge unsigned index, so this one comparison catches both ends
    // of the range and falls back to row 0.
    return i < kModes.size() ? i : 0;
}

const ModeRecord& modeRecord(Mode mode) noexcept {
    return kModes[modeIndex(mode)];
}

}  // namespace game
