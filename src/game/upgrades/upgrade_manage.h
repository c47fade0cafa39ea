// The upgrade scene's controller: it tells the map that the player comes from an upgrade screen and its
// back button leads to the right map; and the upgrade tutorial's four panels.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "game/map/tutorial_flags.h"

namespace game {

// Set by every upgrade scene when it starts; the next map arrival reads and clears it (the map
// controller keeps its fromUgrade here).
struct UpgradeVisit {
    static inline bool fromUgrade = false;
};

class UpgradeManage : public engine::Component {
  public:
    // ---- Scene values ----
    std::string loadingPrefab = "LoadingAnimation";
    bool christmasEvent = false;
    bool easterEvent = false;
    int Restaurant_NR = 0;

    void onCreate() override;
    [[nodiscard]] const char* typeName() const override { return "UpgradeManage"; }

    // The back button: the map of the event, else of the world that holds the current level.
    void BackMap();
    // The scene BackMap opens.
    [[nodiscard]] int targetScene() const;
};

// The upgrade tutorial with its step panels: step 0 shows when the scene starts while the tutorial runs,
// the scene's buttons move through steps 1 to 3, and finishing hides the overlay.
class UpgradeTutorial final : public TutorialUpgrade {
  public:
    std::vector<engine::Ref<engine::Object>> Tutorial;

    void onStart() override;
    void ActiveStep(int number);
    // Stores the key and clears the flag as the plain overlay does, then hides the panels' overlay.
    void FinishTutorial();

  protected:
    void runStep(int step) override;
};

}  // namespace game
