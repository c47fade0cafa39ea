// Slider: a value 0..1 set by code or by pressing and dragging across its object.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"

namespace engine {

class Slider : public Component {
  public:
    bool interactable = true;

    [[nodiscard]] float value() const noexcept { return value_; }
    // Clamped to 0..1; the change handlers run only when the value really changes.
    void setValue(float v);
    void setValueWithoutNotify(float v) noexcept;
    void onValueChanged(std::function<void(float)> fn) { handlers_.push_back(std::move(fn)); }

    void onCreate() override;
    [[nodiscard]] unsigned pointerMask() const override {
        return kPointerDown | kPointerBeginDrag | kPointerDrag;
    }
    void onPointerDown(const PointerEvent& e) override { follow(e); }
    void onBeginDrag(const PointerEvent& e) override { follow(e); }
    void onDrag(const PointerEvent& e) override { follow(e); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Slider"; }

  private:
    void follow(const PointerEvent& e);
    float value_ = 0;
    std::vector<std::function<void(float)>> handlers_;
};

}  // namespace engine
