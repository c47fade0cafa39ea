// The later kitchen's side of the first restaurant's lesson, and the kitchen the machine and cups read.
#include "game/kitchen/kitchen_tutorial_r2_6.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/level/game_manage.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_setting.h"

namespace game::later {

const KitchenRecord* endlessFirstKitchen(const GameManage& gm) {
    const KitchenInPlay* k = kitchenInPlay(gm);
    if (!k) return nullptr;
    // A flagged scene resolved to the flag's kitchen; only the order of Christmas and endless differs.
    const int flagged = flaggedKitchen(gm, true);
    return flagged ? findKitchen(flagged) : k->record;
}

// The lesson is restaurant 7's overlay, asked for as the burrito kitchens ask for theirs.
bool lessonRunning() noexcept {
    return burrito::tutorialOn(TutorialRes7::kRestaurant);
}

void lessonStep(int step) {
    burrito::tutorialSetStep(TutorialRes7::kRestaurant, step);
}

void lessonServed() {
    burrito::tutorialFinish(TutorialRes7::kRestaurant,
                            burrito::tutorialDayKey(TutorialRes7::kRestaurant, GameSetting::Num_Levels));
}

const LessonSteps& lessonSteps() noexcept {
    return kitchenRecord(TutorialRes7::kRestaurant).lesson.steps;
}

}  // namespace game::later
