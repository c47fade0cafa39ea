// Builds one running game: the world, the services it talks to, and the scenes it can load.
#pragma once

#include <memory>

#include "engine/world.h"
#include "game/save_notice.h"
#include "game/state/services.h"
#include "platform/localization.h"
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
    [[nodiscard]] platform::Localization& localization() noexcept { return localization_; }
    // What the player was told about their progress not being saved (the store's health says why).
    [[nodiscard]] const SaveNotice& saveNotice() const noexcept { return saveNotice_; }

    // Loads the first scene.
    void boot();

  private:
    void registerScenes();

    void bindState();
    // Loads the texts, picks the language and lets every engine::Text follow it.
    void bindLocalization();

    std::unique_ptr<platform::Store> store_;
    engine::World world_;
    Clock clock_;
    platform::Localization localization_;
    SaveNotice saveNotice_;
};

}  // namespace game
