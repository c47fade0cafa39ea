// Weak handles: read as empty once the object or component behind them is destroyed.
#pragma once

#include <memory>
#include <stdexcept>

namespace engine {

struct LifeToken {
    bool alive = true;
};
// A token in a block an ended object or component gave back.
[[nodiscard]] std::shared_ptr<LifeToken> makeLifeToken();

// Object and Component both carry a token; a Ref shares it and checks it on every access.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->lifeToken();
    }
    Ref(T& p) : Ref(&p) {}

    [[nodiscard]] T* get() const noexcept { return token_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    // Using a stale handle throws, so the callback that did it ends and the frame goes on.
    T* operator->() const {
        T* p = get();
        if (!p) throw std::runtime_error("empty handle used");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() noexcept {
        token_.reset();
        ptr_ = nullptr;
    }
    [[nodiscard]] bool operator==(const Ref& o) const noexcept { return get() == o.get(); }
    [[nodiscard]] bool operator==(const T* p) const noexcept { return get() == p; }

  private:
    std::shared_ptr<const LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
