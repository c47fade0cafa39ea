// Component defaults and the calls that forward to the world.
#include "engine/component.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

Component::~Component() {
    // Refs share this token and can outlive the component; clearing the flag makes them all read
    // as empty.
    life_->alive = false;
    if (frameSlot_ >= 0 && object_) object_->world().unlistFrame(*this);
}

void Component::onFrame() {
    frameless_ = true;
}

// object_ is null until the component is attached, so this and the calls below that go through it
// cannot be used in a constructor.
World& Component::world() const noexcept {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment, or while the world is holding, only the flag changes and no refresh is
    // made from here.
    if (object_ && !world().holding()) world().refreshShown(*this, object_->activeInHierarchy());
}

void Component::invoke(std::string name, float delay, Callback<void()> fn) {
    // A single call is a repeating one with period 0 and the repeat flag off.
    world().addCall(*this, std::move(name), delay, 0, false, std::move(fn));
}

void Component::invokeRepeating(std::string name, float firstDelay, float period, Callback<void()> fn) {
    world().addCall(*this, std::move(name), firstDelay, period, true, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    world().cancelCalls(*this, name, false);
}
void Component::cancelInvokes() {
    // True asks for all calls of this component, so the name is left empty; cancelInvoke passes
    // false to match by name.
    world().cancelCalls(*this, {}, true);
}
bool Component::isInvoking(std::string_view name) const {
    return world().hasCall(*this, name, false);
}
bool Component::isInvoking() const {
    return world().hasCall(*this, {}, true);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(const RoutineHandle& handle) {
    world().stopRoutine(handle.state());
}
void Component::stopAllRoutines() {
    world().stopRoutines(*this);
}

}  // namespace engine
