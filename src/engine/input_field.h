// Input field: editable text that takes typing while it has the focus.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

class InputField : public Component {
  public:
    bool editable = true;
    // 0 for no limit; counted in bytes of UTF-8.
    std::size_t characterLimit = 0;
    // A password: listings show its length only.
    bool secret = false;

    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    // Sets the text from code; the change handlers run when it differs.
    void setText(std::string value);
    // Overwrites the text where it lies, then empties the field (a password once it has been sent).
    void wipe();
    void onValueChanged(std::function<void(const std::string&)> fn) { handlers_.push_back(std::move(fn)); }

    [[nodiscard]] bool focused() const noexcept { return focused_; }
    // Focusing one field takes the focus from every other field of the world.
    void focus();
    void blur() noexcept { focused_ = false; }
    // Typing reaches the field only while it is focused and editable.
    void type(std::string_view chars);
    void backspace();
    [[nodiscard]] static InputField* focusedField(const World& world);

    void onCreate() override;
    void onHide() override { blur(); }
    [[nodiscard]] unsigned pointerMask() const override { return kPointerClick; }
    void onPointerClick(const PointerEvent&) override { focus(); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "InputField"; }

  private:
    void changed();
    std::string text_;
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> handlers_;
};

}  // namespace engine
