// Builds one running game: the world, the services it talks to, and the scenes it can load.
#pragma once

#include <memory>

#include "engine/world.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace game {

class App {
public:
    explicit App(std::unique_ptr<platform::Store> store);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    [[nodiscard]] engine::World& world() noexcept { return world_; }
    [[nodiscard]] platform::Store& store() noexcept { return *store_; }

    // Loads the first scene.
    void boot();

private:
    void registerScenes();

    void bindState();

    std::unique_ptr<platform::Store> store_;
    engine::World world_;
    Clock clock_;
};

}  // namespace game
