// Animator: named bool, int and trigger parameters, clips by name with their length, and states
// entered by play() or by transitions on those parameters. The window gives each clip a small motion.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

class Animator : public Component {
  public:
    // A transition fires when its parameter holds: a bool equal to `flag`, an int equal to `value`,
    // or a set trigger (consumed by the transition). From "*" means from any other state.
    struct Transition {
        enum class When { Bool, Int, Trigger };
        std::string from;
        std::string to;
        When when = When::Bool;
        std::string parameter;
        bool flag = true;
        int value = 0;
    };

    void setBool(std::string_view name, bool value);
    [[nodiscard]] const std::map<std::string, bool, std::less<>>& bools() const noexcept { return bools_; }
    [[nodiscard]] bool getBool(std::string_view name) const;
    void setInt(std::string_view name, int value);
    [[nodiscard]] int getInt(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    [[nodiscard]] bool triggerSet(std::string_view name) const;

    void addClip(std::string name, float lengthSeconds);
    // Length of a clip, or -1 when there is none of that name.
    [[nodiscard]] float clipLength(std::string_view name) const;
    void addTransition(Transition transition) { transitions_.push_back(std::move(transition)); }
    // Entered when the object is shown.
    std::string defaultState;

    // Enters a state now, whether or not a clip of that name exists (length 0 then).
    void play(std::string_view state);
    [[nodiscard]] const std::string& state() const noexcept { return state_; }
    [[nodiscard]] float stateTime() const noexcept { return stateTime_; }
    [[nodiscard]] float stateLength() const;

    using EnterHandler = std::function<void(const std::string& state, float length)>;
    void onStateEnter(EnterHandler fn) { enterHandlers_.push_back(std::move(fn)); }

    // What was asked of the animator, oldest first, kept short.
    [[nodiscard]] const std::vector<std::string>& history() const noexcept { return history_; }
    static constexpr std::size_t kHistoryLimit = 64;

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Animator"; }

  private:
    void note(std::string line);
    void enter(std::string_view state);
    bool holds(Transition& t);
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> clips_;
    std::vector<Transition> transitions_;
    std::vector<EnterHandler> enterHandlers_;
    std::vector<std::string> history_;
    std::string state_;
    float stateTime_ = 0;
};

}  // namespace engine
