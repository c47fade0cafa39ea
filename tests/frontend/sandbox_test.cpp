// The demo scene: a click on its button bounces it, plays the tap sound and counts, and it renders.
#include "game/sandbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio.h"
#include "engine/button.h"
#include "frontend/render.h"
#include "game/app.h"

namespace {

// The click is played as a player's would be, through screen coordinates and whole simulation
// steps, and its effects are then checked in the order they appear: count and sound, bounce,
// picture.
TEST(Sandbox, ButtonClickBouncesPlaysTheTapAndRenders) {
    game::App app(nullptr);
    app.world().loadSceneNow(game::kSandboxScene);
    engine::World& w = app.world();
    engine::Object* button = w.findShown("Button");
    ASSERT_NE(button, nullptr);
    auto* rec = w.audio().recording();
    ASSERT_NE(rec, nullptr);

    const engine::Vec2 at = w.input().sceneToScreen(button->position().xy());
    w.input().pointerDown(at);
    // One fixed step follows the press and another the release, so the input is handled as two
    // events in separate steps.
    w.step(engine::World::kFixedStep);
    w.input().pointerUp(at);
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(button->get<engine::Button>()->clicks(), 1);
    EXPECT_EQ(rec->count("play", "Sounds/tap"), 1);
    w.frames(8);
    EXPECT_GT(button->localScale.x, 1.05f);  // on the way up
    // Given another 0.3, the bounce must have settled at scale 1, not merely near it.
    w.advance(0.3);
    EXPECT_FLOAT_EQ(button->localScale.x, 1);
    EXPECT_NE(w.find("Canvas/Taps"), nullptr);

    // The process id in the name keeps test processes running at once off each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("kitchora_sandbox_" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(frontend::renderToPng(w, file.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
}

}  // namespace
