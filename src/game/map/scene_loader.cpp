// The delayed scene load and the teleport buttons.
#include "game/map/scene_loader.h"

#include "engine/log.h"
#include "game/map/gates.h"
#include "game/state/game_constan.h"

namespace game {
namespace {

engine::Routine loadAfter(engine::World* world, float seconds, int scene) {
    co_await engine::waitSeconds(seconds);
    std::shared_ptr<engine::AsyncLoad> load = world->loadSceneAsync(scene);
    // A frame loop, not waitUntil with a capturing predicate: that temporary inside co_await is
    // released twice by our compiler when the routine is torn down with its scene.
    while (!load->isDone()) co_await engine::nextFrame();
}

void placeOverlay(engine::World& world, engine::Object& parent, std::string_view overlayTemplate) {
    if (overlayTemplate.empty() || !world.pool().hasTemplate(overlayTemplate)) return;
    if (engine::Object* overlay = world.pool().spawn(overlayTemplate, &parent)) {
        overlay->localPosition = {};
        overlay->localScale = engine::Vec3::one();
    }
}

engine::Routine overlayAfter(engine::Ref<engine::Object> parent, float seconds, std::string overlayTemplate) {
    co_await engine::waitSeconds(seconds);
    if (parent) placeOverlay(parent->world(), *parent, overlayTemplate);
}

}  // namespace

bool backKeyDown(const engine::World& world) {
    using B = GameConstan::BuildType;
    const B build = GameConstan::buildType;
    const bool hasBackKey = build == B::Amazon || build == B::Mac || build == B::Windows;
    return hasBackKey && world.input().keyPressed(engine::Key::Back);
}

engine::RoutineHandle loadSceneLater(engine::Component& owner, float seconds, int scene) {
    return owner.startRoutine(loadAfter(&owner.world(), seconds, scene));
}

engine::RoutineHandle loadingDay(engine::Component& owner, engine::Object& parent, float seconds, int scene,
                                 OverlayTiming timing, std::string_view overlayTemplate) {
    engine::World& world = owner.world();
    if (!world.scenes().byNumber(scene)) {
        engine::log::error("no scene number ", scene, " to open; staying on ", world.activeSceneName());
        return {};
    }
    if (timing == OverlayTiming::AtOnce)
        placeOverlay(world, parent, overlayTemplate);
    else
        owner.startRoutine(
            overlayAfter(engine::Ref<engine::Object>(parent), kOverlayDelay, std::string(overlayTemplate)));
    return loadSceneLater(owner, seconds, scene);
}

void MyTeleport::loadingDay(float timeAnimation, int nextScene) {
    engine::Object* parent = canvas ? canvas.get() : &object();
    game::loadingDay(*this, *parent, timeAnimation, nextScene, OverlayTiming::Later, overlayTemplate);
}

void TeleportWorld::NextScene() {
    world().loadScene("Map2");
    engine::log::debug("Teleport to Map2");
}

void TeleportWorldBack::onShow() {
    if (!butGoObj) return;
    // The store as well: the button is shown before the map's arrival reads the unlocks into memory.
    const int nr = unlocksAtRestaurantNr;
    butGoObj->interactable = nr == 0 || restaurantOpen(nr);
}

void TeleportWorldBack::NextScene() {
    world().loadScene(telepToSceneName);
}

}  // namespace game
