// Layout factories of the level scene's own parts that the other level factories do not make: the tablet
// layout with its colour themes.
#include "game/level/hud/level_scene_parts_layout.h"

#include <charconv>
#include <string>

#include "engine/log.h"
#include "game/level/hud/tablet_layout.h"

namespace game {
namespace {

using layout::Params;

// "[x, y, z]" written as three values; anything else keeps the zero vector (the scene's own placement).
engine::Vec3 vector(const Params& p, std::string_view key) {
    const auto& values = p.list(key);
    if (values.empty()) return {};
    float v[3] = {0, 0, 0};
    bool ok = values.size() == 2 || values.size() == 3;
    for (std::size_t i = 0; ok && i < values.size(); ++i) {
        const std::string& s = values[i];
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v[i]);
        ok = ec == std::errc() && end == s.data() + s.size();
    }
    if (!ok) {
        engine::log::warn("layout ", p.file(), ": ", key, " is not [x, y, z]; the scene's placement stays");
        return {};
    }
    return {v[0], v[1], v[2]};
}

// "#rrggbb" or "#rrggbbaa"; a broken one is logged and reads white, so the theme leaves the picture as drawn.
engine::Color color(const Params& p, const std::string& s) {
    unsigned long bits = 0;
    const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                     std::from_chars(s.data() + 1, s.data() + s.size(), bits, 16).ptr == s.data() + s.size();
    if (!hex) {
        engine::log::warn("layout ", p.file(), ": colour ", s, " is not #rrggbb; white instead");
        return engine::Color::white();
    }
    const auto part = [&](int shift) { return static_cast<float>((bits >> shift) & 0xff) / 255.0f; };
    if (s.size() == 7) return {part(16), part(8), part(0), 1};
    return {part(24), part(16), part(8), part(0)};
}

void addTabletLayout(engine::Object& o, const Params& p) {
    auto& tablet = o.add<IpadGameplay>();
    tablet.bg = p.ref("bg");
    tablet.gameplay = p.ref("gameplay");
    tablet.table = p.ref("table");
    tablet.tutorial = p.ref("tutorial");
    tablet.hideThisOnIpads = p.ref("hideThisOnIpads");
    tablet.bgScale = vector(p, "bgScale");
    tablet.bgPosition = vector(p, "bgPosition");
    tablet.gameplayScale = vector(p, "gameplayScale");
    tablet.gameplayPosition = vector(p, "gameplayPosition");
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
