// Service wiring and the scene table.
#include "game/app.h"

#include "game/sandbox.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

App::App(std::unique_ptr<platform::Store> store) : store_(std::move(store)) {
    if (!store_) store_ = platform::makeMemoryStore();
    bindState();
    registerScenes();
}

App::~App() {
    // A newer game may have bound its own services since.
    if (&state::store() == store_.get()) state::bind({});
}

// A new game starts from the first-use values of the global state, over this game's store.
void App::bindState() {
    StateServices services;
    services.store = store_.get();
    services.clock = &clock_;
    services.world = &world_;
    state::bind(services);
    GameConstan::reset();
    GameSetting::reset();
}

void App::registerScenes() { registerSandboxScene(world_); }

void App::boot() { world_.loadSceneNow(kSandboxScene); }

}  // namespace game
