// Pointer routing: press, click on release over the same handler, drag past a threshold, drop under the
// pointer.
#include "engine/input.h"

#include <algorithm>
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// The smaller ratio keeps the whole design area on screen: 1280x1024 gives min(0.667, 0.948) =
// 0.667. A screen without size gives 1, so screenToScene has no zero to divide by.
float Camera::scale(int screenW, int screenH) const {
    if (screenW <= 0 || screenH <= 0) return 1;
    return std::min(screenW / designWidth, screenH / designHeight);
}

Vec2 Camera::screenToScene(Vec2 screen, int screenW, int screenH) const {
    const float s = scale(screenW, screenH);
    // The screen centre becomes the origin and y turns upward. At 1280x720 the scale is 0.667, so
    // pixel (0, 0) maps to (-960, 540).
    return {(screen.x - screenW * 0.5f) / s, (screenH * 0.5f - screen.y) / s};
}

Vec2 Camera::sceneToScreen(Vec2 scene, int screenW, int screenH) const {
    const float s = scale(screenW, screenH);
    return {scene.x * s + screenW * 0.5f, screenH * 0.5f - scene.y * s};
}

Vec2 Input::screenToScene(Vec2 screen) const {
    return camera_.screenToScene(screen, world_.device().screenWidth(), world_.device().screenHeight());
}

Vec2 Input::sceneToScreen(Vec2 scene) const {
    return camera_.sceneToScreen(scene, world_.device().screenWidth(), world_.device().screenHeight());
}

void Input::pointerDown(Vec2 screen, int id) {
    queue_.push_back({Pending::Kind::Down, screen, id});
}
void Input::pointerMove(Vec2 screen, int id) {
    queue_.push_back({Pending::Kind::Move, screen, id});
}
void Input::pointerUp(Vec2 screen, int id) {
    queue_.push_back({Pending::Kind::Up, screen, id});
}
void Input::keyDown(Key key) {
    pendingKeys_.insert(key);
}

int Input::touchCount() const noexcept {
    int n = 0;
    for (const auto& p : pointers_) n += p.down ? 1 : 0;
    return n;
}

Input::Pointer& Input::pointer(int id) {
    // Ids outside 0..9 share the nearest end slot, so 12 uses slot 9.
    return pointers_[static_cast<std::size_t>(std::clamp(id, 0, static_cast<int>(pointers_.size()) - 1))];
}

namespace {

// The last hit in draw order is the topmost.
void hitTest(const Object& parent, Vec2 point, const Object* skip, Object*& hit) {
    for (const auto& child : parent.children()) {
        Object& o = *child;
        // Skipping an object here also skips its whole subtree.
        if (!o.activeSelf() || o.culled() || &o == skip) continue;
        // Children are searched even when the parent misses the point, so they can be hit outside
        // its bounds, and a child's hit replaces its parent's.
        if (o.raycastTarget && o.containsWorldPoint(point)) hit = &o;
        hitTest(o, point, skip, hit);
    }
}

Object* handlerFor(Object* hit, unsigned mask) {
    // The walk starts at the hit object itself, so a press on an icon inside a button reaches the
    // button. One matching bit of the mask is enough.
    for (Object* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if ((c->pointerMask() & mask) && c->isShown()) return o;
    return nullptr;
}

void sendTo(World& world, Object* target, unsigned mask, const std::function<void(Component&)>& call) {
    if (!target) return;
    // The size and the component are read afresh at each step because a handler may add or remove
    // components, which would break an iterator.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component& c = *target->components()[i];
        if ((c.pointerMask() & mask) && c.isShown()) world.guard(target, "pointer", [&] { call(c); });
    }
}

}  // namespace

Object* Input::raycast(Vec2 point, const Object* skip) const {
    Object* hit = nullptr;
    hitTest(world_.sceneRoot(), point, skip, hit);
    // The persistent tree is tested second, so a hit there wins over one in the scene.
    hitTest(world_.persistentRoot(), point, skip, hit);
    return hit;
}

void Input::beginFrame() {
    // Keys reported since the last beginFrame become this frame's keys. The clear is needed
    // because a moved-from set has no promised contents.
    keys_ = std::move(pendingKeys_);
    pendingKeys_.clear();
    while (!queue_.empty()) {
        const Pending p = queue_.front();
        // The event leaves the queue before delivery. One that a handler pushes meanwhile is
        // delivered in this same loop.
        queue_.pop_front();
        deliver(p);
    }
}

void Input::endFrame() {
    keys_.clear();
    pressedThisFrame_ = false;
    // Began, Moved and Ended last until the end of the frame; a held pointer then reads Stationary
    // and a released one None.
    firstPhase_ = pointers_[0].down ? TouchPhase::Stationary : TouchPhase::None;
}

void Input::deliver(const Pending& pending) {
    Pointer& p = pointer(pending.id);
    const Vec2 scene = screenToScene(pending.screen);
    lastScreen_ = pending.screen;
    PointerEvent ev;
    ev.pointerId = pending.id;
    ev.screen = pending.screen;
    ev.position = scene;
    // This must come before the switch, since a press resets the slot and its last position. A
    // pointer that is not down gets a zero delta.
    ev.delta = p.down ? scene - p.lastScene : Vec2{};

    switch (pending.kind) {
        case Pending::Kind::Down: {
            Object* hit = raycast(scene);
            // The reset drops what the previous press left. Handlers are then chosen once, at the
            // press, and held as Refs, so later moves and the release go to the same objects
            // unless they are destroyed.
            p = Pointer{};
            p.down = true;
            p.pressScene = p.lastScene = scene;
            p.press = hit;
            p.downHandler = handlerFor(hit, kPointerDown);
            p.clickHandler = handlerFor(hit, kPointerClick);
            p.dragHandler = handlerFor(hit, kPointerBeginDrag | kPointerDrag | kPointerEndDrag);
            p.hover = hit;
            ev.press = hit;
            if (pending.id == 0) {
                pressedThisFrame_ = true;
                firstPhase_ = TouchPhase::Began;
            }
            sendTo(world_, hit ? handlerFor(hit, kPointerEnter) : nullptr, kPointerEnter,
                   [&](Component& c) { c.onPointerEnter(ev); });
            sendTo(world_, p.downHandler.get(), kPointerDown, [&](Component& c) { c.onPointerDown(ev); });
            break;
        }
        case Pending::Kind::Move: {
            if (pending.id == 0 && p.down) firstPhase_ = TouchPhase::Moved;
            // The dragged object follows the pointer and would hide what lies beneath, so its
            // subtree is left out.
            Object* hit = raycast(scene, p.dragging ? p.dragHandler.get() : nullptr);
            Object* oldExit = handlerFor(p.hover.get(), kPointerExit);
            // Handlers are compared, not hit objects: moving between two children of one handler
            // sends neither exit nor enter.
            if (oldExit && oldExit != handlerFor(hit, kPointerExit))
                sendTo(world_, oldExit, kPointerExit, [&](Component& c) { c.onPointerExit(ev); });
            Object* newEnter = handlerFor(hit, kPointerEnter);
            if (newEnter && newEnter != handlerFor(p.hover.get(), kPointerEnter))
                sendTo(world_, newEnter, kPointerEnter, [&](Component& c) { c.onPointerEnter(ev); });
            // Stored only now, because both comparisons above need the old hover.
            p.hover = hit;
            if (!p.down) break;
            p.lastScene = scene;
            ev.press = p.press.get();
            ev.drag = p.dragging ? p.dragHandler.get() : nullptr;
            // The distance is measured from the press point, so slow moves add up. With the
            // default 8, a press at (0, 0) moved to (5, 5) is 7.07 away and does not drag; (6, 6)
            // is 8.49 and does.
            if (!p.dragging && p.dragHandler && (scene - p.pressScene).length() >= dragThreshold) {
                p.dragging = true;
                ev.drag = p.dragHandler.get();
                sendTo(world_, p.dragHandler.get(), kPointerBeginDrag,
                       [&](Component& c) { c.onBeginDrag(ev); });
            }
            // The move that begins the drag also sends the first onDrag, whose delta covers only
            // the latest step, not the way from the press.
            if (p.dragging)
                sendTo(world_, p.dragHandler.get(), kPointerDrag, [&](Component& c) { c.onDrag(ev); });
            break;
        }
        case Pending::Kind::Up: {
            // A release without a press is ignored.
            if (!p.down) break;
            ev.press = p.press.get();
            ev.drag = p.dragging ? p.dragHandler.get() : nullptr;
            if (pending.id == 0) firstPhase_ = TouchPhase::Ended;
            // The order on release is up, then drop, then end of drag, so a drop target acts while
            // the dragged object has not yet been told that the drag ended.
            sendTo(world_, p.downHandler.get(), kPointerUp, [&](Component& c) { c.onPointerUp(ev); });
            if (p.dragging) {
                // The dragged object itself is no drop target.
                Object* under = raycast(scene, p.dragHandler.get());
                sendTo(world_, handlerFor(under, kPointerDrop), kPointerDrop,
                       [&](Component& c) { c.onDrop(ev); });
                sendTo(world_, p.dragHandler.get(), kPointerEndDrag, [&](Component& c) { c.onEndDrag(ev); });
            } else if (p.clickHandler) {
                // A drag rules out a click. Otherwise the release must lead to the handler found
                // at the press; the hit object may differ, such as another child of the same
                // button.
                Object* under = raycast(scene);
                if (handlerFor(under, kPointerClick) == p.clickHandler.get())
                    sendTo(world_, p.clickHandler.get(), kPointerClick,
                           [&](Component& c) { c.onPointerClick(ev); });
            }
            // Hover outlives the reset so that the next move can still send the exit.
            Ref<Object> hover = p.hover;
            p = Pointer{};
            p.hover = hover;
            break;
        }
    }
}

}  // namespace engine
