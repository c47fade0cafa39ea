// Service wiring and the scene table.
#include "game/app.h"

#include "game/sandbox.h"

namespace game {

App::App(std::unique_ptr<platform::Store> store) : store_(std::move(store)) {
    if (!store_) store_ = platform::makeMemoryStore();
    registerScenes();
}

App::~App() = default;

void App::registerScenes() { registerSandboxScene(world_); }

void App::boot() { world_.loadSceneNow(kSandboxScene); }

}  // namespace game
