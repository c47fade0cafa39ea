// Two self-standing advert pieces: the video button that deals with the advert service by itself and,
// after a video, opens the gift box (then hides for the rest of its screen's life); and the hook that
// asks the advert controller for an interstitial, which the game does not show.
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "game/services/ads_c.h"

namespace game {

class MyShowRewardAdsButton : public engine::Component, public ads::LoggingListener {
  public:
    std::string gameId;
    std::string mySurfacingId;
    engine::Ref<engine::Button> myButton;
    // The gift box (myRewardsGems); with forceGem it pays exactly one gem.
    engine::Ref<engine::Object> rewardPopup;
    bool forceGem = false;

    void ShowRewardedVideo();
    // After the video (watched or skipped): the gift box, then this button goes.
    void ActualShowRewardAfter();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "MyShowRewardAdsButton"; }
    // The same debug line as every listener's, then the reward step.
    void onShowComplete(std::string_view placement, platform::AdvertCompletion state) override;

  private:
    [[nodiscard]] static bool advertBuild();
};

// Asks the advert controller for an interstitial when its object shows (the controller shows none).
class showadss : public engine::Component {
  public:
    void onShow() override;
    [[nodiscard]] std::string describe() const override { return asked_ ? "asked" : "waiting"; }
    [[nodiscard]] const char* typeName() const override { return "showadss"; }

  private:
    bool asked_ = false;
};

}  // namespace game
