// A world map's road: where each level's button stands along the world's path bend, and the builder
// that puts the level buttons and the restaurants' upgrade buttons there from their layout parts.
#pragma once

#include <vector>

#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/layout/layout.h"
#include "game/map/world_table.h"

namespace game {

class LoadData;

struct PathSpacing {
    float step = 200;             // path length from one button to the next
    float gate = 240;             // more before each restaurant's first level, room for its gate
    engine::Vec2 start{-760, 0};  // where level 1 stands, the bend's origin
};

// Positions of levels 1 to lastLevel (entry level - 1) along the bend repeated. A bend without points
// gives a straight road.
[[nodiscard]] std::vector<engine::Vec2> levelPositions(const PathBend& bend, int lastLevel,
                                                       const PathSpacing& spacing);

// The scroll offset that shows the road up to a button's x plus a margin at the view's right edge.
[[nodiscard]] float roadScrollEnd(float lastX, float margin, float viewWidth) noexcept;

// On the map content (a child of the map's scroll view). Its values come from the layout; the world
// comes from the scene, which calls build.
class LevelPath : public engine::Component {
  public:
    PathSpacing spacing;
    float endMargin = 500;
    // Upgrade buttons stand this far above the restaurant's first level (below it where the road is high).
    float upgradeRise = 180;
    // and this far past it along the road, clear of the gate before it.
    float upgradeShift = 0;
    // Chests stand as far from their level's button, the same way.
    float chestRise = 190;

    // Level buttons of levels 1 to the world's last level, named "Level<n>", and one upgrade button
    // per restaurant on the road, named "UpgradeR<n>"; both handed to the map controller with the
    // scroll view, its limits and the culling. The gates under Gates stand in the gap before their
    // restaurant's first level, the chests under Chests beside their level's button.
    void build(const WorldRow& row, LoadData& map, const layout::Layout& levelButton,
               const layout::Layout& upgradeButton, const layout::ComponentRegistry& registry);

    [[nodiscard]] const char* typeName() const override { return "LevelPath"; }

  private:
    // at: the places of levels 1 to the world's last level and one more.
    void placeGatesAndChests(engine::Object& road, const std::vector<engine::Vec2>& at) const;
};

}  // namespace game
