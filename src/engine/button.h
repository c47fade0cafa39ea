// Button: a click target with handlers; a handler may carry one int or string argument.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/component.h"

namespace engine {

using ButtonArg = std::variant<std::monostate, int, std::string>;

class Button : public Component {
  public:
    bool interactable = true;

    int addListener(std::function<void()> fn);
    int addListener(std::function<void(int)> fn, int arg);
    int addListener(std::function<void(const std::string&)> fn, std::string arg);
    void removeListener(int id);
    void clearListeners() { bindings_.clear(); }
    [[nodiscard]] std::size_t listenerCount() const noexcept { return bindings_.size(); }
    [[nodiscard]] ButtonArg argument(std::size_t index) const;

    // Runs the handlers in order; one that fails is logged and the others still run.
    void click();
    [[nodiscard]] int clicks() const noexcept { return clicks_; }

    void onCreate() override;
    [[nodiscard]] unsigned pointerMask() const override { return kPointerClick; }
    void onPointerClick(const PointerEvent&) override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Button"; }

  private:
    struct Binding {
        int id;
        ButtonArg arg;
        std::function<void()> call;
    };
    std::vector<Binding> bindings_;
    int nextId_ = 1;
    int clicks_ = 0;
};

}  // namespace engine
