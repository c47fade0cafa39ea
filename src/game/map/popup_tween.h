// The popups' opening and closing: a 0.2 s scale tween on real time, so it also plays while paused.
#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace game {

inline constexpr float kPopupTweenTime = 0.2f;

// From scale zero to `to`; `done` runs when it has grown.
engine::Tween growPopup(engine::Object& popup, engine::Vec3 to, engine::Ease curve = engine::Ease::OutBack,
                        std::function<void()> done = {});
// To scale zero, then hidden; `done` runs after the hiding.
engine::Tween shrinkPopup(engine::Object& popup, std::function<void()> done = {});

}  // namespace game
