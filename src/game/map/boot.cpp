// Boot scene.
#include "game/map/boot.h"

#include <string>

#include "engine/image.h"
#include "game/map/scene_numbers.h"

namespace game {
namespace {
// Progress climbs in float steps; a step that lands a hair under 0.8 still counts as 0.8.
constexpr float kProgressSlack = 1e-4f;
}  // namespace

void TeleportMainMenu::onStart() {
    startRoutine(LoadFirstScene(0, scenes::kTitle));
}

// Waits one frame, starts the load, then polls it once a frame until it is done. The routine holds
// the load through a shared pointer for as long as it polls.
engine::Routine TeleportMainMenu::LoadFirstScene(float /*time*/, int idScene) {
    co_await engine::nextFrame();
    std::shared_ptr<engine::AsyncLoad> load = world().loadSceneAsync(idScene);
    // Activation is held back before the first poll, so the title cannot open until the loop
    // releases it.
    load->allowActivation = false;
    while (!load->isDone()) {
        // The cast cuts the fraction off: progress 0.456 shows as 45%.
        if (percentText)
            percentText->text = engine::Text::localized("UI.Loading.Boot") +
                                std::to_string(static_cast<int>(load->progress() * 100)) + "%";
        // Progress 0.79995 plus the slack passes 0.8 and releases the title; 0.7998 does not. Once
        // released, it is not held back again.
        if (load->progress() + kProgressSlack >= kActivateAt) load->allowActivation = true;
        co_await engine::nextFrame();
    }
}

void registerBootScene(engine::World& world) {
    world.scenes().add(scenes::kBoot, "Boot", [](engine::Object& root) {
        auto& canvas = root.createChild("Canvas");
        auto& bg = canvas.createChild("Background");
        bg.size = {1920, 1080};
        bg.add<engine::Image>("Background/Boot", engine::Color{0.16f, 0.2f, 0.3f, 1});
        auto& name = canvas.createChild("Logo");
        name.localPosition = {0, 120, 0};
        name.size = {1200, 160};
        name.add<engine::Text>("Kitchora", 120).bold = true;
        auto& percent = canvas.createChild("Percentage");
        percent.localPosition = {0, -200, 0};
        percent.size = {900, 80};
        // Starts at 0% because the routine rewrites the label only after its first frame.
        auto& text = percent.add<engine::Text>(engine::Text::localized("UI.Loading.Boot") + "0%", 48);
        canvas.add<TeleportMainMenu>().percentText = engine::Ref<engine::Text>(text);
    });
}

}  // namespace game
