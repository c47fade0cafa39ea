// The mode rows.
#include "game/kitchens/mode_rows.h"

#include <array>

namespace game {
namespace {

using enum ModeCollectible;
using enum MapReturn;

constexpr std::array<ModeRecord, kModeCount> kModes{{
    {Mode::Main, "", Keys, MainMap},
    {Mode::Christmas, "_christmas", Snowflakes, ResumeOrRestart},
    {Mode::Easter, "_easter", Eggs, ResumeOrRestart},
    {Mode::Halloween, "_halloween", None, FromLevelOne},
    {Mode::Thanksgiving, "_thanksgiving", None, FromLevelOne},
    {Mode::Spring, "_spring", None, FromLevelOne},
    {Mode::Infinity, "_infinity", None, MainMap},
}};

}  // namespace

std::size_t modeIndex(Mode mode) noexcept {
    const auto i = static_cast<std::size_t>(mode);
    return i < kModes.size() ? i : 0;
}

const ModeRecord& modeRecord(Mode mode) noexcept {
    return kModes[modeIndex(mode)];
}

}  // namespace game
