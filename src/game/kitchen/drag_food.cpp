// Topping drag source.
#include "game/kitchen/drag_food.h"

#include "engine/object.h"
#include "game/kitchen/kitchen_tutorial_r2_6.h"
#include "game/kitchens/kitchen_record.h"

namespace game {

// Suffix 1 is the odd one out, mapping to kitchen 2's record, while 3 to 7 use their own number.
// Suffix 2 and anything outside the range give 0, which onEndDrag reads as no lesson to advance.
int dragLessonOf(int suffix) noexcept {
    if (suffix == 1) return kitchenRecord(2).lesson.overlay;
    if (suffix >= 3 && suffix <= 7) return kitchenRecord(suffix).lesson.overlay;
    return 0;
}

unsigned stationTapMask(const engine::Object& station) noexcept {
    return station.get<DragFood>() ? engine::kPointerClick : engine::kPointerDown;
}

void DragFood::onStart() {
    blocksHits_ = object().raycastTarget;
}

void DragFood::onBeginDrag(const engine::PointerEvent&) {
    itemBeingDragged = engine::Ref<engine::Object>(object());
    startPosition = object().position();
    // Read again at each drag, since the flag may have changed since onStart; onEndDrag puts back
    // this value.
    blocksHits_ = object().raycastTarget;
    // Let the release reach the plate underneath.
    object().raycastTarget = false;
    dragging_ = true;
}

void DragFood::onDrag(const engine::PointerEvent& e) {
    const engine::Vec3 now = object().position();
    // The station keeps its own z, so a drag moves it across the scene without changing its depth.
    object().setPosition({e.position.x, e.position.y, now.z});
}

void DragFood::onEndDrag(const engine::PointerEvent&) {
    // Any release moves a running lesson on, also one that missed the plate.
    if (lesson) burrito::lessonSetStep(lesson, 7);
    itemBeingDragged = {};
    object().raycastTarget = blocksHits_;
    object().setPosition(startPosition);
    dragging_ = false;
}

}  // namespace game
