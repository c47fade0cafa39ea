// The level's popup holder: the win and lose screens, the goal popup, the two continue offers, the pause
// popup and the mission counter text. A screen "shows" by activating its object.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

class RestaurantCore : public engine::Component {
  public:
    engine::Ref<engine::Object> _gameWin, _gameLose, goldPopup, _CusBuy, _CusBuyTime, popupPause;
    engine::Ref<engine::Text> _textMissionDone;

    // Forwards to the level controller (the back key and the pause button).
    void PauseGame();

    [[nodiscard]] static bool isShowing(const engine::Ref<engine::Object>& screen) noexcept {
        const engine::Object* o = screen.get();
        return o && o->activeInHierarchy();
    }
    // A result screen or a continue offer is up; pausing under one would stop its timers.
    [[nodiscard]] bool resultOrOfferShowing() const noexcept {
        return isShowing(_gameWin) || isShowing(_gameLose) || isShowing(_CusBuy) || isShowing(_CusBuyTime);
    }
    static void show(const engine::Ref<engine::Object>& screen, bool on) {
        if (engine::Object* o = screen.get()) o->setActive(on);
    }
    [[nodiscard]] const char* typeName() const override { return "RestaurantCore"; }
};

}  // namespace game
