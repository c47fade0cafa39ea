// The profile popup's fill, tabs and choices, and the game-services sign-in rule.
#include "game/services/profile_popup.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/map/popup_tween.h"
#include "game/services/account_names.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

// A missing holder counts as having no children, which makes the range checks in the two Change
// methods refuse every index.
int childCount(const engine::Ref<engine::Object>& holder) {
    const engine::Object* h = holder.get();
    return h ? static_cast<int>(h->childCount()) : 0;
}

// An index kept in the store; a value that names no choice reads as choice 0.
int savedChoice(std::string_view key, int choices) {
    platform::Store& store = state::store();
    // The first read writes the default, so the key exists from the first time the popup is shown.
    if (!store.hasKey(key)) store.setInt(key, 0);
    // With no choices the upper bound would be -1, a range that holds no index, so 0 is returned
    // without reading the store.
    return choices > 0 ? state::readIndex(key, 0, 0, choices - 1) : 0;
}

void tint(engine::Object* o, engine::Color c) {
    if (auto* image = o ? o->get<engine::Image>() : nullptr) image->color = c;
}

// The choice's picture is its first child's (the choice's own image is its tinted back).
std::string pictureOf(engine::Object* choice) {
    engine::Object* face = choice ? choice->firstChild() : nullptr;
    const engine::Image* image = face ? face->get<engine::Image>() : nullptr;
    return image ? image->sprite : std::string();
}

}  // namespace

// Loads the stored name, level and choices into the widgets each time the popup is shown. The
// holders' child order is the numbering of the choices: child 2 is avatar or frame 2. Each widget
// is checked on its own, so a layout that lacks one still fills the rest.
void ProfilePop::onShow() {
    SoundManager::instance(world()).SoundButtonClick();
    growPopup(object(), {1, 1, 1});
    if (engine::InputField* f = mainInputField.get()) {
        f->setText(GameConstan::username);
        // The name stays locked until EditNameBut unlocks it.
        f->editable = false;
    }
    if (engine::Text* t = nameText.get()) t->text = GameConstan::username;
    if (engine::Text* t = nameHint.get()) t->object().setActive(false);
    if (engine::Text* t = varLvl.get()) t->text = std::to_string(state::store().getInt(keys::kLevels, 0));
    // Both ids are brought into the holders' ranges here, before they are used as child indexes
    // below.
    GameConstan::avatarId = savedChoice(keys::kAvatarId, childCount(avatarsHolder));
    GameConstan::avatarBorderId = savedChoice(keys::kAvatarBorderId, childCount(bordersHolder));
    if (engine::Object* h = avatarsHolder.get()) {
        engine::Object* chosen = h->child(static_cast<std::size_t>(GameConstan::avatarId));
        tint(chosen, colorSelected);
        if (engine::Image* cur = avatarCur.get()) cur->sprite = pictureOf(chosen);
    }
    if (engine::Object* h = bordersHolder.get()) {
        engine::Object* chosen = h->child(static_cast<std::size_t>(GameConstan::avatarBorderId));
        tint(chosen, colorSelected);
        if (engine::Image* cur = frameCur.get()) cur->sprite = pictureOf(chosen);
    }
    // The popup opens on the picture tab, whichever tab was showing when it was last closed.
    ButtonAvatarClicked();
}

// Sets both buttons and both pages from the one flag, so exactly one tab is marked and shown.
void ProfilePop::tabs(bool pictures) {
    SoundManager::instance(world()).SoundButtonClick();
    if (engine::Image* b = butAvs.get()) b->color = pictures ? colorSelected : colorUnselected;
    if (engine::Image* b = butFrams.get()) b->color = pictures ? colorUnselected : colorSelected;
    if (engine::Object* t = tabAvs.get()) t->setActive(pictures);
    if (engine::Object* t = tabFrams.get()) t->setActive(!pictures);
}

void ProfilePop::ButtonAvatarClicked() {
    tabs(true);
}

void ProfilePop::ButtonFrameClicked() {
    tabs(false);
}

void ProfilePop::EditNameBut() {
    if (engine::InputField* f = mainInputField.get()) {
        // The field is unlocked before it is given the focus, as onShow and Close leave it
        // read-only.
        f->editable = true;
        f->focus();
    }
    SoundManager::instance(world()).SoundButtonClick();
}

void ProfilePop::NameChanged() {
    engine::InputField* f = mainInputField.get();
    // An unchanged name is neither checked nor stored again, so Close can call this freely after
    // an edit that was already handled.
    if (!f || f->text() == GameConstan::username) return;
    if (!displayNameAllowed(f->text())) {
        if (engine::Text* hint = nameHint.get()) hint->object().setActive(true);
        // Putting the old name back makes the field equal to the stored one, so the next call
        // returns early and the hint stays visible.
        f->setText(GameConstan::username);
        return;
    }
    if (engine::Text* hint = nameHint.get()) hint->object().setActive(false);
    stringToEdit = f->text();
    GameConstan::SetUsername(stringToEdit);
}

void ProfilePop::choose(engine::Object* holder, int index, engine::Image* current) {
    if (!holder) return;
    // The previous choice isn't passed in, so every back is reset before the chosen one is tinted;
    // otherwise two would look selected.
    for (std::size_t i = 0; i < holder->childCount(); ++i) tint(holder->child(i), colorUnselected);
    engine::Object* chosen = holder->child(static_cast<std::size_t>(index));
    tint(chosen, colorSelected);
    if (current) current->sprite = pictureOf(chosen);
    SoundManager::instance(world()).SoundButtonClick();
}

void ProfilePop::ChangeProfilePicture(int value) {
    // Checked before anything is stored, and choose relies on it: it casts the index to size_t
    // with no check of its own.
    if (value < 0 || value >= childCount(avatarsHolder)) return;
    GameConstan::SetAvatar(value);
    // SetAvatar comes first because the picture is chosen from GameConstan::avatarId, not from
    // value. ChangePictureBorder keeps the same order.
    choose(avatarsHolder.get(), GameConstan::avatarId, avatarCur.get());
}

void ProfilePop::ChangePictureBorder(int value) {
    if (value < 0 || value >= childCount(bordersHolder)) return;
    GameConstan::SetAvatarBorder(value);
    choose(bordersHolder.get(), GameConstan::avatarBorderId, frameCur.get());
}

// The name typed so far is kept (or refused) as the popup closes.
void ProfilePop::Close() {
    // Has to run while the field still holds the typed text and before the popup shrinks; the
    // field is then locked and loses the focus.
    NameChanged();
    SoundManager::instance(world()).SoundButtonClosed();
    if (engine::InputField* f = mainInputField.get()) {
        f->editable = false;
        f->blur();
    }
    shrinkPopup(object());
}

void SyncGoogleGamesAndGameCenter::onStart() {
    // The level is tested before the draw, so a player at level 9 or below, or with no stored
    // level, uses up no random number.
    if (state::store().getInt(keys::kLevels, 0) <= 9) return;
    // The draw gives 0 to 4 and only 0 goes on.
    if (world().random().range(0, 5) != 0) return;
    platform::GameServices& services = state::gameServices();
    if (!services.available()) {
        engine::log::debug("no game services on this device");
        return;
    }
    if (services.signedIn()) return;
    // Activation precedes both sign-in requests, and a player already signed in reaches neither.
    services.activate();
    // Both answers are ignored.
    services.signInPlayer({});
    services.signInService({});
}

}  // namespace game
