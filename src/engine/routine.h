// Resumable routines on C++20 coroutines: wait scaled or real seconds, a frame, a predicate or another
// routine.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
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

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Set when the routine is stopped while waiting: its wait throws, the body unwinds normally.
        bool cancelled = false;
        void unhandled_exception() noexcept;
        // Frames come from blocks that ended routines gave back, so starting one in play allocates
        // nothing once as many have run at a time before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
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

// Thrown out of a wait when its routine is stopped, so locals and temporaries of the waiting expression
// are destroyed by ordinary unwinding (destroying a suspended frame directly mis-destroys temporaries of
// the co_await expression with some compilers).
struct RoutineCancelled {};

struct Routine::ChildAwaiter {
    Routine child;
    Handle parent{};
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const {
        if (parent && parent.promise().cancelled) throw RoutineCancelled{};
    }
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Shared between the world and the handles that callers keep.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;  // valid while ownerLife is alive
    std::shared_ptr<const LifeToken> ownerLife;
    bool running = false;
    bool finished = false;
    [[nodiscard]] bool ownerAlive() const noexcept { return ownerLife && ownerLife->alive; }
};

// A routine's shared state, in a block that a state no longer held gave back.
[[nodiscard]] std::shared_ptr<RoutineState> makeRoutineState();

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
    Routine::Handle self{};
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const {
        if (self && self.promise().cancelled) throw RoutineCancelled{};
    }
};
}  // namespace detail

// Seconds of scaled game time: frozen while the time scale is 0.
[[nodiscard]] detail::WaitAwaiter waitSeconds(float seconds);
// Seconds of real time: runs on while the game is paused.
[[nodiscard]] detail::WaitAwaiter waitRealSeconds(float seconds);
[[nodiscard]] detail::WaitAwaiter nextFrame();

namespace detail {
[[nodiscard]] WaitAwaiter predicateWait(std::function<bool()> predicate);
}

// Until a predicate holds, checked once a frame. Our compiler destroys a temporary that owns resources
// twice when it stands in a co_await expression, so a temporary predicate may only capture pointers
// and references; name a predicate that owns something (a shared_ptr, a string) before awaiting it.
template <class F>
[[nodiscard]] detail::WaitAwaiter waitUntil(F&& predicate) {
    if constexpr (!std::is_lvalue_reference_v<F>) {
        static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "name this predicate in a local variable before co_await: it owns resources");
    }
    return detail::predicateWait(std::function<bool()>(std::forward<F>(predicate)));
}

}  // namespace engine
