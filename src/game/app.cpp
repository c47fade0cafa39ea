// Service wiring and the scene table.
#include "game/app.h"

#include "game/map/boot.h"
#include "game/map/loading_animation.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/map/title.h"
#include "game/map/tutorial_flags.h"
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
    resetTutorialFlags();
}

void App::registerScenes() {
    registerSandboxScene(world_);
    registerBootScene(world_);
    registerTitleScene(world_);
    registerLoadingOverlay(world_);
    // Last: stand-ins only for the numbers no real scene took.
    registerPlaceholderScenes(world_);
}

void App::boot() { world_.loadSceneNow(scenes::kBoot); }

}  // namespace game
