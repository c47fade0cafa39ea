// Scroll view offset, limits and dragging.
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

// The content's children as the cull judges them, holders opened, about the content's origin.
template <class F>
void placeChildren(Object& parent, Vec2 origin, Vec2 scale, F&& place) {
    for (const auto& child : parent.children()) {
        Object& o = *child;
        const Vec2 at{origin.x + o.localPosition.x * scale.x, origin.y + o.localPosition.y * scale.y};
        const Vec2 s{scale.x * o.localScale.x, scale.y * o.localScale.y};
        if (o.size.x <= 0 && o.size.y <= 0) {
            o.setCulled(false);
            placeChildren(o, at, s, place);
            continue;
        }
        place(o, at, Vec2{std::fabs(o.size.x * s.x) * 0.5f, std::fabs(o.size.y * s.y) * 0.5f});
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
    indexed_ = false;
    cullNear();
}

bool ScrollView::outside(const Placed& p, Vec2 origin, Vec2 half) const noexcept {
    const Vec2 at{origin.x + p.centre.x, origin.y + p.centre.y};
    const Vec2 w = p.half;
    if (cullCut)
        return at.x - w.x < -half.x || at.x + w.x > half.x || at.y - w.y < -half.y || at.y + w.y > half.y;
    return at.x + w.x < -half.x || at.x - w.x > half.x || at.y + w.y < -half.y || at.y - w.y > half.y;
}

void ScrollView::index() {
    Object& c = *content_.get();
    indexedByY_ = vertical && !horizontal;
    indexedScale_ = c.localScale.xy();
    indexedHalf_ = {object().size.x * 0.5f + cullMargin, object().size.y * 0.5f + cullMargin};
    indexedCut_ = cullCut;
    indexedChanges_ = c.treeChanges();
    placed_.clear();
    widest_ = 0;
    const bool byY = indexedByY_;
    placeChildren(c, {}, indexedScale_, [&](Object& o, Vec2 centre, Vec2 half) {
        const float low = byY ? centre.y - half.y : centre.x - half.x;
        widest_ = std::max(widest_, 2 * (byY ? half.y : half.x));
        placed_.push_back({&o, centre, half, low});
    });
    // Stable: children at the same place keep their tree order, so a cull visits them as the tree does.
    std::stable_sort(placed_.begin(), placed_.end(),
                     [](const Placed& a, const Placed& b) { return a.low < b.low; });
    // Everything judged once; from here on only what is near the view.
    const Vec2 origin = c.localPosition.xy();
    for (const Placed& p : placed_) p.object->setCulled(outside(p, origin, indexedHalf_));
    nearFrom_ = 0;
    nearTo_ = placed_.size();
    indexed_ = true;
}

void ScrollView::cullNear() {
    Object* c = content_.get();
    if (!cullContent || !c) return;
    const Vec2 half{object().size.x * 0.5f + cullMargin, object().size.y * 0.5f + cullMargin};
    if (!indexed_ || c->treeChanges() != indexedChanges_ || !(c->localScale.xy() == indexedScale_) ||
        !(half == indexedHalf_) || cullCut != indexedCut_ || indexedByY_ != (vertical && !horizontal)) {
        index();
        return;
    }
    // The low edges a child near the view may have: cut children lie wholly inside, others reach into it;
    // a unit of slack either way keeps rounding on the side of judging one too many.
    const Vec2 origin = c->localPosition.xy();
    const float centre = indexedByY_ ? origin.y : origin.x;
    const float reach = indexedByY_ ? half.y : half.x;
    const float from = -reach - centre - (cullCut ? 0 : widest_) - 1;
    const float to = reach - centre + 1;
    const auto lowOf = [](const Placed& p, float v) { return p.low < v; };
    const auto begin = static_cast<std::size_t>(
        std::lower_bound(placed_.begin(), placed_.end(), from, lowOf) - placed_.begin());
    const auto end = static_cast<std::size_t>(
        std::lower_bound(placed_.begin() + static_cast<std::ptrdiff_t>(begin), placed_.end(), to, lowOf) -
        placed_.begin());
    // Those near last time and not now are out of view.
    for (std::size_t i = nearFrom_; i < nearTo_ && i < placed_.size(); ++i)
        if (i < begin || i >= end) placed_[i].object->setCulled(true);
    for (std::size_t i = begin; i < end; ++i) placed_[i].object->setCulled(outside(placed_[i], origin, half));
    nearFrom_ = begin;
    nearTo_ = end;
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
    cullNear();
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
