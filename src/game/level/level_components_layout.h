// Layout factories of the level scene's controller, popups, counter slots, music and pause button.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/layout/component_registry.h"
#include "game/level/restaurant_core.h"

namespace game {

// The top bar's pause button: a click pauses the level through the popup holder.
class PauseButton : public engine::Component {
  public:
    engine::Ref<RestaurantCore> restaurantCore;
    void Pause();
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "PauseButton"; }
};

// Binds a handler to the Button on its object once the tree stands; a layout names the Button after the
// screen that owns the handler, so the screen's factory cannot bind it directly.
class ClickBinding : public engine::Component {
  public:
    std::function<void()> handler;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "ClickBinding"; }
};

// GameManage (with its effects hub), StationPictures, ListOrder, RestaurantCore, PauseButton,
// PausePopup, NeedBuyCus, GameWin, GameLost and BackgroudMusic.
void registerLevelComponents(layout::ComponentRegistry& registry);

}  // namespace game
