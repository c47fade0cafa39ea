// The later kitchen's cooking clock.
#include "game/serving/time_cooking7.h"

#include <string>

#include "engine/log.h"
#include "game/customers/dish_ids.h"
#include "game/customers/separation.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/level/game_manage.h"
#include "game/serving/drag_oder_food7.h"
#include "game/state/game_setting.h"

namespace game {
namespace {

using burrito::clampLevel;
using later::KitchenInPlay;
using later::Topping;

// The oven dish's shown layers take the stage's look; the main item always does.
void drawBaked(engine::Object& item, const KitchenInPlay& k, CookStage stage) {
    // Without the extra cooking looks nothing is drawn, so the item keeps its present picture.
    auto* look = item.get<SeparationExtraCooking>();
    if (!look) return;
    const KitchenSettings& s = k.settings();
    // Drawn before the layers are looked up, so an item without a Separation still changes its
    // main look.
    look->Draw(Layer::meat, stage, clampLevel(s.BurritoUp));
    const Separation* dish = item.get<Separation>();
    if (!dish) return;
    // Each topping is drawn at its own upgrade level, and only if it is on the dish; a hidden
    // layer is left alone.
    for (const Topping t : {Topping::Salad, Topping::Chilli, Topping::Cheese, Topping::Yogurt}) {
        const Layer layer = later::layerOf(t);
        if (dish->shown(layer)) look->Draw(layer, stage, clampLevel(burrito::toppingLevel(s, t)));
    }
}

// The noodles' cheese: the second item on the pan picture.
engine::Object* cheeseOf(engine::Object* item) {
    return item && item->childCount() > 1 ? item->child(1) : nullptr;
}

}  // namespace

DragButton7* TimeCooking7::ClickButton() const {
    return object().getInParent<DragButton7>();
}

// Null without a level or a kitchen in play. The stage steps still move their flags on in that
// case and only leave out the looks, except for the noodles, which need the kitchen.
const KitchenInPlay* TimeCooking7::kitchen() const {
    const GameManage* gm = Manage();
    return gm ? later::kitchenInPlay(*gm) : nullptr;
}

int TimeCooking7::GetCurId() const {
    const GameManage* gm = Manage();
    return gm ? game::GetCurId(*gm) : game::GetCurId(0, false);
}

// Reads the state under a key such as Meat2 for clock 2. It uses find, so asking about a pan that
// has no entry yet gives 0 without adding one.
int TimeCooking7::panState() const {
    const GameManage* gm = Manage();
    if (!gm) return 0;
    const auto it = gm->SetState_Round_Pan.find("Meat" + std::to_string(idClock));
    return it == gm->SetState_Round_Pan.end() ? 0 : it->second;
}

// With no kitchen in play the length stays as it was, and the same goes for SetMeatTimer.
void TimeCooking7::SetBurritoTimer() {
    if (const KitchenInPlay* k = kitchen()) _timeNum = static_cast<float>(k->settings().TimeBurrito);
}

void TimeCooking7::SetMeatTimer() {
    if (const KitchenInPlay* k = kitchen()) _timeNum = static_cast<float>(k->settings().TimeTaco);
}

// Drink and machine clocks are not handled here and keep the length they were given.
void TimeCooking7::loadStageTime() {
    if (_foodOption == FoodOption::Burrito)
        SetBurritoTimer();
    else if (_foodOption == FoodOption::Meat)
        SetMeatTimer();
}

// Sets time and ring back to 0 along with the new length, so that nothing of the earlier stage
// counts towards this one.
void TimeCooking7::startCheeseStage(float seconds) {
    _timeNum = seconds;
    _timeCook = 0;
    UpdateClockType();
    setFill(0);
}

// End of a round-pan stage. Burning is tested first, then noodles go their own way, and whatever
// is left becomes cooked. A cooked item whose pan state does not fit the burn test is left
// unchanged.
void TimeCooking7::CheckBurrito() {
    DragButton7* station = ClickButton();
    if (!station || !Manage()) {
        engine::log::warn("round-pan clock ", object().path(), " has no station above it");
        return;
    }
    const KitchenInPlay* k = kitchen();
    const bool preOven = k && k->bakes();
    // Any mode other than Main skips both the lesson's hold on burning and the noodle stages.
    const bool flagged = k && k->record->mode != Mode::Main;
    const int state = panState();
    // A baking kitchen burns from state 1 upwards, any other only at exactly 1. Noodles with
    // cheese are in state 2, so they pass this test by and are burnt in ChineseNoodlesTime.
    if (station->BurritoComplete && (preOven ? state >= 1 : state == 1)) {
        // The first lesson keeps a cooked item from burning; it is checked again a window later.
        if (!flagged && later::lessonRunning()) return;
        burnRound(*station, k, preOven);
        return;
    }
    if (!flagged && k && k->stations().noodles) {
        ChineseNoodlesTime();
        return;
    }
    if (!station->BurritoComplete) cookedRound(*station, k, preOven);
}

// A baked dish changes all its shown layers, any other just its one cooking look. The burn window
// opens and the flag is set even without a picture, so the station does not get stuck in the first
// stage.
void TimeCooking7::cookedRound(DragButton7& station, const KitchenInPlay* k, bool preOven) {
    if (engine::Object* item = img.get(); item && k) {
        if (preOven)
            drawBaked(*item, *k, CookStage::Cooked);
        else if (auto* look = item->get<SeparationCooking>())
            look->MeatCooked(clampLevel(k->settings().BurritoUp));
    }
    openBurnWindow();
    station.BurritoComplete = true;
    if (k && k->record->mode == Mode::Main) later::lessonStep(later::lessonSteps().burritoDone);
}

void TimeCooking7::burnRound(DragButton7& station, const KitchenInPlay* k, bool preOven) {
    if (engine::Object* item = img.get(); item && k) {
        if (preOven)
            drawBaked(*item, *k, CookStage::Burnt);
        else if (auto* look = item->get<SeparationCooking>())
            look->MeatBurn(clampLevel(k->settings().BurritoUp));
    }
    // The smoke goes to the station's meat when it has one, otherwise to its burrito.
    burnt(station, &DragButton7::BurritoComplete, (station.meat ? station.meat : station.burrito).get(), k);
}

// The member pointer names the flag to clear, so round and square pans share these steps:
// burnRound passes BurritoComplete and CheckMeat passes MeatComplete. Without a kitchen the smoke
// position is a default vector.
void TimeCooking7::burnt(DragButton7& station, bool DragButton7::*complete, engine::Object* holder,
                         const KitchenInPlay* k) {
    DragButton7::isBurnt() = true;
    station.burn = true;
    station.*complete = false;
    burnOnPan(station, holder, k ? k->record->burnSmokePosition : engine::Vec3{});
}

// Noodles cook in two stages. CheeseComplete means the plain noodles are done, BurritoComplete
// that they are done with cheese. In state 1 the first end sets CheeseComplete; if no cheese is on
// by the next end they burn, but with cheese on and state 2 that end sets BurritoComplete, and the
// one after burns both.
void TimeCooking7::ChineseNoodlesTime() {
    DragButton7* station = ClickButton();
    const KitchenInPlay* k = kitchen();
    if (!station || !k) return;
    const KitchenSettings& s = k->settings();
    engine::Object* item = img.get();
    const engine::Object* cheese = cheeseOf(item);
    const bool cheeseOn = cheese && cheese->activeSelf();
    const int state = panState();
    // Both burn tests must come before the cooking ones: finished noodles with cheese still have
    // CheeseComplete and state 2, so the last branch would cook them again instead of burning
    // them.
    if (station->CheeseComplete && !station->BurritoComplete && !cheeseOn) {
        burnNoodles(*station, *k, false);
    } else if (station->BurritoComplete && cheeseOn) {
        burnNoodles(*station, *k, true);
    } else if (!station->CheeseComplete && state == 1) {
        if (auto* look = item ? item->get<SeparationCooking>() : nullptr)
            look->MeatCooked(clampLevel(s.BurritoUp));
        openBurnWindow();
        station->CheeseComplete = true;
    } else if (station->CheeseComplete && state == 2) {
        if (auto* look = item ? item->get<SeparationCooking2>() : nullptr)
            look->MeatCooked(clampLevel(s.Cheese2Up));
        openBurnWindow();
        station->BurritoComplete = true;
        // Noodles with cheese keep a burn window as long as the cook time.
        SetBurritoTimer();
    }
}

void TimeCooking7::burnNoodles(DragButton7& station, const KitchenInPlay& k, bool withCheese) {
    const KitchenSettings& s = k.settings();
    engine::Object* item = img.get();
    if (auto* look = item ? item->get<SeparationCooking>() : nullptr) look->MeatBurn(clampLevel(s.BurritoUp));
    if (withCheese)
        if (auto* look = item ? item->get<SeparationCooking2>() : nullptr)
            look->MeatBurn(clampLevel(s.Cheese2Up));
    // burnt clears only the flag it is given, so the first-stage flag has to be cleared here or
    // the next noodles would count as already cooked.
    station.CheeseComplete = false;
    burnt(station, &DragButton7::BurritoComplete, (station.meat ? station.meat : station.burrito).get(), &k);
}

// The first end cooks the meat, the second burns it. The flags move on even when the looks or the
// kitchen are lacking.
void TimeCooking7::CheckMeat() {
    DragButton7* station = ClickButton();
    if (!station) {
        engine::log::warn("square-pan clock ", object().path(), " has no station above it");
        return;
    }
    const KitchenInPlay* k = kitchen();
    auto* look = img ? img->get<SeparationCooking>() : nullptr;
    if (!station->MeatComplete) {
        if (look && k) look->MeatCooked(clampLevel(k->settings().Meat2Up));
        openBurnWindow();
        station->MeatComplete = true;
        later::lessonStep(later::lessonSteps().meatDone);
        return;
    }
    // During the first lesson the meat waits, cooked, for as long as it takes.
    if (later::lessonRunning()) {
        // MeatComplete stays set, so the meat remains ready to be used after the clock is gone.
        hide();
        return;
    }
    if (look && k) look->MeatBurn(clampLevel(k->settings().Meat2Up));
    burnt(*station, &DragButton7::MeatComplete, station->meat.get(), k);
}

void TimeCooking7::CheckFriesMachine() {
    if (DragButton7* machine = ClickButton())
        if (engine::Object* smoke = machine->cookSmoke()) smoke->setActive(false);
    const KitchenInPlay* k = kitchen();
    // The run is still finished, with no baskets to fill, so that the machine does not stay busy.
    if (!k) {
        (void)finishMachineRun(0, false);
        return;
    }
    const int level = k->settings().MachineNachoUp;
    // Every level other than 1 and 2 counts as three baskets.
    const int baskets = level == 1 ? 1 : level == 2 ? 2 : 3;
    const unsigned filled = finishMachineRun(baskets, k->stations().machinePortions != MachinePortions::None);
    const int side = k->base + k->record->sideCode;
    // Bit b of the result stands for basket b: a value of 5 gives the side dish to baskets 0 and
    // 2. Baskets not filled by this run keep the dish they have.
    if (GameManage* gm = Manage())
        for (int b = 0; b < 3; ++b)
            if (filled & (1u << b))
                if (auto* tile = kitchen::on<DragOderFood7>(gm->Fried, b)) tile->idFood = side;
}

void TimeCooking7::CheckSodaMachine() {
    const KitchenInPlay* k = kitchen();
    // The dish id is the kitchen's base plus its drink code; without a kitchen it is built from
    // the current id and the general drink code.
    if (auto* tile = object().getInParent<DragOderFood7>())
        tile->idFood = k ? k->base + k->record->drinkCode : GetCurId() + kDrinkCode;
    // Called even when no tile was found, with level 0 when there is no kitchen.
    finishDrink(k ? clampLevel(k->settings().Soda2Up) : 0);
}

}  // namespace game
