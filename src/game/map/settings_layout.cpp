// Layout factories of the settings popup, its sliders and buttons, the version check, the update reward,
// the version label and the picture loader.
#include "game/map/settings_layout.h"

#include <array>
#include <utility>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/slider.h"
#include "game/map/my_loader.h"
#include "game/map/settings.h"
#include "game/map/version_check.h"
#include "game/state/sound.h"

namespace game {
namespace {

using layout::Params;

// Turns layout entries into components and wires their buttons. Each factory adds its component to
// the object, fills its references from the entry's parameters and attaches listeners that reach
// the component through a Ref. Buttons of the settings popup are entries of their own: they name
// the popup object and an operation, which is looked up in a table of member functions. Input
// fields, sliders and buttons already on an object are reused, and otherwise added. The
// registration function at the end ties the factories to the type names used in layouts.
engine::Button& buttonOn(engine::Object& o) {
    o.raycastTarget = true;
    auto* b = o.get<engine::Button>();
    return b ? *b : o.add<engine::Button>();
}

// Makes the object a button whose click runs call on owner. The listener keeps a Ref, not the
// reference it was given, so a click after the owner is destroyed does nothing. Listeners add up:
// wiring the same object twice runs both calls on one click.
template <class T, class F>
void clickCalls(engine::Object& button, T& owner, F call) {
    buttonOn(button).addListener([ref = engine::Ref<T>(&owner), call] {
        if (T* t = ref.get()) call(*t);
    });
}

// The popup's operations a button may name ("action"), the language choice taking "arg".
using Action = void (SettingControler::*)();
// The size must match the number of entries. One entry too many doesn't compile; one too few
// leaves a last element with an empty name and a null member pointer, which an empty action would
// match and then call. ChangeLanguage isn't listed because it takes an argument and doesn't fit
// the Action type; addSettingsButton handles it separately.
constexpr std::array<std::pair<std::string_view, Action>, 21> kActions{{
    {"VibrationOnOff", &SettingControler::VibrationOnOff},
    {"FullscreenOnOff", &SettingControler::FullscreenOnOff},
    {"ClosedPopup", &SettingControler::ClosedPopup},
    {"ExitGame", &SettingControler::ExitGame},
    {"AttemptLogin", &SettingControler::AttemptLogin},
    {"AttemptLogout", &SettingControler::AttemptLogout},
    {"OpenDeletePopup", &SettingControler::OpenDeletePopup},
    {"CloseDeletePopup", &SettingControler::CloseDeletePopup},
    {"DeleteAccount", &SettingControler::DeleteAccount},
    {"OpenFbPage", &SettingControler::OpenFbPage},
    {"OpenPrivacyPolicy", &SettingControler::OpenPrivacyPolicy},
    {"OpenTermsOfUse", &SettingControler::OpenTermsOfUse},
    {"OpenLanguages", &SettingControler::OpenLanguages},
    {"CloseLanguages", &SettingControler::CloseLanguages},
    {"SendEmail", &SettingControler::SendEmail},
    {"VibrationOn", &SettingControler::VibrationOn},
    {"VibrationOff", &SettingControler::VibrationOff},
    {"FullscreenOn", &SettingControler::FullscreenOn},
    {"FullscreenOff", &SettingControler::FullscreenOff},
    {"StartupCheckVibration", &SettingControler::StartupCheckVibration},
    {"StartupCheckFullscreen", &SettingControler::StartupCheckFullscreen},
}};

// References are stored as the layout gives them. SettingControler tests its texts and its
// password field before using them, so a layout may leave those out.
void addSettings(engine::Object& o, const Params& p) {
    auto& s = o.add<SettingControler>();
    s.langPop = p.ref("langPop");
    s.butExit = p.ref("butExit");
    s.butFullScreen = p.ref("butFullScreen");
    s.vibrationOnPref = p.ref("vibrationOnPref");
    s.vibrationOffPref = p.ref("vibrationOffPref");
    s.fullscreenOnPref = p.ref("fullscreenOnPref");
    s.fullscreenOffPref = p.ref("fullscreenOffPref");
    s.loginAmaGoog = p.ref("loginAmaGoog");
    s.logoutAmaGoog = p.ref("logoutAmaGoog");
    s.btnFb = p.ref("btnFb");
    s.deletePop = p.ref("deletePop");
    s.deleteBut = p.ref("deleteBut");
    s.saveTabBut = p.ref("saveTabBut");
    s.idTag = p.component<engine::Text>("idTag");
    s.deleteResult = p.component<engine::Text>("deleteResult");
    // Asking has first makes the field optional: a popup without it keeps an empty deletePassword,
    // and DeleteAccount then sends an empty string.
    if (engine::Object* field = p.has("deletePassword") ? p.object("deletePassword") : nullptr) {
        auto* input = field->get<engine::InputField>();
        // A field the layout has already put on the object is kept, so its own setup isn't doubled
        // by a second component.
        if (!input) input = &field->add<engine::InputField>();
        field->raycastTarget = true;
        s.deletePassword = engine::Ref<engine::InputField>(input);
        // The field's text shows a dot per character, never the password.
        if (auto* shown = field->get<engine::Text>())
            input->onValueChanged([shown = engine::Ref<engine::Text>(shown)](const std::string& value) {
                // The text gets one star per byte of the value, so "abcd" shows as "****". The Ref
                // covers a text that is destroyed before the field.
                if (engine::Text* t = shown.get()) t->text = std::string(value.size(), '*');
            });
    }
    // The map's settings button opens the popup.
    if (engine::Object* opener = p.has("openButton") ? p.object("openButton") : nullptr)
        buttonOn(*opener).addListener([popup = engine::Ref<engine::Object>(&o)] {
            // The listener sits on another object than the popup, so it holds a Ref to the popup
            // and checks it at each click.
            if (engine::Object* target = popup.get()) target->setActive(true);
        });
}

// Wires one button to one operation of the popup. The action is resolved here, while the layout is
// built, so a misspelled name is logged at load and not at the first tap.
void addSettingsButton(engine::Object& o, const Params& p) {
    engine::Object* owner = p.object("settings");
    auto* settings = owner ? owner->get<SettingControler>() : nullptr;
    // The SettingControler must already be on the named object when this runs; otherwise the
    // button is left without a listener.
    if (!settings) return;
    const std::string action = p.string("action");
    if (action == "ChangeLanguage") {
        // The language is read now and kept by value in the listener, because the parameters are
        // only passed in for the length of this call.
        clickCalls(o, *settings, [lang = p.string("arg")](SettingControler& s) { s.ChangeLanguage(lang); });
        return;
    }
    for (const auto& [name, call] : kActions)
        if (name == action) {
            // Captures the member pointer itself, so the click needs no second search through the
            // table.
            clickCalls(o, *settings, [call](SettingControler& s) { (s.*call)(); });
            return;
        }
    // Reached only when no table entry matched; the file and the object's path tell where in the
    // layout the name stands.
    engine::log::warn("layout ", p.file(), ": ", o.path(), ": no settings operation \"", action, "\"");
}

void addVolumeSlider(engine::Object& o, const Params& p) {
    auto& v = o.add<SettingSoundMusic>();
    // Only the exact value "music" selects the music volume; any other text, an empty one
    // included, gives the sound volume.
    v.audioType = p.string("audioType") == "music" ? SettingSoundMusic::AudioType::music
                                                   : SettingSoundMusic::AudioType::sound;
    // Without a "sliderSound" entry the object itself is the track. An entry that names no object
    // gives null, and the component is then left without a slider.
    engine::Object* track = p.has("sliderSound") ? p.object("sliderSound") : &o;
    if (track) {
        auto* slider = track->get<engine::Slider>();
        if (!slider) slider = &track->add<engine::Slider>();
        track->raycastTarget = true;
        v.sliderSound = engine::Ref<engine::Slider>(slider);
    }
    v.fillSlier = p.component<engine::Image>("fillSlier");
}

void addCheckNewVersion(engine::Object& o, const Params& p) {
    auto& c = o.add<CheckNewVersion>();
    c.updateAvailablePopup = p.ref("updateAvailablePopup");
    c.newVersionTxt = p.component<engine::Text>("newVersionTxt");
    // Starts at 0 when the layout gives no number.
    c.newVersionOnServer = p.integer("newVersionOnServer", 0);
    if (engine::Object* store = p.has("storeButton") ? p.object("storeButton") : nullptr)
        clickCalls(*store, c, [](CheckNewVersion& check) { check.GoToStoreForUpdate(); });
}

void addUpdatedVersionReward(engine::Object& o, const Params& p) {
    auto& r = o.add<UpdatedVersionReward>();
    r.debugLog = p.component<engine::Text>("debugLog");
    r.gemIco = p.ref("gemIco");
    r.coinIco = p.ref("coinIco");
    if (engine::Object* claim = p.has("butClaim") ? p.object("butClaim") : nullptr) {
        // buttonOn runs twice on this object, here and inside clickCalls. The second run finds the
        // button the first one added, so the reference and the listener belong to the same button.
        r.butClaim = engine::Ref<engine::Button>(&buttonOn(*claim));
        clickCalls(*claim, r, [](UpdatedVersionReward& reward) { reward.ClaimReward(); });
    }
}

void addVersionCurrent(engine::Object& o, const Params& p) {
    auto& v = o.add<VersionCurrent>();
    // Without "nrVar" the label writes to the text on its own object, which may be absent and then
    // gives an empty Ref.
    v.nrVar = p.has("nrVar") ? p.component<engine::Text>("nrVar")
                             : engine::Ref<engine::Text>(o.get<engine::Text>());
}

void addMyLoader(engine::Object& o, const Params& p) {
    auto& l = o.add<MyLoader>();
    // An object that isn't found still adds an empty reference, so the pictures after it keep
    // their positions in the list.
    for (engine::Object* picture : p.objects("imageReplaced"))
        l.imageReplaced.emplace_back(picture ? picture->get<engine::Image>() : nullptr);
    l.imageUrl = p.list("imageUrl");
    l.imageUrlDrop = p.list("imageUrlDrop");
    l.downloadPopup = p.ref("downloadPopup");
    l.noInternetPopup = p.ref("noInternetPopup");
    l.percentTxt = p.component<engine::Text>("percentTxt");
    l.errorTxt = p.component<engine::Text>("errorTxt");
    l.percentImg = p.component<engine::Image>("percentImg");
    l.errorPanel = p.ref("errorPanel");
    l.forceOnMac = p.flag("forceOnMac");
    if (engine::Object* retry = p.has("retryButton") ? p.object("retryButton") : nullptr)
        clickCalls(*retry, l, [](MyLoader& loader) { loader.RetryInternet(); });
}

}  // namespace

// The strings are the type names a layout writes, so renaming one here means changing the layouts
// that use it. CheckFullScreen takes no parameters and needs only a small lambda.
void registerSettingsComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("SettingControler", addSettings);
    registry.registerComponent("SettingsButton", addSettingsButton);
    registry.registerComponent("SettingSoundMusic", addVolumeSlider);
    registry.registerComponent("CheckFullScreen",
                               [](engine::Object& o, const Params&) { o.add<CheckFullScreen>(); });
    registry.registerComponent("CheckNewVersion", addCheckNewVersion);
    registry.registerComponent("UpdatedVersionReward", addUpdatedVersionReward);
    registry.registerComponent("VersionCurrent", addVersionCurrent);
    registry.registerComponent("MyLoader", addMyLoader);
}

}  // namespace game
