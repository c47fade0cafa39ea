// Image fill, pointer flag, size and native size.
#include "engine/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/object.h"

namespace engine {
namespace {

// One lookup serves all images. As a local static it is built on first use, so it can be set at
// any point of start-up.
Image::NativeSizeLookup& lookup() {
    static Image::NativeSizeLookup fn;
    return fn;
}

}  // namespace

void Image::setFill(float amount) noexcept {
    // NaN is tested first because clamp would pass it through unchanged; 1.7 becomes 1 and -0.2
    // becomes 0.
    fill_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::raycastTarget() const noexcept {
    return object().raycastTarget;
}
void Image::setRaycastTarget(bool on) noexcept {
    object().raycastTarget = on;
}

Vec2 Image::size() const noexcept {
    return object().size;
}
void Image::setSize(Vec2 s) noexcept {
    object().size = s;
}

void Image::setNativeSize() {
    // The size is copied once; changing sprite later leaves it as it is.
    object().size = nativeSize(sprite);
}

void Image::setNativeSizeLookup(NativeSizeLookup fn) {
    lookup() = std::move(fn);
}

Vec2 Image::nativeSize(std::string_view name) {
    // Calling an empty std::function would throw. No lookup, an empty name and an unknown picture
    // all end at the default.
    if (lookup() && !name.empty())
        if (auto s = lookup()(name)) return *s;
    return kDefaultNativeSize;
}

std::string Image::describe() const {
    std::string out = "image=" + (sprite.empty() ? std::string("-") : sprite);
    char buf[48];
    // Only values below full are listed: setFill(0.5) on "coin" gives "image=coin fill=0.50".
    if (fill_ < 1) {
        std::snprintf(buf, sizeof buf, " fill=%.2f", fill_);
        out += buf;
    }
    if (color.a < 1) {
        std::snprintf(buf, sizeof buf, " alpha=%.2f", color.a);
        out += buf;
    }
    if (!enabled()) out += " [off]";
    return out;
}

}  // namespace engine
