// The sandbox scene: one tappable button.
#include "game/sandbox.h"

namespace game {

void registerSandboxScene(engine::World& world) {
    world.scenes().add(kSandboxScene, "Sandbox", [](engine::Object& root) {
        auto& canvas = root.createChild("Canvas");
        auto& button = canvas.createChild("Button");
        button.size = {300, 120};
        button.raycastTarget = true;
        button.add<TapCounter>();
    });
}

}  // namespace game
