// Layout factories of the level scene's own parts that the other level factories do not make: the tablet
// layout with its colour themes.
#include "game/level/hud/level_scene_parts_layout.h"

#include <string>

#include "engine/log.h"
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

}  // namespace

void registerLevelScenePartComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("IpadGameplay", addTabletLayout);
}

}  // namespace game
