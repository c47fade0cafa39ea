// The cooking clock shared by the kitchens from restaurant 2 on.
#include "game/serving/cooking_clock.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchen/kitchen_common.h"
#include "game/level/effects/smoke.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/station_report.h"
#include "game/serving/serve_steps.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game::serving {
namespace {

bool playing() {
    return GameSetting::_gameState == GameState::isPlaying;
}

}  // namespace

void startClock(engine::Object& clockObject, float seconds) {
    // Showing a clock restarts it, so a clock still up is shown anew.
    if (clockObject.activeSelf()) clockObject.setActive(false);
    clockObject.setActive(true);
    // The length is written after the show, so it replaces whatever loadStageTime set up in
    // onShow.
    if (auto* clock = clockObject.get<CookingClock>()) clock->_timeNum = seconds;
}

GameManage* CookingClock::Manage() const {
    return GameManage::instance.get();
}

std::string CookingClock::describe() const {
    if (isDone) return "done";
    // The time is cut to tenths, not rounded, then to four characters: 3.47 of 8 seconds reads
    // "3.40/8".
    return std::to_string(static_cast<int>(_timeCook * 10) / 10.0f).substr(0, 4) + "/" +
           std::to_string(static_cast<int>(_timeNum));
}

void CookingClock::setDial(const DialSprites& dial) {
    if (engine::Image* i = imgClock.get()) i->sprite = dial.frame;
    if (engine::Image* i = imgClockEmpty.get()) i->sprite = dial.empty;
    if (engine::Image* i = imgClockFull.get()) i->sprite = dial.full;
}

void CookingClock::setFill(float fill) {
    // A ring that empties again fills towards a done sound of its own.
    if (fill < 1) doneSoundPlayed_ = false;
    fill_ = fill;
    if (engine::Image* image = imgClockFull.get()) image->setFill(fill);
}

void CookingClock::UpdateClockType() {
    // clock3 is the fast-cooking dial and clock1 the normal one; clock2 is kept for the burn
    // window.
    setDial(GameConstan::fastCooking ? clock3 : clock1);
}

// Puts the clock back to the start of its first stage. setFill(0) also arms the done sound again.
// soundPending_ is raised before the attempt to start the sound, which lowers it on success;
// otherwise onFrame keeps trying.
void CookingClock::onShow() {
    loadStageTime();
    isDone = false;
    _timeCook = 0;
    paused_ = false;
    setFill(0);
    UpdateClockType();
    soundPending_ = true;
    startCookingSound();
}

void CookingClock::startCookingSound() {
    // A source shown after this clock (later on the same object) starts on the first frame instead.
    if (serving::startCookingSound(audio.get(), object(), sound_cooking)) soundPending_ = false;
}

void CookingClock::hide() {
    object().setActive(false);
}

void CookingClock::CheckPause() {
    serving::followPause(audio.get(), playing(), paused_);
}

void CookingClock::CheckClocks(float dt) {
    // Not setFill: a full ring stays full here, so its done sound is not armed again.
    serving::runClock({_timeCook, fill_, doneSoundPlayed_}, dt, _timeNum, audio.get(), sound_done);
    if (engine::Image* fill = imgClockFull.get()) fill->setFill(fill_);
}

void CookingClock::onFrame() {
    if (soundPending_) startCookingSound();
    // Runs before the playing test, so the sound is told of a pause on frames where the clock
    // itself stands still.
    CheckPause();
    if (!playing()) return;
    CheckClocks(world().time().deltaTime);
    // Every stage's end waits for its full time, and a done clock waits for a restart.
    if (_timeCook < _timeNum || isDone) return;
    // The two machine types finish in a single stage, so they leave before the time is reset for a
    // burn window.
    if (_foodOption == FoodOption::Coke) {
        CheckSodaMachine();
        return;
    }
    if (_foodOption == FoodOption::MachineNacho) {
        CheckFriesMachine();
        return;
    }
    // Cooking is over and the same clock now counts the burn window from zero. A stage of 8 s that
    // ends at 8.02 drops the extra 0.02. The new length is in place before the food's own check
    // runs.
    _timeCook = 0;
    if (GameConstan::fastCooking)
        if (engine::Object* mark = fastCook.get()) mark->setActive(false);
    _timeNum = kBurnWindow;
    if (_foodOption == FoodOption::Meat)
        CheckMeat();
    else if (_foodOption == FoodOption::Burrito)
        CheckBurrito();
}

// When burning is switched off the clock simply goes away. Otherwise it stays up with the burn
// dial, and emptying the ring through setFill lets the done sound play again at the window's end.
void CookingClock::openBurnWindow() {
    if (GameConstan::notFire) {
        hide();
    } else {
        setDial(clock2);
        setFill(0);
    }
}

// Swaps the pan's cooking smoke for burn smoke, placed at smokeAt under the holder, or under img
// when none is given. A pan that already has burn smoke gets no second one. The clock is hidden
// and marked done even if no smoke could be placed.
void CookingClock::burnOnPan(PanButton& pan, engine::Object* holder, engine::Vec3 smokeAt) {
    GameManage* gm = Manage();
    pan.releaseCookSmoke();
    if (!holder) holder = img.get();
    if (gm && holder && !pan.burnSmoke())
        if (engine::Object* smoke = pan.takeBurnSmoke(gm->smokeBurnt, *holder, kBurnLoop))
            smoke->localPosition = smokeAt;
    hide();
    isDone = true;
    reportToLevel(gm, {.burnt = true});
}

// Fills the free baskets among the first three at most and returns them as bits. With three
// baskets and "Fried1" already taken, baskets 0 and 2 are filled and the result is 1 + 4 = 5.
// Without a level the result is 0.
unsigned CookingClock::finishMachineRun(int baskets, bool emptiesMachine) {
    _timeCook = 0;
    GameManage* gm = Manage();
    hide();
    kitchen::play(&SoundManager::Sound_dinkDone);
    unsigned filled = 0;
    if (gm) {
        for (int k = 0; k < baskets && k < 3; ++k) {
            const auto it = gm->List_Fried.find("Fried" + std::to_string(k));
            if (it == gm->List_Fried.end() || it->second != 0) continue;
            if (emptiesMachine)
                if (engine::Object* machine = gm->Item9.get())
                    for (std::size_t c = 1; c <= 3; ++c)
                        if (engine::Object* portion = machine->child(c)) portion->setActive(false);
            // The basket is marked as filled before its picture is looked up; a missing picture
            // leaves it filled but out of the returned bits.
            it->second = 1;
            engine::Object* basket = kitchen::entry(gm->Fried, k);
            if (!basket) continue;
            basket->setActive(true);
            if (auto* image = basket->get<engine::Image>()) image->setEnabled(true);
            filled |= 1u << k;
        }
        // The machine's state goes back to 0 even when no basket was free.
        GameManage::writeState(gm->StateMachine, "Machine", 0);
    }
    isDone = true;
    if (engine::AudioSource* a = audio.get()) a->pause();
    return filled;
}

void CookingClock::finishDrink(int drinkLevel) {
    hide();
    kitchen::play(&SoundManager::Sound_dinkDone);
    // A level below 1 or a missing picture leaves the glass as it was; the drink still counts as
    // done.
    if (GameManage* gm = Manage(); gm && drinkLevel >= 1)
        if (const StationPictures* pics = StationPictures::of(*gm))
            if (engine::Object* glass = img.get())
                if (auto* image = glass->get<engine::Image>())
                    if (const std::string* sprite =
                            StationPictures::at(pics->drinkGlassLvls, drinkLevel, "full glass"))
                        image->sprite = *sprite;
    isDone = true;
}

}  // namespace game::serving
