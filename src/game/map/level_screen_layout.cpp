// Layout factories of the level screen, the booster toggles and the boost shop.
#include <functional>

#include "engine/button.h"
#include "engine/log.h"
#include "game/layout/component_registry.h"
#include "game/map/level_screen.h"
#include "game/map/map_controller.h"
#include "game/services/boosters.h"

namespace game {
namespace {

using layout::Params;

// The button on the named object (added when missing) calls `call` on the component while it lives.
template <class T>
void bind(engine::Object* o, T& owner, void (T::*call)()) {
    if (!o) return;
    auto* b = o->get<engine::Button>();
    if (!b) b = &o->add<engine::Button>();
    b->addListener([ref = engine::Ref<T>(&owner), call] {
        if (T* t = ref.get()) (t->*call)();
    });
}

template <class T>
engine::Ref<T> part(const Params& p, engine::Object& o, std::string_view key, std::string_view fallback) {
    engine::Object* at = p.objectOr(key, fallback);
    (void)o;
    return engine::Ref<T>(at ? at->get<T>() : nullptr);
}

void addLevelScreen(engine::Object& o, const Params& p) {
    auto& s = o.add<LevelScreen>();
    s.txtLevel = p.component<engine::Text>("txtLevel");
    s.levelText = p.component<engine::Text>("levelText");
    s.blue = engine::Ref<engine::Image>(o.get<engine::Image>());
    s.buttonUpgrade = p.ref("buttonUpgrade");
    s.shopButton = p.ref("shopButton");
    s.lockUpgrade = p.ref("lockUpgrade");
    s.buttonPlay = p.ref("buttonPlay");
    s.butPlay = p.ref("butPlay");
    s.lvlFinished = p.ref("lvlFinished");
    const auto stars = p.objects("star");
    for (std::size_t i = 0; i < stars.size() && i < s.star.size(); ++i)
        if (stars[i]) s.star[i] = engine::Ref<engine::Image>(stars[i]->get<engine::Image>());
    s.audio = engine::Ref<engine::AudioSource>(o.get<engine::AudioSource>() ? o.get<engine::AudioSource>()
                                                                            : &o.add<engine::AudioSource>());
    s.imgGoal1 = p.component<engine::Image>("imgGoal1");
    s.imgGoal2 = p.component<engine::Image>("imgGoal2");
    s.imgGoal3 = p.component<engine::Image>("imgGoal3");
    s.textGoal1 = p.component<engine::Text>("textGoal1");
    s.textGoal2 = p.component<engine::Text>("textGoal2");
    s.keyRew = p.ref("keyRew");
    s.gemRew = p.ref("gemRew");
    s.star1Goal = p.ref("star1Goal");
    s.star2Goal = p.ref("star2Goal");
    s.star3Goal = p.ref("star3Goal");
    s.loadingPrefab = p.templateName("loadingPrefab", s.loadingPrefab);
    s.colorBg = p.component<engine::Image>("colorBg");
    s.colorBg2 = p.component<engine::Image>("colorBg2");
    s.colorBg3 = p.component<engine::Text>("colorBg3");
    // Title n is entry n; entry 0 stays empty.
    s.restaurantTitles.emplace_back();
    for (engine::Object* title : p.objects("restaurantTitles")) s.restaurantTitles.emplace_back(title);
    s.upgradePercentText = p.component<engine::Text>("upgradePercentText");
    s.upgradePercentText2 = p.component<engine::Text>("upgradePercentText2");
    s.popupUpgr = p.ref("popupUpgr");
    s.upgradePercentGraphic = p.component<engine::Image>("upgradePercentGraphic");
    s.upgradePercentGraphic2 = p.component<engine::Image>("upgradePercentGraphic2");
    s.restaurantNr = p.component<engine::Text>("restaurantNr");
    s.giftUpgrMax = p.ref("giftUpgrMax");
    s.upgrMaxTrue = p.ref("upgrMaxTrue");
    s.upgrMaxFalse = p.ref("upgrMaxFalse");
    s.upgrMaxRewardValue = p.component<engine::Text>("upgrMaxRewardValue");
    s.upgrMaxRewardValue2 = p.component<engine::Text>("upgrMaxRewardValue2");
    bind(s.butPlay.get(), s, &LevelScreen::Play);
    bind(p.objectOr("close", "@./Panel/Close"), s, &LevelScreen::Closed);
    bind(s.buttonUpgrade.get(), s, &LevelScreen::ScreenUpgrade);
    bind(s.giftUpgrMax.get(), s, &LevelScreen::ClickOnGiftUpgrMax);
    bind(p.objectOr("claim", "@./GiftTrue/Panel/Claim"), s, &LevelScreen::ClaimGiftUpgrMax);
    // The map reaches its level screen through its root.
    if (auto* map = p.layoutRoot().get<MapController>())
        map->levelScreen = engine::Ref<engine::Object>(o);
    else
        engine::log::warn(p.file(), ": the level screen stands on a layout without a MapController");
}

void addBoosterBar(engine::Object& o, const Params& p) {
    o.add<BoosterBar>().inGamePlay = p.flag("inGamePlay");
}

template <class Toggle>
void addToggle(engine::Object& o, const Params& p) {
    auto& t = o.add<Toggle>();
    t.imageLock = engine::Ref<engine::Object>(p.objectOr("imageLock", "@./Lock"));
    if (engine::Object* opens = p.objectOr("opensAt", "@./OpensAt"))
        t.opensAt = engine::Ref<engine::Text>(opens->get<engine::Text>());
    t.itemBoost = part<engine::Image>(p, o, "itemBoost", "@./Icon");
    t.numberText = part<engine::Text>(p, o, "numberText", "@./Count/Text");
    t.btnBuyBoost = engine::Ref<engine::Object>(p.objectOr("btnBuyBoost", "@./Buy"));
    t.UsedBoost = engine::Ref<engine::Object>(p.objectOr("UsedBoost", "@./Count"));
    t.popUpBuyBoost = engine::Ref<engine::Object>(p.objectOr("popUpBuyBoost", "@./BuyPopup"));
    t.circleBg = engine::Ref<engine::Image>(o.get<engine::Image>());
    t.selected = engine::Ref<engine::Object>(p.objectOr("selected", "@./Selected"));
    t.reco = engine::Ref<engine::Object>(p.objectOr("reco", "@./Reco"));
    t.anim = p.ref("anim");
    t.starUpgradeEffect = p.templateName("starUpgradeEffect", t.starUpgradeEffect);
    t.onIco = p.string("onIco", t.onIco);
    t.offIco = p.string("offIco", t.offIco);
    t.circleOn = p.string("circleOn", t.circleOn);
    t.circleOff = p.string("circleOff", t.circleOff);
    bind(&o, static_cast<BoosterToggle&>(t), &BoosterToggle::ClickUsed);
    bind(t.btnBuyBoost.get(), static_cast<BoosterToggle&>(t), &BoosterToggle::ClickBuy);
}

// Booster 1 to 3 by number, so a repeated layout row names its toggles by index.
void addToggleByNumber(engine::Object& o, const Params& p) {
    switch (p.integer("booster", 1)) {
        case 2:
            addToggle<BoostDoubleCoin>(o, p);
            break;
        case 3:
            addToggle<BoostFastCook>(o, p);
            break;
        default:
            addToggle<NotFireBoost>(o, p);
            break;
    }
}

void addBuyBoost(engine::Object& o, const Params& p) {
    auto& b = o.add<BuyBoost>();
    b.kindBoost = p.string("kindBoost");
    // Beside a toggle it sells that toggle's booster.
    if (b.kindBoost.empty())
        if (auto* toggle = o.getInParent<BoosterToggle>()) b.kindBoost = std::string(toggle->row().buyKind);
    b.price = part<engine::Text>(p, o, "price", "@./Panel/Buy/Price");
    b.shortGems = part<engine::Text>(p, o, "shortGems", "@./Panel/ShortGems");
    bind(p.objectOr("buy", "@./Panel/Buy"), b, &BuyBoost::ClickBuyBoost);
    bind(p.objectOr("close", "@./Panel/Close"), b, &BuyBoost::ClosedPopup);
}

constexpr const char* kKinds[] = {"BoostTimer", "BoostCustomer", "Boost1", "Boost2", "Boost3", "BoostHeart"};

void addItemBoostShop(engine::Object& o, const Params& p) {
    auto& item = o.add<ItemBoostShop>();
    item.kind_Boost = static_cast<KindBoost>(p.choice("kind", kKinds, 2));
    item.infoBoost = p.ref("infoBoost");
    engine::Object* buy = p.objectOr("buttonBuy", "@./Buy");
    if (buy) {
        item.buttonBuy = engine::Ref<engine::Button>(
            buy->get<engine::Button>() ? buy->get<engine::Button>() : &buy->add<engine::Button>());
    }
    item.iConLock = engine::Ref<engine::Object>(p.objectOr("iConLock", "@./Lock"));
    item.numberCurrent = part<engine::Text>(p, o, "numberCurrent", "@./Count");
    item.price = part<engine::Text>(p, o, "price", "@./Buy/Price");
    item.boostShop = p.ref("boostShop");
    bind(buy, item, &ItemBoostShop::ShowPopUpBuy);
    bind(p.objectOr("info", "@./Info"), item, &ItemBoostShop::ShowInfo);
}

void addBoostShop(engine::Object& o, const Params& p) {
    auto& shop = o.add<BoostShopControler>();
    shop.shortGems = p.component<engine::Text>("shortGems");
    bind(p.objectOr("close", "@./Panel/Close"), shop, &BoostShopControler::closeBoostShop);
}

void addInfoBoost(engine::Object& o, const Params& p) {
    auto& info = o.add<InfoBoost>();
    info.title = part<engine::Text>(p, o, "title", "@./Panel/Title");
    info.textContent = part<engine::Text>(p, o, "textContent", "@./Panel/Text");
    bind(p.objectOr("close", "@./Panel/Close"), info, &InfoBoost::ClosedInfo);
}

void addBuyBoostShop(engine::Object& o, const Params& p) {
    auto& c = o.add<BuyBoostShop>();
    c.kindBoost = static_cast<KindBoost>(p.choice("kind", kKinds, 2));
    c.cost = p.integer("cost", 0);
    c.bgBlack = p.ref("bgBlack");
    const auto items = p.objects("itemBoost");
    for (engine::Object* item : items)
        if (auto* i = item ? item->get<ItemBoostShop>() : nullptr)
            c.itemBoost[static_cast<std::size_t>(i->kind_Boost)] = engine::Ref<ItemBoostShop>(i);
    bind(p.objectOr("ok", "@./Panel/OK"), c, &BuyBoostShop::ButtonOk);
    bind(p.objectOr("close", "@./Panel/Close"), c, &BuyBoostShop::Closed);
}

// A control that shows another object (the shop, the confirm popup, a gift popup's close hides).
void addShowOnTap(engine::Object& o, const Params& p) {
    auto* b = o.get<engine::Button>();
    if (!b) b = &o.add<engine::Button>();
    const bool on = p.flag("show", true);
    b->addListener([target = p.ref("target"), on] {
        if (engine::Object* t = target.get()) t->setActive(on);
    });
}

}  // namespace

void registerLevelScreenComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("LevelScreen", addLevelScreen);
    registry.registerComponent("BoosterBar", addBoosterBar);
    registry.registerComponent("BoosterToggle", addToggleByNumber);
    registry.registerComponent("NotFireBoost", addToggle<NotFireBoost>);
    registry.registerComponent("BoostDoubleCoin", addToggle<BoostDoubleCoin>);
    registry.registerComponent("BoostFastCook", addToggle<BoostFastCook>);
    registry.registerComponent("BuyBoost", addBuyBoost);
    registry.registerComponent("ItemBoostShop", addItemBoostShop);
    registry.registerComponent("BoostShopControler", addBoostShop);
    registry.registerComponent("InfoBoost", addInfoBoost);
    registry.registerComponent("BuyBoostShop", addBuyBoostShop);
    registry.registerComponent("ShowOnTap", addShowOnTap);
}

}  // namespace game
