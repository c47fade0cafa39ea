// Layout factories of the rewarded videos, reward popups, lives popups and cupcakes.
#include "game/services/ads_layout.h"

#include "game/map/scene_loader.h"
#include "game/services/ads_c.h"
#include "game/services/lives.h"
#include "game/services/reward_popups.h"
#include "game/services/video_buttons.h"
#include "game/services/video_overlay.h"
#include "game/serving/cupcake.h"

namespace game {
namespace {

using layout::Params;

// Turns the named parameters of a layout into configured game components. Each factory adds one
// component to the object it receives and copies object references, texts, images, numbers and
// flags from the Params into that component's public fields. The factories keep no state and do
// not call one another. registerAdsComponents binds them to the type names, and the registry then
// finds the right factory by that name.
void addOverlay(engine::Object& o, const Params& p) {
    auto& v = o.add<VideoOverlay>();
    v.screen = p.ref("screen");
    v.countdown = p.component<engine::Text>("countdown");
    v.progress = p.component<engine::Image>("progress");
    v.picture = p.ref("picture");
    v.closeButton = p.ref("closeButton");
    // The value the new component already holds is passed as the fallback, so the default distance
    // is kept in VideoOverlay alone and a layout names it only to change it.
    v.pictureTravel = p.number("pictureTravel", v.pictureTravel);
}

void addWatchAd(engine::Object& o, const Params& p) {
    auto& w = o.add<WatchAd>();
    w.ReWardPopUp = p.ref("ReWardPopUp");
    w.TimeWatchAds = p.component<engine::Text>("TimeWatchAds");
    w.WatchAdsPopup = p.ref("WatchAdsPopup");
    w.closeButton = p.ref("closeButton");
    // Timed unless the layout says otherwise: the second argument is what counts when withTime is
    // not given.
    w.withTime = p.flag("withTime", true);
}

void addVideoReward(engine::Object& o, const Params& p) {
    auto& r = o.add<watchVideoForEarn>();
    r.textNumber = p.component<engine::Text>("textNumber");
    r.iconGem = p.ref("iconGem");
    r.iconHeart = p.ref("iconHeart");
    r.closeButton = p.ref("closeButton");
}

void addOneGem(engine::Object& o, const Params& p) {
    auto& r = o.add<reward1Gem>();
    r.closeButton = p.ref("closeButton");
    r.heartReward = p.flag("heartReward");
}

void addRewardPopUp(engine::Object& o, const Params& p) {
    auto& r = o.add<RewardPopUp>();
    r.textNumber = p.component<engine::Text>("textNumber");
    r.iconCoin = p.ref("iconCoin");
    r.iconGem = p.ref("iconGem");
    r.closeButton = p.ref("closeButton");
}

void addBuyHeart(engine::Object& o, const Params& p) {
    auto& b = o.add<BuyHeart>();
    b.gemPopup = p.ref("gemPopup");
    b.timePopup = p.ref("timePopup");
    b.RewardHeartPopUp = p.ref("RewardHeartPopUp");
    b._levelScreenOpen = p.ref("_levelScreenOpen");
    b.TimeWatchAdsForHeart = p.component<engine::Text>("TimeWatchAdsForHeart");
    b.content = p.component<engine::Text>("content");
    b.lifeCount = p.component<engine::Text>("lifeCount");
    b.nextLife = p.component<engine::Text>("nextLife");
    b.watchVideoForHeart = p.ref("watchVideoForHeart");
    b.buyButton = p.ref("buyButton");
    b.closeButton = p.ref("closeButton");
    b.openButton = p.ref("openButton");
}

void addNoHeartOpener(engine::Object& o, const Params& p) {
    // add returns the new component by reference, so its one field is filled without a local
    // variable.
    o.add<NoHeartPopupOpener>().popup = p.ref("popup");
}

void addLostHeart(engine::Object& o, const Params& p) {
    auto& l = o.add<LostHeart>();
    l.popUpGem = p.ref("popUpGem");
    l.curLevel = p.ref("curLevel");
    l.backButton = p.ref("backButton");
    l.buyButton = p.ref("buyButton");
    l.closeButton = p.ref("closeButton");
    l.message = p.ref("message");
    l.heart = p.ref("heart");
    l.quitButton = p.ref("quitButton");
    l.keepButton = p.ref("keepButton");
    // A layout may name its own overlay template; otherwise the shared constant is used, turned
    // into a std::string because the fallback has to be an owning string.
    l.loadingOverlay = p.string("loadingOverlay", std::string(kLoadingOverlayTemplate));
}

void addHeartControl(engine::Object& o, const Params& p) {
    o.add<HeartControl>().heartAnimation = p.ref("heartAnimation");
}

void addCupCake(engine::Object& o, const Params& p) {
    auto& c = o.add<CupCake>();
    c.textNumber = p.component<engine::Text>("textNumber");
    // The template name falls back to the one CupCake was constructed with, so changing the
    // default there is enough.
    c.flyingCupcake = p.string("flyingCupcake", c.flyingCupcake);
    c.getCupcakeWindow = p.ref("getCupcakeWindow");
    c.macHotkeyInfo = p.ref("macHotkeyInfo");
    c.mobileCupcakeInfo = p.ref("mobileCupcakeInfo");
    // Counts as the gameplay kind unless the layout sets the flag to false.
    c.isGameplayType = p.flag("isGameplayType", true);
}

void addGetCupcakes(engine::Object& o, const Params& p) {
    auto& g = o.add<GetCupcakes>();
    g.timeForNextCupcake = p.component<engine::Text>("timeForNextCupcake");
    g.textNumber = p.component<engine::Text>("textNumber");
    // Read with the component's current value as fallback, like the two costs below; a layout
    // without these entries leaves the initial values of GetCupcakes in force.
    g.cupcakeTimer = p.number("cupcakeTimer", g.cupcakeTimer);
    g.getCupcakeBut = p.ref("getCupcakeBut");
    g.skip1HourBut = p.ref("skip1HourBut");
    g.claimAnimation = p.ref("claimAnimation");
    g.countdownArea = p.ref("countdownArea");
    g.cupIcoReady = p.ref("cupIcoReady");
    g.cupIcoWaiting = p.ref("cupIcoWaiting");
    g.varBut = p.ref("varBut");
    g.upgrBut = p.ref("upgrBut");
    g.varLvlMax = p.ref("varLvlMax");
    g.quantVar1 = p.ref("quantVar1");
    g.quantVar2 = p.ref("quantVar2");
    g.varLvlMaxImg = p.component<engine::Image>("varLvlMaxImg");
    g.arrow = p.ref("arrow");
    g.getNowBut = p.ref("getNowBut");
    g.closeButton = p.ref("closeButton");
    g.pushesNotiffs = p.ref("pushesNotiffs");
    // Asks for the CupCake component itself, not its object, so the window can work with the
    // counter directly.
    g.cupCakeScript = p.component<CupCake>("cupCakeScript");
    g.upgrMaxcost = p.integer("upgrMaxcost", g.upgrMaxcost);
    g.GetNowCost = p.integer("GetNowCost", g.GetNowCost);
}

void addVideoGiftButton(engine::Object& o, const Params& p) {
    auto& b = o.add<MyShowRewardAdsButton>();
    // Game id and placement come from the ads constants unless the layout overrides them, so a
    // single button can use another placement without a code change.
    b.gameId = p.string("gameId", std::string(ads::kGameId));
    b.mySurfacingId = p.string("mySurfacingId", std::string(ads::kPlacement));
    b.rewardPopup = p.ref("rewardPopup");
    b.forceGem = p.flag("forceGem");
}

}  // namespace

// The strings are the keys by which a layout names a component. They are independent of the C++
// type names: renaming a class leaves the layouts working, while changing a string here breaks
// each layout that uses it. A new component needs both a factory above and a line here.
void registerAdsComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("MyShowRewardAdsButton", addVideoGiftButton);
    // This component takes no parameters, so a lambda that ignores Params replaces a named
    // factory.
    registry.registerComponent("showadss", [](engine::Object& o, const Params&) { o.add<showadss>(); });
    registry.registerComponent("VideoOverlay", addOverlay);
    registry.registerComponent("WatchAd", addWatchAd);
    registry.registerComponent("watchVideoForEarn", addVideoReward);
    registry.registerComponent("reward1Gem", addOneGem);
    registry.registerComponent("RewardPopUp", addRewardPopUp);
    registry.registerComponent("BuyHeart", addBuyHeart);
    registry.registerComponent("NoHeartPopupOpener", addNoHeartOpener);
    registry.registerComponent("LostHeart", addLostHeart);
    registry.registerComponent("HeartControl", addHeartControl);
    registry.registerComponent("CupCake", addCupCake);
    registry.registerComponent("GetCupcakes", addGetCupcakes);
}

}  // namespace game
