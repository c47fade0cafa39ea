// Pointer input through the engine's routing.
#include "pointer.h"

#include <array>

#include "engine/component.h"
#include "engine/input.h"

namespace autoplay {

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
        if (pressedAt(world, at) == &target) return at;
    }
    return std::nullopt;
}

}  // namespace autoplay
