// A fresh game over a memory store for one test: global state reset and bound, then unbound again.
#pragma once

#include <memory>

#include "game/globals.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace testing_support {

// Binds a new memory store and resets every global; keep the store alive while the test runs.
[[nodiscard]] inline std::unique_ptr<platform::Store> startFreshGame() {
    auto store = platform::makeMemoryStore();
    game::StateServices services;
    services.store = store.get();
    game::state::bind(services);
    game::resetGlobals();
    return store;
}

// Call after the test's world is gone.
inline void endGame() {
    game::resetGlobals();
    game::state::bind({});
}

}  // namespace testing_support
