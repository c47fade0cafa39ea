// Small rewards of the map: the arrival counter that now and then opens the gift box, the 500-coin gift,
// the one-time login reward, and the nine loyalty prizes that fall due from 5 hours to 90 days after the
// first start.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace game::layout {
class ComponentRegistry;
}

namespace game {

class showMyRewards : public engine::Component {
  public:
    engine::Ref<engine::Object> popup;  // the gift box

    // The divisor of the arrival count by the highest unlocked level.
    [[nodiscard]] static int drawDivisor(int levels);

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "showMyRewards"; }
};

class myRewardsCoins : public engine::Component {
  public:
    static constexpr int kCoins = 500;
    engine::Ref<engine::Object> claimBut;

    void ClosedPopup();

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "myRewardsCoins"; }

  private:
    bool closing_ = false;
};

class MyLoginReward : public engine::Component {
  public:
    static constexpr int kGems = 50;
    static constexpr float kHideDelay = 0.25f;
    engine::Ref<engine::Object> confetti, claimBut;

    void ClaimReward();

    void onStart() override;
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "MyLoginReward"; }
};

// One loyalty prize: its period name for its timer keys ("5h", "3d", ...), the name its come-back
// reminder shares ("5H", "3D", ...), its hours and its gems.
struct LoyaltyRow {
    std::string_view period, reminder;
    float hours;
    int gems;
};
inline constexpr std::array<LoyaltyRow, 9> kLoyaltyRows{{{"5h", "5H", 5, 5},
                                                         {"3d", "3D", 72, 20},
                                                         {"7d", "7D", 168, 30},
                                                         {"14d", "14D", 336, 50},
                                                         {"21d", "21D", 504, 50},
                                                         {"30d", "30D", 720, 75},
                                                         {"45d", "45D", 1080, 100},
                                                         {"60d", "60D", 1440, 150},
                                                         {"90d", "90D", 2160, 150}}};

class LoyalityPrizes : public engine::Component {
  public:
    // Indexed by prize type 1 to 9; entry 0 is unused.
    static constexpr std::array<int, 10> prizes{0, 5, 20, 30, 50, 50, 75, 100, 150, 150};

    engine::Ref<engine::Object> hideable, gemsNrTxt, gemsFx, claimButton;
    int currentVariant = 0;
    double timeLeft = 0;
    // Prizes shown at this start but not yet claimed; each is paid by its own claim.
    std::vector<int> waiting;

    void ClaimButton();

    void onStart() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "LoyalityPrizes"; }

  private:
    void CheckIfLoyalityUnlocked(const LoyaltyRow& row, int type);
    void ShowPopup(int type);
};

void registerMapRewardComponents(layout::ComponentRegistry& registry);

}  // namespace game
