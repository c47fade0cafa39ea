// Upgrade scene controller and the upgrade tutorial's panels.
#include "game/upgrades/upgrade_manage.h"

#include "game/kitchens/kitchen_record.h"
#include "game/level/end/level_end_services.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"
#include "game/state/upgrade_tables.h"

namespace game {

// Marks the visit and loads the kitchen's upgrade table when the scene is created; the back button
// then sends the coins and gems and opens the map that fits the event flags. The tutorial half
// keeps one panel visible at a time and hides its whole overlay at the end.
void UpgradeManage::onCreate() {
    UpgradeVisit::fromUgrade = true;
    // The map loads the tables of its restaurants; a scene opened from elsewhere needs its own.
    const KitchenRecord& kitchen = kitchenInPlay(easterEvent ? Mode::Easter : Mode::Main, Restaurant_NR);
    if (kitchen.known()) UpgradeTableLoader().LoadDataUpgrade(kitchen.number);
}

// Christmas wins when both flags are set, and an event without a map falls through to the next
// choice.
int UpgradeManage::targetScene() const {
    if (christmasEvent)
        if (const auto map = scenes::eventMap(Mode::Christmas)) return *map;
    if (easterEvent)
        if (const auto map = scenes::eventMap(Mode::Easter)) return *map;
    return scenes::currentWorldMap();
}

void UpgradeManage::BackMap() {
    SoundManager::instance(world()).SoundButtonClick();
    GameConstan::comingToMapFrom = "Upgrades";
    GameConstan::ForceSendCoinsGems();
    loadingDay(*this, hierarchyRoot(object()), kSceneLoadDelay, targetScene(), OverlayTiming::AtOnce,
               loadingPrefab);
}

void UpgradeTutorial::onStart() {
    if (!isTutorial) return;
    currentStep = 0;
    ActiveStep(0);
}

void UpgradeTutorial::runStep(int step) {
    if (step >= 0 && step < 4) ActiveStep(step);
}

void UpgradeTutorial::ActiveStep(int number) {
    // A number out of range returns before any change, so the panel now showing stays.
    if (number < 0 || static_cast<std::size_t>(number) >= Tutorial.size()) return;
    if (engine::Object* panel = Tutorial[static_cast<std::size_t>(number)].get()) panel->setActive(true);
    for (std::size_t i = 0; i < Tutorial.size(); ++i)
        if (engine::Object* panel = Tutorial[i].get(); panel && static_cast<int>(i) != number)
            panel->setActive(false);
}

void UpgradeTutorial::FinishTutorial() {
    // The qualified name calls the base version; without it this method would call itself
    // endlessly.
    TutorialUpgrade::FinishTutorial();
    object().setActive(false);
}

}  // namespace game
