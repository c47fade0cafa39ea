// Animator: named bool, int and trigger parameters, clips by name with their length, and states
// entered by play() or by transitions on those parameters. The window gives each clip a small motion.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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

    Animator() { params_.reserve(kParamRoom); }

    void setBool(std::string_view name, bool value);
    // The bools by name (built on asking); forEachBool reads them without building anything.
    [[nodiscard]] const std::map<std::string, bool, std::less<>>& bools() const;
    template <class F>
    void forEachBool(F&& visit) const {
        for (const Param& p : params_)
            if (p.kind == Kind::Bool) visit(p.name, p.value != 0);
    }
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
    void onStateEnter(EnterHandler fn) {
        enterHandlers_.push_back(std::make_unique<EnterHandler>(std::move(fn)));
    }

    // What was asked of the animator, oldest first, kept short. A bool or int set to the value it
    // already has asks nothing.
    [[nodiscard]] const std::vector<std::string>& history() const;
    static constexpr std::size_t kHistoryLimit = 64;

    void onShow() override;
    void onFrame() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Animator"; }

  private:
    void note(std::string_view a, std::string_view b = {}, std::string_view c = {});
    void enter(std::string_view state);
    bool holds(Transition& t);

    // Parameters in a flat list with room for a customer's worth made with the animator, so the first
    // use of a name in play allocates nothing.
    enum class Kind { Bool, Int, Trigger };
    struct Param {
        std::string name;
        int value = 0;
        Kind kind = Kind::Bool;
    };
    static constexpr std::size_t kParamRoom = 16;
    [[nodiscard]] const Param* find(Kind kind, std::string_view name) const;
    [[nodiscard]] Param* find(Kind kind, std::string_view name);
    // Sets a parameter; false when it already had that value.
    bool set(Kind kind, std::string_view name, int value);
    std::vector<Param> params_;
    mutable std::map<std::string, bool, std::less<>> boolsView_;
    std::map<std::string, float, std::less<>> clips_;
    std::vector<Transition> transitions_;
    // Boxed, so a handler that adds another is not moved while it runs.
    std::vector<std::unique_ptr<EnterHandler>> enterHandlers_;
    // Notes in place, cut at kNoteRoom characters: a busy frame notes without allocating.
    static constexpr std::size_t kNoteRoom = 63;
    struct Note {
        std::array<char, kNoteRoom> text;
        std::uint8_t size = 0;
    };
    std::array<Note, kHistoryLimit> ring_{};
    std::size_t ringStart_ = 0;
    std::size_t ringSize_ = 0;
    mutable std::vector<std::string> history_;
    mutable bool historyStale_ = false;
    std::string state_;
    float stateTime_ = 0;
};

}  // namespace engine
