// Drawn boxes, window points and press targets, judged as the renderer and the hit test judge them.
#include "sight.h"

#include <algorithm>
#include <array>

#include "autoplay/pointer.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/scroll_view.h"

namespace tools::sight {
namespace {

// An object counts as within itself, so callers need no separate test for the same object.
bool isWithin(const engine::Object& inner, const engine::Object& outer) {
    return &inner == &outer || inner.isDescendantOf(outer);
}

// Points exactly on an edge count as inside.
bool inside(const Box& box, engine::Vec2 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

// The rectangle is centred on the object's local origin: a size of 100 by 40 has its corners at 50
// and 20 either side of it. All four corners go through localToWorld and the smallest and largest
// coordinates are kept, so a transform that flips or turns them still gives min below max.
std::optional<Box> ownBox(const engine::Object& o) {
    if (o.size.x <= 0 || o.size.y <= 0) return std::nullopt;
    const engine::Vec2 h = o.size * 0.5f;
    const std::array<engine::Vec2, 4> corners{o.localToWorld({-h.x, -h.y}), o.localToWorld({h.x, -h.y}),
                                              o.localToWorld({h.x, h.y}), o.localToWorld({-h.x, h.y})};
    // Starts from a real corner; a box starting at zero would always stretch to the scene's
    // origin.
    Box b{corners[0], corners[0]};
    for (const engine::Vec2 c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    if (b.max.x - b.min.x <= 0 || b.max.y - b.min.y <= 0) return std::nullopt;  // scaled to nothing
    return b;
}

// Visits the tree in draw order; the visitor answers whether to go below an object.
template <class F>
void inDrawOrder(const engine::World& world, F&& visit) {
    world.visit([&](engine::Object& o, int) { return visit(o); });
}

}  // namespace

// An object with a size of its own answers with that alone, even where children reach beyond it.
// The object's own hidden or culled state is not looked at here, only that of the children, so
// callers check it first.
std::optional<Box> drawnBox(const engine::Object& object) {
    if (auto own = ownBox(object)) return own;
    std::optional<Box> all;
    for (const auto& child : object.children()) {
        if (!child->activeSelf() || child->culled()) continue;
        if (const auto b = drawnBox(*child)) {
            if (!all) {
                // The first child's box starts the union. Children spanning 0 to 10 and 30 to 40
                // give 0 to 40, whose centre, 20, lies on neither.
                all = b;
            } else {
                all->min = {std::min(all->min.x, b->min.x), std::min(all->min.y, b->min.y)};
                all->max = {std::max(all->max.x, b->max.x), std::max(all->max.y, b->max.y)};
            }
        }
    }
    return all;
}

// Gives the first reason that applies. Only the centre of the box is tested against the window and
// the scroll views, so an object partly cut off still counts as drawn while its centre shows.
std::string whyNotDrawn(const engine::World& world, const engine::Object& object) {
    for (const engine::Object* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return o == &object ? "it is hidden" : "its parent " + o->name() + " is hidden";
        if (o->culled()) return "it is scrolled out of view";
    }
    const auto box = drawnBox(object);
    if (!box) return "it has no size";
    const engine::Vec2 centre = box->centre();
    if (!autoplay::inView(world, centre)) return "it is outside the window";
    for (const engine::Object* o = object.parent(); o; o = o->parent()) {
        if (!o->get<engine::ScrollView>()) continue;
        // A scroll view without a size gives no box and so limits nothing.
        const auto port = ownBox(*o);
        if (port && !inside(*port, centre)) return "it is outside the scroll view " + o->name();
    }
    // An open popup drawn after the object, and not holding it, covers it.
    const engine::Object* shade = autoplay::Sight(world).shadeOver(object);
    return shade ? "the popup " + shade->path() + " covers it" : std::string();
}

// A slash makes the text a path, which names one object; a plain name may match several. A
// non-null result with `why` filled is an object that exists but is not drawn, so callers must
// check both.
engine::Object* findDrawn(const engine::World& world, const std::string& nameOrPath, std::string& why) {
    why.clear();
    if (nameOrPath.find('/') != std::string::npos) {
        engine::Object* o = world.find(nameOrPath);
        if (o) why = whyNotDrawn(world, *o);
        return o;
    }
    engine::Object* first = nullptr;
    engine::Object* drawn = nullptr;
    std::string firstWhy;
    inDrawOrder(world, [&](engine::Object& o) {
        // Returning false only keeps the visit from going below this object; its siblings still
        // come, so the guard keeps the first drawn match.
        if (drawn) return false;
        if (o.name() == nameOrPath && !o.destroying()) {
            std::string w = whyNotDrawn(world, o);
            if (w.empty()) {
                drawn = &o;
                return false;
            }
            // The object and its reason are kept together, so `why` speaks of the object returned.
            if (!first) {
                first = &o;
                firstWhy = std::move(w);
            }
        }
        return true;
    });
    if (drawn) return drawn;
    why = firstWhy;
    return first;
}

bool exists(const engine::World& world, const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) return world.find(nameOrPath) != nullptr;
    bool found = false;
    inDrawOrder(world, [&](engine::Object& o) {
        if (o.name() == nameOrPath && !o.destroying()) found = true;
        return !found;
    });
    return found;
}

// The raycast is asked only when no object takes the press, to name what stops it.
engine::Object* reachedAt(const engine::World& world, engine::Vec2 scene) {
    if (engine::Object* o = autoplay::pressedAt(world, scene)) return o;
    return world.input().raycast(scene);
}

const engine::Object* drawnOver(const engine::World& world, const engine::Object& target,
                                const engine::Object* reached, engine::Vec2 scene) {
    // Set once the walk meets the target; pictures met earlier are drawn beneath it. If the target
    // or an ancestor is hidden or culled it is never set, and the answer is null.
    bool after = false;
    const engine::Object* over = nullptr;
    inDrawOrder(world, [&](engine::Object& o) {
        if (over || !o.activeSelf() || o.culled()) return false;
        if (&o == &target) {
            after = true;
            return false;
        }
        if (!after || (reached && isWithin(o, *reached))) return true;
        const auto* image = o.get<engine::Image>();
        // A faint glow or an empty holder hides nothing.
        if (image && image->enabled() && !image->sprite.empty() && image->color.a >= 0.5f) {
            const auto box = ownBox(o);
            if (box && inside(*box, scene)) over = &o;
        }
        return true;
    });
    return over;
}

// Holds in both directions: a label's press may land on its button, and a button's on its icon.
// Two siblings do not match, though they share a parent.
bool reachesTarget(const engine::Object& target, const engine::Object* reached) {
    if (!reached) return false;
    return isWithin(target, *reached) || isWithin(*reached, target);
}

}  // namespace tools::sight
