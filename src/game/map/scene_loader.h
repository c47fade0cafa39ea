// Scene changes: the delayed scene load with its pooled loading overlay, the teleport buttons, and
// the stand-in scenes registered for numbers no screen has been built for yet.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/world.h"

namespace game {

// Pool template of the loading overlay (see loading_animation.h).
inline constexpr std::string_view kLoadingOverlayTemplate = "LoadingAnimation";
// Game-time wait before the scene load, used by every caller.
inline constexpr float kSceneLoadDelay = 0.6f;
// Game-time wait before the map-side forms take their overlay.
inline constexpr float kOverlayDelay = 0.2f;

// When the loading overlay is taken from the pool: with the request (title, upgrade and lose
// screens, endless window) or 0.2 s later (map controller, level screen, event buttons).
enum class OverlayTiming { AtOnce, Later };

// The back key went down this frame, on the builds that have one: the Amazon build's, and Escape on
// the desktop builds.
[[nodiscard]] bool backKeyDown(const engine::World& world);

// Waits `seconds` of game time, then loads `scene` asynchronously and waits until it is done. The
// routine belongs to `owner` and ends with it (so with the scene being left).
engine::RoutineHandle loadSceneLater(engine::Component& owner, float seconds, int scene);

// The delayed scene load: the scene as above, and the overlay placed under `parent` at local
// position zero and scale one. An unknown scene number logs and changes nothing, so the player is not
// left under an overlay that never goes. Without the overlay template no overlay shows.
engine::RoutineHandle loadingDay(engine::Component& owner, engine::Object& parent, float seconds, int scene,
                                 OverlayTiming timing,
                                 std::string_view overlayTemplate = kLoadingOverlayTemplate);

// A button that opens a scene by the delayed scene load, overlay under `canvas` 0.2 s later
// (the event buttons of the map).
class MyTeleport : public engine::Component {
  public:
    engine::Ref<engine::Object> canvas;  // empty: this object
    std::string overlayTemplate{kLoadingOverlayTemplate};

    void loadingDay(float timeAnimation, int nextScene);
    [[nodiscard]] const char* typeName() const override { return "MyTeleport"; }
};

// Opens the second world's map by name, at once.
class TeleportWorld : public engine::Component {
  public:
    void NextScene();
    [[nodiscard]] const char* typeName() const override { return "TeleportWorld"; }
};

// Opens a map by name, at once; its button only works once a restaurant is unlocked.
class TeleportWorldBack : public engine::Component {
  public:
    std::string telepToSceneName = "Map1";
    engine::Ref<engine::Button> butGoObj;
    int unlocksAtRestaurantNr = 0;  // 0: always open

    void onShow() override;
    void NextScene();
    [[nodiscard]] const char* typeName() const override { return "TeleportWorldBack"; }
};

// Registers a plain scene for every world and seasonal map, upgrade scene, the mini game and restaurant
// 1's level scene whose number nothing has registered yet: the scene's name as a text and a Back
// button, to the title, or from an upgrade scene and the mini game to the current world's map. Call it
// after every real scene is registered.
void registerPlaceholderScenes(engine::World& world);

}  // namespace game
