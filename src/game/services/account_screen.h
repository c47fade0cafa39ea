// The account screen of the world maps: e-mail and password sign-in, the question before a new account
// is made, registration, the automatic sign-in at each map start from the session kept on this device,
// the error popup, logout and the account's deletion. No password is kept: it is read from its field
// when sent and wiped at once.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input_field.h"
#include "engine/text.h"
#include "game/map/shell_services.h"
#include "game/state/services.h"

namespace game {

class LoginPlayfab : public engine::Component, public AccountScreenHook {
  public:
    // The last account screen created (the settings screen opens its panels through it).
    static inline engine::Ref<LoginPlayfab> instance;

    engine::Ref<engine::Object> noInternetPop, errorPopup, loginEmail, butLoginEmail, logoutEmail, syncPop,
        loginRewardPopup, loadingMsg, privacyField;
    // The question "No account for ... - create one?", the delete confirmation with its password field,
    // and the popup that tells how the deletion went.
    engine::Ref<engine::Object> registerConfirm, deletePop, outcomePop;
    engine::Ref<engine::InputField> emailField, passwordField, deletePasswordField;
    engine::Ref<engine::Text> registerQuestion, logoutEmailText, outcomeText;

    std::string userEmail;
    bool emailSelected = false, passwordSelected = false;
    bool automaticLogin = false;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // The settings screen's account section opens these through the shell's hook.
    void StartPlayfabLogin() override;
    void StartPlayfabLogout() override;
    [[nodiscard]] std::shared_ptr<const engine::LifeToken> hookLife() const override { return lifeToken(); }
    // The map's account button: the logout panel while an account is remembered, else the login panel.
    void OpenAccount();
    void GetUserEmail(const std::string& emailIn);
    void GetUserPassword(const std::string& passwordIn);
    void OnClickLoginEmail();
    void OnClickRegister();
    void DeclineRegister();
    void OnClickLogout();
    void ClickedAppleLogin();
    void RetryInternet();
    void PrivacyPolicyLink();
    void ReloadThisScene();
    // The logout panel's delete button: the confirmation, which asks for the password.
    void AskDeleteAccount();
    // The confirmation's button: the service deletes the account; the outcome popup says how it went.
    void DeleteAccount();
    void CloseOutcome();
    void ClosePanels();

    void CheckLoggedIn();
    [[nodiscard]] const char* typeName() const override { return "LoginPlayfab"; }

  private:
    void signInAnswered(const AccountAnswer& a, bool automatic);
    void showError(const std::string& message);
    void endLoading();
    void show(const engine::Ref<engine::Object>& o, bool shown);
    // The password field's text, which the field forgets at once.
    std::string takePassword(engine::InputField* field);
    bool deleted_ = false;
};

// Opens the account screen of the map that shows (for the settings screen); false without one.
bool openAccountScreen();

}  // namespace game
