// The popups around rewarded videos: the map's watch-a-video-for-a-gem popup, the video reward popup that
// pays its gem or life when closed, the one-gem popup and the shared reward popup of coins or gems.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/text.h"

namespace game {

// Shared by the reward popups' close buttons: one click sound, then a life unless the lives are full
// (5, or 3 without the heart boost); the map top bar then shows the wallet again.
void addVideoHeart(int number);
// Lives count as full at 5 with the heart boost ("BoostShopHeart"), at 3 without.
[[nodiscard]] bool heartBoost();
[[nodiscard]] bool livesFull();
// Shows or hides a button's object and enables or disables it.
void setButtonOn(const engine::Ref<engine::Object>& holder, bool on);

class WatchAd : public engine::Component {
  public:
    static inline engine::Ref<WatchAd> intance;
    engine::Ref<engine::Object> ReWardPopUp;
    engine::Ref<engine::Text> TimeWatchAds;
    engine::Ref<engine::Object> WatchAdsPopup, closeButton;
    bool withTime = true;

    void WatchVideo();
    void RewardGemForVideo();
    void Closed();

    void onCreate() override;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "WatchAd"; }
};

class watchVideoForEarn : public engine::Component {
  public:
    static inline int numberReward = 0;
    static inline engine::Ref<watchVideoForEarn> intance;
    // A gem reward waits for the popup (set by the win screen's doubling).
    static inline bool isGem = false;
    engine::Ref<engine::Text> textNumber;
    engine::Ref<engine::Object> iconGem, iconHeart, closeButton;

    void ClosedPopup();
    void addHeart(int number) { addVideoHeart(number); }

    void onCreate() override;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "watchVideoForEarn"; }
};

class reward1Gem : public engine::Component {
  public:
    engine::Ref<engine::Object> closeButton;
    bool heartReward = false;  // which close operation the button runs

    void ClosedPopup();
    void ClosedPopupRewardHeart();
    void addHeart(int number) { addVideoHeart(number); }

    void onCreate() override;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "reward1Gem"; }
};

class RewardPopUp : public engine::Component {
  public:
    static inline int numberReward = 0;
    static inline bool isCoin = false, isGemVideo = false;
    static inline engine::Ref<RewardPopUp> intance;
    engine::Ref<engine::Text> textNumber;
    engine::Ref<engine::Object> iconCoin, iconGem, closeButton;

    void ClosedPopup();

    void onCreate() override;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "RewardPopUp"; }
};

}  // namespace game
