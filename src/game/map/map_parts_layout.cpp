// Layout factories of the map's parts. Fields take "@path" references and keep the names of the fields
// they fill; a level chest's id defaults to its level number.
#include "game/map/map_parts_layout.h"

#include "engine/scroll_view.h"
#include "game/map/gates.h"
#include "game/map/gift_box.h"
#include "game/map/map_chests.h"
#include "game/map/map_top_bar.h"
#include "game/map/new_restaurant_popup.h"
#include "game/map/set_data.h"
#include "game/map/world_menu.h"
#include "game/state/game_constan.h"

namespace game {
namespace {

using layout::Params;

void addTopBar(engine::Object& o, const Params& p) {
    auto& bar = o.add<TopBarMap>();
    bar.txtCoins = p.component<engine::Text>("txtCoins");
    bar.txtGems = p.component<engine::Text>("txtGems");
    bar.txtHearts = p.component<engine::Text>("txtHearts");
    bar.txtNextLife = p.component<engine::Text>("txtNextLife");
    bar.buyHeartButton = p.ref("buyHeartButton");
    bar.shopButton = p.ref("shopButton");
    bar.settingsButton = p.ref("settingsButton");
    bar.shopPopup = p.ref("shopPopup");
    bar.settingsPopup = p.ref("settingsPopup");
}

// scrollRange: how far the list scrolls down from its rest place; the view takes a scroll component
// when it has none.
void addWorldMenu(engine::Object& o, const Params& p) {
    auto& menu = o.add<WorldMenu>();
    menu.butsHolder = p.ref("butsHolder");
    menu.scrolledContainer = p.ref("scrolledContainer");
    menu.canvas = p.ref("canvas");
    menu.closeButton = p.ref("closeButton");
    menu.loadData = p.component<MapControllerHook>("loadData");
    engine::Object* view = p.has("scrollRect") ? p.object("scrollRect") : nullptr;
    if (!view) return;
    auto* scroll = view->get<engine::ScrollView>();
    if (!scroll) {
        scroll = &view->add<engine::ScrollView>();
        scroll->horizontal = false;
        if (menu.scrolledContainer) scroll->setContent(*menu.scrolledContainer);
        scroll->setLimits({0, 0}, {0, p.number("scrollRange")});
    }
    menu.scrollRect = engine::Ref<engine::ScrollView>(scroll);
}

// The referenced object, else the child of that name that the shared chest and gate layouts carry.
engine::Ref<engine::Object> refOrChild(const Params& p, engine::Object& o, std::string_view key,
                                       std::string_view child) {
    return p.has(key) ? p.ref(key) : engine::Ref<engine::Object>(o.findChild(child));
}

void readChest(engine::Object& o, MapChest& chest, const Params& p) {
    chest.actualChest = refOrChild(p, o, "actualChest", "Chest");
    chest.rewardPopup = p.ref("rewardPopup");
    chest.rewardNotReadyPopup = p.ref("rewardNotReadyPopup");
    chest.loadData = p.component<MapControllerHook>("loadData");
}

void addChest(engine::Object& o, const Params& p) {
    auto& chest = o.add<MyMapChestBox>();
    readChest(o, chest, p);
    chest.unlockLvl = p.integer("unlockLvl");
    chest.unlockRestaurant = p.integer("unlockRestaurant");
    chest.isUnlockRestaurant = p.flag("isUnlockRestaurant");
    // Gates need no id of their own: their restaurant's key decides whether they show.
    chest.idPlayerPref = p.integer("idPlayerPref", chest.isUnlockRestaurant ? 0 : chest.unlockLvl);
    // The closed picture defaults to the one the layout draws.
    const engine::Image* picture = chest.actualChest ? chest.actualChest->get<engine::Image>() : nullptr;
    chest.chestClosed = p.string("chestClosed", picture ? picture->sprite : std::string());
    chest.chestOpen = p.string("chestOpen", "Chest/Open");
    chest.openSuccessfulAnim = refOrChild(p, o, "openSuccessfulAnim", "OpenEffect");
    chest.giftGemValue = p.integer("giftGemValue");
}

void addEventChest(engine::Object& o, const Params& p) {
    auto& chest = o.add<MyMapEventChestBox>();
    readChest(o, chest, p);
    chest.unlockEventLvl = p.integer("unlockEventLvl");
    chest.idPlayerPref = p.integer("idPlayerPref");
}

// Without its own restaurant number the label takes the gate it stands on.
void addKeysLabel(engine::Object& o, const Params& p) {
    auto& label = o.add<KeysNeededRestaurant>();
    label.numbersTxt = p.ref("numbersTxt");
    label.unlockRestaurant = p.integer("unlockRestaurant");
    if (label.unlockRestaurant == 0)
        if (auto* gate = o.getInParent<MyMapChestBox>()) label.unlockRestaurant = gate->unlockRestaurant;
}

void addGiftBox(engine::Object& o, const Params& p) {
    auto& gift = o.add<myRewardsGems>();
    gift.iconGem = p.ref("iconGem");
    gift.iconCoins = p.ref("iconCoins");
    gift.claimBut = p.ref("claimBut");
    gift.giftBox = p.ref("giftBox");
    gift.giftBoxOpen = p.ref("giftBoxOpen");
    gift.youWonText = p.ref("youWonText");
    gift.uiFireworks = p.ref("uiFireworks");
    gift.clickAnywhereBut = p.ref("clickAnywhereBut");
    gift.popupUnlockedNewRestaurant = p.ref("popupUnlockedNewRestaurant");
    gift.loadData = p.component<MapControllerHook>("loadData");
    gift.customGemValue = p.integer("customGemValue");
}

void addNotReady(engine::Object& o, const Params& p) {
    auto& popup = o.add<MyRewardNotReady>();
    popup.texty = p.ref("texty");
    popup.numbersTxt = p.ref("numbersTxt");
    popup.tutKey = p.ref("tutKey");
    popup.findKeyButton = p.ref("findKeyButton");
    popup.closeButton = p.ref("closeButton");
    popup.loadData = p.component<MapControllerHook>("loadData");
}

// titleHolder: its child "Title<n>" is the title of restaurant n.
void addNewRestaurant(engine::Object& o, const Params& p) {
    auto& popup = o.add<UnlockedNewRestaurant>();
    popup.okBut = p.ref("okBut");
    popup.loadData = p.component<MapControllerHook>("loadData");
    popup.mapNr = p.integer("mapNr");
    if (engine::Object* holder = p.has("titleHolder") ? p.object("titleHolder") : nullptr) {
        popup.titles.assign(GameConstan::unlockedRestaurant.size(), {});
        for (std::size_t n = 0; n < popup.titles.size(); ++n)
            popup.titles[n] = engine::Ref<engine::Object>(holder->findChild("Title" + std::to_string(n)));
    }
}

// The title's Play component, here for the map popups that open a world map with it.
void addSetData(engine::Object& o, const Params& p) {
    auto& setData = o.add<SetData>();
    setData.Canvas = p.ref("Canvas");
    setData.overlayTemplate = p.templateName("overlayTemplate", setData.overlayTemplate);
}

}  // namespace

void registerMapPartComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("TopBarMap", addTopBar);
    registry.registerComponent("WorldMenu", addWorldMenu);
    registry.registerComponent("MyMapChestBox", addChest);
    registry.registerComponent("MyMapEventChestBox", addEventChest);
    registry.registerComponent("KeysNeededRestaurant", addKeysLabel);
    registry.registerComponent("myRewardsGems", addGiftBox);
    registry.registerComponent("MyRewardNotReady", addNotReady);
    registry.registerComponent("UnlockedNewRestaurant", addNewRestaurant);
    registry.registerComponent("SetData", addSetData);
}

}  // namespace game
