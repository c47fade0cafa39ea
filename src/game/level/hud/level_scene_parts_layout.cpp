// Layout factories of the level scene's own parts that the other level factories do not make: the tablet
// layout with its colour themes, the booster indicators, the touch effect and the small effects.
#include "game/level/hud/level_scene_parts_layout.h"

#include <string>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/log.h"
#include "game/level/effects/level_effects.h"
#include "game/level/hud/tablet_layout.h"

namespace game {
namespace {

using layout::Params;

// "#rrggbb" or "#rrggbbaa"; a broken one is logged and reads white, so the theme leaves the picture as drawn.
engine::Color color(const Params& p, const std::string& s) {
    if (const auto c = layout::hexColour(s)) return *c;
    engine::log::warn("layout ", p.file(), ": colour ", s, " is not #rrggbb; white instead");
    return engine::Color::white();
}

void addTabletLayout(engine::Object& o, const Params& p) {
    auto& tablet = o.add<IpadGameplay>();
    tablet.bg = p.ref("bg");
    tablet.gameplay = p.ref("gameplay");
    tablet.table = p.ref("table");
    tablet.tutorial = p.ref("tutorial");
    tablet.hideThisOnIpads = p.ref("hideThisOnIpads");
    tablet.bgScale = p.vec3("bgScale");
    tablet.bgPosition = p.vec3("bgPosition");
    tablet.gameplayScale = p.vec3("gameplayScale");
    tablet.gameplayPosition = p.vec3("gameplayPosition");
    for (const std::string& c : p.list("colorTypes")) tablet.colorTypes.push_back(color(p, c));
    if (tablet.colorTypes.size() < static_cast<std::size_t>(kColorThemeCount))
        engine::log::warn("layout ", p.file(), ": IpadGameplay has ", tablet.colorTypes.size(),
                          " theme colours of ", kColorThemeCount);
}

// The indicator's own sound source when it has one; the arrival effect is a pool template.
template <class Indicator>
void addBoosterFlyIn(engine::Object& o, const Params& p) {
    auto& fly = o.add<Indicator>();
    fly.audioSource = engine::Ref<engine::AudioSource>(o.get<engine::AudioSource>());
    fly.arrivalEffect = p.templateName("arrivalEffect");
}

void addTouchSpawner(engine::Object& o, const Params& p) {
    auto& spawner = o.add<MyTouchScreenSpawner>();
    spawner.spawnThis = p.templateName("spawnThis");
    if (p.has("gameplayScale")) spawner.gameplayScale = p.vec3("gameplayScale");
    spawner.pcScale = p.number("pcScale", spawner.pcScale);
    spawner.tabletScale = p.number("tabletScale", spawner.tabletScale);
}

// Bound to the press of the button on the same object.
void addClickAnim(engine::Object& o, const Params& p) {
    auto& anim = o.add<MyClickAnim>();
    auto* button = o.get<engine::Button>();
    if (!button) {
        engine::log::warn("layout ", p.file(), ": MyClickAnim on ", o.path(), " has no button to follow");
        return;
    }
    button->addListener([ref = engine::Ref<MyClickAnim>(&anim)] {
        if (MyClickAnim* a = ref.get()) a->VibrateAnimThis();
    });
}

template <class Timed>
void addTimedReturn(engine::Object& o, const Params& p) {
    o.add<Timed>().time = p.number("time", 1);
}

}  // namespace

void registerLevelScenePartComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("IpadGameplay", addTabletLayout);
    registry.registerComponent("NotFireAnimation", addBoosterFlyIn<NotFireAnimation>);
    registry.registerComponent("DoubleCoinAnimation", addBoosterFlyIn<DoubleCoinAnimation>);
    registry.registerComponent("MoveOrder", [](engine::Object& o, const Params&) { o.add<MoveOrder>(); });
    registry.registerComponent("MyTouchScreenSpawner", addTouchSpawner);
    registry.registerComponent("MyClickAnim", addClickAnim);
    registry.registerComponent("ZoomImage", [](engine::Object& o, const Params&) { o.add<ZoomImage>(); });
    registry.registerComponent("SelfDestroy", addTimedReturn<SelfDestroy>);
    registry.registerComponent("SelfDestroyEnable", addTimedReturn<SelfDestroyEnable>);
    registry.registerComponent("MyDestroy", addTimedReturn<MyDestroy>);
    registry.registerComponent("StopEffect", [](engine::Object& o, const Params&) { o.add<StopEffect>(); });
    registry.registerComponent("ParticleSystemScaler", [](engine::Object& o, const Params& p) {
        o.add<ParticleSystemScaler>().particlesScale = p.number("particlesScale", 1);
    });
    registry.registerComponent("destoryanim", [](engine::Object& o, const Params& p) {
        o.add<destoryanim>().state = p.string("state");
    });
}

}  // namespace game
