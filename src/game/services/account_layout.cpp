// Each factory finds its parts by the names shared/map_account.json uses unless the layout names them.
#include "game/services/account_layout.h"

#include "engine/button.h"
#include "game/services/account_screen.h"
#include "game/services/profile_popup.h"
#include "game/services/sync_progress.h"
#include "game/state/sound.h"

namespace game {
namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

// Turns layout objects into the account screen, its text fields, the map's account button and the
// profile popup. A factory adds its component, binds the parts it needs from the layout's
// parameters or from default paths, then connects buttons and fields to the component's methods.
// The helpers accept a missing object and skip it, so a layout may leave parts out. Listeners hold
// Refs to their targets, so a tap or typed text that arrives after the target is gone does
// nothing.
engine::Button* buttonOn(engine::Object* o) {
    if (!o) return nullptr;
    auto* b = o->get<engine::Button>();
    return b ? b : &o->add<engine::Button>();
}

// Connects a tap to a method of owner, adding a Button if the object has none. The owner is looked
// up at each tap rather than kept as a pointer.
template <class T>
void onTap(engine::Object* button, T& owner, void (T::*method)()) {
    if (engine::Button* b = buttonOn(button))
        b->addListener([ref = engine::Ref<T>(&owner), method] {
            if (T* t = ref.get()) (t->*method)();
        });
}

// A button that hides the popup it names, with the close sound.
void hides(engine::Object* button, engine::Object* popup) {
    // The popup is hidden directly, without telling any component. If the popup is missing the
    // button still makes its sound.
    if (engine::Button* b = buttonOn(button))
        b->addListener([popup = ObjectRef(popup)] {
            if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
            if (engine::Object* p = popup.get()) p->setActive(false);
        });
}

// Gives an empty Ref when the object or the component is missing. Unlike fieldOn and buttonOn it
// never adds the component.
template <class T>
engine::Ref<T> componentOf(engine::Object* o) {
    return engine::Ref<T>(o ? o->get<T>() : nullptr);
}

// Factories run parent first: whichever of the screen and the field comes first adds the field.
engine::Ref<engine::InputField> fieldOn(engine::Object* o) {
    if (!o) return {};
    auto* f = o->get<engine::InputField>();
    // Reusing a field already there means the screen and the AccountField factory work on one
    // InputField, whichever runs first.
    return engine::Ref<engine::InputField>(f ? f : &o->add<engine::InputField>());
}

// A text field: typing goes to the field, its Text child shows it (a password as one '*' per byte).
void addAccountField(engine::Object& o, const Params& p) {
    // The object exists, so fieldOn has a field to return and the result needs no test.
    engine::InputField& field = *fieldOn(&o).get();
    field.secret = p.flag("secret");
    // A negative limit becomes 0 before the cast; -1 turned straight into an unsigned size would
    // be an enormous limit.
    field.characterLimit = static_cast<std::size_t>(std::max(0, p.integer("characterLimit", 0)));
    engine::Object* shown = p.objectOr("text", "@./Text");
    auto* text = shown ? shown->get<engine::Text>() : nullptr;
    // Without a text to draw on, the field keeps its settings and only the display is skipped.
    if (!text) return;
    // The listener copies the secret flag as it is now, so changing it on the field later would
    // not change how the text is drawn.
    field.onValueChanged(
        [ref = engine::Ref<engine::Text>(text), secret = field.secret](const std::string& v) {
            if (engine::Text* t = ref.get()) t->text = secret ? std::string(v.size(), '*') : v;
        });
}

// The parts are bound first because the wiring further down reads them back from the component.
void addLoginPlayfab(engine::Object& o, const Params& p) {
    auto& s = o.add<LoginPlayfab>();
    s.loginEmail = ObjectRef(p.objectOr("loginEmail", "@./Login"));
    s.butLoginEmail = ObjectRef(p.objectOr("butLoginEmail", "@./Login/Panel/LoginButton"));
    // The screen is the parent of its fields, so it usually gets here before their own factories;
    // fieldOn adds the InputField they will then find.
    s.emailField = fieldOn(p.objectOr("emailField", "@./Login/Panel/Email"));
    s.passwordField = fieldOn(p.objectOr("passwordField", "@./Login/Panel/Password"));
    s.loadingMsg = ObjectRef(p.objectOr("loadingMsg", "@./Login/Panel/Loading"));
    s.privacyField = ObjectRef(p.objectOr("privacyField", "@./Login/Panel/Privacy"));
    s.logoutEmail = ObjectRef(p.objectOr("logoutEmail", "@./Logout"));
    s.logoutEmailText = componentOf<engine::Text>(p.objectOr("logoutEmailText", "@./Logout/Panel/Email"));
    s.errorPopup = ObjectRef(p.objectOr("errorPopup", "@./Error"));
    s.noInternetPop = ObjectRef(p.objectOr("noInternetPop", "@./NoInternet"));
    s.registerConfirm = ObjectRef(p.objectOr("registerConfirm", "@./Register"));
    s.registerQuestion =
        componentOf<engine::Text>(p.objectOr("registerQuestion", "@./Register/Panel/Question"));
    s.deletePop = ObjectRef(p.objectOr("deletePop", "@./Delete"));
    s.deletePasswordField = fieldOn(p.objectOr("deletePasswordField", "@./Delete/Panel/Password"));
    s.outcomePop = ObjectRef(p.objectOr("outcomePop", "@./Outcome"));
    s.outcomeText = componentOf<engine::Text>(p.objectOr("outcomeText", "@./Outcome/Panel/Text"));
    // syncPop is left unbound: the map's sync popup stands above every part of the map (the lesson
    // included) and binds itself as the cloud compare's popup.
    s.loginRewardPopup = p.ref("loginRewardPopup");

    engine::Ref<LoginPlayfab> ref(&s);
    // Passes each change of the email on to the screen. Drawing the text is separate and is done
    // by the listener from addAccountField.
    if (engine::InputField* f = s.emailField.get())
        f->onValueChanged([ref](const std::string& v) {
            if (LoginPlayfab* l = ref.get()) l->GetUserEmail(v);
        });
    if (engine::InputField* f = s.passwordField.get())
        f->onValueChanged([ref](const std::string& v) {
            if (LoginPlayfab* l = ref.get()) l->GetUserPassword(v);
        });
    // Login cannot be pressed at first, while nothing has been typed, and this factory does not
    // turn it on again.
    if (engine::Button* b = buttonOn(s.butLoginEmail.get())) b->interactable = false;
    onTap(s.butLoginEmail.get(), s, &LoginPlayfab::OnClickLoginEmail);
    // By default this is the same object as privacyField above, so moving it in the layout means
    // naming both parameters.
    onTap(p.objectOr("privacyButton", "@./Login/Panel/Privacy"), s, &LoginPlayfab::PrivacyPolicyLink);
    onTap(p.objectOr("loginClose", "@./Login/Panel/Close"), s, &LoginPlayfab::ClosePanels);
    onTap(p.objectOr("logoutButton", "@./Logout/Panel/LogoutButton"), s, &LoginPlayfab::OnClickLogout);
    onTap(p.objectOr("deleteButton", "@./Logout/Panel/DeleteButton"), s, &LoginPlayfab::AskDeleteAccount);
    onTap(p.objectOr("logoutClose", "@./Logout/Panel/Close"), s, &LoginPlayfab::ClosePanels);
    onTap(p.objectOr("registerYes", "@./Register/Panel/Yes"), s, &LoginPlayfab::OnClickRegister);
    // A refusal goes to the screen through a method, whereas cancelling a deletion below merely
    // hides the popup.
    onTap(p.objectOr("registerNo", "@./Register/Panel/No"), s, &LoginPlayfab::DeclineRegister);
    onTap(p.objectOr("deleteConfirm", "@./Delete/Panel/Confirm"), s, &LoginPlayfab::DeleteAccount);
    hides(p.objectOr("deleteCancel", "@./Delete/Panel/Cancel"), s.deletePop.get());
    onTap(p.objectOr("outcomeOk", "@./Outcome/Panel/OK"), s, &LoginPlayfab::CloseOutcome);
    hides(p.objectOr("errorOk", "@./Error/OK"), s.errorPopup.get());
    onTap(p.objectOr("retryButton", "@./NoInternet/Panel/Retry"), s, &LoginPlayfab::ClickedAppleLogin);
    hides(p.objectOr("noInternetClose", "@./NoInternet/Panel/Close"), s.noInternetPop.get());
}

// The map's account button opens the screen's login or logout panel.
void addAccountButton(engine::Object& o, const Params& p) {
    // The default path looks for the screen beside the button, under the same parent.
    engine::Object* screen = p.objectOr("screen", "@../Screen");
    if (engine::Button* b = buttonOn(&o))
        b->addListener([screen = ObjectRef(screen)] {
            // The component is looked up at the tap and not when wiring, so the button may be
            // built before the screen has its LoginPlayfab.
            if (LoginPlayfab* s = screen ? screen->get<LoginPlayfab>() : nullptr) s->OpenAccount();
        });
}

void addProfilePop(engine::Object& o, const Params& p) {
    auto& pop = o.add<ProfilePop>();
    pop.mainInputField = fieldOn(p.objectOr("mainInputField", "@./Panel/Name"));
    pop.nameText = componentOf<engine::Text>(p.objectOr("nameText", "@./Panel/Name/Text"));
    pop.nameHint = componentOf<engine::Text>(p.objectOr("nameHint", "@./Panel/NameHint"));
    pop.varLvl = componentOf<engine::Text>(p.objectOr("varLvl", "@./Panel/Level"));
    pop.avatarCur = componentOf<engine::Image>(p.objectOr("avatarCur", "@./Panel/Avatar"));
    pop.frameCur = componentOf<engine::Image>(p.objectOr("frameCur", "@./Panel/Avatar/Frame"));
    pop.butAvs = componentOf<engine::Image>(p.objectOr("butAvs", "@./Panel/PicturesTab"));
    pop.butFrams = componentOf<engine::Image>(p.objectOr("butFrams", "@./Panel/FramesTab"));
    pop.tabAvs = ObjectRef(p.objectOr("tabAvs", "@./Panel/Pictures"));
    pop.tabFrams = ObjectRef(p.objectOr("tabFrams", "@./Panel/Frames"));
    // The choices are normally the direct children of each tab. A layout that keeps them in an
    // inner object names that holder, which replaces the default below.
    pop.avatarsHolder = pop.tabAvs;
    pop.bordersHolder = pop.tabFrams;
    if (p.has("avatarsHolder")) pop.avatarsHolder = p.ref("avatarsHolder");
    if (p.has("bordersHolder")) pop.bordersHolder = p.ref("bordersHolder");
    // The tab's picture is also its button, so the tap goes on the object that carries the Image;
    // a missing picture passes null and is skipped.
    onTap(pop.butAvs ? &pop.butAvs->object() : nullptr, pop, &ProfilePop::ButtonAvatarClicked);
    onTap(pop.butFrams ? &pop.butFrams->object() : nullptr, pop, &ProfilePop::ButtonFrameClicked);
    onTap(p.objectOr("editButton", "@./Panel/EditName"), pop, &ProfilePop::EditNameBut);
    onTap(p.objectOr("closeButton", "@./Panel/Close"), pop, &ProfilePop::Close);
    engine::Ref<ProfilePop> ref(&pop);
    // Makes each child of a holder a button that passes its own position: the first child sends 0,
    // the third sends 2. Reordering the children in a layout therefore changes which choice each
    // one makes. Only children present now are wired.
    auto choices = [&](engine::Object* holder, void (ProfilePop::*choose)(int)) {
        if (!holder) return;
        for (std::size_t i = 0; i < holder->childCount(); ++i)
            if (engine::Button* b = buttonOn(holder->child(i)))
                b->addListener([ref, choose, i] {
                    if (ProfilePop* q = ref.get()) (q->*choose)(static_cast<int>(i));
                });
    };
    choices(pop.avatarsHolder.get(), &ProfilePop::ChangeProfilePicture);
    choices(pop.bordersHolder.get(), &ProfilePop::ChangePictureBorder);
}

}  // namespace

// The strings are the component names that layouts use, so they must change together with the
// layouts.
void registerAccountComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("AccountField", addAccountField);
    registry.registerComponent("LoginPlayfab", addLoginPlayfab);
    registry.registerComponent("AccountButton", addAccountButton);
    registry.registerComponent("ProfilePop", addProfilePop);
    registry.registerComponent("SyncGoogleGamesAndGameCenter", [](engine::Object& o, const Params&) {
        o.add<SyncGoogleGamesAndGameCenter>();
    });
    // The sync popup's whole tree is built here, under the object that names it.
    registry.registerComponent("SyncPopup", [](engine::Object& o, const Params&) { buildSyncPopup(o); });
}

}  // namespace game
