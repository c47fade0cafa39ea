// Pause popup.
#include "game/level/hud/pause_popup.h"

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/end/level_end_services.h"
#include "game/level/game_manage.h"
#include "game/level/hud/tablet_layout.h"
#include "game/level/level_leave.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/services.h"

namespace game {

// Falls back to LevelEffects::none() when there is no controller or it has no effects yet, so the
// button handlers can call fx() without a check.
LevelEffects& PauseGameControll::fx() const {
    GameManage* gm = controller();
    return gm && gm->effects ? *gm->effects : LevelEffects::none();
}

// Without a controller this gives 0, so the theme keys read and written are then those of
// restaurant 0.
int PauseGameControll::restaurant() const {
    GameManage* gm = controller();
    return gm ? gm->Restaurant_NR : 0;
}

std::string PauseGameControll::GetColorName(int curCol) {
    return std::string(colorNameKey(curCol));
}

int PauseGameControll::GetChangedColorNr(int curCol, std::string_view typy) {
    return changedColorNr(curCol, typy);
}

// The key goes to the text for its localizer. With no localizer installed the raw key is written
// as the text, so the label still follows the theme.
void PauseGameControll::showThemeName(const engine::Ref<engine::Text>& text, int theme) {
    engine::Text* t = text.get();
    if (!t) return;
    t->setLocalizationKey(GetColorName(theme));
    if (!engine::Text::hasLocalizer()) t->text = GetColorName(theme);
}

// The controller handle is filled before anything else, because restaurant(), fx() and the freeze
// all go through it.
void PauseGameControll::onShow() {
    if (!gameManage) gameManage = GameManage::instance;
    const int n = restaurant();
    showThemeName(txtColorBg, storedBgTheme(n));
    showThemeName(txtColorTable, storedTableTheme(n));

    auto& tweens = world().tweens();
    // A shrink left over from ContinusGame would work against the grow and could deactivate the
    // popup when it ended, so it is dropped first.
    tweens.cancel(object());
    tweens.scaleTo(object(), engine::Vec3::one(), kGrow).ease(engine::Ease::OutBack).realTime();
    fx().PauseMusic();
    if (GameManage* gm = controller()) gm->ActualFreezeEverything();

    auto& store = state::store();
    // The first show stores 1, which makes vibration on by default. Any stored number other than 1
    // then counts as off.
    if (!store.hasKey(keys::kVibration)) store.setInt(keys::kVibration, 1);
    GameConstan::vibrationOn = store.getInt(keys::kVibration, 1) == 1;
    // Going through the two setters brings the on and off objects in line with the flag. They also
    // write the value back, so an odd stored number becomes 0 here.
    if (GameConstan::vibrationOn)
        VibrationOn();
    else
        VibrationOff();
}

// Each flag is cleared before its booster is activated, so one choice in the pause is spent once.
// Without a controller the flags stay set.
void PauseGameControll::applyPauseBoosters() {
    GameManage* gm = controller();
    if (!gm) return;
    if (GameConstan::fastCookingFromPause) {
        GameConstan::fastCookingFromPause = false;
        gm->ManualActivateFastCook();
    }
    if (GameConstan::notFireFromPause) {
        GameConstan::notFireFromPause = false;
        gm->ManualActivateBoosterNoFire();
    }
    if (GameConstan::doubleCoinFromPause) {
        GameConstan::doubleCoinFromPause = false;
        gm->ManualActivateDoubleGains();
    }
}

// The game state and time scale are restored at once, while the popup is still shrinking. The
// object goes inactive only at the end of the tween, which reaches it through a handle because it
// may be gone by then.
void PauseGameControll::ContinusGame() {
    GameSetting::_gameState = GameState::isPlaying;
    world().time().timeScale = 1;
    fx().PlayMusic();
    engine::Ref<engine::Object> self(object());
    auto& tweens = world().tweens();
    tweens.cancel(object());
    tweens.scaleTo(object(), engine::Vec3{}, kGrow).ease(engine::Ease::InBack).realTime().onComplete([self] {
        if (engine::Object* o = self.get()) o->setActive(false);
    });
    fx().SoundButtonClick();
    applyPauseBoosters();
    GameManage* gm = controller();
    if (!gm) return;
    gm->ActualUnFreezeEverything();
    // When the pause came before any customer was spawned, InitChar is called on the way out;
    // otherwise the customers already under way just carry on unfrozen.
    if (gm->spawnedCusNr == 0) gm->InitChar();
}

// Loads the tables for the current mode and level number before the scene, so the new scene starts
// from them. A failed load is only logged, and the scene is still loaded with the parameters
// already in memory.
void PauseGameControll::ResetGame() {
    GameSetting::_gameState = GameState::isPlaying;
    world().time().timeScale = 1;
    GameManage* gm = controller();
    const Mode mode = gm ? gm->mode() : Mode::Main;
    const int level = GameSetting::levelNumber(mode);
    if (!level_end::hooks().loadLevel(mode, level))
        engine::log::warn("restart: the tables of level ", level,
                          " did not load; the level keeps its parameters");
    const int scene = restartScene(mode, GameSetting::Num_Levels);
    // A negative index means there is no scene to load; the click sound and the unfreeze still
    // follow.
    if (scene >= 0) world().loadScene(scene);
    fx().SoundButtonClick();
    if (gm) gm->ActualUnFreezeEverything();
}

// Closes without the shrink and leaves the time scale and game state alone, so the level stays
// paused under the leave popup. The tween is cancelled before the scale is zeroed, or a running
// grow would overwrite it; from zero the next onShow grows the popup again.
void PauseGameControll::ClickBackMap() {
    fx().SoundButtonClick();
    world().tweens().cancel(object());
    object().setActive(false);
    object().localScale = {};
    if (engine::Object* popup = lostHeart.get()) popup->setActive(true);
}

void PauseGameControll::BackWorldMap() {
    world().time().timeScale = 1;
    if (!loadingPref.empty()) {
        // The overlay is spawned under this popup and reset to its origin at full size. If the
        // pool gives none, leaving goes on without it.
        if (engine::Object* overlay = world().pool().spawn(loadingPref, &object())) {
            overlay->localPosition = {};
            overlay->localScale = engine::Vec3::one();
            overlay->setActive(true);
        }
    }
    GameConstan::ResetBoostersCounter();
    GameManage* gm = controller();
    levelNumberForMap(gm ? gm->mode() : Mode::Main);
    world().loadScene(GameConstan::id_scene_title);
    fx().SoundButtonClick();
}

// Keeps the flag, the two objects and the stored setting in step. onShow calls it too, so the
// click sound is left to VibrationOnOff.
void PauseGameControll::VibrationOn() {
    GameConstan::vibrationOn = true;
    if (engine::Object* o = vibrationOnPref.get()) o->setActive(true);
    if (engine::Object* o = vibrationOffPref.get()) o->setActive(false);
    state::store().setInt(keys::kVibration, 1);
}

void PauseGameControll::VibrationOff() {
    GameConstan::vibrationOn = false;
    if (engine::Object* o = vibrationOnPref.get()) o->setActive(false);
    if (engine::Object* o = vibrationOffPref.get()) o->setActive(true);
    state::store().setInt(keys::kVibration, 0);
}

void PauseGameControll::VibrationOnOff() {
    if (GameConstan::vibrationOn)
        VibrationOff();
    else
        VibrationOn();
    fx().SoundButtonClick();
}

// Steps from the stored theme, not from the colour on screen, and stores the result before
// tinting. With theme 2 stored, "next" stores 0 and shows that name. Without a controller or
// layout the choice is still saved, and SetInitialColors reads it later.
void PauseGameControll::changeTheme(bool table, std::string_view typy) {
    const int n = restaurant();
    const int theme = GetChangedColorNr(table ? storedTableTheme(n) : storedBgTheme(n), typy);
    state::store().setInt(table ? keys::colorTable(n) : keys::colorBg(n), theme);
    if (GameManage* gm = controller())
        if (auto* layout = gm->object().get<IpadGameplay>())
            table ? layout->ActualChangeColorTable(theme) : layout->ActualChangeColorBg(theme);
    showThemeName(table ? txtColorTable : txtColorBg, theme);
}

void PauseGameControll::ChangeColorBackground(std::string_view typy) {
    changeTheme(false, typy);
}
void PauseGameControll::ChangeColorTable(std::string_view typy) {
    changeTheme(true, typy);
}

}  // namespace game
