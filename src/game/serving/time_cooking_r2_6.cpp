// Cooking clocks of restaurants 2 to 6.
#include "game/serving/time_cooking_r2_6.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/separation.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/kitchen_tutorial_r2_6.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/serve_steps.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game::burrito {
namespace {

bool playing() {
    return GameSetting::_gameState == GameState::isPlaying;
}

// Restaurant 2 draws its pan items as whole sprites from the level's tables.
void panSprite(GameManage& gm, engine::Object& item, bool round, CookStage stage) {
    const auto* art = gm.object().get<BurgersManualAddition>();
    if (!art) return;
    const KitchenSettings& s = GameSetting::kitchen(2);
    const SpriteLevels& sprites =
        round ? (stage == CookStage::Burnt ? art->meatsBurnt : art->meatsCooked)
              : (stage == CookStage::Burnt ? art->sausagesBurnt : art->sausagesCooked);
    const int level = clampLevel(round ? s.BurritoUp : s.Meat2Up);
    if (const std::string* sprite = spriteAt(sprites, level, "pan item"))
        if (auto* image = item.get<engine::Image>()) image->sprite = *sprite;
}

}  // namespace

void startClock(engine::Object& clockObject, float seconds) {
    // Showing a clock restarts it, so a clock still up is shown anew.
    if (clockObject.activeSelf()) clockObject.setActive(false);
    clockObject.setActive(true);
    if (auto* clock = clockObject.get<BurritoClock>()) clock->_timeNum = seconds;
}

BurritoClock::BurritoClock(int restaurant) : table_(&kitchenTableOrFirst(restaurant)) {}

GameManage* BurritoClock::Manage() const {
    return GameManage::instance.get();
}

BurritoStation* BurritoClock::ClickButton() const {
    for (const engine::Object* o = &object(); o; o = o->parent())
        if (auto* station = o->get<BurritoStation>(); station && &station->table() == table_) return station;
    return nullptr;
}

std::string BurritoClock::describe() const {
    if (isDone) return "done";
    return std::to_string(static_cast<int>(_timeCook * 10) / 10.0f).substr(0, 4) + "/" +
           std::to_string(static_cast<int>(_timeNum));
}

bool BurritoClock::tutorialHolds() const {
    return tutorialOn(table_->restaurant);
}

void BurritoClock::setDial(const DialSprites& dial) {
    if (engine::Image* i = imgClock.get()) i->sprite = dial.frame;
    if (engine::Image* i = imgClockEmpty.get()) i->sprite = dial.empty;
    if (engine::Image* i = imgClockFull.get()) i->sprite = dial.full;
}

void BurritoClock::setFill(float fill) {
    // A ring that empties again fills towards a done sound of its own.
    if (fill < 1) doneSoundPlayed_ = false;
    fill_ = fill;
    if (engine::Image* image = imgClockFull.get()) image->setFill(fill);
}

void BurritoClock::UpdateClockType() {
    setDial(GameConstan::fastCooking ? clock3 : clock1);
}

void BurritoClock::onShow() {
    isDone = false;
    _timeCook = 0;
    paused_ = false;
    setFill(0);
    UpdateClockType();
    soundPending_ = true;
    startCookingSound();
}

void BurritoClock::startCookingSound() {
    // A source shown after this clock (later on the same object) starts on the first frame instead.
    if (serving::startCookingSound(audio.get(), object(), sound_cooking)) soundPending_ = false;
}

void BurritoClock::hide() {
    object().setActive(false);
}

void BurritoClock::CheckPause() {
    serving::followPause(audio.get(), playing(), paused_);
}

void BurritoClock::CheckClocks(float dt) {
    // Not setFill: a full ring stays full here, so its done sound is not armed again.
    serving::runClock({_timeCook, fill_, doneSoundPlayed_}, dt, _timeNum, audio.get(), sound_done);
    if (engine::Image* fill = imgClockFull.get()) fill->setFill(fill_);
}

void BurritoClock::onFrame() {
    if (soundPending_) startCookingSound();
    CheckPause();
    if (!playing()) return;
    CheckClocks(world().time().deltaTime);
    if (_foodOption == FoodOption::Coke) {
        CheckSodaMachine();
        return;
    }
    if (_foodOption == FoodOption::MachineNacho) {
        CheckFriesMachine();
        return;
    }
    if (_timeCook < _timeNum || isDone) return;
    _timeCook = 0;
    if (GameConstan::fastCooking)
        if (engine::Object* mark = fastCook.get()) mark->setActive(false);
    _timeNum = kBurnWindow;
    if (_foodOption == FoodOption::Meat)
        CheckMeat();
    else if (_foodOption == FoodOption::Burrito)
        CheckBurrito();
}

void BurritoClock::cooked(BurritoStation& station, bool round) {
    GameManage* gm = Manage();
    const KitchenSettings& s = table_->settings();
    if (engine::Object* item = img.get()) {
        if (table_->wholePictures) {
            if (gm) panSprite(*gm, *item, round, CookStage::Cooked);
        } else if (auto* look = item->get<SeparationCooking>()) {
            look->MeatCooked(clampLevel(round ? s.BurritoUp : s.Meat2Up));
        }
    }
    if (GameConstan::notFire) {
        hide();
    } else {
        setDial(clock2);
        setFill(0);
    }
    (round ? station.BurritoComplete : station.MeatComplete) = true;
    if (tutorialHolds()) {
        const LessonSteps& steps = table_->lesson().steps;
        tutorialSetStep(table_->restaurant, round ? steps.burritoDone : steps.meatDone);
    }
}

void BurritoClock::burnt(BurritoStation& station, bool round) {
    GameManage* gm = Manage();
    const KitchenSettings& s = table_->settings();
    if (engine::Object* item = img.get()) {
        if (table_->wholePictures) {
            if (gm) panSprite(*gm, *item, round, CookStage::Burnt);
        } else if (auto* look = item->get<SeparationCooking>()) {
            look->MeatBurn(clampLevel(round ? s.BurritoUp : s.Meat2Up));
        }
    }
    station.releaseCookSmoke();
    engine::Object* holder = (round && table_->wholePictures ? station.burrito : station.meat).get();
    if (!holder) holder = img.get();
    if (gm && holder && !station.burnSmoke()) {
        if (engine::Object* smoke = station.takeBurnSmoke(gm->smokeBurnt, *holder, kBurnLoop))
            smoke->localPosition = table_->burnSmokePosition;
    }
    station.burntFlag() = true;
    station.burn = true;
    (round ? station.BurritoComplete : station.MeatComplete) = false;
    hide();
    isDone = true;
    if (finishRule(GameSetting::isFinish).fail == FailCondition::Burnt) kitchen::loseAtOnce(gm);
}

void BurritoClock::CheckBurrito() {
    BurritoStation* station = ClickButton();
    GameManage* gm = Manage();
    if (!station || !gm) {
        engine::log::warn("round-pan clock ", object().path(), " has no station above it");
        return;
    }
    const auto it = gm->SetState_Round_Pan.find("Meat" + std::to_string(idClock));
    const bool onPan = it != gm->SetState_Round_Pan.end() && it->second == 1;
    if (station->BurritoComplete && onPan) {
        if (tutorialHolds()) return;  // checks again when the next window ends
        burnt(*station, true);
    } else if (!station->BurritoComplete) {
        cooked(*station, true);
    }
}

void BurritoClock::CheckMeat() {
    BurritoStation* station = ClickButton();
    if (!station) {
        engine::log::warn("square-pan clock ", object().path(), " has no station above it");
        return;
    }
    if (station->MeatComplete) {
        if (tutorialHolds()) {
            hide();
            return;
        }
        burnt(*station, false);
    } else {
        cooked(*station, false);
    }
}

void BurritoClock::CheckFriesMachine() {
    if (_timeCook < _timeNum || isDone) return;
    _timeCook = 0;
    GameManage* gm = Manage();
    hide();
    kitchen::play(&SoundManager::Sound_dinkDone);
    if (gm) {
        const int baskets = clampLevel(table_->settings().MachineNachoUp);
        for (int k = 0; k < baskets; ++k) {
            const std::string key = "Fried" + std::to_string(k);
            const auto it = gm->List_Fried.find(key);
            if (it == gm->List_Fried.end() || it->second != 0) continue;
            it->second = 1;
            if (k >= static_cast<int>(gm->Fried.size())) continue;
            engine::Object* basket = gm->Fried[static_cast<std::size_t>(k)].get();
            if (!basket) continue;
            basket->setActive(true);
            if (auto* image = basket->get<engine::Image>()) image->setEnabled(true);
            if (auto* tile = basket->get<BurritoTile>()) tile->idFood = table_->sideId();
            if (table_->wholePictures) {
                if (engine::Object* machine = gm->Item9.get())
                    for (std::size_t c = 1; c <= 3; ++c)
                        if (engine::Object* portion = machine->child(c)) portion->setActive(false);
                if (auto* anim = basket->get<engine::Animator>()) anim->play("FriesReady100");
            }
        }
        GameManage::writeState(gm->StateMachine, "Machine", 0);
    }
    isDone = true;
    if (engine::AudioSource* a = audio.get()) a->pause();
}

void BurritoClock::CheckSodaMachine() {
    if (_timeCook < _timeNum || isDone) return;
    if (auto* tile = object().getInParent<BurritoTile>()) tile->idFood = table_->drinkId();
    hide();
    kitchen::play(&SoundManager::Sound_dinkDone);
    if (GameManage* gm = Manage())
        if (const StationPictures* pics = StationPictures::of(*gm))
            if (engine::Object* glass = img.get())
                if (auto* image = glass->get<engine::Image>())
                    if (const std::string* sprite = StationPictures::at(
                            pics->drinkGlassLvls, clampLevel(table_->settings().Soda2Up), "full glass"))
                        image->sprite = *sprite;
    isDone = true;
}

}  // namespace game::burrito
