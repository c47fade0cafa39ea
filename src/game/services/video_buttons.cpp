// The self-standing video button: hidden on small devices and on the builds without adverts; the gift box
// after a video, whether it was watched or skipped, as the service reports it.
#include "game/services/video_buttons.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/map/gift_box.h"
#include "game/services/ads_c.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"

namespace game {
namespace {

// The limit itself counts as small: 3072 MB hides the button, 4096 MB keeps it.
constexpr int kSmallDeviceMB = 3072;
constexpr float kReloadDelay = 4;

}  // namespace

bool MyShowRewardAdsButton::advertBuild() {
    using B = GameConstan::BuildType;
    return GameConstan::buildType != B::Amazon && GameConstan::buildType != B::Mac;
}

void MyShowRewardAdsButton::onCreate() {
    // Values already set on the component win; the shared ids fill in the empty ones.
    if (gameId.empty()) gameId = std::string(ads::kGameId);
    if (mySurfacingId.empty()) mySurfacingId = std::string(ads::kPlacement);
    if (!advertBuild()) object().setActive(false);
}

void MyShowRewardAdsButton::onStart() {
    const engine::Device* device = state::device();
    // The device registered with the game state goes first; the world's own is the fallback.
    const int memory = device ? device->memoryMB() : world().device().memoryMB();
    if (memory <= kSmallDeviceMB) {
        object().setActive(false);
        // Leaving here means no click listener, no start of the service and no load for this
        // button.
        return;
    }
    // Without a button named for it, the component uses the one on its own object.
    if (!myButton) myButton = engine::Ref<engine::Button>(object().get<engine::Button>());
    if (engine::Button* b = myButton.get())
        b->addListener([self = engine::Ref<MyShowRewardAdsButton>(this)] {
            if (MyShowRewardAdsButton* s = self.get()) s->ShowRewardedVideo();
        });
    platform::Adverts& service = ads::service();
    service.initialize(gameId, ads::kTestMode, this);
    invoke("LoadLater", kReloadDelay, [self = engine::Ref<MyShowRewardAdsButton>(this)] {
        MyShowRewardAdsButton* s = self.get();
        if (!s || !advertBuild()) return;
        platform::Adverts& later = ads::service();
        // A second try for a service that is still not up 4 s after the first call. The load below
        // needs the same delay, as it follows whichever start succeeded.
        if (!later.initialized()) later.initialize(s->gameId, ads::kTestMode, s);
        later.load(s->mySurfacingId, s);
    });
}

void MyShowRewardAdsButton::onDestroy() {
    // The service was given this object as a plain pointer, so it has to let go of it before the
    // object is destroyed.
    ads::service().forget(this);
}

void MyShowRewardAdsButton::ShowRewardedVideo() {
    if (!advertBuild()) return;
    platform::Adverts& service = ads::service();
    service.show(mySurfacingId, this);
    // Asks for the next video straight after showing this one, so that another can be ready later.
    service.load(mySurfacingId, this);
}

void MyShowRewardAdsButton::ActualShowRewardAfter() {
    if (engine::Object* box = rewardPopup.get()) {
        if (forceGem)
            if (auto* gift = box->get<myRewardsGems>()) gift->forceGemValue = 1;
        box->setActive(true);
    }
    object().setActive(false);
    if (advertBuild()) ads::service().load(mySurfacingId, this);
}

std::string MyShowRewardAdsButton::describe() const {
    return std::string("video ") + (rewardPopup ? "gift box" : "no reward") + (forceGem ? " one gem" : "");
}

void MyShowRewardAdsButton::onShowComplete(std::string_view placement, platform::AdvertCompletion state) {
    LoggingListener::onShowComplete(placement, state);
    ActualShowRewardAfter();
}

void showadss::onShow() {
    using B = GameConstan::BuildType;
    if (GameConstan::buildType == B::Amazon || GameConstan::buildType == B::Mac) return;
    if (AdsC* ads = AdsC::instance.get()) {
        ads->showAds();
        // Set once a controller was there to ask, and not reset on later shows, so describe()
        // keeps saying "asked".
        asked_ = true;
    }
}

}  // namespace game
