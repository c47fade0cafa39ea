// Animator parameters, transitions and state-entered callbacks.
#include "engine/animator.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void Animator::note(std::string line) {
    if (history_.size() >= kHistoryLimit) history_.erase(history_.begin());
    history_.push_back(std::move(line));
}

void Animator::setBool(std::string_view name, bool value) {
    bools_.insert_or_assign(std::string(name), value);
    note(std::string(name) + "=" + (value ? "true" : "false"));
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setInt(std::string_view name, int value) {
    ints_.insert_or_assign(std::string(name), value);
    note(std::string(name) + "=" + std::to_string(value));
}

int Animator::getInt(std::string_view name) const {
    auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}

void Animator::setTrigger(std::string_view name) {
    triggers_.insert_or_assign(std::string(name), true);
    note("trigger " + std::string(name));
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

bool Animator::triggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::addClip(std::string name, float length) {
    clips_.insert_or_assign(std::move(name), std::max(0.0f, length));
}

float Animator::clipLength(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() ? it->second : -1.0f;
}

float Animator::stateLength() const {
    return std::max(0.0f, clipLength(state_));
}

void Animator::play(std::string_view state) {
    note("play " + std::string(state));
    enter(state);
}

void Animator::enter(std::string_view state) {
    state_ = std::string(state);
    stateTime_ = 0;
    const float length = stateLength();
    const std::string entered = state_;
    const auto handlers = enterHandlers_;
    for (const auto& h : handlers) world().guard(&object(), "animator state", [&] { h(entered, length); });
}

bool Animator::holds(Transition& t) {
    switch (t.when) {
        case Transition::When::Bool:
            return getBool(t.parameter) == t.flag;
        case Transition::When::Int:
            return getInt(t.parameter) == t.value;
        case Transition::When::Trigger:
            if (!triggerSet(t.parameter)) return false;
            resetTrigger(t.parameter);
            return true;
    }
    return false;
}

void Animator::onShow() {
    if (!defaultState.empty() && state_.empty()) enter(defaultState);
}

void Animator::onFrame() {
    stateTime_ += world().time().deltaTime;
    // One transition a frame, the first that holds, as the state machine would take it.
    for (auto& t : transitions_) {
        if (t.to == state_ || (t.from != "*" && t.from != state_)) continue;
        if (holds(t)) {
            enter(t.to);
            break;
        }
    }
}

std::string Animator::describe() const {
    std::string out = "anim=" + (state_.empty() ? std::string("-") : state_);
    for (const auto& [name, v] : bools_)
        if (v) out += " " + name;
    for (const auto& [name, v] : ints_) out += " " + name + "=" + std::to_string(v);
    return out;
}

}  // namespace engine
