// Resumable routines on C++20 coroutines: wait scaled or real seconds, a frame, a predicate or another routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/handle.h"

namespace engine {

class World;
class Component;
struct RoutineState;

struct RoutineWait {
    enum class Kind { None, ScaledUntil, RealUntil, Frame, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0;
    std::uint64_t frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type {
        World* world = nullptr;
        RoutineState* state = nullptr;
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, {}); }
    [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it on the same owner; the caller resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Shared between the world and the handles that callers keep.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;  // valid while ownerLife is alive
    std::shared_ptr<const LifeToken> ownerLife;
    bool running = false;
    bool finished = false;
    [[nodiscard]] bool ownerAlive() const noexcept { return ownerLife && ownerLife->alive; }
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    [[nodiscard]] bool running() const noexcept { return state_ && !state_->finished; }
    [[nodiscard]] const std::shared_ptr<RoutineState>& state() const noexcept { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled game time: frozen while the time scale is 0.
[[nodiscard]] detail::WaitAwaiter waitSeconds(float seconds);
// Seconds of real time: runs on while the game is paused.
[[nodiscard]] detail::WaitAwaiter waitRealSeconds(float seconds);
[[nodiscard]] detail::WaitAwaiter nextFrame();
[[nodiscard]] detail::WaitAwaiter waitUntil(std::function<bool()> predicate);

}  // namespace engine
