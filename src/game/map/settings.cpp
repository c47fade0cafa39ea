// The settings popup and its two companions. Every choice is written to the store at once; each showing
// rebuilds the switches and the account section from the store.
#include "game/map/settings.h"

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/map/popup_tween.h"
#include "game/map/shell_services.h"
#include "game/services/outreach_services.h"
#include "game/services/outreach_settings.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Runs the settings popup and applies the saved screen choice at scene start. A showing reads the
// store and the window into shared flags in GameConstan and into paired on and off objects. The
// toggles then go by those flags, so a startup check has to run before its toggle is used. Sign-in
// and sign-out are handed to the bound account screen, while deletion waits for an answer that
// redraws the account buttons. The mixer holder at the end keeps its own muted flag and lifts the
// mute when play begins.
constexpr int kWideScreen = 4000;
constexpr std::string_view kFbOpened = "FbOpened";

using engine::setShown;

platform::Store& store() {
    return state::store();
}

// Half the display's native size each way: a 2560 by 1440 display gives a 1280 by 720 window.
void windowed() {
    WindowControl& w = shell::window();
    w.setWindowed(w.nativeWidth() / 2, w.nativeHeight() / 2);
}

}  // namespace

bool desktopBuild() {
    using B = GameConstan::BuildType;
    return GameConstan::buildType == B::Mac || GameConstan::buildType == B::Windows;
}

void SettingControler::onShow() {
    // A popup closed earlier still has this flag set; without the reset neither the close button
    // nor the back key would work at the next showing.
    closing_ = false;
    SoundManager::instance(world()).SoundButtonClick();
    growPopup(object(), engine::Vec3::one());
    const bool desktop = desktopBuild();
    setShown(butExit, desktop);
    setShown(butFullScreen, desktop);
    // Off the desktop the window isn't asked, so the saved full-screen value stays as it was.
    if (desktop) StartupCheckFullscreen();
    accountSection();
    if (store().hasKey(kFbOpened)) setShown(btnFb, false);
    StartupCheckVibration();
    if (engine::Text* tag = idTag.get()) {
        const bool known = store().hasKey(keys::kUserEmail);
        tag->object().setActive(known);
        if (known) tag->text = store().getString(keys::kUserEmail);
    }
    setShown(deletePop, false);
    if (engine::Text* t = deleteResult.get()) t->object().setActive(false);
}

// Shows one of two states. With no level reached, a player has no progress to tie to an account
// and the whole section is hidden; otherwise a stored PlayFab id decides between sign-in and the
// sign-out and delete pair.
void SettingControler::accountSection() {
    if (store().getInt(keys::kLevels, 0) < 1) {
        setShown(loginAmaGoog, false);
        setShown(logoutAmaGoog, false);
        setShown(saveTabBut, false);
        setShown(deleteBut, false);
        return;
    }
    const bool signedIn = store().hasKey(keys::kPlayFabId);
    setShown(loginAmaGoog, !signedIn);
    setShown(logoutAmaGoog, signedIn);
    setShown(deleteBut, signedIn);
    setShown(saveTabBut, true);
}

// Returns true only when this press started the closing; while the popup is already shrinking it
// does nothing and returns false.
bool SettingControler::backKey() {
    if (closing_) return false;
    ClosedPopup();
    return true;
}

// Here the window is the authority, not the store: if the store says 1 but the window is no longer
// full screen, the store and the flag both become 0.
void SettingControler::StartupCheckFullscreen() {
    const bool full = shell::window().isFullScreen();
    store().setInt(keys::kFullscreen, full ? 1 : 0);
    GameConstan::fullscreenOn = full;
    setShown(fullscreenOnPref, full);
    setShown(fullscreenOffPref, !full);
}

void SettingControler::StartupCheckVibration() {
    // Vibration is off until the player chooses it, and the first showing writes that default
    // down.
    if (!store().hasKey(keys::kVibration)) store().setInt(keys::kVibration, 0);
    GameConstan::vibrationOn = store().getInt(keys::kVibration, 0) == 1;
    // Both calls write the value just read back to the store, which is harmless; they are used for
    // switching the pair of objects.
    if (GameConstan::vibrationOn)
        VibrationOn();
    else
        VibrationOff();
}

// The click sound stays here, so that StartupCheckVibration can call VibrationOn or VibrationOff
// without a second sound at each showing.
void SettingControler::VibrationOnOff() {
    if (GameConstan::vibrationOn)
        VibrationOff();
    else
        VibrationOn();
    SoundManager::instance(world()).SoundButtonClick();
}

void SettingControler::VibrationOn() {
    GameConstan::vibrationOn = true;
    setShown(vibrationOnPref, true);
    setShown(vibrationOffPref, false);
    store().setInt(keys::kVibration, 1);
}

void SettingControler::VibrationOff() {
    GameConstan::vibrationOn = false;
    setShown(vibrationOnPref, false);
    setShown(vibrationOffPref, true);
    store().setInt(keys::kVibration, 0);
}

void SettingControler::FullscreenOnOff() {
    if (GameConstan::fullscreenOn)
        FullscreenOff();
    else
        FullscreenOn();
    SoundManager::instance(world()).SoundButtonClick();
}

void SettingControler::FullscreenOn() {
    GameConstan::fullscreenOn = true;
    setShown(fullscreenOnPref, true);
    setShown(fullscreenOffPref, false);
    store().setInt(keys::kFullscreen, 1);
    shell::window().setFullScreen();
}

void SettingControler::FullscreenOff() {
    GameConstan::fullscreenOn = false;
    setShown(fullscreenOnPref, false);
    setShown(fullscreenOffPref, true);
    store().setInt(keys::kFullscreen, 0);
    windowed();
}

void SettingControler::ClosedPopup() {
    // A second tap during the shrink would otherwise replay the sound and start another shrink on
    // the same object.
    if (closing_) return;
    closing_ = true;
    SoundManager::instance(world()).SoundButtonClosed();
    shrinkPopup(object());
}

void SettingControler::ExitGame() {
    shell::window().quit();
}

void SettingControler::AttemptLogin() {
    if (AccountScreenHook* account = shell::accountScreen()) account->StartPlayfabLogin();
}

void SettingControler::AttemptLogout() {
    if (AccountScreenHook* account = shell::accountScreen()) account->StartPlayfabLogout();
}

void SettingControler::OpenDeletePopup() {
    SoundManager::instance(world()).SoundButtonClick();
    // Emptied on opening as well as on closing, so no earlier password is waiting in the field.
    if (engine::InputField* field = deletePassword.get()) field->setText("");
    if (engine::Text* t = deleteResult.get()) t->object().setActive(false);
    setShown(deletePop, true);
}

void SettingControler::CloseDeletePopup() {
    SoundManager::instance(world()).SoundButtonClosed();
    if (engine::InputField* field = deletePassword.get()) field->setText("");
    setShown(deletePop, false);
}

// The account and its data go on the back end; the answer decides what the section shows.
void SettingControler::DeleteAccount() {
    // The password has to be copied before the field is cleared on the next line, or the request
    // would carry an empty one.
    const std::string password = deletePassword ? deletePassword->text() : std::string{};
    if (engine::InputField* field = deletePassword.get()) field->setText("");
    setShown(deletePop, false);
    // The answer can arrive after the popup's scene is gone, so the callback holds a Ref and does
    // nothing if the component no longer exists.
    const engine::Ref<SettingControler> self(this);
    state::account().deleteAccount(password, [self](const AccountAnswer& answer) {
        if (SettingControler* s = self.get()) s->deleteAnswered(answer.ok);
    });
}

// On success the buttons are set directly to the signed-out state, without reading the store
// again. On failure they stay as they are, and only the result text changes.
void SettingControler::deleteAnswered(bool ok) {
    if (ok) {
        setShown(deleteBut, false);
        setShown(logoutAmaGoog, false);
        setShown(loginAmaGoog, true);
        if (engine::Text* tag = idTag.get()) tag->object().setActive(false);
    }
    if (engine::Text* t = deleteResult.get()) {
        t->object().setActive(true);
        t->setLocalizationKey(ok ? "UI.Settings.DeleteDone" : "UI.Settings.DeleteFailed");
    }
}

void SettingControler::OpenFbPage() {
    (void)outreach::links().open(kSocialPage);
    // onShow reads this key, so the button disappears at the popup's next showing, not at the tap.
    store().setInt(kFbOpened, 1);
}

void SettingControler::OpenPrivacyPolicy() {
    (void)outreach::links().open(kPrivacyPage);
}

void SettingControler::OpenTermsOfUse() {
    (void)outreach::links().open(kTermsPage);
}

void SettingControler::OpenLanguages() {
    setShown(langPop, true);
}

void SettingControler::CloseLanguages() {
    setShown(langPop, false);
}

void SettingControler::ChangeLanguage(std::string_view newLang) {
    platform::Localization* lookup = shell::localization();
    // Checked before anything is written, so an unknown language leaves both the saved choice and
    // the current texts alone.
    if (!lookup || !lookup->hasLanguage(newLang)) {
        engine::log::warn("no texts for the language ", newLang);
        return;
    }
    store().setString(keys::kLanguage, newLang);
    lookup->setLanguage(std::string(newLang));
}

void SettingControler::SendEmail() {
    (void)outreach::links().open(outreach::feedbackMailto(GameConstan::buildType, GameConstan::version));
}

void CheckFullScreen::onStart() {
    if (!desktopBuild()) return;
    WindowControl& w = shell::window();
    if (!store().hasKey(keys::kFullscreen)) {
        // With nothing saved, a 3840 wide display returns here with nothing stored, and so does
        // one of exactly 4000; a 5120 wide one stores 1 and goes on to full screen.
        if (w.nativeWidth() <= kWideScreen) return;
        store().setInt(keys::kFullscreen, 1);
    }
    GameConstan::fullscreenOn = store().getInt(keys::kFullscreen, 1) == 1;
    if (GameConstan::fullscreenOn) {
        // The window is touched only when it differs from the choice, which spares it a needless
        // mode change at each scene start.
        if (!w.isFullScreen()) w.setFullScreen();
    } else if (w.isFullScreen()) {
        windowed();
    }
}

void Immortal::onShow() {
    world().audio().mixer().setFloat(sound, 0);
    // The component shown last becomes the shared instance.
    instance = engine::Ref<Immortal>(this);
}

void Immortal::onFrame() {
    // The flag limits the mixer write to the first playing frame after a mute; without it the
    // group's volume would be set again on every frame of a level.
    if (muted_ && GameSetting::_gameState == GameState::isPlaying) UnmuteSound();
}

void Immortal::MuteSound() {
    world().audio().mixer().setFloat(sound, mute);
    muted_ = true;
}

void Immortal::UnmuteSound() {
    world().audio().mixer().setFloat(sound, unmute);
    muted_ = false;
}

}  // namespace game
