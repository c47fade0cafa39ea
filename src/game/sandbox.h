// A small scene that exercises the framework until the real boot scene exists.
#pragma once

#include <string>

#include "engine/world.h"

namespace game {

inline constexpr int kSandboxScene = 0;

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
