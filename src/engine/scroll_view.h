// Scroll view: moves a content object under its viewport by an offset, by dragging or by code.
#pragma once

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
    // Culls again, after the content's children changed; the view does so itself when it moves. A child
    // without a size is a holder: its own children are judged in its place.
    void cull();

    void onCreate() override;
    [[nodiscard]] unsigned pointerMask() const override {
        return kPointerBeginDrag | kPointerDrag | kPointerEndDrag;
    }
    void onDrag(const PointerEvent& e) override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "ScrollView"; }

  private:
    Ref<Object> content_;
    Vec3 rest_;
    Vec2 offset_;
    std::optional<std::pair<Vec2, Vec2>> limits_;
    std::vector<std::function<void(Vec2)>> handlers_;
};

}  // namespace engine
