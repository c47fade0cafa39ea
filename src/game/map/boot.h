// The boot scene: loads the title in the background, shows the percentage and lets the title open
// once loading has reached 80 %.
#pragma once

#include "engine/text.h"
#include "engine/world.h"

namespace game {

class TeleportMainMenu : public engine::Component {
  public:
    // ---- Scene value ----
    engine::Ref<engine::Text> percentText;  // may be absent

    static constexpr float kActivateAt = 0.8f;

    // Started once when the scene starts, with idScene 1; `time` is not used.
    engine::Routine LoadFirstScene(float time, int idScene);

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "TeleportMainMenu"; }
};

void registerBootScene(engine::World& world);

}  // namespace game
