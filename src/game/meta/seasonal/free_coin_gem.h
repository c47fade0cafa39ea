// The free coins and gems window: a coin tab and a gem tab, four one-time rewards for visiting the game's
// pages, and a rewarded video that can be watched again 3 minutes after its reward was closed. The window
// pays nothing itself: it fills the shared reward popup, which pays when it is closed.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game::layout {
class ComponentRegistry;
}

namespace game {

class FreeCoinGem : public engine::Component {
  public:
    static inline engine::Ref<FreeCoinGem> instance;
    static inline bool coinChoose = false;
    static constexpr int kCoins = 100, kGems = 2;
    static constexpr float kCooldownMinutes = 3;
    static constexpr float kNewsletterDelay = 1;

    std::string CoinActive = "Free/TabActive", GemActive = "Free/TabActive",
                CoinDeactive = "Free/TabInactive", GemDeactive = "Free/TabInactive";
    engine::Ref<engine::Object> BgCoin, BgGem, panelCoinFree, panelGemFree;
    engine::Ref<engine::Object> reWardPopUp, popupNoVideo, PopUpMS;
    engine::Ref<engine::Text> ConTentMessage, TimeWatchAds;
    engine::Ref<engine::Object> coinFBLikeButton, gemFBLikeButton, coinFBLikeButton2, gemFBLikeButton2,
        coinGameButton, gemGameButton, coinTwitterButton, gemTwitterButton;

    void ChooseFreeCoin();
    void ChooseFreeGem();
    void FBLike();
    void FBLike2();
    void GameInstall();
    void TwitterButton();
    void RewardTwitter();
    // Refused while a cool-down runs; otherwise asks the advert controller for the "free2gem" video.
    void watchVideoButton();
    void RewardCallBack();
    void saveTimeAds();
    void ClosedPopup();
    void HidePopUp();
    static void DisableButton(engine::Object* button);

    // The countdown text of a span in seconds: two-digit minutes and seconds ("02:59").
    [[nodiscard]] static std::string countdown(double seconds);

    void onCreate() override;
    void onShow() override;
    void onFrame() override;
    void onDestroy() override;
    [[nodiscard]] const char* typeName() const override { return "FreeCoinGem"; }

  private:
    void offer();
    // A page's reward: offered, marked taken, and its two buttons disabled.
    void take(std::size_t page);
    void disable(std::size_t page);
    void cooldownTick();
    bool shownOnce_ = false;
};

void registerFreeCoinGemComponents(layout::ComponentRegistry& registry);

}  // namespace game
