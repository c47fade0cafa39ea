// Tutorial requests of the burrito kitchens.
#include "game/kitchen/kitchen_tutorial_r2_6.h"

#include <array>

#include "game/kitchens/kitchen_record.h"
#include "game/map/tutorial_flags.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace game::burrito {
namespace {

// Passes lesson requests from the burrito kitchens to the overlay that runs the lesson. Function
// templates, one set per overlay number, work on that overlay's static flag, step and instance,
// and a table of function pointers picks the set at run time. A restaurant's kitchen record gives
// the overlay number. When that number has no hooks, the setters do nothing and the queries answer
// false or 0.
template <int R>
bool on() {
    return TutorialRes<R>::isTutorial;
}
// Without a live overlay the step goes straight into the static counter, so currentStep still
// answers it.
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

template <int R>
int currentStep() {
    return TutorialRes<R>::CurrentStep;
}

// What a lesson overlay answers and takes, by overlay number.
struct LessonHooks {
    bool (*on)() = nullptr;
    int (*current)() = nullptr;
    void (*step)(int) = nullptr;
    void (*finish)(std::string_view) = nullptr;
};
template <int R>
constexpr LessonHooks hooks() {
    return {on<R>, currentStep<R>, step<R>, finish<R>};
}
// Indexed by overlay number. Entries 0 and 1 hold null hooks, so a caller must test a hook before
// calling it.
constexpr std::array<LessonHooks, 8> kOverlays{LessonHooks{}, LessonHooks{}, hooks<2>(), hooks<3>(),
                                               hooks<4>(),    hooks<5>(),    hooks<6>(), hooks<7>()};

const LessonHooks* overlayOf(int restaurant) noexcept {
    // A negative number turns into a huge unsigned one in the cast, so the single upper bound
    // check below rejects it too.
    const auto overlay = static_cast<std::size_t>(kitchenRecord(restaurant).lesson.overlay);
    if (overlay >= kOverlays.size() || !kOverlays[overlay].on) return nullptr;
    return &kOverlays[overlay];
}

}  // namespace

bool tutorialOn(int restaurant) noexcept {
    const LessonHooks* h = overlayOf(restaurant);
    return h && h->on();
}

// Answers the stored step even while the lesson is off; ask tutorialOn as well when that matters.
int tutorialStep(int restaurant) noexcept {
    const LessonHooks* h = overlayOf(restaurant);
    return h ? h->current() : 0;
}

void tutorialSetStep(int restaurant, int s) {
    if (const LessonHooks* h = overlayOf(restaurant)) h->step(s);
}

void lessonSetStep(int overlay, int s) {
    if (overlay >= 0 && overlay < static_cast<int>(kOverlays.size()))
        if (const LessonHooks& h = kOverlays[static_cast<std::size_t>(overlay)]; h.step) h.step(s);
}

void tutorialFinish(int restaurant, std::string_view key) {
    if (const LessonHooks* h = overlayOf(restaurant)) h->finish(key);
}

const char* tutorialDayKey(int restaurant, int level) noexcept {
    const Lesson& l = kitchenRecord(restaurant).lesson;
    if (!l.overlay) return "";
    // The keys are literals, so their views end in a terminating zero.
    return (level == l.dayOneLevel ? l.dayOneKey : l.dayTwoKey).data();
}

void slideChocolate() {
    if (auto* t = TutorialR3New::instance.get()) t->TutorialChocolate();
}
void slideVanilla() {
    if (auto* t = TutorialR3New::instance.get()) t->TutorialVanilla();
}

}  // namespace game::burrito
