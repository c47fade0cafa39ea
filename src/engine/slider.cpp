// Slider value and pointer following.
#include "engine/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// Pointer events go through follow into setValue, which stores the clamped value and calls the
// handlers only on a change; NaN becomes 0.
void Slider::setValueWithoutNotify(float v) noexcept {
    value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void Slider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    if (value_ == before) return;
    // Copied, so a handler may register another during the loop.
    const auto handlers = handlers_;
    for (const auto& h : handlers) world().guard(&object(), "slider change", [&] { h(value_); });
}

void Slider::onCreate() {
    object().raycastTarget = true;
}

void Slider::follow(const PointerEvent& e) {
    if (!interactable || object().size.x <= 0) return;
    const Vec2 local = object().worldToLocal(e.position);
    // Local x counts from the centre: at width 200, x 50 gives 0.75.
    setValue(local.x / object().size.x + 0.5f);
}

std::string Slider::describe() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "slider=%.2f", value_);
    return buf;
}

}  // namespace engine
