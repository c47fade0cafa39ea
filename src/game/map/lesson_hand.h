// A lesson slide's hand that points at what the slide names, found by name when the slide shows and
// followed as it moves; with nothing to point at it hides, rather than point at the wrong thing.
#pragma once

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/layout/component_registry.h"

namespace game {

class PointAt : public engine::Component {
  public:
    // The first shown object of this name, or at this path; "A|B" tries A, then B, where kitchens differ.
    std::string target;
    // Where the fingertip rests from the target's centre, in scene units.
    engine::Vec2 offset{60, 60};

    // Points at another object from now on.
    void pointAt(std::string name) {
        target = std::move(name);
        if (isShown()) onShow();
    }
    void onShow() override;
    void onFrame() override;
    [[nodiscard]] engine::Object* pointedAt() const noexcept { return found_.get(); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "PointAt"; }

  private:
    void follow();
    engine::Ref<engine::Object> found_;
};

void registerLessonHand(layout::ComponentRegistry& registry);

}  // namespace game
