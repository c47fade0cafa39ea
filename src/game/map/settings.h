// The settings popup: vibration, full screen and window size on the desktop, the two volume sliders
// (SettingSoundMusic), language, the account section (sign-in, sign-out, account deletion), the social,
// privacy and terms pages and the support mail. Beside it CheckFullScreen applies the saved screen
// choice on the desktop, and Immortal holds the mixer across scenes and mutes its effects group.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input_field.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/map/back_key_popup.h"

namespace game {

// Build settings of the outside pages.
inline constexpr std::string_view kSocialPage = "https://social.kitchora.example/kitchora";
inline constexpr std::string_view kPrivacyPage = "https://kitchora.example/privacy";
inline constexpr std::string_view kTermsPage = "https://kitchora.example/terms";

// Desktop builds (Mac, Windows) show the quit and full-screen buttons and choose the window size.
[[nodiscard]] bool desktopBuild();

class SettingControler : public engine::Component, public BackKeyPopup {
  public:
    engine::Ref<engine::Object> langPop, butExit, butFullScreen;
    engine::Ref<engine::Object> vibrationOnPref, vibrationOffPref, fullscreenOnPref, fullscreenOffPref;
    engine::Ref<engine::Object> loginAmaGoog, logoutAmaGoog, btnFb, deletePop, deleteBut, saveTabBut;
    engine::Ref<engine::Text> idTag;
    // The confirmation asks the password again; the answer says whether the account went.
    engine::Ref<engine::InputField> deletePassword;
    engine::Ref<engine::Text> deleteResult;

    void onShow() override;
    bool backKey() override;

    void StartupCheckFullscreen();
    void StartupCheckVibration();
    void VibrationOnOff();
    void VibrationOn();
    void VibrationOff();
    void FullscreenOnOff();
    void FullscreenOn();
    void FullscreenOff();
    void ClosedPopup();
    void ExitGame();
    void AttemptLogin();
    void AttemptLogout();
    void OpenDeletePopup();
    void CloseDeletePopup();
    void DeleteAccount();
    void OpenFbPage();
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
    void OpenLanguages();
    void CloseLanguages();
    void ChangeLanguage(std::string_view newLang);
    void SendEmail();
    [[nodiscard]] const char* typeName() const override { return "SettingControler"; }

  private:
    void accountSection();
    void deleteAnswered(bool ok);
    bool closing_ = false;
};

// Applies the saved full-screen choice when the scene starts (desktop only); with no choice saved, a
// display wider than 4000 pixels starts full screen and any other is left as it is.
class CheckFullScreen : public engine::Component {
  public:
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "CheckFullScreen"; }
};

// The mixer holder, kept across scene changes.
class Immortal : public engine::Component {
  public:
    static inline engine::Ref<Immortal> instance;
    float mute = -80;
    float unmute = 0;
    std::string sound = "isSound";

    void onShow() override;
    // A muted group comes back once a level plays again.
    void onFrame() override;
    void MuteSound();
    void UnmuteSound();
    [[nodiscard]] const char* typeName() const override { return "Immortal"; }

  private:
    bool muted_ = false;
};

}  // namespace game
