// What the map's gates, chests, popups and world menu need of the map controller of their scene, which
// implements it. They find it in their scene when no layout reference names it.
#pragma once

#include "engine/component.h"
#include "engine/world.h"
#include "game/state/keys.h"

namespace game {

class MapControllerHook : public engine::Component {
  public:
    // 1 to 13 on a world map, 101 to 105 on an event map.
    [[nodiscard]] virtual int mapNumber() const = 0;
    // The main map, or the event whose map this is.
    [[nodiscard]] virtual Mode mapMode() const = 0;
    // Shows and hides the level buttons by the restaurants unlocked now.
    virtual void CheckUnlockedRestaurantsLevels() = 0;
    // Taps the button of that level as the player would; nothing for a level without a button.
    virtual void ClickLevelButton(int level) = 0;

    [[nodiscard]] bool eventMap() const { return mapMode() != Mode::Main; }
};

// The controller a component names, else the first one of the world (hidden ones included); null without.
[[nodiscard]] inline MapControllerHook* mapControllerOf(const engine::Ref<MapControllerHook>& named,
                                                        const engine::World& world) {
    if (MapControllerHook* c = named.get()) return c;
    return world.findObjectOfType<MapControllerHook>(true);
}

}  // namespace game
