// Tutorial requests of the burrito kitchens.
#include "game/kitchen/kitchen_tutorial_r2_6.h"

#include "game/map/tutorial_flags.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace game::burrito {
namespace {

template <int R>
bool on() {
    return TutorialRes<R>::isTutorial;
}
template <int R>
void step(int s) {
    if (!TutorialRes<R>::isTutorial) return;
    if (auto* t = TutorialRes<R>::instance.get())
        t->SetStep(s);
    else
        TutorialRes<R>::CurrentStep = s;
}
template <int R>
void finish(std::string_view key) {
    if (!TutorialRes<R>::isTutorial) return;
    if (auto* t = TutorialRes<R>::instance.get()) {
        t->FinishTutorial(key);
        return;
    }
    // No overlay in the scene: the lesson still ends and is remembered.
    TutorialRes<R>::isTutorial = false;
    state::store().setInt(key, 1);
}

}  // namespace

bool tutorialOn(int restaurant) noexcept {
    switch (restaurant) {
        case 2:
            return on<2>();
        case 4:
            return on<4>();
        case 5:
            return on<5>();
        case 6:
            return on<6>();
        default:
            return false;
    }
}

int tutorialStep(int restaurant) noexcept {
    switch (restaurant) {
        case 2:
            return TutorialRes2::CurrentStep;
        case 4:
            return TutorialRes4::CurrentStep;
        case 5:
            return TutorialRes5::CurrentStep;
        case 6:
            return TutorialRes6::CurrentStep;
        default:
            return 0;
    }
}

void tutorialSetStep(int restaurant, int s) {
    switch (restaurant) {
        case 2:
            step<2>(s);
            break;
        case 4:
            step<4>(s);
            break;
        case 5:
            step<5>(s);
            break;
        case 6:
            step<6>(s);
            break;
        default:
            break;
    }
}

void tutorialFinish(int restaurant, std::string_view key) {
    switch (restaurant) {
        case 2:
            finish<2>(key);
            break;
        case 4:
            finish<4>(key);
            break;
        case 5:
            finish<5>(key);
            break;
        case 6:
            finish<6>(key);
            break;
        default:
            break;
    }
}

const char* tutorialDayKey(int restaurant, int level) noexcept {
    switch (restaurant) {
        case 2:
            return level == 16 ? "TutorialRes2Day1" : "TutorialRes2Day2";
        case 4:
            return level == 71 ? "TutorialRes4Day1" : "TutorialRes4Day2";
        case 5:
            return level == 111 ? "TutorialRes5Day1" : "TutorialRes5Day2";
        case 6:
            return level == 151 ? "TutorialRes6Day1" : "TutorialRes6Day2";
        default:
            return "";
    }
}

void slideChocolate() {
    if (auto* t = TutorialR3New::instance.get()) t->TutorialChocolate();
}
void slideVanilla() {
    if (auto* t = TutorialR3New::instance.get()) t->TutorialVanilla();
}

}  // namespace game::burrito
