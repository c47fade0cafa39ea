// The later kitchen's side of the first restaurant's lesson, and the kitchen the machine and cups read.
#include <string_view>

#include "game/kitchen/later/drag_button7.h"
#include "game/level/game_manage.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace game::later {
namespace {
// The lesson's first day plays on this level; its second on the next.
constexpr int kLessonDayOne = 191;
}  // namespace

const KitchenRecord* endlessFirstKitchen(const GameManage& gm) {
    const KitchenInPlay* k = kitchenInPlay(gm);
    if (!k) return nullptr;
    if (k->record->mode == Mode::Christmas && gm.infinityMode) return findKitchen(kKitchenInfinity);
    return k->record;
}

bool lessonRunning() noexcept {
    return TutorialRes7::isTutorial;
}

void lessonStep(int step) {
    if (!TutorialRes7::isTutorial) return;
    if (auto* t = TutorialRes7::instance.get())
        t->SetStep(step);
    else
        TutorialRes7::CurrentStep = step;
}

void lessonServed() {
    if (!TutorialRes7::isTutorial) return;
    const std::string_view key =
        GameSetting::Num_Levels == kLessonDayOne ? "TutorialRes7Day1" : "TutorialRes7Day2";
    if (auto* t = TutorialRes7::instance.get()) {
        t->FinishTutorial(key);
        return;
    }
    // No overlay in the scene: the lesson still ends and is remembered.
    TutorialRes7::isTutorial = false;
    state::store().setInt(key, 1);
}

}  // namespace game::later
