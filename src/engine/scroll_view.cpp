// Scroll view offset, limits and dragging.
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

void cullChildren(Object& parent, Vec2 origin, Vec2 scale, Vec2 half, bool cut) {
    for (const auto& child : parent.children()) {
        Object& o = *child;
        const Vec2 at{origin.x + o.localPosition.x * scale.x, origin.y + o.localPosition.y * scale.y};
        const Vec2 s{scale.x * o.localScale.x, scale.y * o.localScale.y};
        if (o.size.x <= 0 && o.size.y <= 0) {
            o.setCulled(false);
            cullChildren(o, at, s, half, cut);
            continue;
        }
        const float w = std::fabs(o.size.x * s.x) * 0.5f, h = std::fabs(o.size.y * s.y) * 0.5f;
        if (cut) {
            o.setCulled(at.x - w < -half.x || at.x + w > half.x || at.y - h < -half.y || at.y + h > half.y);
        } else {
            o.setCulled(at.x + w < -half.x || at.x - w > half.x || at.y + h < -half.y || at.y - h > half.y);
        }
    }
}

}  // namespace

void ScrollView::onCreate() {
    object().raycastTarget = true;
}

void ScrollView::setContent(Object& content) {
    content_ = Ref<Object>(content);
    rest_ = content.localPosition;
    offset_ = {};
    cull();
}

void ScrollView::cull() {
    Object* c = content_.get();
    if (!cullContent || !c) return;
    const Vec2 half{object().size.x * 0.5f + cullMargin, object().size.y * 0.5f + cullMargin};
    cullChildren(*c, c->localPosition.xy(), c->localScale.xy(), half, cullCut);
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
    cull();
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
