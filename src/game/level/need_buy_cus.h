// The continue offer popup (more customers or more time): price, gems owned, progress towards the goal;
// its buy buttons hand the purchase to the level controller, its quit button opens the lose screen.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/state/services.h"

namespace game {

class NeedBuyCus : public engine::Component, public ContinueOfferHook {
  public:
    static constexpr std::string_view kShortGemsKey = "UI.Offer.NotEnoughGems";
    // The offer popup shown last; empty once its scene is gone.
    static inline engine::Ref<NeedBuyCus> intance;

    // Scene settings: which offer this popup sells (its price label shows that offer's price).
    bool timeOffer = false;
    engine::Ref<engine::Text> txtPrice, txtSpoon, txtCoins;
    // Says why Buy did nothing when the gems fall short; hidden at every show.
    engine::Ref<engine::Text> txtShort;
    engine::Ref<engine::Image> LoadBar, icon;
    std::string heartIco, dishIco;
    engine::Ref<engine::Object> GameLost;

    void onShow() override;
    void onHide() override;
    void onDestroy() override;
    [[nodiscard]] const char* typeName() const override { return "NeedBuyCus"; }

    void NeedCusbuy();
    void NeedTimeBuy();
    void Quit();
    // A rewarded video pays this offer's continue; FreeContinue is its reward.
    void WatchVideo();
    void FreeContinue();
    void UpdateCurrentGems();
    void updateTextCoinGem() { UpdateCurrentGems(); }
    // gem_buyCus by the highest unlocked level, 30 in a seasonal event.
    void SetPrice();
    // Shows how many gems are missing for the price; false when the gems suffice.
    bool explainShortGems(int price);

    void refreshGems() override { UpdateCurrentGems(); }
    [[nodiscard]] std::shared_ptr<const engine::LifeToken> hookLife() const override { return lifeToken(); }

  private:
    bool iconSet_ = false;
};

}  // namespace game
