// What a person at the player's 1280x720 window (autoplay/pointer.h) sees and reaches: whether an object is
// drawn, where its centre lies in window pixels, and what a press at a window point lands on.
#pragma once

#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

namespace tools::sight {

// An axis-aligned box in scene units.
struct Box {
    engine::Vec2 min, max;
    [[nodiscard]] engine::Vec2 centre() const { return (min + max) * 0.5f; }
};

// The box the object covers as drawn: its own rectangle, or for a holder without a size the boxes of
// its drawn children together. Nothing when nothing of it has a size.
[[nodiscard]] std::optional<Box> drawnBox(const engine::Object& object);

// Why a person cannot see the object, or empty when it is drawn: it and every ancestor shown, not
// culled, with a size, its centre inside the window and inside every scroll view around it, and no
// open popup drawn over it.
[[nodiscard]] std::string whyNotDrawn(const engine::World& world, const engine::Object& object);

// The first object of that name (or at that path) that is drawn; failing that, the first one that
// exists, with `why` saying why it is not drawn. Null when none exists.
[[nodiscard]] engine::Object* findDrawn(const engine::World& world, const std::string& nameOrPath,
                                        std::string& why);
// Whether any object of that name, or at that path, exists, hidden or not.
[[nodiscard]] bool exists(const engine::World& world, const std::string& nameOrPath);

// What a press at a scene point lands on: the object that takes it, else the topmost object that stops
// it; null when nothing is there.
[[nodiscard]] engine::Object* reachedAt(const engine::World& world, engine::Vec2 scene);

// The first picture drawn over a scene point after `target`, outside it and outside `reached` (the
// button a press there lands on may draw its own parts over the target); null when none covers it.
[[nodiscard]] const engine::Object* drawnOver(const engine::World& world, const engine::Object& target,
                                              const engine::Object* reached, engine::Vec2 scene);

// Whether a press meant for `target` that lands on `reached` is the press a person meant: the target
// itself, a button holding it, or a part inside it.
[[nodiscard]] bool reachesTarget(const engine::Object& target, const engine::Object* reached);

}  // namespace tools::sight
