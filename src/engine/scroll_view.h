// Scroll view: moves a content object under its viewport by an offset, by dragging or by code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class ScrollView : public Component {
  public:
    bool horizontal = true;
    bool vertical = true;
    // Marks the content's children outside this object's rectangle (widened by cullMargin) culled, so
    // long lists cost only what shows. The content must be a child of this object, neither rotated.
    bool cullContent = false;
    float cullMargin = 0;
    // Culls also the children the rectangle's edge cuts, for a view whose neighbours must never be
    // drawn over.
    bool cullCut = false;

    // The content's local position at this call is its rest position (offset 0).
    void setContent(Object& content);
    [[nodiscard]] Object* content() const noexcept { return content_.get(); }

    // Offset of the view over the content: x grows to the right, y grows downwards.
    [[nodiscard]] Vec2 offset() const noexcept { return offset_; }
    void setOffset(Vec2 offset);
    // Brings a point of the content (its local units) to the centre of the view.
    void scrollTo(Vec2 contentPoint);
    // Optional bounds of the offset.
    void setLimits(Vec2 min, Vec2 max);
    void onScroll(std::function<void(Vec2)> fn) { handlers_.push_back(std::move(fn)); }
    // Culls again, after the content's children changed or moved; the view does so itself when it moves.
    // A child without a size is a holder: its own children are judged in its place. When it moves, the
    // view judges only the children near it, from an index of their places made here; a child added or
    // removed since (the world's tree generation) makes it anew, but one moved by code is not seen
    // until this is called.
    void cull();

    void onCreate() override;
    [[nodiscard]] unsigned pointerMask() const override {
        return kPointerBeginDrag | kPointerDrag | kPointerEndDrag;
    }
    void onDrag(const PointerEvent& e) override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "ScrollView"; }

  private:
    // A judged child: its rectangle about the content's origin, in the content's parent's units.
    struct Placed {
        Object* object;
        Vec2 centre;
        Vec2 half;
        float low;  // the low edge along the index's axis
    };
    void index();
    void cullNear();
    [[nodiscard]] bool outside(const Placed& p, Vec2 origin, Vec2 half) const noexcept;

    Ref<Object> content_;
    // Sorted by low edge along x (y for a view that scrolls only vertically).
    std::vector<Placed> placed_;
    std::uint32_t indexedChanges_ = 0;
    Vec2 indexedScale_;
    Vec2 indexedHalf_;
    float widest_ = 0;  // the widest rectangle along the axis
    // Judged on the last cull; everything outside is culled.
    std::size_t nearFrom_ = 0, nearTo_ = 0;
    bool indexed_ = false;
    bool indexedCut_ = false;
    bool indexedByY_ = false;
    Vec3 rest_;
    Vec2 offset_;
    std::optional<std::pair<Vec2, Vec2>> limits_;
    std::vector<std::function<void(Vec2)>> handlers_;
};

}  // namespace engine
