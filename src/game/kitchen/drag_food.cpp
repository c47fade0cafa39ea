// Topping drag source.
#include "game/kitchen/drag_food.h"

#include "engine/object.h"

namespace game {

void DragFood::onStart() {
    blocksHits_ = object().raycastTarget;
}

void DragFood::onBeginDrag(const engine::PointerEvent&) {
    startPosition = object().position();
    blocksHits_ = object().raycastTarget;
    // Let the release reach the plate underneath.
    object().raycastTarget = false;
    dragging_ = true;
}

void DragFood::onDrag(const engine::PointerEvent& e) {
    const engine::Vec3 now = object().position();
    object().setPosition({e.position.x, e.position.y, now.z});
}

void DragFood::onEndDrag(const engine::PointerEvent&) {
    tutorialOnRelease();
    object().raycastTarget = blocksHits_;
    object().setPosition(startPosition);
    dragging_ = false;
}

}  // namespace game
