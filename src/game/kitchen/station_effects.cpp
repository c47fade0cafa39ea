// Button attention cycle and the self-returning upgrade effect.
#include "game/kitchen/station_effects.h"

#include "engine/tween.h"
#include "engine/world.h"

namespace game {

void TryButtonAnimation::onStart() {
    invokeRepeating("Anim", 0, kPeriod, [this] { Anim(); });
}

// With time at 1 the button sinks and shrinks for 1 s, is back in place at 2 s and ends its
// elastic growth at 3 s, just as kPeriod starts the next cycle. A longer time would make cycles
// overlap.
void TryButtonAnimation::Anim() {
    engine::Object* bg = Background.get();
    if (!bg) return;
    auto& tw = world().tweens();
    const float t = time;
    // Read before the sink starts, because the later moveTo must return here.
    const engine::Vec3 rest = bg->position();
    using engine::Ease;
    tw.moveBy(*bg, {0, -0.5f, 0}, t).ease(Ease::Linear);
    tw.scaleTo(*bg, {0.8f, 0.8f, 0.8f}, t).ease(Ease::OutQuart);
    tw.rotateTo(*bg, 30, t).ease(Ease::OutQuart);
    tw.rotateTo(*bg, -10, t / 2).delay(t / 2).ease(Ease::Linear);
    tw.rotateTo(*bg, 0, t / 2).delay(t).ease(Ease::Linear);
    tw.moveTo(*bg, rest, t).delay(t).ease(Ease::OutQuart);
    tw.scaleTo(*bg, engine::Vec3::one(), 2 * t).delay(t).ease(Ease::OutElastic);
}

engine::Routine EffectUpgrade::DelayDespawn(float seconds) {
    co_await engine::waitSeconds(seconds);
    world().pool().despawn(object());
}

}  // namespace game
