// The account screen's flows. Answers come on the game's thread; a screen that is gone by then (the map
// reloaded) is left alone through its weak handle.
#include "game/services/account_screen.h"

#include "engine/button.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/map/load_data.h"
#include "game/services/account_names.h"
#include "game/services/outreach_services.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Runs the account panels of a map: button and field callbacks show or hide panels and send
// requests to state::account(), whose answers arrive in lambdas that hold the screen weakly. The
// automatic resume, the typed sign-in and a refused registration all end in signInAnswered, which
// picks the next panel or popup. The stored kPlayFabId key decides whether an account counts as
// remembered, and kUserEmail supplies its address. The typed password stays in its field between a
// sign-in with an unknown e-mail and the player's reply to the registration question. A map reload
// follows a typed sign-in, a registration, a logout and a closed deletion notice.
constexpr std::string_view kPrivacyPolicyPage = "https://kitchora.example/privacy";
// signInAnswered compares the answer's code with this one to offer registration instead of an
// error.
constexpr int kAccountNotFound = 1001;

void click(engine::World& w) {
    SoundManager::instance(w).SoundButtonClick();
}

std::string localized(std::string_view key) {
    return engine::Text::localized(key);
}

// "{0}" in a localized text replaced by value.
std::string filled(std::string_view key, std::string_view value) {
    std::string text = localized(key);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// What the player reads for a refusal: our own words where we have them, else the service's message; an
// answer the client could not read gets our failure text, its diagnostic going to the log.
std::string refusalText(const AccountAnswer& a) {
    if (a.name == "InvalidEmailOrPassword") return localized("UI.Account.WrongPassword");
    if (a.name == "Offline") return localized("UI.Account.Offline");
    if (a.name == "TooManyRequests") return localized("UI.Account.TooMany");
    if (a.name == "PasswordTooShort") return localized("UI.Account.PasswordTooShort");
    if (a.name == "PasswordTooCommon") return localized("UI.Account.PasswordTooCommon");
    if (a.name == "NotSignedIn" || a.name == "NotAuthenticated") return localized("UI.Account.SignInAgain");
    if (a.name == "BadAnswer" || (a.message.empty() && a.name.empty())) {
        engine::log::info("the cloud's answer was not usable: ", a.message.empty() ? a.name : a.message);
        return localized("UI.Account.Failed");
    }
    // At least one of the two is non-empty here, because the answer with neither was taken by the
    // check above.
    return a.message.empty() ? a.name : a.message;
}

}  // namespace

// The newest screen takes over both the static handle and the shell's hook, even if an older one
// still holds them.
void LoginPlayfab::onCreate() {
    instance = engine::Ref<LoginPlayfab>(this);
    shell::setAccountScreen(this);
}

void LoginPlayfab::onDestroy() {
    // A newer screen may already have taken the handle, so it is cleared only while it still
    // points here.
    if (instance.get() == this) instance = {};
}

void LoginPlayfab::show(const engine::Ref<engine::Object>& o, bool shown) {
    // An unassigned or destroyed object is skipped, so callers pass their handles without checking
    // them.
    if (engine::Object* obj = o.get()) obj->setActive(shown);
}

void LoginPlayfab::onStart() {
    show(privacyField, GameConstan::privacyCountry);
    platform::Store& store = state::store();
    if (!store.hasKey(keys::kPlayFabId)) return;
    automaticLogin = true;
    CheckLoggedIn();
    // The reward popup needs a remembered account with an e-mail and an unclaimed reward. It does
    // not depend on how the resume is answered.
    if (!store.hasKey(keys::kLoginRewardClaimed) && store.hasKey(keys::kUserEmail))
        show(loginRewardPopup, true);
}

void LoginPlayfab::CheckLoggedIn() {
    platform::Store& store = state::store();
    if (!store.hasKey(keys::kUserEmail)) return;
    // The typed e-mail is not set yet at map start, so the stored one fills userEmail for the
    // texts and requests that use it.
    userEmail = store.getString(keys::kUserEmail);
    state::account().resume([self = engine::Ref<LoginPlayfab>(this)](const AccountAnswer& a) {
        if (a.name == "NotRemembered") {
            // Nothing was kept on this device (no secret service): the player signs in again.
            engine::log::info("no cloud session was kept on this device; sign in again");
            // This branch touches only the store, so it works even when the screen is gone.
            // Without the key OpenAccount shows the login panel and onStart stops trying to
            // resume.
            state::store().deleteKey(keys::kPlayFabId);
            return;
        }
        if (LoginPlayfab* s = self.get()) s->signInAnswered(a, true);
    });
}

void LoginPlayfab::StartPlayfabLogin() {
    click(world());
    show(logoutEmail, false);
    // Only an empty field is filled from the store, so an address the player has begun to type
    // survives reopening the panel.
    if (engine::InputField* f = emailField.get(); f && f->text().empty())
        f->setText(state::store().getString(keys::kUserEmail));
    show(loginEmail, true);
}

void LoginPlayfab::StartPlayfabLogout() {
    click(world());
    show(loginEmail, false);
    if (engine::Text* t = logoutEmailText.get()) t->text = state::store().getString(keys::kUserEmail);
    show(logoutEmail, true);
}

void LoginPlayfab::OpenAccount() {
    if (state::store().hasKey(keys::kPlayFabId)) {
        StartPlayfabLogout();
    } else {
        StartPlayfabLogin();
    }
}

void LoginPlayfab::GetUserEmail(const std::string& emailIn) {
    userEmail = emailIn;
    emailSelected = !emailIn.empty();
    // Either field may be filled last, so both callbacks work out the button anew from the two
    // flags. An e-mail with an empty password leaves it disabled.
    if (auto* b = butLoginEmail.get() ? butLoginEmail->get<engine::Button>() : nullptr)
        b->interactable = emailSelected && passwordSelected;
}

// The text stays in the field alone until it is sent.
void LoginPlayfab::GetUserPassword(const std::string& passwordIn) {
    passwordSelected = !passwordIn.empty();
    if (auto* b = butLoginEmail.get() ? butLoginEmail->get<engine::Button>() : nullptr)
        b->interactable = emailSelected && passwordSelected;
}

std::string LoginPlayfab::takePassword(engine::InputField* field) {
    if (!field) return {};
    // The text is copied before the wipe; the copy belongs to the caller, which overwrites it
    // after sending.
    std::string out = field->text();
    field->wipe();
    return out;
}

void LoginPlayfab::OnClickLoginEmail() {
    automaticLogin = false;
    // Disabled until endLoading runs with the answer, so a second tap cannot send the request
    // again.
    if (auto* b = butLoginEmail.get() ? butLoginEmail->get<engine::Button>() : nullptr)
        b->interactable = false;
    show(loadingMsg, true);
    // Kept in the field until the answer: an unknown e-mail may still register with it.
    engine::InputField* field = passwordField.get();
    std::string password = field ? field->text() : std::string();
    state::account().signIn(userEmail, password,
                            [self = engine::Ref<LoginPlayfab>(this)](const AccountAnswer& a) {
                                if (LoginPlayfab* s = self.get()) s->signInAnswered(a, false);
                            });
    // Clears this local copy only; the field's own text is dealt with in signInAnswered.
    std::fill(password.begin(), password.end(), '\0');
}

// Common end of the resume (automatic true), the typed sign-in and a refused registration (both
// false). The order of the checks matters: success first, then the quiet automatic cases, then the
// unknown e-mail, and last the refusals that wipe the password.
void LoginPlayfab::signInAnswered(const AccountAnswer& a, bool automatic) {
    endLoading();
    if (a.ok) {
        if (engine::InputField* f = passwordField.get()) f->wipe();
        show(loginEmail, false);
        // An automatic sign-in must not reload: the new map's onStart would resume again, succeed
        // again and reload without end.
        if (!automatic) ReloadThisScene();
        return;
    }
    if (automatic) {
        // Offline or no answer: play on and try at the next map. An ended session is told.
        if (a.name != "NotAuthenticated") return;
        // With the key gone the next map does not repeat the ended session's resume.
        state::store().deleteKey(keys::kPlayFabId);
        showError(localized("UI.Account.SignInAgain"));
        return;
    }
    // Returns before the wipe below, because OnClickRegister takes the password from the same
    // field.
    if (a.code == kAccountNotFound) {
        if (engine::Text* t = registerQuestion.get())
            t->text = filled("UI.Account.CreateQuestion", userEmail);
        show(registerConfirm, true);
        return;
    }
    if (engine::InputField* f = passwordField.get()) f->wipe();
    if (a.name == "NoAnswer") {
        show(noInternetPop, true);
        return;
    }
    showError(refusalText(a));
}

void LoginPlayfab::showError(const std::string& message) {
    // Without a popup the message is dropped; a popup that lacks the text child still opens.
    engine::Object* popup = errorPopup.get();
    if (!popup) return;
    // The third child holds the message.
    if (engine::Object* third = popup->child(2))
        if (auto* t = third->get<engine::Text>()) t->text = message;
    popup->setActive(true);
}

void LoginPlayfab::endLoading() {
    if (auto* b = butLoginEmail.get() ? butLoginEmail->get<engine::Button>() : nullptr)
        b->interactable = emailSelected && passwordSelected;
    show(loadingMsg, false);
}

void LoginPlayfab::OnClickRegister() {
    click(world());
    show(registerConfirm, false);
    // This empties the field, so another attempt after a refusal needs the password typed again.
    std::string password = takePassword(passwordField.get());
    const std::string username =
        GetLegalUsername(ReturnEmailWithoutSpecialChars(userEmail), world().random());
    show(loadingMsg, true);
    state::account().registerPlayer(userEmail, password, username,
                                    [self = engine::Ref<LoginPlayfab>(this)](const AccountAnswer& a) {
                                        LoginPlayfab* s = self.get();
                                        if (!s) return;
                                        if (!a.ok) {
                                            // A refusal takes the same path as a failed sign-in,
                                            // which also ends the loading state, so endLoading
                                            // below is for success alone.
                                            s->signInAnswered(a, false);
                                            return;
                                        }
                                        s->endLoading();
                                        s->show(s->loginEmail, false);
                                        s->ReloadThisScene();
                                    });
    std::fill(password.begin(), password.end(), '\0');
}

void LoginPlayfab::DeclineRegister() {
    SoundManager::instance(world()).SoundButtonClosed();
    show(registerConfirm, false);
    // The password was kept only for the registration, so declining it ends the need for it.
    if (engine::InputField* f = passwordField.get()) f->wipe();
}

void LoginPlayfab::OnClickLogout() {
    state::account().signOut();
    show(logoutEmail, false);
    ReloadThisScene();
}

void LoginPlayfab::ClickedAppleLogin() {
    click(world());
    RetryInternet();
}

void LoginPlayfab::RetryInternet() {
    show(noInternetPop, false);
    // Retries the session of the stored e-mail, not the typed e-mail and password; with no stored
    // e-mail the popup just closes.
    CheckLoggedIn();
}

void LoginPlayfab::PrivacyPolicyLink() {
    outreach::links().open(kPrivacyPolicyPage);
}

void LoginPlayfab::ReloadThisScene() {
    // The map loader picks the map to show; where none exists the running scene is simply loaded
    // again.
    if (LoadData* map = LoadData::instance.get()) {
        map->LoadCorrectCurrentMap();
    } else {
        world().reloadScene();
    }
}

void LoginPlayfab::AskDeleteAccount() {
    click(world());
    // Text left from an earlier, cancelled attempt must not be waiting in the confirmation.
    if (engine::InputField* f = deletePasswordField.get()) f->wipe();
    show(deletePop, true);
}

void LoginPlayfab::DeleteAccount() {
    click(world());
    std::string password = takePassword(deletePasswordField.get());
    show(deletePop, false);
    state::account().deleteAccount(
        password, [self = engine::Ref<LoginPlayfab>(this)](const AccountAnswer& a) {
            LoginPlayfab* s = self.get();
            if (!s) return;
            // Remembered for CloseOutcome, so the reload waits until the player has read the
            // outcome.
            s->deleted_ = a.ok;
            // A failure puts its reason into the "{0}" of the text. NoAnswer is worded here
            // because refusalText has no phrase of its own for it.
            std::string text =
                a.ok ? localized("UI.Account.Deleted")
                     : filled("UI.Account.NotDeleted",
                              a.name == "NoAnswer" ? localized("UI.Account.NoAnswer") : refusalText(a));
            if (engine::Text* t = s->outcomeText.get()) t->text = std::move(text);
            // After a failure the account still stands, so its panel comes back behind the
            // outcome.
            s->show(s->logoutEmail, !a.ok);
            s->show(s->outcomePop, true);
        });
    std::fill(password.begin(), password.end(), '\0');
}

// After a deletion the map reloads signed out.
void LoginPlayfab::CloseOutcome() {
    SoundManager::instance(world()).SoundButtonClosed();
    show(outcomePop, false);
    if (deleted_) ReloadThisScene();
}

void LoginPlayfab::ClosePanels() {
    SoundManager::instance(world()).SoundButtonClosed();
    if (engine::InputField* f = passwordField.get()) f->wipe();
    if (engine::InputField* f = deletePasswordField.get()) f->wipe();
    // The outcome popup is not in this list: it closes through CloseOutcome, which also does the
    // reload after a deletion.
    for (auto* o : {&loginEmail, &logoutEmail, &deletePop, &registerConfirm, &errorPopup, &noInternetPop})
        show(*o, false);
}

bool openAccountScreen() {
    LoginPlayfab* screen = LoginPlayfab::instance.get();
    if (!screen) return false;
    screen->OpenAccount();
    return true;
}

}  // namespace game
