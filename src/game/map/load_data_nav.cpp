// The map controller's scene changes: the delayed load, upgrade scenes, reload, the level a button
// opens, and what it watches every frame (the back key, the far-scroll picture).
#include "engine/log.h"
#include "game/map/level_start.h"
#include "game/map/load_data.h"
#include "game/map/map_controller.h"
#include "game/map/modal_popup.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/sound.h"

namespace game {
void LoadData::loadingDay(engine::Object& /*transform*/, float timeAnimation, int nextScene) {
    pending_ =
        game::loadingDay(*this, object(), timeAnimation, nextScene, OverlayTiming::Later, loadingPrefab);
}

void LoadData::ScreenUpgrade() {
    SoundManager& sound = SoundManager::instance(world());
    // An event map opens its kitchen's upgrade screen where one is built; otherwise it only clicks.
    const auto scene = mode() == Mode::Main ? scenes::upgradeSceneForLevel(GameSetting::Num_Levels)
                                            : scenes::eventUpgrade(mode());
    if (scene && world().scenes().byNumber(*scene)) loadingDay(object(), kSceneLoadDelay, *scene);
    sound.SoundButtonClick();
}

void LoadData::ScreenUpgradeOf(int restaurant) {
    const auto scene = scenes::upgradeScene(restaurant);
    if (!scene) return;
    const int first = levelRestaurant(restaurant);
    if (!opensWithoutGate(restaurant) && state::store().getInt(keys::kLevels, 0) < first) return;
    GameSetting::Num_Levels = GetTempUpgradeLvl(first, lastLevelOf(restaurant) + 1);
    loadingDay(object(), kSceneLoadDelay, *scene);
    SoundManager::instance(world()).SoundButtonClick();
}

int LoadData::GetTempUpgradeLvl(int min, int max) {
    return scenes::upgradeButtonLevel(state::store().getInt(keys::kLevels, 0), min, max - 1);
}

void LoadData::LoadCorrectCurrentMap() {
    world().loadScene(world().activeSceneName());
}

bool LoadData::openLevel(Mode m, int level) {
    std::optional<int> scene;
    if (m == Mode::Main) {
        scene = prepareLevel(m, level, tablesFolder);
    } else if (LevelTableLoader(tablesFolder).LoadLevel(m, level)) {
        scene = scenes::eventLevel(m);
    }
    if (!scene) return false;
    loadingDay(object(), kSceneLoadDelay, *scene);
    return true;
}

bool LoadData::showLevelScreen(Mode m, int level) {
    MapController* root = MapController::instance.get();
    engine::Object* screen = root ? root->levelScreen.get() : nullptr;
    if (!screen) return openLevel(m, level);
    const bool ready = m == Mode::Main ? prepareLevel(m, level, tablesFolder).has_value()
                                       : LevelTableLoader(tablesFolder).LoadLevel(m, level);
    if (!ready) return false;
    // Shown again from the start, also when it was open already.
    screen->setActive(false);
    screen->setActive(true);
    return true;
}

void LoadData::onFrame() {
    backKey();
    if (!grid || !stageScrollRect || !cab) return;
    // The content's x as the layout places it: the negative of the view's offset.
    const float x = -stageScrollRect->offset().x;
    if (x < kCabShowBelow) cab->setActive(true);
    if (x > kCabHideAbove) cab->setActive(false);
}

void LoadData::backKey() {
    if (!backKeyDown(world()) || leaving()) return;
    if (leaveTopModal(object())) return;
    if (popups && closeTopPopup(*popups)) return;
    // The title has no screen behind it; the window's close button ends the game there.
    if (MAP_NR == 0) return;
    loadingDay(object(), kSceneLoadDelay, scenes::kTitle);
}

}  // namespace game
