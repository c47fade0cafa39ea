// Small parts of the upgrade screen: the coins and gems it shows (refreshed like the map's top bar when
// the wallet changes), and the tutorial panels' buttons that move to the next step or finish.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/text.h"
#include "game/state/services.h"

namespace game {

class UpgradeTutorial;

class UpgradeWallet : public engine::Component, public MapTopBarHook {
  public:
    engine::Ref<engine::Text> coins, gems;

    void updateCoinGem() override;
    void onShow() override;
    void onHide() override;
    void onDestroy() override { onHide(); }
    [[nodiscard]] std::shared_ptr<const engine::LifeToken> hookLife() const override { return lifeToken(); }
    [[nodiscard]] const char* typeName() const override { return "UpgradeWallet"; }
};

// On a tutorial panel: step 0 to 2 ask for the next step, step 3 finishes the tutorial.
class TutorialStepButton : public engine::Component {
  public:
    static constexpr int kLastStep = 3;
    engine::Ref<UpgradeTutorial> tutorial;
    int step = 0;

    void Next();
    [[nodiscard]] const char* typeName() const override { return "TutorialStepButton"; }
};

}  // namespace game
