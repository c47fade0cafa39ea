// Booster toggles, buy popups and the boost shop.
#include "game/services/boosters.h"

#include <algorithm>
#include <cstdint>

#include "engine/log.h"
#include "engine/tween.h"
#include "game/map/tutorial_flags.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

// Drives the three boosters from one table, whose rows hold the store keys, counters, flags and
// pictures of each. A toggle's onShow gives the tutorial gift, draws the state and enters the
// toggle in instances_; clicking it writes the active and resume flags in GameConstan. Purchases
// from the buy popup, a shop item or the confirm popup end in buyThree, which changes the stock
// and the gems and refreshes the registered toggle. Shop items also write
// GameConstan::gem_buyBoost, the price the buy popup reads, so the two share one price.
constexpr float kPopTime = 0.2f;
constexpr float kConfirmClose = 0.18f;
constexpr float kParkedX = -1024;
constexpr int kBuyCount = 3;
constexpr int kTutorialGift = 4;
constexpr int kShopPriceAdd = 10, kShopPriceMost = 600;

// Rows stand in the order of the Booster enum, because boosterRow uses the enum value as index and
// boosterOfKind picks by position. The active and resume entries return references, so callers can
// assign through them, as in r.active() = false.
const std::array<BoosterRow, 3> kBoosters{{
    {Booster::NoBurn,
     "startBoost1",
     "TutorialBoost1",
     "TutorialBoost1Gift",
     6,
     &GameConstan::GetNumberNotFire,
     &GameConstan::AddNumberNotFire,
     []() -> bool& { return GameConstan::notFire; },
     []() -> bool& { return GameConstan::notFireFromPause; },
     5,
     {6, 11, 0},
     "NotFire",
     "Icon/NoFire",
     "Icon/Lock"},
    {Booster::DoubleCoins,
     "startBoost2",
     "TutorialBoost2",
     "TutorialBoost2Gift",
     10,
     &GameConstan::GetNumberDoubleCoin,
     &GameConstan::AddNumberDoubleCoin,
     []() -> bool& { return GameConstan::doubleCoin; },
     []() -> bool& { return GameConstan::doubleCoinFromPause; },
     6,
     {1, 2, 0},
     "DoubleCoin",
     "Icon/DoubleCoins",
     "Icon/Lock"},
    {Booster::FastCook,
     "startBoost3",
     "TutorialBoost3",
     "TutorialBoost3Gift",
     15,
     &GameConstan::GetNumberFastCook,
     &GameConstan::AddNumberFastCook,
     []() -> bool& { return GameConstan::fastCooking; },
     []() -> bool& { return GameConstan::fastCookingFromPause; },
     7,
     {7, 8, 10},
     "FastCook",
     "Icon/FastCook",
     "Icon/Lock"},
}};

constexpr auto& show = engine::setShown;

void popIn(engine::Object& o, bool realTime = true) {
    auto& tweens = o.world().tweens();
    // A popOut still running on this object would go on shrinking it and deactivate it at its end,
    // so it is cancelled before the popup grows from zero.
    tweens.cancel(o);
    o.localScale = {};
    tweens.scaleTo(o, engine::Vec3::one(), kPopTime).ease(engine::Ease::OutBack).realTime(realTime);
}

void popOut(engine::Object& o, bool realTime = true) {
    auto& tweens = o.world().tweens();
    tweens.cancel(o);
    tweens.scaleTo(o, engine::Vec3{}, kPopTime)
        .ease(engine::Ease::InBack)
        .realTime(realTime)
        .onComplete([self = engine::Ref<engine::Object>(o)] {
            // The object may be gone by the time the tween ends, hence the Ref looked up here
            // instead of a captured reference. Deactivation waits for this moment so that the
            // shrinking stays visible.
            if (engine::Object* p = self.get()) p->setActive(false);
        });
}

// Gems paid and boosters added, the toggle and the map's wallet refreshed.
void buyThree(const BoosterRow& row, int price) {
    // The wallet is not checked here: callers compare the gems with the price first. The stock
    // grows before Refresh, which reads it again for the badge.
    row.add(kBuyCount);
    GameConstan::AddGem(-price);
    // There is no toggle to refresh when none of this booster has been shown; the purchase counts
    // all the same.
    if (BoosterToggle* t = BoosterToggle::instanceOf(row.booster)) t->Refresh();
    if (MapTopBarHook* bar = state::mapTopBar()) bar->updateCoinGem();
}

}  // namespace

const BoosterRow& boosterRow(Booster b) noexcept {
    // A value outside the table, including a negative one that becomes huge in the cast, yields
    // the first row instead of reading past the end.
    const auto i = static_cast<std::size_t>(b);
    return kBoosters[i < kBoosters.size() ? i : 0];
}

std::string opensAtText(Booster b) {
    static constexpr std::array<int, 3> kOpensAt{GameConstan::levelOpenBoost1, GameConstan::levelOpenBoost2,
                                                 GameConstan::levelOpenBoost3};
    std::string line = engine::Text::localized("UI.LevelScreen.OpensAt");
    // The index is used unchecked, so b must be one of the three enumerators.
    const std::string level = std::to_string(kOpensAt[static_cast<std::size_t>(b)]);
    // The placeholder is three characters long, hence the 3 in replace. "Opens at level {n}" with
    // 10 becomes "Opens at level 10"; a translation without the placeholder gets the number
    // appended after a space.
    if (const auto at = line.find("{n}"); at != std::string::npos) {
        line.replace(at, 3, level);
    } else {
        line += " " + level;
    }
    return line;
}

bool boosterUnlocked(Booster b) {
    // The presence of the key is what unlocks a booster; its stored value plays no part.
    return state::store().hasKey(boosterRow(b).unlockKey);
}

bool boosterRecommended(Booster b, int isFinish, int level) noexcept {
    const auto& types = boosterRow(b).recommended;
    // Zero pads the lists, so a finish type of 0 is ruled out before the search. No-burn lists 6
    // and 11: at level 12 with finish type 11 it is recommended, at level 10 it is not.
    return level >= 11 && isFinish != 0 && std::find(types.begin(), types.end(), isFinish) != types.end();
}

int boostShopPrice() {
    // With 40 levels the price is 50; from 590 levels on it stays at 600.
    return std::min(state::readLevelsReached(1) + kShopPriceAdd, kShopPriceMost);
}

// BoostTimer, BoostCustomer and BoostHeart give null, so a caller has to test the result before
// using the row.
const BoosterRow* boosterOfKind(KindBoost kind) noexcept {
    switch (kind) {
        case KindBoost::Boost1:
            return &kBoosters[0];
        case KindBoost::Boost2:
            return &kBoosters[1];
        case KindBoost::Boost3:
            return &kBoosters[2];
        default:
            return nullptr;
    }
}

// ---- Toggles ----

BoosterToggle::BoosterToggle(Booster b) : booster_(b) {
    // row() depends on booster_, which the initialiser list has already set. The pictures are only
    // defaults, since both fields are public scene values.
    onIco = std::string(row().onIco);
    offIco = std::string(row().offIco);
}

BoosterToggle* BoosterToggle::instanceOf(Booster b) {
    // The modulo keeps the index inside the array. The result is null until a toggle of that
    // booster has been shown.
    return instances_[static_cast<std::size_t>(b) % instances_.size()].get();
}

void BoosterToggle::circle(bool on) {
    if (engine::Image* c = circleBg.get()) c->sprite = on ? circleOn : circleOff;
    show(selected, on);
}

void BoosterToggle::countBadge() {
    // A negative stock counts as none. numberBoost is a copy that ClickUsed tests later, so it has
    // to be renewed after each change of the stock. The buy button and the used mark exclude each
    // other.
    numberBoost = std::max(0, row().count());
    show(btnBuyBoost, numberBoost == 0);
    show(UsedBoost, numberBoost > 0);
    if (numberBoost > 0)
        if (engine::Text* t = numberText.get()) t->text = 'x' + std::to_string(numberBoost);
}

void BoosterToggle::onShow() {
    // A BoosterBar among the parents overrules the scene's own isInGamePlay; without one the scene
    // value stands.
    if (auto* bar = object().getInParent<BoosterBar>()) isInGamePlay = bar->inGamePlay;
    const BoosterRow& r = row();
    auto& store = state::store();
    if (boosterUnlocked(booster_)) {
        show(imageLock, false);
        if (engine::Image* i = itemBoost.get()) i->sprite = onIco;
        circle(false);
        // The gift of the booster's tutorial, once.
        if (!store.hasKey(r.tutorialFlag) && !store.hasKey(r.giftGivenKey) &&
            store.getInt(keys::kLevels, 0) <= r.giftUpToLevels) {
            // The key is written before the boosters are added, so showing the toggle again cannot
            // repeat the gift. The limit is inclusive: fast cooking is given at 15 levels, no
            // longer at 16.
            store.setInt(r.giftGivenKey, 1);
            r.add(kTutorialGift);
            if (engine::Image* c = circleBg.get()) c->sprite = circleOn;
            AnimationOpen();
        }
        // Counted after the gift, so an empty stock that just received four shows x4 and not the
        // buy button.
        countBadge();
        if (numberBoost == 0) circle(false);
        show(anim, true);
    } else {
        show(imageLock, true);
        if (engine::Image* i = itemBoost.get()) i->sprite = offIco;
    }
    if (engine::Text* t = opensAt.get()) {
        const bool locked = !boosterUnlocked(booster_);
        t->object().setActive(locked);
        if (locked) t->text = opensAtText(booster_);
    }
    // Each show overwrites the entry, so buyThree refreshes the toggle shown last, be it on the
    // level screen or in the pause popup.
    instances_[static_cast<std::size_t>(booster_)] = engine::Ref<BoosterToggle>(this);
    if (isInGamePlay) {
        // Inside a level the circle mirrors the flag already in force and leaves the flags alone.
        circle(r.active());
    } else {
        // A booster chosen earlier is dropped with its resume flag, so no later resume spends it.
        isUsed = false;
        r.active() = false;
        r.resume() = false;
    }
    // Outside a level the flag was cleared just above, so the mark is always updated there; inside
    // one, an active booster leaves the mark as it is.
    if (!r.active()) show(reco, boosterRecommended(booster_, GameSetting::isFinish, GameSetting::Num_Levels));
}

void BoosterToggle::ClickUsed() {
    const BoosterRow& r = row();
    // Once active in a level, a booster cannot be switched off again; the click ends without even
    // a sound.
    if (isInGamePlay && r.active()) return;
    SoundManager::instance(world()).SoundButtonClick();
    // A count remembered from before the lock (or a prize) must not choose a locked booster.
    if (numberBoost == 0 || !boosterUnlocked(booster_)) return;
    isUsed = !isUsed;
    circle(isUsed);
    // Both flags follow the choice together. The stock is not reduced here, so choosing and
    // unchoosing costs nothing.
    r.active() = isUsed;
    r.resume() = isUsed;
}

void BoosterToggle::ClickBuy() {
    SoundManager::instance(world()).SoundButtonClick();
    show(popUpBuyBoost, true);
}

void BoosterToggle::Refresh() {
    countBadge();
}

void BoosterToggle::AnimationOpen() {
    invoke("UnlockAnimation", kUnlockWait, [this] {
        auto& tweens = world().tweens();
        // The return to normal size is built first because then() needs it as the follower: the
        // toggle swells to 1.2 by 1.1 in 0.3 seconds and settles back in another 0.3.
        const engine::Tween back =
            tweens.scaleTo(object(), engine::Vec3::one(), 0.3f).ease(engine::Ease::OutBack);
        tweens.scaleTo(object(), {1.2f, 1.1f, 1}, 0.3f).ease(engine::Ease::InBack).then(back);
        if (!starUpgradeEffect.empty())
            if (engine::Object* fx = world().pool().spawn(starUpgradeEffect, &object())) {
                fx->localScale = engine::Vec3::one();
                fx->localPosition = {};
                fx->setActive(true);
            }
        // The tutorial moves on only when a TutorialMap exists; the step number comes from the
        // booster's row.
        if (TutorialMap* t = TutorialMap::instance.get()) t->SetStep(row().tutorialStep);
    });
}

std::string BoosterToggle::describe() const {
    std::string out = "count=";
    out += std::to_string(numberBoost);
    if (isUsed) out += " used";
    if (row().active()) out += " active";
    return out;
}

// ---- Buy popup beside a toggle ----

namespace {

// "Not enough gems: you need N more." for a price the wallet cannot pay.
void sayShortOf(const engine::Ref<engine::Text>& line, int price) {
    engine::Text* t = line.get();
    if (!t) return;
    // Computed in 64 bits so the subtraction cannot overflow an int. A price of 50 with 42 gems
    // reports 8, and the floor of 1 below keeps the message from naming zero or a negative number.
    const std::int64_t missing = std::int64_t{price} - GameConstan::GetGem();
    t->setLocalized("UI.Offer.NotEnoughGems", {std::to_string(std::max<std::int64_t>(1, missing))});
    t->object().setActive(true);
}

}  // namespace

void BuyBoost::onShow() {
    instance = engine::Ref<BuyBoost>(this);
    if (engine::Text* t = price.get()) t->text = std::to_string(GameConstan::gem_buyBoost);
    // Hides the message a failed attempt may have left from the last time the popup was open.
    if (engine::Text* t = shortGems.get()) t->object().setActive(false);
    popIn(object());
}

void BuyBoost::ClosedPopup() {
    SoundManager::instance(world()).SoundButtonClosed();
    popOut(object());
}

void BuyBoost::ClickBuyBoost() {
    SoundManager::instance(world()).SoundButtonClick();
    const int cost = GameConstan::gem_buyBoost;
    // Short of gems, the popup stays and says so, where the scene gives it the words.
    if (GameConstan::GetGem() < cost && shortGems) {
        sayShortOf(shortGems, cost);
        return;
    }
    // Too few gems can reach this point only when the scene has no shortGems text; the popup then
    // closes without a purchase.
    if (GameConstan::GetGem() >= cost) {
        const auto it = std::find_if(kBoosters.begin(), kBoosters.end(),
                                     [this](const BoosterRow& r) { return r.buyKind == kindBoost; });
        // An unknown kind is logged and costs nothing. A booster still in stock is not bought
        // either, and in both cases the popup closes.
        if (it == kBoosters.end())
            engine::log::warn("buy popup ", object().path(), ": no booster ", kindBoost);
        else if (it->count() <= 0)
            buyThree(*it, cost);
    }
    // Closes at once without popOut; the cancel stops an opening tween that could still be
    // changing the scale.
    world().tweens().cancel(object());
    object().setActive(false);
}

// ---- Boost shop ----

void BoostShopControler::onShow() {
    SoundManager::instance(world()).SoundButtonClick();
    if (engine::Text* t = shortGems.get()) t->object().setActive(false);
    popIn(object());
}

void BoostShopControler::sayShortOfGems(int price) {
    sayShortOf(shortGems, price);
}

void BoostShopControler::closeBoostShop() {
    SoundManager::instance(world()).SoundButtonClosed();
    popOut(object());
}

void ItemBoostShop::updateState() {
    // Written before the label so that both agree. This also sets the price BuyBoost will charge.
    GameConstan::gem_buyBoost = boostShopPrice();
    if (engine::Text* t = price.get()) t->text = std::to_string(GameConstan::gem_buyBoost);
    const BoosterRow* row = boosterOfKind(kind_Boost);
    // Kinds without a booster row show the price but keep their count, button and lock as the
    // scene set them.
    if (!row) return;
    if (engine::Text* t = numberCurrent.get()) t->text = std::to_string(std::max(0, row->count()));
    const bool open = boosterUnlocked(row->booster);
    if (engine::Button* b = buttonBuy.get()) {
        b->interactable = open;
        b->setEnabled(open);
    }
    show(iConLock, !open);
}

void ItemBoostShop::ShowPopUpBuy() {
    SoundManager::instance(world()).SoundButtonClick();
    if (GameConstan::GetGem() < GameConstan::gem_buyBoost) {
        // The shop stays open and says how many gems are missing.
        if (engine::Object* shop = boostShop.get())
            if (auto* c = shop->get<BoostShopControler>()) c->sayShortOfGems(GameConstan::gem_buyBoost);
        return;
    }
    const BoosterRow* row = boosterOfKind(kind_Boost);
    if (!row) return;
    buyThree(*row, GameConstan::gem_buyBoost);
    // Shows the new stock on this item; buyThree refreshes only the toggle and the top bar.
    updateState();
}

void ItemBoostShop::ShowInfo() {
    SoundManager::instance(world()).SoundButtonClick();
    engine::Object* popup = infoBoost.get();
    if (!popup) return;
    popup->setActive(true);
    InfoBoost* info = popup->get<InfoBoost>();
    if (!info) return;
    // Indexed by KindBoost, so the order must follow that enum. BoostHeart has the value 5, lies
    // past the end and is handled first by changing the title instead.
    static constexpr std::array<std::string_view, 5> kTexts{
        "+30 seconds", "+3 Customers", "Never burn your food.", "Increases Food Profit 2X.",
        "Reduce cooking time in half."};
    const auto i = static_cast<std::size_t>(kind_Boost);
    if (kind_Boost == KindBoost::BoostHeart) {
        if (engine::Text* t = info->title.get()) t->text = "Get a Life!";
    } else if (i < kTexts.size()) {
        if (engine::Text* t = info->textContent.get()) t->text = std::string(kTexts[i]);
    }
}

void InfoBoost::onShow() {
    instance = engine::Ref<InfoBoost>(this);
    engine::log::debug("onenable");
    popIn(object(), false);
}

void InfoBoost::ClosedInfo() {
    SoundManager::instance(world()).SoundButtonClosed();
    popOut(object(), false);
}

void BuyBoostShop::onShow() {
    instance = engine::Ref<BuyBoostShop>(this);
    show(bgBlack, true);
    // Closed leaves the popup at scale zero and parked at x = -1024, so the scale is restored here
    // before it slides to the centre.
    object().localScale = engine::Vec3::one();
    world().tweens().moveLocalX(object(), 0, 0.1f).ease(engine::Ease::InOutSine);
}

void BuyBoostShop::Closed() {
    show(bgBlack, false);
    SoundManager::instance(world()).SoundButtonClosed();
    auto& tweens = world().tweens();
    tweens.cancel(object());
    tweens.scaleTo(object(), engine::Vec3{}, kConfirmClose)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self = engine::Ref<engine::Object>(object())] {
            if (engine::Object* o = self.get()) {
                o->localPosition = {kParkedX, 0, 0};
                o->setActive(false);
            }
        });
}

void BuyBoostShop::ButtonOk() {
    SoundManager::instance(world()).SoundButtonClick();
    // The cost is this popup's own field, not gem_buyBoost. When the gems fall short, it
    // disappears at once, without a purchase or the closing tween.
    if (GameConstan::GetGem() < cost) {
        show(bgBlack, false);
        object().setActive(false);
        return;
    }
    if (const BoosterRow* row = boosterOfKind(kindBoost)) {
        buyThree(*row, cost);
        // itemBoost has one slot for each KindBoost value, so the enum serves as index; an unset
        // slot is skipped.
        if (ItemBoostShop* item = itemBoost[static_cast<std::size_t>(kindBoost)].get()) item->updateState();
    }
    Closed();
}

}  // namespace game
