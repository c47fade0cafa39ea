// Animator parameters, transitions and state-entered callbacks.
#include "engine/animator.h"

#include <algorithm>
#include <charconv>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

// Writes into a ring of 64 slots. While there is room the slot after the newest is used; once
// full, the oldest is overwritten and the start moves on: with ringStart_ at 5, slot 5 takes the
// new note and slot 6 becomes the oldest.
void Animator::note(std::string_view a, std::string_view b, std::string_view c) {
    Note* slot;
    if (ringSize_ < kHistoryLimit) {
        slot = &ring_[(ringStart_ + ringSize_++) % kHistoryLimit];
    } else {
        slot = &ring_[ringStart_];
        ringStart_ = (ringStart_ + 1) % kHistoryLimit;
    }
    std::size_t size = 0;
    for (const std::string_view part : {a, b, c}) {
        // size cannot pass kNoteRoom, so the subtraction does not wrap; once the room is used up,
        // later parts copy 0 characters.
        const std::size_t n = std::min(part.size(), kNoteRoom - size);
        std::copy_n(part.data(), n, slot->text.data() + size);
        size += n;
    }
    slot->size = static_cast<std::uint8_t>(size);
    historyStale_ = true;
}

const std::vector<std::string>& Animator::history() const {
    if (historyStale_) {
        history_.assign(ringSize_, {});
        for (std::size_t i = 0; i < ringSize_; ++i) {
            const Note& n = ring_[(ringStart_ + i) % kHistoryLimit];
            history_[i].assign(n.text.data(), n.size);
        }
        historyStale_ = false;
    }
    return history_;
}

const Animator::Param* Animator::find(Kind kind, std::string_view name) const {
    for (const Param& p : params_)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}

Animator::Param* Animator::find(Kind kind, std::string_view name) {
    for (Param& p : params_)
        if (p.kind == kind && p.name == name) return &p;
    return nullptr;
}

// A name not seen before is added and counts as a change, even with value 0: the first
// setBool(name, false) is noted, a second is not.
bool Animator::set(Kind kind, std::string_view name, int value) {
    if (Param* p = find(kind, name)) {
        if (p->value == value) return false;
        p->value = value;
        return true;
    }
    params_.push_back(Param{std::string(name), value, kind});
    return true;
}

void Animator::setBool(std::string_view name, bool value) {
    if (set(Kind::Bool, name, value ? 1 : 0)) note(name, value ? "=true" : "=false");
}

const std::map<std::string, bool, std::less<>>& Animator::bools() const {
    boolsView_.clear();
    forEachBool([this](const std::string& name, bool v) { boolsView_.emplace(name, v); });
    return boolsView_;
}

bool Animator::getBool(std::string_view name) const {
    const Param* p = find(Kind::Bool, name);
    return p && p->value != 0;
}

void Animator::setInt(std::string_view name, int value) {
    if (!set(Kind::Int, name, value)) return;
    char digits[16];
    // to_chars writes no terminator, so the length comes from its end pointer; the longest int,
    // -2147483648, takes 11 of the 16 characters.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    note(name, "=", std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

int Animator::getInt(std::string_view name) const {
    const Param* p = find(Kind::Int, name);
    return p ? p->value : 0;
}

void Animator::setTrigger(std::string_view name) {
    set(Kind::Trigger, name, 1);
    note("trigger ", name);
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = find(Kind::Trigger, name)) p->value = 0;
}

bool Animator::triggerSet(std::string_view name) const {
    const Param* p = find(Kind::Trigger, name);
    return p && p->value != 0;
}

void Animator::addClip(std::string name, float length) {
    // A negative length is kept as 0, so -1 from clipLength still means there is no such clip.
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
    note("play ", state);
    enter(state);
}

void Animator::enter(std::string_view state) {
    state_.assign(state);
    stateTime_ = 0;
    const float length = stateLength();
    // A handler may enter another state or add handlers: each of those here now hears this state.
    const std::string entered = state_;
    // The count is taken first, so handlers added during the loop wait for the next state. If the
    // first of two handlers enters B on hearing A, both hear B before the second hears A, which is
    // why the name is copied.
    const std::size_t count = enterHandlers_.size();
    for (std::size_t i = 0; i < count && i < enterHandlers_.size(); ++i) {
        const EnterHandler* h = enterHandlers_[i].get();
        world().guard(&object(), "animator state", [&] { (*h)(entered, length); });
    }
}

// Testing a set trigger also clears it, so call this only for a transition whose states already
// fit. A parameter that was never set reads as false or 0 and can satisfy a condition on those
// values.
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
    // A state already entered stays when the object is shown again.
    if (!defaultState.empty() && state_.empty()) enter(defaultState);
}

void Animator::onFrame() {
    stateTime_ += world().time().deltaTime;
    // One transition a frame, the first that holds, as the state machine would take it.
    for (auto& t : transitions_) {
        // Checked before holds, so a transition that does not apply leaves its trigger set.
        // Skipping the current state keeps a "*" transition from restarting it each frame.
        if (t.to == state_ || (t.from != "*" && t.from != state_)) continue;
        if (holds(t)) {
            enter(t.to);
            break;
        }
    }
}

std::string Animator::describe() const {
    std::string out = "anim=" + (state_.empty() ? std::string("-") : state_);
    // By name, bools that are set first, then every int.
    std::vector<const Param*> sorted;
    for (const Param& p : params_)
        if ((p.kind == Kind::Bool && p.value) || p.kind == Kind::Int) sorted.push_back(&p);
    std::sort(sorted.begin(), sorted.end(), [](const Param* a, const Param* b) {
        // Kind::Bool is declared before Kind::Int, so bools come first, giving text such as
        // "anim=idle open count=3".
        return a->kind != b->kind ? a->kind < b->kind : a->name < b->name;
    });
    for (const Param* p : sorted) {
        out += ' ';
        out += p->name;
        if (p->kind == Kind::Int) {
            out += '=';
            out += std::to_string(p->value);
        }
    }
    return out;
}

}  // namespace engine
