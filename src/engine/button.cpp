// Button handlers and clicks.
#include "engine/button.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// All three overloads draw from the same counter, which starts at 1 and never goes back, so a
// removed id is not handed out again and removing it twice does nothing.
int Button::addListener(std::function<void()> fn) {
    bindings_.push_back({nextId_, std::monostate{}, std::move(fn)});
    return nextId_++;
}

int Button::addListener(std::function<void(int)> fn, int arg) {
    // The value is kept twice: in the binding for argument() to read, and inside the lambda so
    // every handler has the same no-argument form for click().
    bindings_.push_back({nextId_, arg, [fn = std::move(fn), arg] { fn(arg); }});
    return nextId_++;
}

int Button::addListener(std::function<void(const std::string&)> fn, std::string arg) {
    bindings_.push_back({nextId_, arg, [fn = std::move(fn), arg] { fn(arg); }});
    return nextId_++;
}

void Button::removeListener(int id) {
    std::erase_if(bindings_, [id](const Binding& b) { return b.id == id; });
}

ButtonArg Button::argument(std::size_t index) const {
    return index < bindings_.size() ? bindings_[index].arg : ButtonArg{};
}

void Button::click() {
    ++clicks_;
    // Handlers may add or remove handlers, or destroy the button; run a copy.
    const auto calls = bindings_;
    // The world and a weak handle are taken before the first handler, since a handler may destroy
    // this button and the loop must not touch its members afterwards.
    World& w = world();
    const Ref<Object> self(&object());
    for (const auto& b : calls) {
        w.guard(self.get(), "button click", [&] { b.call(); });
    }
}

void Button::onCreate() {
    object().raycastTarget = true;
}

void Button::onPointerClick(const PointerEvent&) {
    if (interactable) click();
}

std::string Button::describe() const {
    return interactable ? "button" : "button [off]";
}

}  // namespace engine
