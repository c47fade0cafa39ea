// Scroll view offset, limits and dragging.
#include "engine/scroll_view.h"

#include <algorithm>
#include <cstdio>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void ScrollView::onCreate() {
    object().raycastTarget = true;
}

void ScrollView::setContent(Object& content) {
    content_ = Ref<Object>(content);
    rest_ = content.localPosition;
    offset_ = {};
}

void ScrollView::setLimits(Vec2 min, Vec2 max) {
    limits_ = {{std::min(min.x, max.x), std::min(min.y, max.y)},
               {std::max(min.x, max.x), std::max(min.y, max.y)}};
    setOffset(offset_);
}

void ScrollView::setOffset(Vec2 o) {
    if (!horizontal) o.x = offset_.x;
    if (!vertical) o.y = offset_.y;
    if (limits_) {
        o.x = std::clamp(o.x, limits_->first.x, limits_->second.x);
        o.y = std::clamp(o.y, limits_->first.y, limits_->second.y);
    }
    const bool moved = !(o == offset_);
    offset_ = o;
    if (Object* c = content_.get()) {
        c->localPosition.x = rest_.x - offset_.x;
        c->localPosition.y = rest_.y + offset_.y;
    }
    if (!moved) return;
    const auto handlers = handlers_;
    for (const auto& h : handlers) world().guard(&object(), "scroll", [&] { h(offset_); });
}

void ScrollView::scrollTo(Vec2 p) {
    // The point sits at the view's centre when the content's local position is -p.
    setOffset({rest_.x + p.x, -p.y - rest_.y});
}

void ScrollView::onDrag(const PointerEvent& e) {
    setOffset({offset_.x - e.delta.x, offset_.y + e.delta.y});
}

std::string ScrollView::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "scroll=(%.0f,%.0f)", offset_.x, offset_.y);
    return buf;
}

}  // namespace engine
