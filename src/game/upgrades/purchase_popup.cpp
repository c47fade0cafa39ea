// Upgrade purchase popup: the charge, Buy and its follow-ups, and closing.
#include "game/upgrades/purchase_popup.h"

#include <algorithm>
#include <cstdint>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/kitchens/kitchen_record.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "game/upgrades/item_imgs.h"
#include "game/upgrades/upgrade_tile.h"
#include "game/upgrades/upgrades_recommended.h"

namespace game::upgrades {
namespace {

// Shows what a station upgrade costs, charges for it and closes the popup again. ShowUpgradePrices
// splits the price into coins and gems and keeps the result in requiredNrCoins and requiredNrGems;
// Upgrade charges those kept amounts, so the prices have to be shown first. buyStation stores the
// new level and takes the payment, after which the tile, the recommendation and the cloud copy are
// refreshed. Closing shrinks the popup and then parks it, inactive, until onShow brings it back.
constexpr float kSlideIn = 0.1f, kCloseBought = 0.3f, kCloseShut = 0.18f, kCloseTutorial = 0.15f;
constexpr float kPulse = 0.3f, kResendCoinsGems = 2;
constexpr const char* kGrowingClip = "Music/upgrade_sound_growing";

engine::Text* childText(const engine::Object* o, std::size_t index) {
    engine::Object* c = o ? o->child(index) : nullptr;
    return c ? c->get<engine::Text>() : nullptr;
}

void tint(const engine::Ref<engine::Text>& t, engine::Color c) {
    if (engine::Text* p = t.get()) p->color = c;
}

}  // namespace

Charge chargeFor(int price, int coins) noexcept {
    // Exactly enough coins is enough: a price of 100 with 100 coins takes no gems.
    if (coins >= price) return {price, 0, false};
    // The wallet has no lower bound; a negative balance pays nothing rather than being paid out.
    const std::int64_t have = std::max(coins, 0);
    const std::int64_t shortfall = static_cast<std::int64_t>(price) - have;
    // The division rounds down, but a shortfall costs at least one gem. If the ratio were 10, a
    // price of 250 with 205 coins would be 45 short and cost 205 coins plus 4 gems.
    const std::int64_t gems = std::max<std::int64_t>(1, shortfall / GameConstan::gemToCoinRatio);
    return {static_cast<int>(have), static_cast<int>(std::min<std::int64_t>(gems, INT32_MAX)), true};
}

std::optional<int> buyStation(const StationInfo& st, int setNew, const Charge& charge) {
    if (!st.level || *st.level >= GameConstan::MaxUpgrade) return std::nullopt;
    // The wallet may have changed since the price was shown. Nothing has been written at this
    // point, so a refusal leaves no half-made purchase.
    if (GameConstan::GetCoin() < charge.coins || GameConstan::GetGem() < charge.gems) return std::nullopt;
    platform::Store& store = state::store();
    // A negative level counts as 0, so the first purchase gives level 1.
    const int level = std::max(*st.level, 0) + 1;
    *st.level = level;
    store.setInt(st.levelKey, level);
    if (!st.timeKey.empty()) {
        store.setInt(st.timeKey, setNew);
        if (st.timeInt) *st.timeInt = setNew;
        if (st.timeFloat) *st.timeFloat = static_cast<float>(setNew);
    }
    // The partner keeps its own level; a static that no tile has loaded yet writes nothing.
    if (!st.partnerKey.empty() && st.partnerLevel && *st.partnerLevel >= 1 &&
        *st.partnerLevel <= GameConstan::MaxUpgrade)
        store.setInt(st.partnerKey, *st.partnerLevel);
    // Coins are taken before AddGem redraws the top bar, so the bar shows both changes, even when
    // the gem part is 0.
    GameConstan::TruCoin(charge.coins);
    GameConstan::AddGem(-charge.gems);
    return level;
}

void PurchasePopup::onShow() {
    if (engine::Object* bg = bgBlack.get()) bg->setActive(true);
    buySuccessful = false;
    // A close that is still running would go on shrinking the popup and then park it. It is
    // cancelled first, and the scale it had reached is put back to full.
    world().tweens().cancel(object());
    object().localScale = engine::Vec3::one();
    world().tweens().moveLocalX(object(), 0, kSlideIn).ease(engine::Ease::InOutSine);
    ShowUpgradePrices();
}

void PurchasePopup::findPriceParts() {
    const engine::Object* menu = upgradeCostMenu.get();
    // Only empty references are filled, so parts already assigned are kept. orMenu must be found
    // before the two texts inside it.
    if (!fullPrice) fullPrice = engine::Ref<engine::Text>(childText(menu, 0));
    if (!orMenu && menu) orMenu = engine::Ref<engine::Object>(menu->child(1));
    if (!currentCoins) currentCoins = engine::Ref<engine::Text>(childText(orMenu.get(), 0));
    if (!gemsCost) gemsCost = engine::Ref<engine::Text>(childText(orMenu.get(), 1));
}

void PurchasePopup::ShowUpgradePrices() {
    findPriceParts();
    const Charge charge = chargeFor(_price, GameConstan::GetCoin());
    requiredNrCoins = charge.coins;
    requiredNrGems = charge.gems;
    if (engine::Text* t = fullPrice.get()) {
        t->text = std::to_string(_price);
        t->color = charge.withGems ? colorRed : colorGreen;
        t->object().localPosition.y = charge.withGems ? kPriceShortY : kPriceFullY;
    }
    if (engine::Object* offer = orMenu.get()) offer->setActive(charge.withGems);
    if (engine::Text* t = buyLabel.get()) {
        // A size of 0 means the label's own key and size are not kept yet. They have to be taken
        // before the gem text replaces them, or the plain label could not be restored.
        if (buySize_ == 0) {
            buyKey_ = t->localizationKey();
            buySize_ = t->fontSize;
        }
        if (charge.withGems) {
            t->setLocalized("UI.Upgrade.CoinsPlusGems",
                            {std::to_string(charge.coins), std::to_string(charge.gems)});
            t->fontSize = kSpendSize;
        } else {
            t->setLocalizationKey(buyKey_);
            t->fontSize = buySize_;
        }
    }
    if (!charge.withGems) return;
    if (engine::Text* t = currentCoins.get()) t->text = std::to_string(requiredNrCoins);
    if (engine::Text* t = gemsCost.get()) t->text = std::to_string(requiredNrGems);
    // Red means the wallet holds too few gems, in which case buyStation refuses the purchase.
    tint(gemsCost, GameConstan::GetGem() < requiredNrGems ? colorRed : colorGreen);
}

void PurchasePopup::Upgrade() {
    SoundManager::instance(world()).SoundButtonClick();
    const auto st = station(kitchen(), _typeName);
    // At the maximum level a press only makes the click sound; it neither charges nor closes.
    if (st && st->level && *st->level >= GameConstan::MaxUpgrade) return;
    std::optional<int> bought;
    if (!st) {
        engine::log::warn("purchase popup ", object().path(), ": kitchen ", kitchen(), " has no station ",
                          _typeName);
    } else if (levelNumberFor(kitchen()) < levelUnlock) {
        engine::log::warn("purchase popup ", object().path(), ": level ", levelNumberFor(kitchen()),
                          " is below the unlock level ", levelUnlock);
    } else {
        // The gem flag can be rebuilt from the count because chargeFor asks for at least 1 gem
        // whenever coins fall short.
        bought = buyStation(*st, setNew, Charge{requiredNrCoins, requiredNrGems, requiredNrGems > 0});
    }
    if (!bought) {
        // Every refusal that gets this far closes the popup. During the tutorial, in kitchens
        // whose record asks for it, the close is quicker and skips the closing sound.
        if (kitchenRecord(kitchen()).upgrades.closesForLesson && TutorialUpgrade::isTutorial) {
            closeOver(kCloseTutorial);
            return;
        }
        Closed();
        return;
    }
    buySuccessful = true;
    AnalStuff(10);
    if (MapTopBarHook* bar = state::mapTopBar()) bar->updateCoinGem();
    if (UpgradeTile* tile = boughtTile()) {
        tile->updateState();
        pulse(*tile, starEffect, *bought);
    }
    closeOver(kCloseBought);
    if (ItemImgs* imgs = ItemImgs::instance.get())
        if (auto* reco = imgs->object().get<UpgradesRecommended>()) reco->RefreshList();
    // The cloud records are built from the store, so this has to come after buyStation has written
    // the level.
    GameConstan::SaveUpgradePlayfab();
}

void PurchasePopup::AnalStuff(int) {
    // The same 10 points that InitializeTotalScore gives for one upgrade step.
    GameConstan::AddTotalScore(10);
    GameConstan::StartVibrate();
    // A delayed call, not a routine: it runs to its end after the popup has closed.
    invoke("MakeSureCoinsAndGemsAreSentToPlayfab", kResendCoinsGems,
           [] { GameConstan::ForceSendCoinsGems(); });
}

UpgradeTile* PurchasePopup::boughtTile() const {
    // The product number and the class suffix must both match; the first such tile is taken.
    for (UpgradeTile* tile : world().findObjectsOfType<UpgradeTile>(true))
        if (tile->classSuffix() == suffix_ && tile->idProduct == idProductItem) return tile;
    return nullptr;
}

void PurchasePopup::pulse(UpgradeTile& tile, const std::string& effect, int newLevel) {
    engine::TweenSystem& tweens = tile.world().tweens();
    engine::Object& o = tile.object();
    // The two tweens last 0.6 seconds together and the tile may be destroyed meanwhile, so the
    // callbacks hold a reference and test it before use.
    const engine::Ref<engine::Object> ref(o);
    tweens.scaleTo(o, {1.2f, 1.2f, 1}, kPulse)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([ref, effect, newLevel] {
            engine::Object* back = ref.get();
            if (!back) return;
            back->world()
                .tweens()
                .scaleTo(*back, engine::Vec3::one(), kPulse)
                .onComplete([ref, effect, newLevel] {
                    engine::Object* target = ref.get();
                    if (!target) return;
                    engine::Object* star = target->world().pool().spawn(effect, target);
                    if (!star) return;
                    star->localScale = engine::Vec3::one();
                    star->localPosition = {};
                    // The star appears after every purchase, the growing sound only when the last
                    // level is reached.
                    if (newLevel == GameConstan::MaxUpgrade) SoundManager::PlaySound(*star, kGrowingClip);
                });
        });
}

void PurchasePopup::Closed() {
    SoundManager::instance(world()).SoundButtonClosed();
    closeOver(kCloseShut);
}

void PurchasePopup::closeOver(float seconds) {
    if (engine::Object* bg = bgBlack.get()) bg->setActive(false);
    const engine::Ref<PurchasePopup> self(this);
    // Cancelled before the shrink starts, so that a slide-in or an earlier close does not work
    // against it.
    world().tweens().cancel(object());
    world()
        .tweens()
        .scaleTo(object(), engine::Vec3{}, seconds)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self] {
            if (PurchasePopup* p = self.get()) p->park();
        });
}

void PurchasePopup::park() {
    // The scale is still zero here; onShow resets it and slides x back to 0.
    object().localPosition = {kParkedX, 0, 0};
    object().setActive(false);
}

std::string PurchasePopup::describe() const {
    return "type " + std::to_string(_typeName) + " price " + std::to_string(_price) + " charge " +
           std::to_string(requiredNrCoins) + "+" + std::to_string(requiredNrGems);
}

}  // namespace game::upgrades
