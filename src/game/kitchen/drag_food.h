// Dragging a topping station onto a plate: the station follows the pointer and goes back to its place at
// the release, whether or not a plate took the drop. The plate's drop target decides what the topping does.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class DragFood : public engine::Component {
  public:
    // World position when the drag began.
    engine::Vec3 startPosition;

    void onStart() override;
    [[nodiscard]] unsigned pointerMask() const override {
        return engine::kPointerBeginDrag | engine::kPointerDrag | engine::kPointerEndDrag;
    }
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;
    [[nodiscard]] bool dragging() const noexcept { return dragging_; }
    [[nodiscard]] const char* typeName() const override { return "DragFood"; }

  protected:
    // A kitchen whose lesson moves on at the release overrides this.
    virtual void tutorialOnRelease() {}

  private:
    bool blocksHits_ = true;
    bool dragging_ = false;
};

}  // namespace game
