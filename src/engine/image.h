// Image: a picture by name with a colour, a fill amount and a size; data only, the window draws it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
  public:
    Image() = default;
    explicit Image(std::string spriteName, Color tint = Color::white())
        : sprite(std::move(spriteName)), color(tint) {}

    std::string sprite;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;

    [[nodiscard]] float fill() const noexcept { return fill_; }
    // Clamped to 0..1; a value that is not a number reads as 0.
    void setFill(float amount) noexcept;

    // Whether pointer input stops at this image's object.
    [[nodiscard]] bool raycastTarget() const noexcept;
    void setRaycastTarget(bool on) noexcept;

    [[nodiscard]] Vec2 size() const noexcept;
    void setSize(Vec2 size) noexcept;
    // Resizes the object to the picture's native size.
    void setNativeSize();

    // Native picture sizes come from whoever knows the art (the window, or data); headless a default.
    using NativeSizeLookup = std::function<std::optional<Vec2>(std::string_view sprite)>;
    static void setNativeSizeLookup(NativeSizeLookup lookup);
    [[nodiscard]] static Vec2 nativeSize(std::string_view sprite);
    static constexpr Vec2 kDefaultNativeSize{100, 100};

    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Image"; }

  private:
    float fill_ = 1;
};

}  // namespace engine
