// Play on the title, and the world map opening of the new-restaurant popup.
#include "game/map/set_data.h"

#include "engine/log.h"
#include "game/map/level_start.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_tables.h"
#include "game/state/sound.h"

namespace game {

void SetData::StartGame() {
    // A second tap while the first one's scene change is under way would open a second overlay and,
    // with "Levels" just written, take the returning player's way.
    if (loading()) return;
    SoundManager::instance(world()).Sound_ButtonPlay();
    if (!state::store().hasKey(keys::kLevels)) {
        firstRun();
        return;
    }
    GameSetting::Num_Levels = state::readIndex(keys::kLevels, 1, 1, kLevelCount);
    if (!Canvas) return;
    loadingDay(*Canvas, kSceneLoadDelay, scenes::currentWorldMap());
}

void SetData::firstRun() {
    GameConstan::SetCurrentLevelUnlocked(1);
    GameSetting::Num_Levels = 1;
    LevelTableLoader levels(tablesFolder);
    if (!levels.LoadLevel(Mode::Main, 1))
        engine::log::error("level 1 could not be set up from ", tablesFolder.string());
    setCookTimeDefaults(tablesFolder);
    // Level 1 opens directly, so the map tutorial's pointer at its button counts as done.
    state::store().setInt("TutorialMap1", 1);
    loadingDay(Canvas ? *Canvas : object(), kSceneLoadDelay, *scenes::levelScene(1));
}

void SetData::loadingDay(engine::Object& transform, float timeAnimation, int nextScene) {
    pending_ =
        game::loadingDay(*this, transform, timeAnimation, nextScene, OverlayTiming::AtOnce, overlayTemplate);
}

void SetData::NewMapUnlocked(int mapNr) {
    SoundManager::instance(world()).Sound_ButtonPlay();
    if (!Canvas) return;
    loadingDay(*Canvas, kSceneLoadDelay, scenes::worldMap(mapNr));
}

}  // namespace game
