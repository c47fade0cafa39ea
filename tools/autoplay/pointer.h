// Pointer input as a person gives it: a press and release on what shows at a point, or a drag from
// one point to another, delivered through the engine's input routing and followed by frames of play.
#pragma once

#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

namespace autoplay {

// A press and release at a scene point, then one frame.
void tap(engine::World& world, engine::Vec2 scene);
// A press at `from`, ten frames of moving to `to` and a release there.
void drag(engine::World& world, engine::Vec2 from, engine::Vec2 to);

// The object a press at a scene point reaches: the topmost shown object that takes pointer input there,
// or the nearest ancestor of it with a shown component that takes presses or clicks.
[[nodiscard]] engine::Object* pressedAt(const engine::World& world, engine::Vec2 scene);

// Where a press reaches `target`: its centre when nothing covers it, else another point inside its
// rectangle; nothing when no point of it can be pressed (hidden or covered).
[[nodiscard]] std::optional<engine::Vec2> aim(const engine::World& world, const engine::Object& target);

}  // namespace autoplay
