// Layout factories of the tutorial overlays. Each slide's "Next" child carries the slide's action from
// the overlay's "actions" list ("" leaves the slide to wait for the player in the kitchen).
#include <string>

#include "engine/log.h"
#include "game/layout/level_components_layout.h"
#include "game/map/lesson_hand.h"
#include "game/map/tutorial_r1.h"

namespace game {
namespace {

using layout::Params;

// A reference the overlays can do without (an unused star, a slide's decorative hand).
engine::Ref<engine::Object> optionalRef(const Params& p, const std::string& key) {
    // A missing key is tested for first and gives an empty handle, so code that uses these
    // optional fields has to check the handle before touching the object.
    return p.has(key) ? p.ref(key) : engine::Ref<engine::Object>();
}

// Slides and actions are paired by index. With three slides and the list "step 1", "", slide 0
// gets a click handler, while slides 1 and 2 have their "Next" hidden: one for its empty action,
// the other because the list has run out. Actions beyond the last slide are not read.
void bindSlideActions(TutorialOverlay& overlay, const std::vector<engine::Ref<engine::Object>>& slides,
                      const std::vector<std::string>& actions) {
    for (std::size_t i = 0; i < slides.size(); ++i) {
        engine::Object* slide = slides[i].get();
        engine::Object* next = slide ? slide->findChild("Next") : nullptr;
        // A slide skipped here still uses up its index, so the action list needs an entry, even an
        // empty one, for a slide without a "Next" child.
        if (!next) continue;
        const std::string action = i < actions.size() ? actions[i] : std::string();
        if (action.empty()) {
            next->setActive(false);
            continue;
        }
        // The handler holds a Ref to the overlay, so a click that comes after the overlay has gone
        // does nothing. The action text is captured by value because the local string ends with
        // this pass of the loop.
        next->add<ClickBinding>().handler = [ref = engine::Ref<TutorialOverlay>(&overlay), action] {
            if (TutorialOverlay* o = ref.get()) runSlideAction(*o, action);
        };
    }
}

void addTutorialController(engine::Object& o, const Params& p) {
    auto& t = o.add<TutorialController>();
    t.Tutorial = p.refs("Tutorial");
    // The layout keys are built from the index: entry 7 reads "tuty7Text", "tuty7Hand" and
    // "tuty7Dish". Indexing does not grow the list, so it must already reach entry 12 when this
    // runs.
    for (int i : {2, 4, 7, 11, 12}) {
        Tuty& entry = t.tuty[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        entry.txt = p.ref("tuty" + n + "Text");
        entry.hand = optionalRef(p, "tuty" + n + "Hand");
        entry.dish = p.ref("tuty" + n + "Dish");
    }
    t.handB5 = p.ref("handB5");
    t.starAnim = optionalRef(p, "starAnim");
    bindSlideActions(t, t.Tutorial, p.list("actions"));
}

void addTutorialMap(engine::Object& o, const Params& p) {
    auto& t = o.add<TutorialMap>();
    t.Tutorial = p.refs("Tutorial");
    bindSlideActions(t, t.Tutorial, p.list("actions"));
}

// R picks the component type and nothing else; the lesson overlays built here share one set of
// layout keys.
template <int R>
void addLessonOverlay(engine::Object& o, const Params& p) {
    auto& t = o.add<TutorialRes<R>>();
    t.Tutorial = p.refs("Tutorial");
    t.special1 = p.ref("special1");
    t.special2 = p.ref("special2");
    t.starAnim = optionalRef(p, "starAnim");
    // "drive" names the list the slide buttons follow: the stations' kitchens leave most slides to the
    // kitchen, the later kitchen's lesson moves on by its buttons.
    const std::string drive = p.has("drive") ? p.string("drive") : std::string("actions");
    // An unknown name is reported but does not stop the layout: the choice below then falls back
    // to "actions".
    if (drive != "actions" && drive != "buttonActions")
        engine::log::warn(p.file(), ": lesson drive \"", drive, "\" is neither actions nor buttonActions");
    bindSlideActions(t, t.Tutorial, p.list(drive == "buttonActions" ? "buttonActions" : "actions"));
}

// These slides bypass the action strings: each button calls a member function chosen by the
// slide's index.
void addTutorialR3New(engine::Object& o, const Params& p) {
    auto& t = o.add<TutorialR3New>();
    t.slides = p.refs("slides");
    using Method = void (TutorialR3New::*)();
    // The slides' buttons in slide order: dough, (chocolate), finish, dough again, (vanilla), finish.
    static constexpr Method kButtons[] = {
        &TutorialR3New::TutorialDough,  nullptr, &TutorialR3New::FinishTutorial3Part1,
        &TutorialR3New::TutorialDough2, nullptr, &TutorialR3New::FinishTutorial3Part2};
    // Both limits are needed, as the layout may give fewer or more slides than the table has
    // entries. Slides past the sixth keep their buttons as the layout made them.
    for (std::size_t i = 0; i < t.slides.size() && i < std::size(kButtons); ++i) {
        engine::Object* slide = t.slides[i].get();
        engine::Object* next = slide ? slide->findChild("Next") : nullptr;
        if (!next) continue;
        // Slides 1 and 4 have no button. The slides after them come up through TutorialChocolate
        // and TutorialVanilla, which check the level and the finished key themselves.
        if (!kButtons[i]) {
            next->setActive(false);
            continue;
        }
        bindClick(next, t, kButtons[i]);
    }
}

// The click sits on the object itself, not on a child. The step is read when the button is pressed
// and, from 12 to 18, overrides the styleStep given here.
void addTutorialOff(engine::Object& o, const Params& p) {
    auto& off = o.add<TutorialOff>();
    off.step = p.integer("step");
    off.styleStep = p.string("styleStep");
    bindClick(&o, off, &TutorialOff::OffTutorial);
}

}  // namespace

// The strings are the component names layouts refer to, so renaming one means changing the layouts
// that use it. The lesson template is registered once for each restaurant number from 2 to 7.
void registerTutorialComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("TutorialController", addTutorialController);
    registry.registerComponent("TutorialOff", addTutorialOff);
    registry.registerComponent("TutorialMap", addTutorialMap);
    registry.registerComponent("TutorialR3New", addTutorialR3New);
    registry.registerComponent("TutorialRes2", addLessonOverlay<2>);
    registry.registerComponent("TutorialRes3", addLessonOverlay<3>);
    registry.registerComponent("TutorialRes4", addLessonOverlay<4>);
    registry.registerComponent("TutorialRes5", addLessonOverlay<5>);
    registry.registerComponent("TutorialRes6", addLessonOverlay<6>);
    registry.registerComponent("TutorialRes7", addLessonOverlay<7>);
    registry.registerComponent("HandPointer", [](engine::Object& o, const Params& p) {
        o.add<HandPointer>().coinPile = p.ref("coinPile");
    });
    registry.registerComponent("CircleTutorial",
                               [](engine::Object& o, const Params&) { o.add<CircleTutorial>(); });
    registerLessonHand(registry);
}

}  // namespace game
