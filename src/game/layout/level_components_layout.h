// Layout factories of the level scene's controller, popups, counter slots, music and pause button.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/layout/component_registry.h"
#include "game/level/restaurant_core.h"

namespace game {

// The top bar's pause button: a click pauses the level through the popup holder.
class PauseButton : public engine::Component {
  public:
    engine::Ref<RestaurantCore> restaurantCore;
    // The popup holder's object; its component is read at the start, once every factory has run.
    engine::Ref<engine::Object> restaurantCoreObject;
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

// A button's click calls a method of a screen component while both exist.
template <class T>
void bindClick(engine::Object* button, T& owner, void (T::*method)()) {
    if (!button) return;
    button->add<ClickBinding>().handler = [ref = engine::Ref<T>(&owner), method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

// Component references that a factory cannot take yet: a later object's factory has not added its
// component when an earlier one runs. Put before the component that needs them; runs them at creation,
// when every factory of the layout has run and before any component starts.
class LateReferences : public engine::Component {
  public:
    std::vector<std::function<void()>> steps;
    void onCreate() override;
    [[nodiscard]] const char* typeName() const override { return "LateReferences"; }
};

// GameManage (with its effects hub), StationPictures, ListOrder, RestaurantCore, PauseButton,
// PausePopup, NeedBuyCus, GameWin, GameLost and BackgroudMusic.
void registerLevelComponents(layout::ComponentRegistry& registry);

}  // namespace game
