// The endless mode's way in from the world map: the entry that shows after the last main level, and
// the window with the mode's own three lives, their refill for gems, the choice of a tier for the next
// run and the run start into the endless scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "game/map/scene_loader.h"

namespace game {

class InfinityButton : public engine::Component {
  public:
    static constexpr int nextRestaurant = 41;

    // Whether the entry shows for the saved progress: restaurant 41 still locked, its keys held and
    // every main level won.
    [[nodiscard]] static bool offered();

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "InfinityButton"; }
};

class InfinityWindow : public engine::Component {
  public:
    // ---- Scene values ----
    std::string loadingPrefab{kLoadingOverlayTemplate};
    int upgradeType = 1;
    std::string heartOn = "Map/Infinity/HeartOn", heartOff = "Map/Infinity/HeartOff";
    std::array<engine::Ref<engine::Image>, 3> hearts{};
    engine::Ref<engine::Object> plusHearts, buyHeartsPop, heartInfoPop, buyUpgradesPop;
    std::vector<engine::Ref<engine::Object>> upgrCircles, upgrVisuals;

    static constexpr int kLives = 3;
    static constexpr int kRefillGems = 100;
    static constexpr std::array<int, 3> kTierCoins{0, 12000, 25000};
    static constexpr float kInfoFirst = 5, kInfoEvery = 8;

    void OpenBuyHeartsPop();
    void BuyHearts();
    void Close();
    void StartInifinityMode();
    void OpenBuyUpgradesPop();
    // A tier 1 to 3: tier 1 is free, and so is a tier paid for that no run has used yet.
    void ChangeUpgrades(int upgr);
    void ActualSetUpgrade(int upgr);
    void CheckHearts();

    // A tier paid for and waiting for a run.
    [[nodiscard]] static bool tierPaid(int upgr);

    void onStart() override;
    void onShow() override;
    void onHide() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "InfinityWindow"; }

  private:
    engine::RoutineHandle pending_;
};

// InfinityButton (params: window) and InfinityWindow (its fields by name; hearts, upgrCircles and
// upgrVisuals as lists of paths).
void registerInfinityComponents(layout::ComponentRegistry& registry);

}  // namespace game
