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

// Restaurant 2 draws its pan items as whole sprites from the level's tables.
void panSprite(GameManage& gm, engine::Object& item, bool round, CookStage stage) {
    // The sprite tables sit on the level manager's own object; without them the item keeps the
    // picture it already has.
    const auto* art = gm.object().get<BurgersManualAddition>();
    if (!art) return;
    const KitchenSettings& s = GameSetting::kitchen(2);
    const SpriteLevels& sprites =
        round ? (stage == CookStage::Burnt ? art->meatsBurnt : art->meatsCooked)
              : (stage == CookStage::Burnt ? art->sausagesBurnt : art->sausagesCooked);
    // The round pan follows BurritoUp and the square pan Meat2Up, the same pairing cooked() and
    // burnt() use for the layered look, so both ways of drawing show the same upgrade. The level
    // is clamped before it indexes the sprite list.
    const int level = clampLevel(round ? s.BurritoUp : s.Meat2Up);
    if (const std::string* sprite = spriteAt(sprites, level, "pan item"))
        if (auto* image = item.get<engine::Image>()) image->sprite = *sprite;
}

}  // namespace

// table_ takes the address of a reference, so it is not null and the methods use it without a
// test. The table has to outlive the clock.
BurritoClock::BurritoClock(int restaurant) : table_(&kitchenTableOrFirst(restaurant)) {}

// Walks from the clock's own object up through its parents and takes the first station that uses
// the same table. Tables are compared by address, so a station of another restaurant further up is
// passed over.
BurritoStation* BurritoClock::ClickButton() const {
    for (const engine::Object* o = &object(); o; o = o->parent())
        if (auto* station = o->get<BurritoStation>(); station && &station->table() == table_) return station;
    return nullptr;
}

bool BurritoClock::tutorialHolds() const {
    return tutorialOn(table_->restaurant);
}

// First stage end: changes the picture, opens the burn window, then raises the pan's complete
// flag, which makes the next stage end count as a burn. With img empty only the picture is skipped
// and the stage still advances.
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
    openBurnWindow();
    (round ? station.BurritoComplete : station.MeatComplete) = true;
    // A running lesson moves on here, to the step its table names for this pan.
    if (tutorialHolds()) {
        const LessonSteps& steps = table_->lesson().steps;
        tutorialSetStep(table_->restaurant, round ? steps.burritoDone : steps.meatDone);
    }
}

// Second stage end. The complete flag goes down again, so the next item on this pan starts with
// the cooked stage.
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
    station.burntFlag() = true;
    station.burn = true;
    (round ? station.BurritoComplete : station.MeatComplete) = false;
    // Only a round item in a whole-picture kitchen smokes over station.burrito; the other three
    // combinations use station.meat.
    engine::Object* holder = (round && table_->wholePictures ? station.burrito : station.meat).get();
    burnOnPan(station, holder, table_->burnSmokePosition);
}

// Serves both stage ends and tells them apart by BurritoComplete. The first call finds it false
// and cooks; the next finds it true and burns, provided the item is still on the pan. A finished
// item that has left the pan changes nothing.
void BurritoClock::CheckBurrito() {
    BurritoStation* station = ClickButton();
    GameManage* gm = Manage();
    if (!station || !gm) {
        engine::log::warn("round-pan clock ", object().path(), " has no station above it");
        return;
    }
    // Uses find, not operator[], so asking about a pan never adds an entry to the map. A missing
    // key counts as an empty pan.
    const auto it = gm->SetState_Round_Pan.find("Meat" + std::to_string(idClock));
    const bool onPan = it != gm->SetState_Round_Pan.end() && it->second == 1;
    if (station->BurritoComplete && onPan) {
        if (tutorialHolds()) return;  // checks again when the next window ends
        burnt(*station, true);
    } else if (!station->BurritoComplete) {
        cooked(*station, true);
    }
}

// Like CheckBurrito, but without asking whether the item is still on the pan: MeatComplete alone
// decides. During a lesson the clock hides instead of burning the item.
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

// The machine run ends even without a level manager; only handing out the dish ids needs one. Bit
// k of the result stands for basket k, so 5 (binary 101) marks baskets 0 and 2 and leaves basket 1
// as it was.
void BurritoClock::CheckFriesMachine() {
    const unsigned filled =
        finishMachineRun(clampLevel(table_->settings().MachineNachoUp), table_->wholePictures);
    if (GameManage* gm = Manage())
        for (int k = 0; k < 3; ++k) {
            if (!(filled & (1u << k))) continue;
            engine::Object* basket = kitchen::entry(gm->Fried, k);
            if (auto* tile = basket->get<BurritoTile>()) tile->idFood = table_->sideId();
            if (table_->wholePictures)
                if (auto* anim = basket->get<engine::Animator>()) anim->play("FriesReady100");
        }
}

// The id goes on the tile found from the clock upwards; with no tile there, the drink is still
// finished at its upgrade level.
void BurritoClock::CheckSodaMachine() {
    if (auto* tile = object().getInParent<BurritoTile>()) tile->idFood = table_->drinkId();
    finishDrink(clampLevel(table_->settings().Soda2Up));
}

}  // namespace game::burrito
