// Input field text, focus and typing.
#include "engine/input_field.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/text.h"
#include "engine/world.h"

namespace engine {

// Edits to an input field go through setText, which cuts the value to the byte limit, ignores one
// equal to the current text and then runs the change handlers. Typing and backspace build a new
// string and hand it over, while wipe clears in place and notifies by itself. Handlers run from a
// copy of the list, so one that registers another does not disturb the loop.
void InputField::changed() {
    const auto handlers = handlers_;
    for (const auto& h : handlers) world().guard(&object(), "input change", [&] { h(text_); });
}

void InputField::setText(std::string value) {
    if (characterLimit > 0 && value.size() > characterLimit) value.resize(characterLimit);
    // Compared after the cut, so typing into a full field runs no handlers.
    if (value == text_) return;
    text_ = std::move(value);
    changed();
}

void InputField::wipe() {
    if (text_.empty()) return;
    std::fill(text_.begin(), text_.end(), '\0');
    text_.clear();
    changed();
}

void InputField::focus() {
    if (!isShown()) return;
    for (InputField* f : world().findObjectsOfType<InputField>(true)) f->focused_ = false;
    focused_ = true;
}

void InputField::type(std::string_view chars) {
    if (!focused_ || !editable || chars.empty()) return;
    std::string next = text_;
    next.append(chars);
    setText(std::move(next));
}

void InputField::backspace() {
    if (!focused_ || !editable || text_.empty()) return;
    std::string next = text_;
    // Drop a whole UTF-8 character, not just its last byte.
    std::size_t n = next.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(next[n]) & 0xC0) == 0x80) --n;
    // For "a" plus a two-byte character, n goes from 2 to 1 and one byte stays.
    next.resize(n);
    setText(std::move(next));
}

InputField* InputField::focusedField(const World& world) {
    for (InputField* f : world.findObjectsOfType<InputField>())
        if (f->focused_) return f;
    return nullptr;
}

void InputField::onCreate() {
    object().raycastTarget = true;
}

std::string InputField::describe() const {
    // One star per byte, not per character.
    const std::string shown = secret ? std::string(text_.size(), '*') : text_;
    return "input=" + quoted(shown) + (focused_ ? " [focus]" : "") + (editable ? "" : " [locked]");
}

}  // namespace engine
