// Level controller: leaving a won level, the pause toggle, the music switch, and the smoke and picture
// operations the stations and popups call.
#include <string>

#include "engine/image.h"
#include "engine/world.h"
#include "game/level/effects/smoke.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/end/game_win.h"
#include "game/level/end/level_end_services.h"
#include "game/level/game_manage.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

// Banks a won level's coins and heads for the map, stops and restarts the game clock, and flips
// the music along with its button. Leaving goes through the win screen when the scene has one;
// otherwise the controller takes the steps itself, and leftWonLevel_ lets them run once. The
// remaining methods hand their arguments, with this controller, to the free functions that do the
// work on smoke, counters and station pictures.
void GameManage::GameWin() {
    if (restaurantCore && restaurantCore->_gameWin)
        if (auto* screen = restaurantCore->_gameWin->get<game::GameWin>()) {
            screen->LeaveLevel();
            return;
        }
    // A scene without a win screen: the same steps, guarded the same way against a second leave.
    if (leftWonLevel_) return;
    // Set before the coins are added, so a second call returns above and cannot pay Current_Coins
    // out twice.
    leftWonLevel_ = true;
    if (GameSetting::_gameState == GameState::isGameover) GameSetting::_gameState = GameState::isPlaying;
    _StateGame = false;
    GameConstan::AddCoin(GameSetting::Current_Coins);
    GameConstan::comingToMapFrom = "Gameplay";
    loadingDay(hierarchyRoot(object()), GameConstan::time_run_animation_loading, mapSceneAfterLevel(mode()));
}

void GameManage::loadingDay(engine::Object& parent, float timeAnimation, int nextScene) {
    game::loadingDay(*this, parent, loadingPrefab, timeAnimation, nextScene);
}

engine::Routine GameManage::LoadNewScene(float time, int idScene) {
    co_await engine::waitSeconds(time);
    // A load that yields no handle ends the routine at once; otherwise it stays alive, frame by
    // frame, until the scene is in.
    const auto load = world().loadSceneAsync(idScene);
    while (load && !load->isDone()) co_await engine::nextFrame();
}

void GameManage::ResumeGame() {
    // settime is 1 while the clock stands still, so the same call pauses and resumes, and both
    // branches must change the flag and timeScale together.
    if (settime == 1) {
        world().time().timeScale = 1;
        settime = 0;
    } else {
        settime = 1;
        world().time().timeScale = 0;
    }
}

void GameManage::toggleMusic() {
    engine::Object* music = backgroundMusic.get();
    if (!music) return;
    // Popup and button are optional: without them the music still switches, just with no picture
    // or words to update.
    engine::Object* popup = restaurantCore ? restaurantCore->popupPause.get() : nullptr;
    engine::Object* button = popup ? popup->findDescendant("ButtonSound") : nullptr;
    engine::Image* picture = button ? button->get<engine::Image>() : nullptr;
    // Read before the switch, because picture, words and the new state all derive from it. With
    // music playing, wasOn is true: the object goes inactive, "On" hides and "Off" shows.
    const bool wasOn = music->activeSelf();
    if (picture) picture->sprite = wasOn ? "sound-btn-on" : "sound-btn-off";
    music->setActive(!wasOn);
    // The picture names the press; the words under it say whether the music plays.
    if (button) {
        if (engine::Object* on = button->findChild("On")) on->setActive(!wasOn);
        if (engine::Object* off = button->findChild("Off")) off->setActive(wasOn);
    }
}

void GameManage::ShowCookingSmoke(int typy, int i) {
    level_smoke::ShowCookingSmoke(*this, typy, i);
}
void GameManage::HideCookingSmoke(int typy, int i) {
    level_smoke::HideCookingSmoke(*this, typy, i);
}
void GameManage::HideBurnSmoke(int typy, int i) {
    level_smoke::HideBurnSmoke(*this, typy, i);
}
void GameManage::ShowHideSmokes(bool value) {
    level_smoke::ShowHideSmokes(*this, value);
}
void GameManage::HideShowAllCounters(bool value) {
    level_smoke::HideShowAllCounters(*this, value);
}
void GameManage::UpdateImages() {
    station_pictures::UpdateImages(*this);
}
void GameManage::UpgradeCoke() {
    station_pictures::UpgradeCoke(*this);
}

}  // namespace game
