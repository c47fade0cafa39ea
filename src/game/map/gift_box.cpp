// Gift box and not-ready popup.
#include "game/map/gift_box.h"

#include <cstddef>

#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/map/new_restaurant_popup.h"
#include "game/map/popup_tween.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game {
namespace {

constexpr auto& show = engine::setShown;

engine::Text* textOf(engine::Object* o) {
    return o ? o->get<engine::Text>() : nullptr;
}

// The amount sits on the icon's first child.
void writeAmount(const engine::Ref<engine::Object>& icon, int amount) {
    if (!icon) return;
    // An icon without a child, or a child without a text, is left as it is.
    if (engine::Text* t = textOf(icon->firstChild())) t->text = std::to_string(amount);
}

SoundManager* sound() {
    return SoundManager::instance();
}

template <class Self>
void bindClick(const engine::Ref<engine::Button>& button, Self* self, void (Self::*handler)()) {
    if (!button) return;
    // The listener keeps a Ref and asks it at each press, so a press does nothing once the Ref no
    // longer yields the component.
    button->addListener([ref = engine::Ref<Self>(self), handler] {
        if (Self* s = ref.get()) (s->*handler)();
    });
}

engine::Ref<engine::Button> buttonOn(const engine::Ref<engine::Object>& o) {
    return engine::Ref<engine::Button>(o ? o->get<engine::Button>() : nullptr);
}

// The localized line of a key, kept as plain text so a later show does not look the key up again.
std::string localizedLine(engine::Text& text, const std::string& key) {
    // With no localizer set, the key itself stands in for the line.
    if (!engine::Text::hasLocalizer()) return key;
    text.setLocalizationKey(key);
    std::string line = text.text;
    text.setLocalizationKey({});
    return line;
}

}  // namespace

// Integer division drops the remainder, and the bonus steps down just past each bound: level 500
// adds 16 gems or 250 coins, level 501 adds 10 or 167.
GiftBonus giftBonus(int level) noexcept {
    if (level <= 500) return {level / 30, level / 2};
    if (level <= 1000) return {level / 50, level / 3};
    return {level / 80, level / 4};
}

void myRewardsGems::bindButtons() {
    // onShow comes here at every showing; without the flag each showing would add another listener
    // and one press would run the handler several times.
    if (bound_) return;
    bound_ = true;
    bindClick(buttonOn(clickAnywhereBut), this, &myRewardsGems::ShowReward);
    bindClick(buttonOn(claimBut), this, &myRewardsGems::ClosedPopup);
}

void myRewardsGems::onShow() {
    bindButtons();
    engine::Object& box = object();
    // Recorded while still zero, so later showings grow to the first scale and not to whatever the
    // object carries by then.
    if (origScale == engine::Vec3{}) origScale = box.localScale;
    // The caller's value wins for one showing: with 5 set here and 10 on the box, this showing
    // uses 5 and the next, if nothing is set again, uses 10.
    shownCustomGemValue_ = nextCustomGemValue != 0 ? nextCustomGemValue : customGemValue;
    nextCustomGemValue = 0;
    claimed_ = false;
    // The tap area is switched on in the callback, which is why backKey finds no button to act on
    // while the box grows.
    growPopup(box, origScale, engine::Ease::InBack, [self = engine::Ref<myRewardsGems>(this)] {
        myRewardsGems* gift = self.get();
        if (!gift) return;
        show(gift->giftBox, true);
        show(gift->youWonText, true);
        show(gift->giftBoxOpen, false);
        show(gift->clickAnywhereBut, true);
    });
}

// Clears what belonged to one showing, so an old forced or custom amount cannot decide the next
// prize. customGemValue and unlockRestaurant stay.
void myRewardsGems::onHide() {
    actualCustomValue = 0;
    shownCustomGemValue_ = 0;
    forceGemValue = 0;
    nextCustomGemValue = 0;
    // A box that was never shown has no recorded scale, and writing the zero would make it vanish.
    if (!(origScale == engine::Vec3{})) object().localScale = origScale;
}

void myRewardsGems::ShowReward() {
    // With the tap area hidden and the claim button shown, the next back key claims instead of
    // drawing a second prize.
    show(clickAnywhereBut, false);
    show(uiFireworks, true);
    randy = world().random().range(1, 3);
    show(claimBut, true);
    // A forced or custom amount is gems whatever was drawn; the draw decides only when both are 0.
    // ClosedPopup repeats this test, and the two must agree or the box would pay another currency
    // than it shows.
    const bool gems = forceGemValue != 0 || shownCustomGemValue_ != 0 || randy == 1;
    // The forced amount comes first, then the custom one, then the random one. The custom amount
    // is not written here: payGems works it out and writes it at the claim. A random gift at level
    // 90 shows 90 / 30 + 2 = 5 gems or 90 / 2 + 300 = 345 coins.
    if (forceGemValue != 0) {
        writeAmount(iconGem, forceGemValue);
    } else if (shownCustomGemValue_ == 0) {
        const GiftBonus bonus = giftBonus(GameSetting::Num_Levels);
        actualCustomValue = randy == 1 ? bonus.gems + kGemBase : bonus.coins + kCoinBase;
        writeAmount(randy == 1 ? iconGem : iconCoins, actualCustomValue);
    }
    show(iconGem, gems);
    show(iconCoins, !gems);
    show(giftBox, false);
    show(youWonText, false);
    show(giftBoxOpen, true);
    if (SoundManager* s = sound()) s->Sound_Combo(3);
}

// Follows the same precedence as ShowReward. The forced and random prizes return early, so only a
// custom amount goes on to open a restaurant.
void myRewardsGems::payGems() {
    if (SoundManager* s = sound()) s->Sound_CollectGem();
    if (forceGemValue != 0) {
        GameConstan::AddGem(forceGemValue);
        return;
    }
    if (shownCustomGemValue_ == 0) {
        // The amount is still 0 when the claim comes without a ShowReward since the last hide; a
        // small fixed prize is paid then.
        if (actualCustomValue == 0) actualCustomValue = kEmptyGemPrize;
        GameConstan::AddGem(actualCustomValue);
        return;
    }
    // The level adds a quarter of its number: a base of 10 at level 42 pays 10 + 10 = 20 gems.
    actualCustomValue = shownCustomGemValue_ + GameSetting::Num_Levels / 4;
    writeAmount(iconGem, actualCustomValue);
    GameConstan::AddGem(actualCustomValue);
    // A box shown by no gate has no restaurant to open: unlocking 0 would only throw the keys away.
    if (unlockRestaurant <= 0) {
        engine::log::warn("gift box ", object().path(), " pays a gate's gems without a restaurant to open");
        return;
    }
    // The unlock comes before the map's check, so that the check runs with the restaurant already
    // open. The popup after it is optional and changes nothing about the unlock.
    GameConstan::UnlockRestaurant(unlockRestaurant);
    if (MapControllerHook* map = mapControllerOf(loadData, world())) map->CheckUnlockedRestaurantsLevels();
    if (engine::Object* popup = popupUnlockedNewRestaurant.get()) {
        popup->setActive(true);
        if (auto* announce = popup->get<UnlockedNewRestaurant>())
            announce->OpenCorrectPopup(unlockRestaurant);
    }
}

bool myRewardsGems::backKey() {
    // Once the prize is claimed the closing box no longer takes the key.
    if (claimed_) return false;
    // While the box still grows neither button shows yet: the key waits for it.
    if (claimBut && claimBut->activeSelf()) {
        ClosedPopup();
    } else if (clickAnywhereBut && clickAnywhereBut->activeSelf()) {
        ShowReward();
    }
    return true;
}

void myRewardsGems::ClosedPopup() {
    // One prize per showing, however fast the claim button is pressed again during the closing.
    if (claimed_) return;
    // Set before anything is paid and cleared by the next onShow, so a second press during the
    // closing stops at the test above.
    claimed_ = true;
    const bool gems = forceGemValue != 0 || shownCustomGemValue_ != 0 || randy == 1;
    if (gems) {
        payGems();
    } else {
        if (SoundManager* s = sound()) s->Sound_BuyIAP();
        // As with gems, 0 means that no amount was drawn in this showing.
        if (actualCustomValue == 0) actualCustomValue = kEmptyCoinPrize;
        GameConstan::AddCoin(actualCustomValue);
    }
    // The look is reset in the callback of the shrinking, so the opened box stays as it is until
    // then.
    shrinkPopup(object(), [self = engine::Ref<myRewardsGems>(this)] {
        if (myRewardsGems* gift = self.get()) gift->resetLook();
    });
}

// Puts the box back to closed for the next showing. The tap area and the winning text are not
// touched, since the callback in onShow switches them on again.
void myRewardsGems::resetLook() {
    show(iconGem, false);
    show(iconCoins, false);
    show(claimBut, false);
    show(giftBox, true);
    show(giftBoxOpen, false);
}

std::string myRewardsGems::describe() const {
    return "custom=" + std::to_string(shownCustomGemValue_) + " force=" + std::to_string(forceGemValue) +
           " paid=" + std::to_string(actualCustomValue);
}

void MyRewardNotReady::onShow() {
    if (!bound_) {
        bound_ = true;
        bindClick(buttonOn(findKeyButton), this, &MyRewardNotReady::FindNewKey);
        bindClick(buttonOn(closeButton), this, &MyRewardNotReady::ClosePopup);
    }
    closing_ = false;
    growPopup(object(), engine::Vec3::one());
}

// The mode comes from unlockRestaurant and not from the number passed, so the caller must set that
// field first. With 2 keys held and 3 needed, keys mode writes "2/3".
void MyRewardNotReady::OpenRewardNotReady(int number) {
    // Each mode shows only its own line.
    show(numbersTxt, unlockRestaurant != 0);
    show(texty, unlockRestaurant == 0);
    if (unlockRestaurant != 0) {
        if (engine::Text* t = textOf(numbersTxt.get()))
            t->text = std::to_string(GameConstan::nrCurrentKeys) + "/" +
                      std::to_string(GameConstan::keysForRestaurant(number));
        show(tutKey, number == kKeyHintRestaurant);
        return;
    }
    if (engine::Text* t = textOf(texty.get()))
        t->text = localizedLine(*t, kNotReadyKey) + " " + std::to_string(number);
}

void MyRewardNotReady::FindNewKey() {
    const auto& levels = GameConstan::levelsKey;
    const auto& won = GameConstan::unlockedKey;
    // The two lists run in parallel: won[i] belongs to levels[i], and the shorter one ends the
    // search. The first entry not yet won is the target; when all are won the popup just closes.
    for (std::size_t i = 0; i < levels.size() && i < won.size(); ++i) {
        if (won[i]) continue;
        // The level in play is set before the map is told of the click, and also when no map is
        // found.
        GameSetting::Num_Levels = levels[i];
        if (MapControllerHook* map = mapControllerOf(loadData, world())) map->ClickLevelButton(levels[i]);
        break;
    }
    ClosePopup();
}

void MyRewardNotReady::ClosePopup() {
    // Makes backKey refuse further keys until the next onShow clears it.
    closing_ = true;
    shrinkPopup(object());
}

bool MyRewardNotReady::backKey() {
    if (closing_) return false;
    ClosePopup();
    return true;
}

}  // namespace game
