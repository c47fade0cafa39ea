// Awaiters of routines: each records what the routine waits for; the world resumes it.
#include "engine/routine.h"

#include "engine/arena.h"
#include "engine/world.h"

namespace engine {

// Turns each co_await into a RoutineWait kept in the routine's promise, where the world finds what
// to wait for. The wait functions only describe the wait; await_suspend fixes its time or frame
// once the routine suspends. Coroutine frames and routine states both take their memory from
// shared blocks.
void* Routine::promise_type::operator new(std::size_t size) {
    return allocateShared(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    releaseShared(frame, size);
}

std::shared_ptr<RoutineState> makeRoutineState() {
    return std::allocate_shared<RoutineState>(SharedBlockAllocator<RoutineState>());
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to sort it by type; real failures are kept in the promise.
        throw;
    } catch (const RoutineCancelled&) {
        // a stop, not a failure
    } catch (...) {
        error = std::current_exception();
    }
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    self = h;
    auto& promise = h.promise();
    const Time& t = promise.world->time();
    RoutineWait w = std::move(wait);
    // Seconds become a point in time: 2 seconds awaited at time 10.5 gives 12.5.
    if (w.kind == RoutineWait::Kind::ScaledUntil) w.until += t.time;
    if (w.kind == RoutineWait::Kind::RealUntil) w.until += t.realtime;
    if (w.kind == RoutineWait::Kind::Frame) w.frame = t.frameCount;
    promise.wait = std::move(w);
}

bool Routine::ChildAwaiter::await_suspend(Handle parentHandle) {
    parent = parentHandle;
    auto& promise = parentHandle.promise();
    // The child's frame is handed over here, so this awaiter no longer destroys it.
    auto state = promise.world->startRoutineState(*promise.state->owner, child.release());
    // False resumes the parent at once, since a child that already ended leaves nothing to wait
    // for.
    if (!state || state->finished) return false;
    promise.wait = RoutineWait{};
    promise.wait.kind = RoutineWait::Kind::Child;
    promise.wait.child = std::move(state);
    return true;
}

detail::WaitAwaiter waitSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledUntil;
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter waitRealSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealUntil;
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter nextFrame() {
    RoutineWait w;
    // The frame number is filled in on suspension.
    w.kind = RoutineWait::Kind::Frame;
    return {std::move(w)};
}

detail::WaitAwaiter detail::predicateWait(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Predicate;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace engine
