// Dragging a topping station onto a plate: the station follows the pointer and goes back to its place at
// the release, whether or not a plate took the drop. The plate's drop target decides what the topping does.
// One implementation for every kitchen; the release moves the kitchen's lesson on where it has one.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

class DragFood : public engine::Component {
  public:
    // The station being dragged, none between drags.
    static inline engine::Ref<engine::Object> itemBeingDragged;

    // World position when the drag began.
    engine::Vec3 startPosition;
    // The lesson overlay (2 to 7) whose step 7 a release asks for while it runs; 0 none.
    int lesson = 0;

    void onStart() override;
    [[nodiscard]] unsigned pointerMask() const override {
        return engine::kPointerBeginDrag | engine::kPointerDrag | engine::kPointerEndDrag;
    }
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;
    [[nodiscard]] bool dragging() const noexcept { return dragging_; }
    [[nodiscard]] const char* typeName() const override { return "DragFood"; }

  private:
    bool blocksHits_ = true;
    bool dragging_ = false;
};

// When a station's tap comes: with the press, except on a station that can be dragged, where a press may
// become a drag; its tap then waits for a release that did not drag, so a drag is never also a tap.
[[nodiscard]] unsigned stationTapMask(const engine::Object& station) noexcept;

// The lesson of a drag class, from the kitchen records: DragFood1 restaurant 2's, DragFood3 to DragFood7
// those of restaurants 3 to 7 (restaurant 7's runs in the later kitchen).
[[nodiscard]] int dragLessonOf(int suffix) noexcept;

template <int Suffix>
class DragFoodOf final : public DragFood {
  public:
    DragFoodOf() { lesson = dragLessonOf(Suffix); }
    [[nodiscard]] const char* typeName() const override { return kNames[Suffix]; }

  private:
    static constexpr const char* kNames[] = {"DragFood",  "DragFood1", "",          "DragFood3",
                                             "DragFood4", "DragFood5", "DragFood6", "DragFood7"};
};
using DragFood1 = DragFoodOf<1>;
using DragFood3 = DragFoodOf<3>;
using DragFood4 = DragFoodOf<4>;
using DragFood5 = DragFoodOf<5>;
using DragFood6 = DragFoodOf<6>;
using DragFood7 = DragFoodOf<7>;

}  // namespace game
