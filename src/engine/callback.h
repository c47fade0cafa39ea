// A move-only callable for delayed calls and tween callbacks. Callables up to kInline bytes (a lambda
// holding `this` and two handles) live inside it, so starting a tween or a call in play allocates nothing;
// larger ones go to the heap as they would in a std::function.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
  public:
    // On a common 64-bit build a pointer takes 8 bytes and a Ref 24, so `this` and two Refs come
    // to 56 and fit.
    static constexpr std::size_t kInline = 64;

    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}

    // Callback itself is shut out, so that moving one picks the move constructor instead of
    // wrapping a callback in another. The callable is tested as an lvalue because that is how
    // operator() calls it.
    template <
        class F, class D = std::decay_t<F>,
        std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>, int> = 0>
    Callback(F&& f) {
        // An empty std::function or a null function pointer makes an empty callback.
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
            ops_ = &kHeapOps<D>;
        }
    }

    Callback(Callback&& other) noexcept { take(other); }
    Callback& operator=(Callback&& other) noexcept {
        // Without this test a self-move would destroy the callable before taking it.
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { reset(); }

    [[nodiscard]] explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Const covers only the wrapper: the stored callable is called as non-const, so a mutable
    // lambda may change its own state. Calling an empty callback throws.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

  private:
    // One table exists per stored type and storage kind. It is the only record of what storage_
    // holds, and a null ops_ means empty.
    struct Ops {
        R (*call)(void* storage, Args&&... args);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <class D>
    static constexpr bool fitsInline() {
        // Moving a Callback is noexcept, so a type whose move may throw goes to the heap whatever
        // its size, where only its pointer moves. A lambda holding a const std::string is such a
        // case.
        return sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    static constexpr Ops kInlineOps{
        [](void* s, Args&&... args) -> R {
            return std::invoke(*static_cast<D*>(s), std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            // The source ends here because take() then clears its table without calling destroy.
            static_cast<D*>(from)->~D();
        },
        [](void* s) noexcept { static_cast<D*>(s)->~D(); },
    };

    // Here the storage holds just a D*. Moving copies that pointer, and take() empties the source,
    // so one owner is left to delete it.
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* s, Args&&... args) -> R {
            return std::invoke(**static_cast<D**>(s), std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
        [](void* s) noexcept { delete *static_cast<D**>(s); },
    };

    // The target must already be empty, as its storage is overwritten without a destroy.
    void take(Callback& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    // The table is cleared before the destroy, so a destructor that reaches back to this callback
    // finds it empty.
    void reset() noexcept {
        if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInline];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
