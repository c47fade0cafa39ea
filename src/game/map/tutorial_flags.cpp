// Tutorial flags and step requests.
#include "game/map/tutorial_flags.h"

#include "game/state/services.h"

namespace game {

// Keeps the tutorials' steps and flags and stores which lessons are done. The base class reaches a
// subclass's static or own values through stepSlot and flagSlot, so one SetStep serves them all.
// The step is recorded before runStep, which may therefore read it.
void TutorialOverlay::SetStep(int step) {
    stepSlot() = step;
    runStep(step);
}

void TutorialOverlay::FinishTutorial(std::string_view key) {
    flagSlot() = false;
    object().setActive(false);
    state::store().setInt(key, 1);
}

bool TutorialOverlay::keyMissing(std::string_view key) {
    return !state::store().hasKey(key);
}

void TutorialMap::SetStep(int step) {
    // Raised before the base call, so the slide's code already finds the map tutorial running.
    isTutorialMap = true;
    TutorialOverlay::SetStep(step);
}

void TutorialMap::FinishTutorialBoost(std::string_view key) {
    state::store().setInt(key, 1);
    isTutorialMap = false;
}

void TutorialUpgrade::FinishTutorial() {
    isTutorial = false;
    state::store().setInt("TutorialUpgrade", 1);
}

namespace {
template <int R>
void idleRes() {
    TutorialRes<R>::CurrentStep = 0;
    // For restaurant 2 this writes through a reference to the level's shared flag.
    TutorialRes<R>::isTutorial = false;
}
template <int R>
void resetRes() {
    TutorialRes<R>::instance.reset();
    idleRes<R>();
}
}  // namespace

// Leaves the instances and the map and upgrade tutorials alone; resetTutorialFlags clears those
// too.
void clearLevelTutorialFlags() {
    TutorialController::CurrentStep = 0;
    TutorialController::isTutorial = false;
    idleRes<2>();
    idleRes<3>();
    idleRes<4>();
    idleRes<5>();
    idleRes<6>();
    idleRes<7>();
}

void resetTutorialFlags() {
    TutorialController::instance.reset();
    resetRes<2>();
    resetRes<3>();
    resetRes<4>();
    resetRes<5>();
    resetRes<6>();
    resetRes<7>();
    clearLevelTutorialFlags();
    TutorialR3New::instance.reset();
    TutorialMap::instance.reset();
    TutorialMap::currentStep = 0;
    TutorialMap::isTutorialMap = false;
    TutorialUpgrade::instance.reset();
    TutorialUpgrade::isTutorial = false;
}

}  // namespace game
