// A small scene that exercises the framework until the real boot scene exists.
#pragma once

#include <string>

#include "engine/world.h"

namespace game {

// Outside the game's scene numbers, so it never hides a real screen.
inline constexpr int kSandboxScene = 999;

// Counts clicks on its object.
class TapCounter : public engine::Component {
  public:
    int taps = 0;
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerClick; }
    void onPointerClick(const engine::PointerEvent&) override { ++taps; }
    [[nodiscard]] std::string describe() const override { return "taps=" + std::to_string(taps); }
    [[nodiscard]] const char* typeName() const override { return "TapCounter"; }
};

void registerSandboxScene(engine::World& world);

}  // namespace game
