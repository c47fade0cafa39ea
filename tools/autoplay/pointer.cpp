// Pointer input through the engine's routing, and what is drawn.
#include "pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/input.h"

namespace autoplay {
namespace {

constexpr std::size_t kMaxDepth = 48;

ViewSize view;

// The chain of ancestors from the root down to `o` (at most kMaxDepth), its length returned.
std::size_t chainOf(const engine::Object& o, std::array<const engine::Object*, kMaxDepth>& chain) {
    std::size_t n = 0;
    for (const engine::Object* p = &o; p && n < kMaxDepth; p = p->parent()) chain[n++] = p;
    std::reverse(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

// `a` is drawn after `b` (sibling order is draw order, children after their parent); the persistent
// root's objects after the scene's.
bool drawnAfter(const engine::World& world, const engine::Object& a, const engine::Object& b) {
    std::array<const engine::Object*, kMaxDepth> ca{}, cb{};
    const std::size_t na = chainOf(a, ca), nb = chainOf(b, cb);
    if (ca[0] != cb[0]) return ca[0] == &const_cast<engine::World&>(world).persistentRoot();
    std::size_t i = 0;
    while (i < na && i < nb && ca[i] == cb[i]) ++i;
    if (i == na) return false;  // a holds b
    if (i == nb) return true;   // b holds a
    return ca[i]->siblingIndex() > cb[i]->siblingIndex();
}

}  // namespace

ViewSize viewSize() noexcept {
    return view;
}

void setViewSize(ViewSize size) noexcept {
    view = size;
}

engine::Vec2 onScreen(const engine::World& world, engine::Vec2 scene) {
    return const_cast<engine::World&>(world).input().camera().sceneToScreen(scene, view.width, view.height);
}

engine::Vec2 fromScreen(const engine::World& world, engine::Vec2 window) {
    return const_cast<engine::World&>(world).input().camera().screenToScene(window, view.width, view.height);
}

void tap(engine::World& world, engine::Vec2 scene) {
    auto& in = world.input();
    const engine::Vec2 screen = in.sceneToScreen(scene);
    in.pointerDown(screen);
    in.pointerUp(screen);
    world.step(engine::World::kFixedStep);
}

void drag(engine::World& world, engine::Vec2 from, engine::Vec2 to) {
    auto& in = world.input();
    in.pointerDown(in.sceneToScreen(from));
    world.step(engine::World::kFixedStep);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        in.pointerMove(in.sceneToScreen(from + (to - from) * t));
        world.step(engine::World::kFixedStep);
    }
    in.pointerUp(in.sceneToScreen(to));
    world.step(engine::World::kFixedStep);
}

engine::Object* pressedAt(const engine::World& world, engine::Vec2 scene) {
    for (engine::Object* o = world.input().raycast(scene); o; o = o->parent())
        for (const auto& c : o->components())
            if ((c->pointerMask() & (engine::kPointerDown | engine::kPointerClick)) && c->isShown()) return o;
    return nullptr;
}

bool inView(const engine::World& world, engine::Vec2 scene) {
    const engine::Vec2 at = onScreen(world, scene);
    return at.x >= 0 && at.y >= 0 && at.x < view.width && at.y < view.height;
}

std::optional<engine::Vec2> aim(const engine::World& world, const engine::Object& target) {
    if (!target.activeInHierarchy()) return std::nullopt;
    // The centre first, then points towards the edges and corners of the object's own rectangle.
    static constexpr std::array<engine::Vec2, 9> kOffsets{{{0, 0},
                                                           {-0.3f, 0},
                                                           {0.3f, 0},
                                                           {0, 0.3f},
                                                           {0, -0.3f},
                                                           {-0.3f, 0.3f},
                                                           {0.3f, 0.3f},
                                                           {-0.3f, -0.3f},
                                                           {0.3f, -0.3f}}};
    for (const engine::Vec2 k : kOffsets) {
        const engine::Vec2 at = target.localToWorld({k.x * target.size.x, k.y * target.size.y});
        if (inView(world, at) && pressedAt(world, at) == &target) return at;
    }
    return std::nullopt;
}

Sight::Sight(const engine::World& world) : world_(&world) {
    auto& w = const_cast<engine::World&>(world);
    findShades(w.sceneRoot());
    findShades(w.persistentRoot());
}

void Sight::findShades(const engine::Object& o) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        const engine::Object* c = o.child(i);
        if (!c->activeSelf() || c->culled()) continue;
        // The size first: it is read without looking through the components. A popup opened from a popup
        // (the level screen's shop) has a shade of its own inside.
        if (c->size.x > 0 && c->size.y > 0)
            if (const auto* image = c->get<engine::Image>(); image && image->sprite == kShade)
                if (shades_ < shade_.size()) shade_[shades_++] = c;
        findShades(*c);
    }
}

bool Sight::drawn(const engine::Object* o) const {
    if (!o || !o->activeInHierarchy()) return false;
    for (const engine::Object* p = o; p; p = p->parent())
        if (p->culled()) return false;
    // Its rectangle on screen, with its scale: nothing of no size, nothing wholly off the window.
    const engine::Vec3 scale = o->lossyScale();
    if (std::fabs(o->size.x * scale.x) < 0.5f || std::fabs(o->size.y * scale.y) < 0.5f) return false;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vec2 k : {engine::Vec2{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}) {
        const engine::Vec2 at = onScreen(*world_, o->localToWorld({k.x * o->size.x, k.y * o->size.y}));
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
        minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= view.width || minY >= view.height) return false;
    return shadeOver(*o) == nullptr;
}

const engine::Object* Sight::shadeOver(const engine::Object& o) const {
    for (std::size_t i = 0; i < shades_; ++i) {
        const engine::Object& shade = *shade_[i];
        // Its own popup, or one it holds, does not hide it.
        if (&o == &shade || o.isDescendantOf(shade) || shade.isDescendantOf(o)) continue;
        // A shade darkens what lies under it: a locked row's dimming covers that row alone.
        if (!shade.containsWorldPoint(o.position().xy())) continue;
        if (drawnAfter(*world_, shade, o)) return &shade;
    }
    return nullptr;
}

}  // namespace autoplay
