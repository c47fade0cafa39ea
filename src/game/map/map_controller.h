// The map scene root (game state and map music), the map's popups, and what the level screen reads
// until that screen exists.
#pragma once

#include "engine/audio.h"
#include "engine/world.h"
#include "game/map/back_key_popup.h"
#include "game/map/level_screen.h"

namespace game {

class MapController : public engine::Component {
  public:
    static inline engine::Ref<MapController> instance;
    engine::Ref<engine::AudioSource> audioMap;  // the map music
    engine::Ref<engine::Object> levelScreen;    // absent until the level screen is built

    void showTryOutNewGame();
    void callComingSoon() {}

    // The map music plays from the scene's music player (BackgroudMusic on the same object).
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MapController"; }
};

// A popup of the map: grows in when shown and shrinks out on Close, on real time so a paused game
// still animates it.
class MapPopup : public engine::Component, public BackKeyPopup {
  public:
    static constexpr float kOpenTime = 0.2f;

    void Close();
    [[nodiscard]] bool closing() const noexcept { return closing_; }
    bool backKey() override;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MapPopup"; }

  private:
    bool closing_ = false;
};

// The top shown popup under a holder (the last shown child not already closing): left its own way when
// it is a BackKeyPopup, else hidden, and true; false when none shows.
bool closeTopPopup(engine::Object& holder);

}  // namespace game
