// Two reward popups of the map: the gift box that the player taps open for gems or coins (or, behind a
// restaurant gate, for gems and the opening of the restaurant), and the not-ready popup of a chest that
// cannot open yet, with its jump to the next level that still gives a key.
#pragma once

#include "engine/button.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/map/back_key_popup.h"
#include "game/map/map_controller_hook.h"

namespace game {

// Gems and coins a random gift adds to its base by the level in play.
struct GiftBonus {
    int gems = 0, coins = 0;
};
[[nodiscard]] GiftBonus giftBonus(int level) noexcept;

class myRewardsGems : public engine::Component, public BackKeyPopup {
  public:
    // ---- Scene values ----
    // The first child of each icon carries the amount.
    engine::Ref<engine::Object> iconGem, iconCoins;
    engine::Ref<engine::Object> claimBut, giftBox, giftBoxOpen, youWonText, uiFireworks, clickAnywhereBut;
    engine::Ref<engine::Object> popupUnlockedNewRestaurant;  // may be absent
    engine::Ref<MapControllerHook> loadData;                 // empty: the scene's
    // Base gems of a gate's box; with it the claim also opens unlockRestaurant. Kept for every showing.
    int customGemValue = 0;

    // ---- Set by the caller before a showing; cleared when the box hides ----
    int forceGemValue = 0;
    // A gate's own base gems for the next showing, in place of customGemValue; 0: the box's own.
    int nextCustomGemValue = 0;
    int unlockRestaurant = 0;  // set by the gate

    // ---- State of a showing ----
    int randy = 0;  // 1 gems, 2 coins
    int actualCustomValue = 0;
    engine::Vec3 origScale{};  // zero until first shown

    static constexpr int kGemBase = 2, kCoinBase = 300;
    static constexpr int kEmptyGemPrize = 1, kEmptyCoinPrize = 500;

    void ShowReward();
    void ClosedPopup();
    // Opens the box, or claims what it shows; never throws a prize away.
    bool backKey() override;
    // The base gems of this showing: the caller's value, else the box's own.
    [[nodiscard]] int shownCustomGemValue() const noexcept { return shownCustomGemValue_; }

    void onShow() override;
    void onHide() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "myRewardsGems"; }

  private:
    void bindButtons();
    void payGems();
    void resetLook();
    int shownCustomGemValue_ = 0;
    bool claimed_ = false;
    bool bound_ = false;
};

class MyRewardNotReady : public engine::Component, public BackKeyPopup {
  public:
    // ---- Scene values ----
    engine::Ref<engine::Object> texty;                       // the level message
    engine::Ref<engine::Object> numbersTxt;                  // keys held / keys needed
    engine::Ref<engine::Object> tutKey;                      // may be absent: key hint of restaurant 2's gate
    engine::Ref<engine::Object> findKeyButton, closeButton;  // carry a button
    engine::Ref<MapControllerHook> loadData;                 // empty: the scene's

    // Non-zero: the restaurant of the gate that opened it (keys mode); 0: a chest's level mode.
    int unlockRestaurant = 0;

    static constexpr const char* kNotReadyKey = "UI.PopupReward.RewardNotReady";
    static constexpr int kKeyHintRestaurant = 2;

    // Keys mode: `number` is the restaurant; level mode: the level to reach.
    void OpenRewardNotReady(int number);
    void FindNewKey();
    void ClosePopup();
    bool backKey() override;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MyRewardNotReady"; }

  private:
    bool bound_ = false;
    bool closing_ = false;
};

}  // namespace game
