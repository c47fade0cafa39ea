// Pointer input as a person gives it: a press and release on what shows at a point, or a drag from
// one point to another, delivered through the engine's input routing and followed by frames of play;
// and what a person sees of an object: drawn on screen, or not.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"

namespace autoplay {

// The window the player sees, in pixels: 1280x720 unless a run asks for another shape.
inline constexpr int kViewWidth = 1280, kViewHeight = 720;
struct ViewSize {
    int width = kViewWidth, height = kViewHeight;
};
[[nodiscard]] ViewSize viewSize() noexcept;
void setViewSize(ViewSize size) noexcept;

// A press and release at a scene point, then one frame.
void tap(engine::World& world, engine::Vec2 scene);
// A press at `from`, ten frames of moving to `to` and a release there.
void drag(engine::World& world, engine::Vec2 from, engine::Vec2 to);

// The object a press at a scene point reaches: the topmost shown object that takes pointer input there,
// or the nearest ancestor of it with a shown component that takes presses or clicks.
[[nodiscard]] engine::Object* pressedAt(const engine::World& world, engine::Vec2 scene);

// Where a scene point shows in the window, and the scene point under a window point.
[[nodiscard]] engine::Vec2 onScreen(const engine::World& world, engine::Vec2 scene);
[[nodiscard]] engine::Vec2 fromScreen(const engine::World& world, engine::Vec2 window);
// The scene point lies inside the window.
[[nodiscard]] bool inView(const engine::World& world, engine::Vec2 scene);

// Where a press reaches `target`: its centre when nothing covers it, else another point inside its
// rectangle, always inside the window; nothing when no point of it can be pressed (hidden, covered or
// off screen).
[[nodiscard]] std::optional<engine::Vec2> aim(const engine::World& world, const engine::Object& target);

// What shows of the scene at one moment: an object is drawn when it and every ancestor are shown, it
// has a size, part of it lies inside the window and no modal popup's shade lies over it.
class Sight {
  public:
    // Finds the shades that show now; a few a scene at most.
    explicit Sight(const engine::World& world);

    [[nodiscard]] bool drawn(const engine::Object* object) const;
    // The shade of an open popup drawn over the object and not holding it; null when none is.
    [[nodiscard]] const engine::Object* shadeOver(const engine::Object& object) const;
    // A shade shows: only what it holds is drawn.
    [[nodiscard]] bool shaded() const noexcept { return shades_ > 0; }

    // The picture of the modal popups' shades.
    static constexpr const char* kShade = "Popup/Shade";

  private:
    void findShades(const engine::Object& o);
    const engine::World* world_;
    std::array<const engine::Object*, 4> shade_{};
    std::size_t shades_ = 0;
};

}  // namespace autoplay
