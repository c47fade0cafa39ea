// Stand-in scenes for the screens not built yet: maps, restaurant 1's kitchen, the upgrade scenes and
// the mini game, until their real scenes are registered.
#include "engine/image.h"
#include "engine/text.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

// The back button's owner: opens the title by the delayed scene load, or, from a screen that the map
// opens, the current world's map with where the player comes from.
class PlaceholderBack : public engine::Component {
  public:
    std::string comingFrom;  // empty: back to the title

    void Back() {
        SoundManager::instance(world()).SoundButtonClick();
        engine::Object* canvas = object().parent() ? object().parent() : &object();
        int scene = scenes::kTitle;
        if (!comingFrom.empty()) {
            GameConstan::comingToMapFrom = comingFrom;
            scene = scenes::currentWorldMap();
        }
        pending_ = loadingDay(*this, *canvas, kSceneLoadDelay, scene, OverlayTiming::AtOnce);
    }
    void onFrame() override {
        if (backKeyDown(world()) && !pending_.running()) Back();
    }
    [[nodiscard]] const char* typeName() const override { return "PlaceholderBack"; }

  private:
    engine::RoutineHandle pending_;
};

std::string comingFromOf(scenes::SceneKind kind) {
    if (kind == scenes::SceneKind::Upgrade) return "Upgrades";
    if (kind == scenes::SceneKind::MiniGame) return "DevoDezer";
    return {};
}

void buildPlaceholder(engine::Object& root, const std::string& name, const std::string& comingFrom) {
    auto& canvas = root.createChild("Canvas");
    auto& bg = canvas.createChild("Background");
    bg.size = {1920, 1080};
    bg.add<engine::Image>("Background/" + name, engine::Color{0.28f, 0.45f, 0.33f, 1});

    auto& title = canvas.createChild("SceneName");
    title.localPosition = {0, 200, 0};
    title.size = {1200, 140};
    title.add<engine::Text>(name, 96).bold = true;

    auto& back = canvas.createChild("Back");
    back.localPosition = {0, -250, 0};
    back.size = {360, 140};
    back.add<engine::Image>("Button/Back");
    auto& label = back.createChild("Label");
    label.size = {360, 100};
    label.add<engine::Text>("Back", 56).bold = true;
    auto& owner = back.add<PlaceholderBack>();
    owner.comingFrom = comingFrom;
    back.add<engine::Button>().addListener([ref = engine::Ref<PlaceholderBack>(&owner)] {
        if (ref) ref->Back();
    });
}

bool wantsPlaceholder(const scenes::SceneEntry& e) {
    using K = scenes::SceneKind;
    return e.kind == K::WorldMap || e.kind == K::EventMap || e.kind == K::Upgrade || e.kind == K::MiniGame ||
           (e.kind == K::Level && e.index == 1);
}

}  // namespace

void registerPlaceholderScenes(engine::World& world) {
    for (const auto& e : scenes::table()) {
        if (!wantsPlaceholder(e) || world.scenes().byNumber(e.number)) continue;
        world.scenes().add(e.number, e.name,
                           [name = e.name, from = comingFromOf(e.kind)](engine::Object& root) {
                               buildPlaceholder(root, name, from);
                           });
    }
}

}  // namespace game
