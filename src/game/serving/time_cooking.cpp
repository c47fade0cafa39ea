// Restaurant 1's cooking clock: the stage machine of pans, drink cups and the fryer.
#include "game/serving/time_cooking.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/separation.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/kitchen1_tables.h"
#include "game/kitchen/kitchen_common.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/serve_steps.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

namespace {
constexpr const char* kMeatBurnLoop = "Music/meat_burn";
constexpr const char* kSausageBurnLoop = "Music/hotdog_burn";
}  // namespace

// Looked up on first use and then kept; while no station is found, each call searches again.
DragButton* TimeCooking::ClickButton() {
    if (!_clickButton) _clickButton = engine::Ref<DragButton>(object().getInParent<DragButton>());
    return _clickButton.get();
}

GameManage* TimeCooking::Manage() {
    if (!_manage) _manage = GameManage::instance;
    return _manage.get();
}

void TimeCooking::setFace(const ClockFace& face) {
    if (auto* i = imgClock.get()) i->sprite = face.frame;
    if (auto* i = imgClockEmpty.get()) i->sprite = face.empty;
    if (auto* i = imgClockFull.get()) i->sprite = face.full;
}

// runClock changes fill_ directly, so onFrame passes the value back through here to bring the
// picture in line.
void TimeCooking::setFill(float amount) {
    fill_ = std::clamp(amount, 0.0f, 1.0f);
    if (auto* i = imgClockFull.get()) i->setFill(fill_);
}

// Knows only the first-stage looks. Calling it during the burn window would replace the burn dial
// that panStageEnd set.
void TimeCooking::UpdateClockType() {
    setFace(GameConstan::fastCooking ? fastFace : cookFace);
}

void TimeCooking::hide() {
    object().setActive(false);
}

// Resets all progress but leaves _timeNum alone, so a length set before the clock is shown
// survives. A length still at 0 gets its default in onFrame.
void TimeCooking::onShow() {
    isDone = false;
    _timeCook = 0;
    setFill(0);
    doneSoundPlayed_ = false;
    paused_ = false;
    UpdateClockType();
    // Set before the attempt, because a successful start clears it.
    soundPending_ = true;
    startCookingSound();
}

void TimeCooking::startCookingSound() {
    // A source shown after this clock (later on the same object) starts on the first frame instead.
    if (serving::startCookingSound(audio.get(), object(), sound_cooking)) soundPending_ = false;
}

void TimeCooking::onFrame() {
    // Drinks have no default: a drink clock whose length is still 0 finishes on its first playing
    // frame.
    if (_timeNum == 0) {
        if (_foodOption == FoodOption::Meat || _foodOption == FoodOption::Sucsage) _timeNum = kDefaultPan;
        if (_foodOption == FoodOption::Machine) _timeNum = GameSetting::TimeFried;
    }
    // Tried before followPause, so a sound that starts while the game is halted is paused in the
    // same frame.
    if (soundPending_) startCookingSound();
    const bool playing = GameSetting::_gameState == GameState::isPlaying;
    serving::followPause(audio.get(), playing, paused_);
    if (!playing) return;

    serving::runClock({_timeCook, fill_, doneSoundPlayed_}, world().time().deltaTime, _timeNum, audio.get(),
                      sound_done);
    setFill(fill_);
    // The elapsed time ends the stage, not the ring, which may look full slightly earlier. isDone
    // keeps a finished clock from ending twice until onShow clears it.
    if (_timeCook < _timeNum || isDone) return;
    switch (_foodOption) {
        case FoodOption::Machine:
            fryerDone();
            break;
        case FoodOption::Coke:
            drinkDone();
            break;
        case FoodOption::Meat:
        case FoodOption::Sucsage:
            panStageEnd();
            break;
    }
}

// One run fills every basket in use that is empty; baskets that still hold fries are skipped and
// keep their state. Each filled basket gets its state, its picture and its dish id together,
// undoing what clearAfterServe did when it was served.
void TimeCooking::fryerDone() {
    _timeCook = 0;
    hide();
    kitchen::play(&SoundManager::Sound_dinkDone);
    if (DragButton* station = ClickButton())
        if (engine::Object* smoke = station->cookSmoke()) smoke->setActive(false);
    if (GameManage* gm = Manage()) {
        const int baskets = kitchen1::basketsOf(GameSetting::MachineUp);
        for (int k = 0; k < baskets; ++k) {
            const std::string key = "Fried" + std::to_string(k);
            if (GameManage::readState(gm->List_Fried, key) != 0) continue;
            if (engine::Object* fryer = gm->Item9.get())
                for (std::size_t c = 1; c <= 3; ++c) kitchen::setShown(fryer->child(c), false);
            GameManage::writeState(gm->List_Fried, key, 1);
            if (engine::Object* basket = kitchen::entry(gm->Fried, k)) {
                basket->setActive(true);
                // Serving a basket switches off only its image, so activating the object would not
                // be enough to show the fries again.
                if (auto* image = basket->get<engine::Image>()) image->setEnabled(true);
                if (auto* tile = basket->get<DragOderFood>()) tile->idFood = kitchen1::kFriesDish;
            }
        }
        // Back to idle, without which machineMayStart would refuse the next run.
        GameManage::writeState(gm->StateMachine, "Machine", 0);
    }
    isDone = true;
    if (engine::AudioSource* a = audio.get()) a->pause();
}

void TimeCooking::drinkDone() {
    if (auto* tile = object().getInParent<DragOderFood>()) tile->idFood = kitchen1::kDrinkDish;
    _timeCook = 0;
    hide();
    kitchen::play(&SoundManager::Sound_dinkDone);
    // The full-glass picture is set only up to level 15; beyond that the glass sprite is left as
    // it is. The dish id above is set at every level.
    if (GameSetting::Num_Levels <= 15)
        if (GameManage* gm = Manage())
            if (const StationPictures* pics = StationPictures::of(*gm))
                if (const std::string* full =
                        StationPictures::at(pics->drinkGlassLvls, GameSetting::SodaUp, "full glass"))
                    if (engine::Object* glass = img.get())
                        if (auto* image = glass->get<engine::Image>()) image->sprite = *full;
    isDone = true;
    const int step = kitchen::tutorialStep();
    if (kitchen::tutorialRunning() && (step == 7 || step == 8)) kitchen::requestTutorialStep(9);
}

// Handles both ends of a pan item, told apart by the station's complete flag. With the defaults,
// the first end comes after 5 s and marks the item cooked, and the second comes 10 s later and
// burns it.
void TimeCooking::panStageEnd() {
    const bool square = _foodOption == FoodOption::Sucsage;
    _timeCook = 0;
    if (GameConstan::fastCooking) kitchen::setShown(fastCook.get(), false);
    _timeNum = kDefaultPan;
    DragButton* station = ClickButton();
    if (!station) {
        engine::log::warn("pan clock ", object().path(), " has no station above it");
        isDone = true;
        hide();
        return;
    }
    // A reference, so setting it below marks the station itself and the next stage end sees the
    // item as cooked.
    bool& cooked = square ? station->SucsageComplete : station->MeatComplete;
    const int level = square ? GameSetting::SausageUp : GameSetting::MeatUp;
    engine::Object* item = img ? img.get() : station->panItem(square);
    if (!cooked) {
        if (item)
            if (auto* look = item->get<SeparationCooking>()) look->MeatCooked(level);
        cooked = true;
        // With notFire the clock hides as soon as the item is cooked, so no burn window is shown.
        if (GameConstan::notFire) {
            hide();
        } else {
            setFace(burnFace);
            setFill(0);
            // Lets the done sound play again at the end of the burn window, which is a stage of
            // its own.
            doneSoundPlayed_ = false;
        }
        if (!square && kitchen::tutorialRunning()) kitchen::requestTutorialStep(3);
        _timeNum = kBurnWindow;
        return;
    }
    // While the tutorial runs, cooked meat is kept: the clock goes away and MeatComplete stays
    // set. Sausages get no such exception.
    if (!square && kitchen::tutorialRunning()) {
        hide();
        return;
    }
    burnPan(*station, square);
}

// Meat and sausage take the same two steps in opposite order. The burnt look goes on the clock's
// img when it has one, while the smoke is placed at the station's own pan item.
void TimeCooking::burnPan(DragButton& station, bool square) {
    GameManage* gm = Manage();
    const int level = square ? GameSetting::SausageUp : GameSetting::MeatUp;
    engine::Object* item = img ? img.get() : station.panItem(square);
    const auto burntLook = [&] {
        if (item)
            if (auto* look = item->get<SeparationCooking>()) look->MeatBurn(level);
    };
    const auto smoke = [&] {
        // The cooking smoke is given up before the burn smoke is taken, and this happens even when
        // no burn smoke can follow.
        station.releaseCookSmoke();
        engine::Object* under = station.panItem(square);
        if (gm && under && !gm->smokeBurnt.empty())
            station.takeBurnSmoke(gm->smokeBurnt, *under, square ? kSausageBurnLoop : kMeatBurnLoop);
    };
    if (square) {
        burntLook();
        smoke();
    } else {
        smoke();
        burntLook();
    }
    // isBurnt is shared by all stations, while burn marks just this one. Clearing the complete
    // flag on the next line makes the next item start again from the cooking stage.
    DragButton::isBurnt = true;
    station.burn = true;
    (square ? station.SucsageComplete : station.MeatComplete) = false;
    hide();
    isDone = true;
    reportToLevel(gm, {.burnt = true});
}

// The percentage is cut off, not rounded: a fill of 0.999 shows as 99%.
std::string TimeCooking::describe() const {
    return std::to_string(static_cast<int>(fill_ * 100)) + "% of " + std::to_string(_timeNum) + " s";
}

}  // namespace game
