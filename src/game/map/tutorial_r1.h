// Restaurant 1's overlay parts: the hand that collects the coin pile, the close buttons that mark a
// lesson or tip done, the circles' sound, and the slide buttons' actions.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "game/layout/component_registry.h"
#include "game/map/tutorial_flags.h"

namespace game {

class HandPointer : public engine::Component {
  public:
    // The pile it collects: the one in front of the counter slot the lesson's customers use; without
    // it, the level's fourth.
    engine::Ref<engine::Object> coinPile;
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDown; }
    void onPointerDown(const engine::PointerEvent& event) override;
    [[nodiscard]] const char* typeName() const override { return "HandPointer"; }
};

class TutorialOff : public engine::Component {
  public:
    int step = 0;
    std::string styleStep;
    void OffTutorial();
    [[nodiscard]] const char* typeName() const override { return "TutorialOff"; }
};

class CircleTutorial : public engine::Component {
  public:
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "CircleTutorial"; }
};

// A slide button's actions, separated by ';': "step N", "finish KEY", and on the map "play", "upgrade",
// "boost N" and "finishBoost KEY"; anything else is logged and ignored.
void runSlideAction(TutorialOverlay& overlay, const std::string& action);

// TutorialController, HandPointer, TutorialOff, CircleTutorial and the lesson overlays' factories.
void registerTutorialComponents(layout::ComponentRegistry& registry);

}  // namespace game
