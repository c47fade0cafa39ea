// Restaurant 1's lessons and tips: the start rule, the step table, the hand on the coin pile and the
// close buttons.
#include "game/map/tutorial_r1.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/level/hud/coin_pile.h"
#include "game/map/lesson_hand.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/time_cooking.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/store.h"

namespace game {
namespace {

// A tip plays on its level while the store lacks its key. Order matters where a level appears
// twice: level 5 gives "TutorialHotdog" (step 20) first, and "TutorialHeart" (step 15) can start
// on a later play of that level, once the first key is stored. Level 11 does the same with
// "TutorialCheese" before "TutorialGem".
struct Tip {
    int level;
    const char* key;
    int step;
};
// Tried in this order: the first whose level matches and whose key is missing plays.
constexpr std::array<Tip, 11> kTips{{{5, "TutorialHotdog", 20},
                                     {4, "TutorialTimer", 14},
                                     {5, "TutorialHeart", 15},
                                     {6, "TutorialKetchup", 21},
                                     {7, "TutorialTomato", 22},
                                     {9, "TutorialLettuce", 23},
                                     {11, "TutorialCheese", 24},
                                     {10, "TutorialCustomerHungry", 17},
                                     {11, "TutorialGem", 16},
                                     {12, "TutorialItemBurn", 18},
                                     {15, "TutorialBin", 19}}};

// Folds two checks into one: the result is null both for an empty handle and for an object without
// a T, so callers test once.
template <typename T>
T* on(const engine::Ref<engine::Object>& ref) {
    engine::Object* o = ref.get();
    return o ? o->get<T>() : nullptr;
}

engine::Ref<engine::Object> entry(const GameManage::ObjectList& list, std::size_t i) {
    return i < list.size() ? list[i] : engine::Ref<engine::Object>();
}

// The glass picture of the drink machine's current level.
std::string drinkPicture(const char* state) {
    // A level of 0 is raised to 1, so SodaUp values 0 and 1 both give "Food/Drink/Full1" for the
    // full glass.
    return std::string("Food/Drink/") + state + std::to_string(std::max(GameSetting::SodaUp, 1));
}

}  // namespace

// Returns the step to begin with, or -1 when nothing is due. showNow is true for the two day
// lessons, which start at once, and false for tips, which wait. The day lessons are tested first,
// so a tip cannot displace them.
int TutorialController::startStep(int level, bool& showNow) {
    showNow = true;
    if (level == 1 && keyMissing("TutorialDay1")) return 0;
    if (level == 2 && keyMissing("TutorialDay2")) return 10;
    showNow = false;
    for (const Tip& tip : kTips)
        if (tip.level == level && keyMissing(tip.key)) return tip.step;
    return -1;
}

void TutorialController::onStart() {
    // These handles point at the kitchen's real first pan, plate and cup, unlike the copies on the
    // slides. They are set before SetStep because steps 4, 5 and 8 use them.
    if (GameManage* gm = GameManage::instance.get()) {
        btnPanT1 = entry(gm->Round_Pan, 0);
        btnDish1 = entry(gm->ListDish_Bugger, 0);
        Coke = entry(gm->Coke1, 0);
    }
    bool showNow = false;
    const int step = startStep(GameSetting::Num_Levels, showNow);
    if (step < 0) {
        isTutorial = false;
        object().setActive(false);
        return;
    }
    isTutorial = true;
    // Must be set before the SetStep call below, which reads it to decide whether a step may run.
    tipOnly_ = step >= kFirstTip;
    if (showNow) {
        SetStep(step);
    } else {
        // The goal popup shows the tip once it has gone.
        CurrentStep = step;
        ActiveTutorial(-1);
    }
}

void TutorialController::SetStep(int step) {
    // During a tip, calls for the day lessons' steps stop here and never reach the base class, so
    // ordinary cooking cannot bring up lesson slides. runStep writes CurrentStep = 12 for some
    // tips directly and so does not meet this guard.
    if (tipOnly_ && step < kFirstTip) return;
    TutorialOverlay::SetStep(step);
}

// The number is both step and slide index. Any number outside the list, such as -1, hides every
// slide.
void TutorialController::ActiveTutorial(int number) {
    if (number >= 0 && static_cast<std::size_t>(number) < Tutorial.size())
        if (engine::Object* slide = Tutorial[static_cast<std::size_t>(number)].get()) slide->setActive(true);
    for (std::size_t i = 0; i < Tutorial.size(); ++i)
        if (static_cast<int>(i) != number)
            if (engine::Object* slide = Tutorial[i].get()) slide->setActive(false);
}

// The burnt patty the second day's slide talks about, on the first pan while that slide shows.
void TutorialController::showLessonPatty(bool shown) {
    GameManage* gm = GameManage::instance.get();
    if (!gm) return;
    engine::Object* patty = entry(gm->Meat, 0).get();
    if (!patty) return;
    patty->setActive(shown);
    // The burnt look is applied after the patty is activated and is picked by the meat's upgrade
    // level. When hiding, the look is left alone.
    if (shown)
        if (auto* look = patty->get<SeparationCooking>()) look->MeatBurn(GameSetting::MeatUp);
    // The written state has to follow the object's visibility, 1 when shown and 0 when hidden. If
    // there is no patty the function has already returned, so the state is not written for
    // something that isn't there.
    gm->writeState(gm->SetState_Round_Pan, "Meat0", shown ? 1 : 0);
}

void TutorialController::pulse(engine::Object& plate) {
    kitchen::popTile(plate, {1.2f, 1.1f, 1}, engine::Vec3::one());
}

void TutorialController::runStep(int step) {
    // An index past the end falls back to entry 0. The resize below makes the highest index used
    // here, 12, valid, so the fallback matters only if a larger one is added.
    const auto slot = [this](std::size_t i) -> Tuty& { return tuty[i < tuty.size() ? i : 0]; };
    if (tuty.size() < 13) tuty.resize(13);
    switch (step) {
        // Slide 2 stays up for this step: its text and hand are changed in place and
        // ActiveTutorial is not called. The hand is turned to the kitchen's own pan by its object
        // path, so renaming that object would break the pointer.
        case 3:
            // The player's own patty is cooked: the lesson goes on with it, onto the bun the player sets
            // out, and the pan moves it on (step 4) once it is on the plate.
            if (auto* text = on<engine::Text>(slot(2).txt)) text->setLocalizationKey("Tut.R1.T4");
            if (auto* pan = on<DragButton>(slot(2).dish)) pan->MeatComplete = true;
            if (static_cast<std::size_t>(2) < Tutorial.size() && Tutorial[2])
                if (engine::Object* hand = Tutorial[2]->findChild("Hand"))
                    if (auto* pointer = hand->get<PointAt>())
                        pointer->pointAt("Restaurant1/Kitchen/PanMeat0");
            return;
        case 4:
            // The burger the player made waits on the real plate; the slide points at it.
            ActiveTutorial(4);
            if (engine::Object* plate = btnDish1.get()) pulse(*plate);
            return;
        case 5:
            ActiveTutorial(5);
            // Children count from 0, so this hides the plate's third child.
            if (engine::Object* dish = btnDish1.get())
                if (engine::Object* third = dish->child(2)) third->setActive(false);
            return;
        case 7: {
            ActiveTutorial(7);
            const std::string full = drinkPicture("Full");
            // The slide's own plate is made to hold a finished drink: idFood 8 for the serving
            // code and the full glass picture for the player. The two are set together so that
            // what is shown matches what is served.
            if (auto* plate = on<DragOderFood>(slot(7).dish)) {
                plate->idFood = 8;
                if (engine::Object* glass = plate->object().firstChild())
                    if (auto* img = glass->get<engine::Image>()) img->sprite = full;
            }
            // The kitchen's first burger is removed in all three places that record it: the
            // visible object, the written "Bugger0" state and the plate's idFood.
            if (GameManage* gm = GameManage::instance.get()) {
                if (engine::Object* burger = entry(gm->Bugger, 0).get()) burger->setActive(false);
                gm->writeState(gm->SetState_ListDish_Bugger, "Bugger0", 0);
                if (auto* plate = on<DragOderFood>(entry(gm->ListDish_Bugger, 0))) plate->idFood = 0;
            }
            return;
        }
        // Slide 7's plate is hidden by hand, before slide 8 comes up.
        case 8:
            if (engine::Object* copy = slot(7).dish.get()) copy->setActive(false);
            // The real cup is emptied too, so the machine's next fill is the one slide 8 asks for.
            if (auto* cup = on<DragOderFood>(Coke)) {
                if (engine::Image* glass = cup->glass.get()) glass->sprite = drinkPicture("Empty");
                cup->idFood = 0;
                // The clock is switched on and its time set afresh from TimeSoda, so the fill
                // starts over instead of carrying on from the value left there.
                if (engine::Object* clock = cup->clock.get()) {
                    clock->setActive(true);
                    if (auto* t = clock->get<TimeCooking>())
                        t->_timeNum = kitchen::cookTime(GameSetting::TimeSoda);
                }
            }
            ActiveTutorial(8);
            return;
        // The pan's burn flag and the burnt patty go on together here and come off together in
        // step 12.
        case 11:
            ActiveTutorial(11);
            if (auto* pan = on<DragButton>(slot(11).dish)) pan->burn = true;
            showLessonPatty(true);
            return;
        case 12:
            ActiveTutorial(12);
            // The burnt patty went to the bin: the pan is free for the day's cooking.
            showLessonPatty(false);
            // This is slot 11's pan, the one step 11 set burning, although the step is 12. Slot 12
            // supplies the plate, which is given dish 1.
            if (auto* pan = on<DragButton>(slot(11).dish)) pan->burn = false;
            if (auto* plate = on<DragOderFood>(slot(12).dish)) plate->idFood = 1;
            return;
        case 14:
        case 15:
        case 16:
            // These tips share step 12's holding of customers.
            ActiveTutorial(step);
            // The slide shown is still the tip's own, 14, 15 or 16; just the step number becomes
            // 12. Code that tests CurrentStep therefore cannot tell these tips apart.
            CurrentStep = 12;
            return;
        default:
            // Other steps below kSteps show the slide of the same number. Anything else is ignored
            // and the current slide stays.
            if (step >= 0 && step < kSteps) ActiveTutorial(step);
            return;
    }
}

void markLessonsDone() {
    markLessonsDone(state::store());
}

// Writes the keys that the start rules of the restaurant lessons and tips look for. Their presence
// is what counts, not the value 1. A new tip is covered through kTips and a new kitchen lesson
// through its record, but a key kept elsewhere has to be added here. The map tutorial's keys are
// not touched.
void markLessonsDone(platform::Store& store) {
    store.setInt("TutorialDay1", 1);
    store.setInt("TutorialDay2", 1);
    for (const Tip& tip : kTips) store.setInt(tip.key, 1);
    for (int r = 1; r <= kRestaurantCount; ++r) {
        const Lesson& l = kitchenRecord(r).lesson;
        // A kitchen may have one lesson day or none, so empty keys are skipped instead of being
        // stored under an empty name.
        if (!l.dayOneKey.empty()) store.setInt(l.dayOneKey, 1);
        if (!l.dayTwoKey.empty()) store.setInt(l.dayTwoKey, 1);
    }
    store.setInt("FinishedTutorial3Part1", 1);
    store.setInt("FinishedTutorial3Part2", 1);
}

void HandPointer::onPointerDown(const engine::PointerEvent& event) {
    TutorialController* t = TutorialController::instance.get();
    GameManage* gm = GameManage::instance.get();
    // Outside step 5 a press on the hand does nothing, so it cannot collect coins at another point
    // of the lesson.
    if (!t || !gm || TutorialController::CurrentStep != 5) return;
    // The layout's pile comes first. The fallback index 3 is the fourth pile, and a level with
    // fewer gives an empty handle, which the next line turns away.
    engine::Object* pile = coinPile ? coinPile.get() : entry(gm->coins, 3).get();
    // With no visible pile the press is dropped and the lesson stays at step 5 until there is
    // something to collect.
    if (!pile || !pile->activeInHierarchy()) return;
    // The coins are clicked at the pointer's position before the lesson moves on, so the payment
    // belongs to step 5.
    if (auto* coins = pile->get<CoinsEffect>()) coins->ClickCoin(event.position);
    t->CoinsCollected();
}

void TutorialController::CoinsCollected() {
    // Checked again here because this method can be called without going through the hand.
    // Collecting a pile at another time must not jump the lesson to step 6.
    if (!isTutorial || CurrentStep != 5) return;
    // Nothing is left for the hand to point at.
    if (engine::Object* hand = handB5.get()) hand->setActive(false);
    SetStep(6);
}

void TutorialOff::OffTutorial() {
    static constexpr std::array<const char*, 7> kKeys{
        "TutorialDay2",           "TutorialTimer",    "TutorialHeart", "TutorialGem",
        "TutorialCustomerHungry", "TutorialItemBurn", "TutorialBin"};
    // Steps 12 to 18 map to table entries 0 to 6: step 12 gives "TutorialDay2" and step 14 gives
    // "TutorialHeart". These numbers are the close buttons' own. For the tips they run one below
    // the steps in kTips, where "TutorialHeart" is 15. Any other step keeps the styleStep from the
    // layout.
    if (step >= 12 && step <= 18) styleStep = kKeys[static_cast<std::size_t>(step - 12)];
    if (TutorialController* t = TutorialController::instance.get()) t->FinishTutorial(styleStep);
}

void CircleTutorial::onShow() {
    kitchen::play(&SoundManager::Sound_CircleTutorial);
}

// Runs the actions from left to right. In "step 4;finish KEY" the first ';' is at 6, so "step 4"
// runs and from becomes 7. No further ';' is found, so end is the length, 17, "finish KEY" runs,
// and from becomes 18, which ends the loop.
void runSlideAction(TutorialOverlay& overlay, const std::string& actions) {
    std::size_t from = 0;
    // Because the test is <=, an empty string or a trailing ';' still yields one empty action,
    // which ends up in the warning below.
    while (from <= actions.size()) {
        const std::size_t end = std::min(actions.find(';', from), actions.size());
        const std::string action = actions.substr(from, end - from);
        from = end + 1;
        const auto space = action.find(' ');
        const std::string verb = action.substr(0, space);
        // Everything after the first space is the argument, further spaces included. A verb
        // without a space has an empty argument.
        const std::string arg = space == std::string::npos ? std::string() : action.substr(space + 1);
        int number = 0;
        // from_chars reads leading digits and ignores what follows, so "3x" counts as 3. Text
        // without a number, or a number too large for int, leaves numbered false, and the action
        // is logged as unknown.
        const bool numbered =
            !arg.empty() && std::from_chars(arg.data(), arg.data() + arg.size(), number).ec == std::errc();
        // Null for overlays other than the map's, so "play" or "boost 1" on a kitchen slide falls
        // through to the warning.
        auto* map = dynamic_cast<TutorialMap*>(&overlay);
        if (verb == "step" && numbered) {
            overlay.SetStep(number);
        } else if (verb == "finish" && !arg.empty()) {
            overlay.FinishTutorial(arg);
        } else if (map && verb == "play") {
            map->ClickPlay();
        } else if (map && verb == "upgrade") {
            map->ScreenUpgrade();
        } else if (map && verb == "boost" && numbered) {
            map->TutorialBoost(number);
        } else if (map && verb == "finishBoost" && !arg.empty()) {
            map->FinishTutorialBoost(arg);
        } else {
            engine::log::warn("unknown slide action: ", action);
        }
    }
}

}  // namespace game
