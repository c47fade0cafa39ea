// Play on the title, and the world map opening of the new-restaurant popup.
#include "game/map/set_data.h"

#include "engine/log.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_tables.h"
#include "game/state/sound.h"
#include "game/state/upgrade_tables.h"

namespace game {
namespace {

// Station ids of restaurant 1's two pans in its upgrade table.
constexpr int kBurgerPanStation = 1;
constexpr int kHotdogPanStation = 2;

// A cook time stored as 0 counts as missing and is taken again from the table.
void ensureCookTime(std::string_view key, int& setting, UpgradeTableLoader& upgrades, int station) {
    if (state::store().getInt(key, 0) != 0) return;
    setting = upgrades.LoadDataUpgrade1(station, 1);
    state::store().setInt(key, setting);
}

}  // namespace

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
    if (!levels.LoadLevel(Mode::Main, 1)) engine::log::error("level 1 could not be set up from ", tablesFolder.string());
    UpgradeTableLoader upgrades(tablesFolder);
    ensureCookTime(keys::kTimeHotdog, GameSetting::TimeHotdog, upgrades, kHotdogPanStation);
    ensureCookTime(keys::kTimeBurger, GameSetting::TimeBurger, upgrades, kBurgerPanStation);
    // Level 1 opens directly, so the map tutorial's pointer at its button counts as done.
    state::store().setInt("TutorialMap1", 1);
    loadingDay(Canvas ? *Canvas : object(), kSceneLoadDelay, *scenes::levelScene(1));
}

void SetData::loadingDay(engine::Object& transform, float timeAnimation, int nextScene) {
    pending_ = game::loadingDay(*this, transform, timeAnimation, nextScene, OverlayTiming::AtOnce, overlayTemplate);
}

void SetData::NewMapUnlocked(int mapNr) {
    SoundManager::instance(world()).Sound_ButtonPlay();
    if (!Canvas) return;
    loadingDay(*Canvas, kSceneLoadDelay, scenes::worldMap(mapNr));
}

}  // namespace game
