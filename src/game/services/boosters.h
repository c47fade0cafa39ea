// The three booster toggles (no-burn, double coins, fast cooking) on the level screen and the pause
// popup, and the ways to buy boosters for gems: the buy popup beside each toggle, the boost shop with
// its items, confirm and description popups. NotFireBoost, BoostDoubleCoin and BoostFastCook differ
// only by their row of the booster table.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"

namespace game {

enum class Booster { NoBurn = 0, DoubleCoins = 1, FastCook = 2 };

struct BoosterRow {
    Booster booster;
    std::string_view unlockKey, tutorialFlag;
    // Kept once the tutorial gift was given, so it is given once.
    std::string_view giftGivenKey;
    int giftUpToLevels;
    int (*count)();
    void (*add)(int);
    bool& (*active)();
    bool& (*resume)();
    int tutorialStep;
    std::array<int, 3> recommended;  // finish types; 0 ends the list
    std::string_view buyKind;        // BuyBoost::kindBoost
    std::string_view onIco, offIco;  // default pictures
};
[[nodiscard]] const BoosterRow& boosterRow(Booster b) noexcept;
[[nodiscard]] bool boosterUnlocked(Booster b);
// "Opens at level 10" in the player's language: the level from which a booster can be taken.
[[nodiscard]] std::string opensAtText(Booster b);
// The booster is recommended for the level at hand (finish type and level number).
[[nodiscard]] bool boosterRecommended(Booster b, int isFinish, int level) noexcept;
// What three boosters cost once a shop item shows: "Levels" + 10, at most 600.
[[nodiscard]] int boostShopPrice();

// Where a booster toggle stands: its parent row says whether that is the pause popup of a level.
class BoosterBar : public engine::Component {
  public:
    bool inGamePlay = false;
    [[nodiscard]] const char* typeName() const override { return "BoosterBar"; }
};

class BoosterToggle : public engine::Component {
  public:
    // ---- Scene values ----
    engine::Ref<engine::Object> imageLock;
    engine::Ref<engine::Text> opensAt;  // says from which level a locked booster opens; may be absent
    engine::Ref<engine::Image> itemBoost;
    engine::Ref<engine::Text> numberText;
    engine::Ref<engine::Object> btnBuyBoost, UsedBoost, popUpBuyBoost;
    engine::Ref<engine::Image> circleBg;
    engine::Ref<engine::Object> selected, reco, anim;  // anim may be absent
    std::string starUpgradeEffect = "StarEffect";
    std::string onIco, offIco, circleOn = "Button/BoostOn", circleOff = "Button/BoostOff";
    bool isInGamePlay = false;

    // ---- Working state ----
    bool isUsed = false;
    int numberBoost = 0;

    static constexpr float kUnlockWait = 0.8f;

    explicit BoosterToggle(Booster b);
    [[nodiscard]] Booster booster() const noexcept { return booster_; }
    [[nodiscard]] const BoosterRow& row() const noexcept { return boosterRow(booster_); }
    // The toggle of a booster shown last, or null.
    [[nodiscard]] static BoosterToggle* instanceOf(Booster b);

    void ClickUsed();
    void ClickBuy();
    void Refresh();
    void AnimationOpen();

    void onShow() override;
    [[nodiscard]] std::string describe() const override;

  private:
    void circle(bool on);
    void countBadge();

    Booster booster_;
    static inline std::array<engine::Ref<BoosterToggle>, 3> instances_{};
};

class NotFireBoost final : public BoosterToggle {
  public:
    NotFireBoost() : BoosterToggle(Booster::NoBurn) {}
    [[nodiscard]] const char* typeName() const override { return "NotFireBoost"; }
};
class BoostDoubleCoin final : public BoosterToggle {
  public:
    BoostDoubleCoin() : BoosterToggle(Booster::DoubleCoins) {}
    [[nodiscard]] const char* typeName() const override { return "BoostDoubleCoin"; }
};
class BoostFastCook final : public BoosterToggle {
  public:
    BoostFastCook() : BoosterToggle(Booster::FastCook) {}
    [[nodiscard]] const char* typeName() const override { return "BoostFastCook"; }
};

// Buys three boosters of one kind beside its toggle, only while none is owned.
class BuyBoost : public engine::Component {
  public:
    static inline engine::Ref<BuyBoost> instance;
    std::string kindBoost;            // "NotFire", "DoubleCoin" or "FastCook"
    engine::Ref<engine::Text> price;  // may be absent
    // Shown instead of a purchase when the gems fall short; may be absent.
    engine::Ref<engine::Text> shortGems;

    void ClickBuyBoost();
    void ClosedPopup();
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "BuyBoost"; }
};

enum class KindBoost { BoostTimer = 0, BoostCustomer, Boost1, Boost2, Boost3, BoostHeart };

class InfoBoost : public engine::Component {
  public:
    static inline engine::Ref<InfoBoost> instance;
    engine::Ref<engine::Text> title, textContent;
    void ClosedInfo();
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "InfoBoost"; }
};

class BoostShopControler : public engine::Component {
  public:
    // "Not enough gems: you need N more.", shown when a booster costs more gems than the player holds.
    engine::Ref<engine::Text> shortGems;
    void sayShortOfGems(int price);
    void closeBoostShop();
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "BoostShopControler"; }
};

class ItemBoostShop : public engine::Component {
  public:
    engine::Ref<engine::Object> infoBoost;
    engine::Ref<engine::Button> buttonBuy;
    engine::Ref<engine::Object> iConLock;
    KindBoost kind_Boost = KindBoost::Boost1;
    engine::Ref<engine::Text> numberCurrent, price;
    engine::Ref<engine::Object> boostShop;

    void updateState();
    void ShowPopUpBuy();
    void ShowInfo();
    void onShow() override { updateState(); }
    [[nodiscard]] const char* typeName() const override { return "ItemBoostShop"; }
};

// The shop's confirm popup: three boosters of one kind at its own price.
class BuyBoostShop : public engine::Component {
  public:
    static inline engine::Ref<BuyBoostShop> instance;
    KindBoost kindBoost = KindBoost::Boost1;
    int cost = 0;
    engine::Ref<engine::Object> bgBlack;
    std::array<engine::Ref<ItemBoostShop>, 6> itemBoost{};

    void ButtonOk();
    void Closed();
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "BuyBoostShop"; }
};

// The booster of a shop kind; none for the information-only kinds.
[[nodiscard]] const BoosterRow* boosterOfKind(KindBoost kind) noexcept;

}  // namespace game
