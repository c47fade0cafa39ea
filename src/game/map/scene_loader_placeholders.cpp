// Stand-in scenes for the maps (and restaurant 1's kitchen) until their real screens are registered.
#include "engine/image.h"
#include "engine/text.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/state/sound.h"

namespace game {
namespace {

// The back button's owner: opens the title by the delayed scene load.
class PlaceholderBack : public engine::Component {
public:
    void Back() {
        SoundManager::instance(world()).SoundButtonClick();
        engine::Object* canvas = object().parent() ? object().parent() : &object();
        loadingDay(*this, *canvas, kSceneLoadDelay, scenes::kTitle, OverlayTiming::AtOnce);
    }
    [[nodiscard]] const char* typeName() const override { return "PlaceholderBack"; }
};

void buildPlaceholder(engine::Object& root, const std::string& name) {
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
    back.add<engine::Button>().addListener([ref = engine::Ref<PlaceholderBack>(&owner)] {
        if (ref) ref->Back();
    });
}

bool wantsPlaceholder(const scenes::SceneEntry& e) {
    return e.kind == scenes::SceneKind::WorldMap || e.kind == scenes::SceneKind::EventMap ||
           (e.kind == scenes::SceneKind::Level && e.index == 1);
}

}  // namespace

void registerPlaceholderScenes(engine::World& world) {
    for (const auto& e : scenes::table()) {
        if (!wantsPlaceholder(e) || world.scenes().byNumber(e.number)) continue;
        world.scenes().add(e.number, e.name, [name = e.name](engine::Object& root) { buildPlaceholder(root, name); });
    }
}

}  // namespace game
