// The lessons of restaurants 2 to 7, read from each kitchen's record, restaurant 3's slides, and the map
// tutorial.
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/kitchens/kitchen_record.h"
#include "game/kitchens/level_bands.h"
#include "game/level/game_manage.h"
#include "game/map/drag_select_level.h"
#include "game/map/level_screen.h"
#include "game/map/load_data.h"
#include "game/map/tutorial_flags.h"
#include "game/services/boosters.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/later_tile.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::Object>;
using burrito::BurritoStation;
using burrito::BurritoTile;

// Shows slide number and hides the rest. A number outside the list matches no slide, so -1 hides
// them all. Empty handles are passed over, which lets a layout leave a gap without shifting the
// numbers of later slides.
void showOnly(std::vector<ObjectRef>& slides, int number) {
    if (number >= 0 && static_cast<std::size_t>(number) < slides.size())
        if (engine::Object* s = slides[static_cast<std::size_t>(number)].get()) s->setActive(true);
    for (std::size_t i = 0; i < slides.size(); ++i)
        if (static_cast<int>(i) != number)
            if (engine::Object* s = slides[i].get()) s->setActive(false);
}

// Taking front() of an empty list would be undefined, so a kitchen without this kind of object
// gives an empty handle instead.
ObjectRef entry(const GameManage::ObjectList& list) {
    return list.empty() ? ObjectRef() : list.front();
}

// The slide's plate: the one holding the special element, or the slide's own "btnDish1"/"btnDish2".
// Restaurants 2 to 6 serve from burrito tiles, the later kitchens from their own.
template <class Tile>
Tile* slidePlate(const ObjectRef& slide, const ObjectRef& special, const char* name) {
    // The climb starts at the parent, so a tile on the special element itself does not count, and
    // the nearest ancestor with a Tile wins. The lookup by name below is reached when there is no
    // special element or none of its ancestors has a Tile.
    if (engine::Object* s = special.get())
        for (engine::Object* o = s->parent(); o; o = o->parent())
            if (auto* tile = o->get<Tile>()) return tile;
    engine::Object* sl = slide.get();
    engine::Object* plate = sl ? sl->find(name) : nullptr;
    return plate ? plate->get<Tile>() : nullptr;
}

// burritoRow picks which of the station's two completion flags is cleared. A pan without this
// station type is left alone, so callers can try several types in turn.
template <class Station>
void markUncooked(engine::Object& pan, bool burritoRow) {
    if (auto* station = pan.get<Station>())
        (burritoRow ? station->BurritoComplete : station->MeatComplete) = false;
}

// An idFood of 0 marks the tile as holding no dish. Like markUncooked, it ignores an object that
// lacks the component.
template <class Tile>
void clearDish(engine::Object& tile) {
    if (auto* t = tile.get<Tile>()) t->idFood = 0;
}

// Primes the slide's plate with the lesson's dish and clears the kitchen's first plate of that row.
void primeRow(ObjectRef slide, const ObjectRef& special, const char* name, int dish, bool burritoRow) {
    // The burrito tile is tried first and the later kitchen's tile second. Whichever is found gets
    // the dish, and its object is kept for the pop animation and for the check below.
    engine::Object* plate = nullptr;
    if (auto* t = slidePlate<BurritoTile>(slide, special, name)) {
        t->idFood = dish;
        plate = &t->object();
    } else if (auto* t7 = slidePlate<DragOderFood7>(slide, special, name)) {
        t7->idFood = dish;
        plate = &t7->object();
    }
    // Without a plate on the slide the player serves the kitchen's own dish, so it stays.
    if (!plate) return;
    kitchen::popTile(*plate, {1.2f, 1.1f, 1}, engine::Vec3::one());
    GameManage* gm = GameManage::instance.get();
    if (!gm) return;
    // From here the kitchen's own first place in the row is emptied, since the slide's plate now
    // stands for that dish. Both station types are tried on the pan, and the one it carries takes
    // effect.
    if (engine::Object* pan = entry(burritoRow ? gm->Round_Pan : gm->Square_Pan).get()) {
        markUncooked<BurritoStation>(*pan, burritoRow);
        markUncooked<DragButton7>(*pan, burritoRow);
    }
    // The filled plate is recorded in three places: the visible food object, the state written
    // under "Bugger0" or "Hotdog0", and the tile's idFood. They are cleared together; leaving one
    // behind would have the kitchen disagree with itself about whether a dish is there.
    if (engine::Object* food = entry(burritoRow ? gm->Bugger : gm->Hotdog).get()) food->setActive(false);
    if (burritoRow)
        gm->writeState(gm->SetState_ListDish_Bugger, "Bugger0", 0);
    else
        gm->writeState(gm->SetState_ListDish_Hotdog, "Hotdog0", 0);
    if (engine::Object* tile = entry(burritoRow ? gm->ListDish_Bugger : gm->ListDish_Hotdog).get()) {
        clearDish<BurritoTile>(*tile);
        clearDish<DragOderFood7>(*tile);
    }
}

}  // namespace

namespace detail {

// Chooses between the first day, the second day and no lesson by comparing the current level with
// the record. If dayOneLevel were 21, level 21 would start at step 0, level 22 at step 8, and
// level 23 or later would remove the overlay, as long as the day's key is still missing for the
// first two.
void LessonSlides::start(TutorialOverlay& overlay, int restaurant, bool& flag) {
    owner = &overlay;
    const Lesson& l = kitchenRecord(restaurant).lesson;
    const int level = GameSetting::Num_Levels;
    // The record must name this very overlay and a positive level; otherwise the comparisons below
    // would run against values that mean no lesson.
    if (l.overlay != restaurant || l.dayOneLevel <= 0) {
        // A kitchen without a lesson of this overlay.
        flag = false;
        overlay.object().setActive(false);
        return;
    }
    if (level == l.dayOneLevel && TutorialOverlay::keyMissing(l.dayOneKey)) {
        // The flag is raised before SetStep, so whatever that step runs already sees the lesson as
        // on.
        flag = true;
        overlay.SetStep(0);
    } else if (level == l.dayOneLevel + 1 && TutorialOverlay::keyMissing(l.dayTwoKey)) {
        flag = true;
        overlay.SetStep(8);
    } else if (level > l.dayOneLevel + 1) {
        // Past both days the whole overlay object goes. The last branch, for a finished day or a
        // level before the first, hides the slides and leaves flag as the caller had it.
        flag = false;
        overlay.object().setActive(false);
    } else {
        // A day already done: only the slides go, so nothing stands over the kitchen.
        show(-1);
    }
}

void LessonSlides::show(int number) {
    showOnly(slides, number);
}

// The key tells which day has ended: the first day's key hides special1, the second day's hides
// special2. A key that matches neither leaves both hints as they are.
void LessonSlides::hideHint(int restaurant, std::string_view key, const ObjectRef& special1,
                            const ObjectRef& special2) {
    const Lesson& l = kitchenRecord(restaurant).lesson;
    // One branch makes a temporary handle, so the result is a temporary too; binding it to a const
    // reference keeps it alive until the function returns.
    const ObjectRef& hint = key == l.dayOneKey ? special1 : key == l.dayTwoKey ? special2 : ObjectRef();
    if (engine::Object* o = hint.get()) o->setActive(false);
}

void LessonSlides::step(int restaurant, int s, const ObjectRef& special1, const ObjectRef& special2) {
    const Lesson& l = kitchenRecord(restaurant).lesson;
    // Gives an empty handle for an index past the end, so layouts with fewer slides pass through
    // the cases below without a range check in each.
    const auto slide = [this](int i) {
        return static_cast<std::size_t>(i) < slides.size() ? slides[static_cast<std::size_t>(i)]
                                                           : ObjectRef();
    };
    switch (s) {
        // show() is not called here, so the slide already up stays up.
        case 5:
            // Restaurant 2's hand on slide 4; the others only record the step.
            if (engine::Object* four = slide(4).get())
                if (engine::Object* hand = four->find("hand/Image")) hand->setActive(true);
            return;
        // Step 7 primes the burrito row through special1 or "btnDish1". Step 13 does the same for
        // the other row through special2 or "btnDish2".
        case 7:
            show(7);
            primeRow(slide(7), special1, "btnDish1", l.slideBurrito, true);
            return;
        case 13:
            show(13);
            primeRow(slide(13), special2, "btnDish2", l.slideTaco, false);
            return;
        default:
            // Steps 0 to 12, apart from 5 and 7, show the slide of the same number. A negative
            // step or one above 13 changes nothing, so the current slide stays.
            if (s >= 0 && s <= 12) show(s);
            return;
    }
}

}  // namespace detail

// ---- Restaurant 3's slides ----

namespace {
// Both parts are measured from this level: part one plays on it and part two on the level after
// it.
int r3FirstLevel() {
    return levelRestaurant(3);
}
}  // namespace

// Slides 0 to 2 belong to part one and 3 to 5 to part two. The test is whether the key exists, not
// what it holds, and a level outside the two or a finished part hides all slides.
void TutorialR3New::onStart() {
    const int level = GameSetting::Num_Levels;
    if (level == r3FirstLevel() && !state::store().hasKey("FinishedTutorial3Part1"))
        showOnly(slides, 0);
    else if (level == r3FirstLevel() + 1 && !state::store().hasKey("FinishedTutorial3Part2"))
        showOnly(slides, 3);
    else
        showOnly(slides, -1);
}

void TutorialR3New::TutorialDough() {
    showOnly(slides, 1);
    engine::log::info("TutorialDough");
}

// Checks the level and the key itself, so a call on another day or after part one is finished
// leaves the slides alone. Without this, slide 2 could appear over ordinary play.
void TutorialR3New::TutorialChocolate() {
    if (GameSetting::Num_Levels != r3FirstLevel() || state::store().hasKey("FinishedTutorial3Part1")) return;
    showOnly(slides, 2);
}

// Storing the key is what keeps onStart and TutorialChocolate from bringing part one back when the
// level is replayed.
void TutorialR3New::FinishTutorial3Part1() {
    showOnly(slides, -1);
    state::store().setInt("FinishedTutorial3Part1", 1);
}

void TutorialR3New::TutorialDough2() {
    showOnly(slides, 4);
}

// The same guard as TutorialChocolate, one level later and with part two's key.
void TutorialR3New::TutorialVanilla() {
    if (GameSetting::Num_Levels != r3FirstLevel() + 1 || state::store().hasKey("FinishedTutorial3Part2"))
        return;
    showOnly(slides, 5);
}

void TutorialR3New::FinishTutorial3Part2() {
    showOnly(slides, -1);
    state::store().setInt("FinishedTutorial3Part2", 1);
}

// ---- The map tutorial ----

void TutorialMap::onStart() {
    // The first part starts at slide 0 while "TutorialMap1" is missing. The second starts at slide
    // 2 and also needs the stored "Levels" to be exactly 2. A missing "Levels" reads as 1, so it
    // cannot start the second part.
    platform::Store& store = state::store();
    if (!store.hasKey("TutorialMap1")) {
        isTutorialMap = true;
        SetStep(0);
    } else if (!store.hasKey("TutorialMap2") && store.getInt("Levels", 1) == 2) {
        isTutorialMap = true;
        SetStep(2);
    } else {
        isTutorialMap = false;
        ActiveStep(-1);
    }
}

void TutorialMap::ActiveStep(int number) {
    showOnly(Tutorial, number);
}

// Steps outside 0 to 7 return before ActiveStep, so they leave the current slide up instead of
// hiding it.
void TutorialMap::runStep(int step) {
    if (step < 0 || step > 7) return;
    ActiveStep(step);
    if (step == 1 || step == 2) {
        // Slides 1 and 2 carry their own level button, "Level1" and "Level2". It is unlocked here
        // so that the player can press it on the slide. A slide without the button is still shown.
        engine::Object* slide = Tutorial.size() > static_cast<std::size_t>(step)
                                    ? Tutorial[static_cast<std::size_t>(step)].get()
                                    : nullptr;
        engine::Object* copy = slide ? slide->find(step == 1 ? "Level1" : "Level2") : nullptr;
        if (auto* button = copy ? copy->get<DragSelectLevel>() : nullptr) button->unlock = true;
    }
}

void TutorialMap::ScreenUpgrade() {
    if (LoadData* map = LoadData::instance.get()) map->ScreenUpgrade();
}

void TutorialMap::ClickPlay() {
    if (LevelScreen* screen = LevelScreen::instance.get()) screen->Play();
}

void TutorialMap::TutorialBoost(int typeBoost) {
    // Layouts count boosters from 1 and the enum from 0, so "boost 2" becomes the enum value 1.
    // The range is checked before the cast to keep invalid enum values out.
    if (typeBoost < 1 || typeBoost > 3) return;
    if (BoosterToggle* b = BoosterToggle::instanceOf(static_cast<Booster>(typeBoost - 1))) b->ClickUsed();
}

}  // namespace game
