// Station taps of the later kitchen.
#include "game/kitchen/later/drag_button7.h"

#include <string>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/customers/dish_ids.h"
#include "game/customers/separation.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/map/tutorial_flags.h"
#include "game/serving/later_tile.h"
#include "game/state/sound.h"

namespace game {
namespace later {

// Carries out taps on the later kitchen's stations. A tap looks for the first plate, pan or
// pre-oven slot that can take the item, then updates its state, its dish id and its picture
// together. Cooking, plating and topping actions first ask kitchenInPlay for the kitchen record
// and id base, and stop without one. Slot states live in GameManage tables under keys such as
// "Bugger0". A raw item goes onto a pan, its clock opens, and pickUp later moves it to a plate;
// kitchens that bake build the dish on a pre-oven slot first.
int flaggedKitchen(const GameManage& gm, bool endlessBeforeChristmas) noexcept {
    const std::pair<bool, int> christmas{gm.christmasEvent, kKitchenChristmas};
    const std::pair<bool, int> endless{gm.infinityMode, kKitchenInfinity};
    // The order decides when several flags are set: with Easter and Halloween both on, Easter's
    // kitchen is returned. The argument swaps only the last two entries, so with Christmas and
    // infinity mode both on, false gives Christmas and true gives infinity.
    const std::pair<bool, int> flags[]{{gm.easterEvent, kKitchenEaster},
                                       {gm.halloweenEvent, kKitchenHalloween},
                                       {gm.thanksgivingEvent, kKitchenThanksgiving},
                                       {gm.springEvent, kKitchenSpring},
                                       endlessBeforeChristmas ? endless : christmas,
                                       endlessBeforeChristmas ? christmas : endless};
    for (const auto& [on, kitchen] : flags)
        if (on) return kitchen;
    return 0;
}

// Picks the kitchen from the mode flags first and from Restaurant_NR only when no flag is set. An
// empty result means the stations must stay idle, and the reason has been logged.
std::optional<KitchenInPlay> resolveKitchen(const GameManage& gm) {
    const int flaggedNumber = flaggedKitchen(gm, false);
    const bool flagged = flaggedNumber != 0;
    const int number = flagged ? flaggedNumber : gm.Restaurant_NR;
    // The run-time base reads the restaurant number before the flags: such a scene would price and serve
    // its dishes under another kitchen's ids.
    if (flagged && kitchenRecord(gm.Restaurant_NR).runTimeBaseByNumber) {
        engine::log::error("later kitchen scene has a mode flag and restaurant number ", gm.Restaurant_NR,
                           "; its stations stay idle");
        return std::nullopt;
    }
    const KitchenRecord* record = findKitchen(number);
    if (!record || !record->later.present) {
        engine::log::error("restaurant ", number, " has no later-kitchen stations; its stations stay idle");
        return std::nullopt;
    }
    // The id base is read once here and kept beside the record, so the dish ids made from it stay
    // in step with the kitchen whose rules are applied.
    return KitchenInPlay{record, game::GetCurId(gm)};
}

// Resolves once per GameManage and keeps the answer, a failed one included, so an error is logged
// once and not at each tap. A flag or restaurant number changed later under the same manager is
// not noticed. The pointer leads into static storage that is overwritten for the next manager, so
// use it within the call and do not store it.
const KitchenInPlay* kitchenInPlay(const GameManage& gm) {
    static engine::Ref<GameManage> resolvedFor;
    static std::optional<KitchenInPlay> resolved;
    if (resolvedFor.get() != &gm) {
        resolvedFor = engine::Ref<GameManage>(const_cast<GameManage&>(gm));
        resolved = resolveKitchen(gm);
    }
    return resolved ? &*resolved : nullptr;
}

}  // namespace later

namespace {

using burrito::clampLevel;
using kitchen::play;
using later::KitchenInPlay;
using later::TacoStation;
using later::Topping;

engine::Object* at(const GameManage::ObjectList& list, int i) {
    return kitchen::entry(list, i);
}
// Builds the state table key of a slot, for example "Meat" and 2 give "Meat2". The stem must match
// the table: "Meat" and "Sausage" for pans, "Bugger" and "Hotdog" for plates, "Pizza" for pre-oven
// slots.
std::string key(const char* stem, int i) {
    return stem + std::to_string(i);
}
// A state entry the level start made; nothing for an absent one, which no station takes.
std::optional<int> stateOf(const StateTable& table, const std::string& k) {
    const auto it = table.find(k);
    if (it == table.end()) return std::nullopt;
    return it->second;
}
int slots(int count) {
    return count > 0 ? count : 0;
}
DragOderFood7* tileOf(const GameManage::ObjectList& list, int i) {
    engine::Object* o = at(list, i);
    return o ? o->get<DragOderFood7>() : nullptr;
}
void setDish(const GameManage::ObjectList& list, int i, int id) {
    if (DragOderFood7* t = tileOf(list, i)) t->idFood = id;
}
Separation* pictureOf(const GameManage::ObjectList& list, int i) {
    engine::Object* o = at(list, i);
    return o ? o->get<Separation>() : nullptr;
}
// Masks off the layers that are not toppings, so the rules that take this set see toppings alone.
// A null dish counts as one without toppings.
LayerSet shownToppings(const Separation* dish) {
    return dish ? static_cast<LayerSet>(dish->activeLayers() & kToppingLayers) : 0;
}
int levelOf(const KitchenSettings& s, Topping t) {
    return burrito::toppingLevel(s, t);
}
// Returns a pointer to a SoundManager method, to be handed to play. Chilli and yogurt have no case
// of their own and share the default sound.
void (SoundManager::*soundOf(Topping t))() {
    switch (t) {
        case Topping::Cheese:
            return &SoundManager::Sound_Cheese;
        case Topping::Salad:
            return &SoundManager::Sound_Salad;
        default:
            return &SoundManager::Sound_Tomato;
    }
}
using kitchen::cookSeconds;

// The station of the pan an item sits on, and the cooking smoke it takes for the item.
PanButton* panOf(engine::Object& item) {
    return level_smoke::panButtonOn(item.parent(), StationClass::DragButton7);
}
void takePanSmoke(const GameManage& gm, engine::Object& item) {
    if (PanButton* pan = panOf(item)) pan->takeCookSmoke(gm.smokeCooking, item);
}

// Puts a raw item on the first free round or square pan, at the station level `level`; the pan, or
// nothing when every pan is taken.
std::optional<int> startOnPan(GameManage& gm, bool round, int level) {
    StateTable& pans = round ? gm.SetState_Round_Pan : gm.SetState_Square_Pan;
    const char* stem = round ? "Meat" : "Sausage";
    for (int i = 0; i < slots(round ? GameSetting::Round_Pan_Num : GameSetting::Square_Pan_Num); ++i) {
        // An absent entry compares unequal to 0, so a pan without a state is passed over just like
        // a busy one.
        if (stateOf(pans, key(stem, i)) != 0) continue;
        GameManage::writeState(pans, key(stem, i), 1);
        if (engine::Object* item = at(round ? gm.Meat : gm.Sausage, i)) {
            item->setActive(true);
            takePanSmoke(gm, *item);
            if (auto* raw = item->get<SeparationCooking>()) raw->MeatRaw(level);
        }
        return i;
    }
    return std::nullopt;
}

// Calls f(layer, level) for each of the four toppings that `shown` holds.
template <class F>
void forShownToppings(const KitchenInPlay& k, LayerSet shown, F&& f) {
    // Levels come from the kitchen's current settings and not from the dish being copied, so the
    // layer set is all a caller has to carry from one picture to another.
    const KitchenSettings& s = k.settings();
    for (const Topping t : {Topping::Salad, Topping::Chilli, Topping::Cheese, Topping::Yogurt})
        if (has(shown, later::layerOf(t))) f(later::layerOf(t), levelOf(s, t));
}

// Whole picture k of the kitchen's burrito set (by its yogurt level) onto a plate: on the plate image, or
// on the dish's whole-dish object, which is then shown.
void wholeBurrito(const GameManage& gm, const KitchenInPlay& k, int slot, int picture) {
    engine::Object* plate = at(gm.Bugger, slot);
    if (!plate) return;
    // Shown before the sprite lookup, so the plate appears even when no picture is found for it
    // and it keeps the one it had.
    plate->setActive(true);
    const auto* art = gm.object().get<BurgersManualAddition>();
    const std::string* sprite = art ? art->burrito(clampLevel(k.settings().YogurtUp), picture) : nullptr;
    if (!sprite) return;
    if (k.stations().plate == LaterPlate::WholeOnObject) {
        auto* dish = plate->get<Separation>();
        if (!dish || !dish->actualBurrito) return;
        if (auto* image = dish->actualBurrito->get<engine::Image>()) image->sprite = *sprite;
        dish->ActualBurrito();
    } else if (auto* image = plate->get<engine::Image>()) {
        image->sprite = *sprite;
    }
}

// The variant follows the steps of the dish: tacoStation passes 0 for the shell, pickUp passes 1
// once the meat is on, and tacoStation passes 2 for the taco topping. The kitchen record says
// whether the taco or the guacamole level picks the picture set.
void wholeTaco(const GameManage& gm, const KitchenInPlay& k, int slot, int variant) {
    engine::Object* plate = at(gm.Hotdog, slot);
    if (!plate) return;
    plate->setActive(true);
    const auto* art = gm.object().get<BurgersManualAddition>();
    const KitchenSettings& s = k.settings();
    const int level = clampLevel(k.stations().wholeTacoByTacoLevel ? s.TacoUp : s.GuacamoleUp);
    if (const std::string* sprite = art ? art->taco(level, variant) : nullptr)
        if (auto* image = plate->get<engine::Image>()) image->sprite = *sprite;
}

// Shows a clock and gives it the stage length; from scale 0 unless the first lesson is running.
void openClock(engine::Object* clock, int seconds) {
    if (!clock) return;
    clock->setActive(true);
    // During the lesson the clock keeps the scale it has, so the tween below starts from there
    // instead of growing it from nothing.
    if (!TutorialRes7::isTutorial) clock->localScale = engine::Vec3{};
    clock->world().tweens().scaleTo(*clock, engine::Vec3::one(), 0.2f).ease(engine::Ease::InBack);
    if (auto* c = clock->get<TimeCooking7>()) c->_timeNum = static_cast<float>(seconds);
}

}  // namespace

// A reference into the shared level flags, at the entry of this station class. All stations of the
// class read and write the same flag, so setting it through one changes it for the others.
bool& DragButton7::isBurnt() noexcept {
    return LevelFlags::data().isBurnt[static_cast<std::size_t>(StationClass::DragButton7)];
}
bool& DragButton7::ItemsRecycleBin() noexcept {
    return LevelFlags::data().ItemsRecycleBin[static_cast<std::size_t>(StationClass::DragButton7)];
}

GameManage* DragButton7::Manage() const {
    return GameManage::instance.get();
}

int DragButton7::GetCurId() const {
    const GameManage* gm = Manage();
    return gm ? game::GetCurId(*gm) : game::GetCurId(0, false);
}

std::string DragButton7::describe() const {
    std::string out = "kind " + std::to_string(static_cast<int>(FoodID));
    if (BurritoComplete || MeatComplete) out += " cooked";
    if (CheeseComplete) out += " takes cheese";
    if (burn) out += " burnt";
    return out;
}

void DragButton7::onShow() {
    CokeUpgrade();
    // Taken only while it is still zero. Showing the station again in the middle of a pulse would
    // otherwise store the enlarged scale as the one to return to.
    if (initialScale == engine::Vec3{}) initialScale = object().localScale;
    // Resolves the kitchen before the first tap. The result is dropped because kitchenInPlay keeps
    // it.
    if (GameManage* gm = Manage()) (void)later::kitchenInPlay(*gm);
    startPriceRoutine();
}

// The target is worked out from initialScale and not from the current scale, so quick taps do not
// add up: a station at 1, 1, 1 grows to 1.15, 1.1, 1 however often it is tapped.
void DragButton7::VibrateAnimThis() {
    const engine::Vec3 to{initialScale.x * 1.15f, initialScale.y * 1.1f, initialScale.z};
    // The way back starts in a callback that can run after the station is gone, so it holds a Ref
    // to the object and a copy of the scale and does not touch this.
    engine::Ref<engine::Object> self(object());
    const engine::Vec3 back = initialScale;
    world().tweens().scaleTo(object(), to, 0.15f).ease(engine::Ease::InSine).onComplete([self, back] {
        if (engine::Object* o = self.get())
            o->world().tweens().scaleTo(*o, back, 0.1f).ease(engine::Ease::OutSine);
    });
}

void DragButton7::OpenRecycleBin() {
    kitchen::openRecycleBin(Manage());
}

void DragButton7::Tap() {
    using F = Function;
    const auto kind = static_cast<int>(FoodID);
    // Rejected before the pulse, so these kinds do not even move. The range check also drops a
    // stored number that names no station kind.
    if (kind < 2 || kind > 18 || FoodID == F::Nacho) return;
    // The pans are left out of the pulse, so a tap on a pan that is neither cooked nor burnt shows
    // nothing at all.
    if (FoodID != F::PanMeat && FoodID != F::PanBurrito) VibrateAnimThis();
    switch (FoodID) {
        case F::Burrito:
            return CheckBurrito();
        case F::Taco:
            return CheckTaco();
        case F::Cheese:
            return CheckCheese();
        case F::Meat:
            return CheckMeat();
        case F::Guacamole:
            return CheckGuacamole();
        case F::Chilli:
            return CheckChilli();
        case F::Yogurt:
            return CheckYogurt();
        case F::Salad:
            return CheckSalad();
        case F::PanMeat:
            return CheckPanMeat();
        case F::PanBurrito:
            return CheckPanBurrito();
        case F::Dish1:
            return CheckDish1();
        case F::Dish2:
            return CheckDish2();
        case F::PizzaPreOven:
            return CheckPizzaPreOven();
        case F::MachineNacho:
            return CheckMachine();
        default:
            return;  // the drink cups fill by their clocks; the machine has its own station
    }
}

// Settles at scale 1 unless the caller asks for the tile's own scale and the tile has recorded
// one. A recorded scale of zero means none was taken yet; settling there would make the plate
// vanish.
void DragButton7::popPlate(engine::Object& plate, bool toTileScale) const {
    engine::Vec3 settle = engine::Vec3::one();
    if (toTileScale)
        if (auto* t = plate.get<DragOderFood7>(); t && t->initialScale != engine::Vec3{})
            settle = t->initialScale;
    kitchen::popTile(plate, {1.2f, 1.1f, 1}, settle);
}

// ---- Plates ----

void DragButton7::CheckDish1() {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    // CheckMeat has the same FoodID2 test, so below 1 neither plates nor meat can be set out for
    // the taco row.
    if (!k || GameSetting::FoodID2 < 1) return;
    for (int i = 0; i < slots(GameSetting::Dish_Hotdog_Num); ++i) {
        if (stateOf(gm->SetState_ListDish_Hotdog, key("Hotdog", i)) != 0) continue;
        // State 1 is an empty plate, which the taco rules then move on from. The loop ends after
        // this slot, so one tap sets out one plate.
        GameManage::writeState(gm->SetState_ListDish_Hotdog, key("Hotdog", i), 1);
        if (engine::Object* p = at(gm->Hotdog, i)) p->setActive(true);
        if (Separation* dish = pictureOf(gm->Hotdog, i)) dish->AddPlate(clampLevel(k->settings().Meat2Up));
        if (engine::Object* tile = at(gm->ListDish_Hotdog, i)) popPlate(*tile, k->stations().popToTileScale);
        play(&SoundManager::Sound_Dish);
        return;
    }
}

void DragButton7::CheckDish2() {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const LaterStations& st = k->stations();
    for (int i = 0; i < slots(GameSetting::Dish_Bugger_Num); ++i) {
        if (stateOf(gm->SetState_ListDish_Bugger, key("Bugger", i)) != 0) continue;
        // The state of a bare plate differs between kitchens. pickUp puts a burrito only on state
        // 1, so where a bare plate is 100 the yogurt station has to turn it into 1 first.
        GameManage::writeState(gm->SetState_ListDish_Bugger, key("Bugger", i), st.emptyPlateState());
        if (engine::Object* p = at(gm->Bugger, i)) p->setActive(true);
        if (st.plate == LaterPlate::WholeOnPlate)
            wholeBurrito(*gm, *k, i, 0);
        else if (Separation* dish = pictureOf(gm->Bugger, i))
            dish->AddPlate(clampLevel(k->settings().BurritoUp));
        if (engine::Object* tile = at(gm->ListDish_Bugger, i)) popPlate(*tile, st.popToTileScale);
        play(&SoundManager::Sound_Dish);
        return;
    }
}

// ---- Raw items ----

void DragButton7::CheckBurrito() {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const KitchenSettings& s = k->settings();
    // Kitchens that bake do not start on a pan: the base goes to one of three pre-oven slots, gets
    // its toppings there and moves to a pan in CheckPizzaPreOven.
    if (k->stations().bakes()) {
        for (int slot = 0; slot < 3; ++slot) {
            const std::string pk = key("Pizza", slot);
            // States 0 and 1 are open. An absent entry reads as 2 and so counts as taken.
            if (stateOf(gm->SetStatePizzaPreOven, pk).value_or(2) >= 2) continue;
            engine::Object* oven = at(gm->pizzaPreOven, slot);
            auto* button = oven ? oven->get<DragButton7>() : nullptr;
            engine::Object* dish = button ? button->burrito.get() : nullptr;
            if (!dish) continue;
            dish->setActive(true);
            if (auto* raw = dish->get<SeparationExtraCooking>()) raw->MeatRaw(clampLevel(s.BurritoUp));
            // The state has to be written before EstablishNewBurgerIds, which reads it back
            // together with the visible toppings to work out the dish code.
            GameManage::writeState(gm->SetStatePizzaPreOven, pk, 2);
            EstablishNewBurgerIds(slot);
            play(&SoundManager::Sound_TapFood);
            return;
        }
        return;
    }
    const auto pan = startOnPan(*gm, true, clampLevel(s.BurritoUp));
    if (!pan) return;
    // With TimeBurrito at 12, noodles pass 4 to cookSeconds and other kitchens pass 12. The time
    // for the cheese stage is set separately in CheeseChineseNoodles.
    const bool noodles = k->stations().noodles;
    if (noodles) gm->Tutorial38(2);
    play(&SoundManager::Sound_TapFood);
    // Noodles cook in a third of the time, then take their cheese.
    openClock(at(gm->Clock_Round, *pan),
              noodles ? cookSeconds(s.TimeBurrito / 3) : cookSeconds(s.TimeBurrito));
}

void DragButton7::CheckMeat() {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k || GameSetting::FoodID2 < 1) return;
    const KitchenSettings& s = k->settings();
    const auto pan = startOnPan(*gm, false, clampLevel(s.Meat2Up));
    if (!pan) return;
    play(&SoundManager::Sound_Meat);
    openClock(at(gm->Clock_Square, *pan), cookSeconds(s.TimeTaco));
}

// ---- Pans ----

void DragButton7::CheckPanBurrito() {
    if (burn)
        throwAway(true);
    else if (BurritoComplete)
        pickUp(true);
}

void DragButton7::CheckPanMeat() {
    if (MeatComplete)
        pickUp(false);
    else if (burn)
        throwAway(false);
}

// The flag picks a whole set that belongs together: pan number, item, object list, state table and
// key stem. Round pans use PanMeatID and "Meat", square ones PanSucsageID and "Sausage"; mixing
// the two would clear the state of another pan.
void DragButton7::throwAway(bool round) {
    GameManage* gm = Manage();
    if (!gm) return;
    const int pan = round ? PanMeatID : PanSucsageID;
    engine::Object* item = (round ? burrito : meat).get();
    kitchen::throwBurntAway(*gm, {*this, item, at(round ? gm->Meat : gm->Sausage, pan),
                                  round ? gm->SetState_Round_Pan : gm->SetState_Square_Pan,
                                  key(round ? "Meat" : "Sausage", pan)});
    releaseCookSmoke();
    // The round pan's second item (the noodles' cheese) goes with it.
    if (round && item && item->childCount() > 1) item->child(1)->setActive(false);
    // Cleared last, so that the next item on this pan is not thrown away at its first tap.
    burn = false;
}

// Moves the cooked item to the first plate that can take it, then frees the pan. When no plate
// can, the pan stays as it is and keeps its item. Round pans serve the "Bugger" row, square pans
// the "Hotdog" row, and each kitchen type fills the plate in its own way.
void DragButton7::pickUp(bool round) {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const LaterStations& st = k->stations();
    const KitchenSettings& s = k->settings();
    const int pan = round ? PanMeatID : PanSucsageID;
    StateTable& plates = round ? gm->SetState_ListDish_Bugger : gm->SetState_ListDish_Hotdog;
    const char* stem = round ? "Bugger" : "Hotdog";
    const int count = slots(round ? GameSetting::Dish_Bugger_Num : GameSetting::Dish_Hotdog_Num);
    bool emptySlot = false;
    for (int i = 0; i < count; ++i) {
        const auto state = stateOf(plates, key(stem, i));
        if (!state) continue;
        // A burrito goes only onto a plate in state 1. Bare plates in other states and filled
        // plates fall through to the last branch, which just notes whether the slot is empty.
        if (round && *state == 1) {
            engine::Object* plate = at(gm->Bugger, i);
            if (st.bakes()) {
                // The baked dish keeps the state and id it was given on the pre-oven.
                Separation* dish = pictureOf(gm->Bugger, i);
                if (dish) dish->AddMeat(clampLevel(s.BurritoUp));
                if (plate) plate->setActive(true);
                GameManage::writeState(plates, key(stem, i),
                                       stateOf(gm->SetState_Round_Pan, key("Meat", pan)).value_or(2));
                setDish(gm->ListDish_Bugger, i, stateOf(gm->SetPanPizzaID, key("PizzaPan", pan)).value_or(0));
                if (dish)
                    forShownToppings(*k, shownToppings(pictureOf(gm->Meat, pan)),
                                     [dish](Layer layer, int level) { dish->Add(layer, level); });
                // Cleared only after setDish has read it, since this entry is the only place the
                // loop takes the baked dish's id from.
                GameManage::writeState(gm->SetPanPizzaID, key("PizzaPan", pan), 0);
            } else {
                // A plate state is the dish code plus 1. The plain burrito has code 1, so state 2
                // goes with id base + 1; with a base of 100 that is 101.
                GameManage::writeState(plates, key(stem, i), 2);
                if (plate) plate->setActive(true);
                setDish(gm->ListDish_Bugger, i, k->base + 1);
                if (st.plate != LaterPlate::Layers) {
                    wholeBurrito(*gm, *k, i, 1);
                } else if (Separation* dish = pictureOf(gm->Bugger, i)) {
                    dish->AddMeat(clampLevel(s.BurritoUp));
                    if (st.noodles) {
                        // The noodles come with the cheese they took on the pan.
                        dish->Add(later::layerOf(Topping::Cheese), clampLevel(s.Cheese2Up));
                        if (engine::Object* item = at(gm->Meat, pan); item && item->childCount() > 1)
                            item->child(1)->setActive(false);
                        // CheeseChineseNoodles looks for pans with this flag set, so it has to go
                        // down once the noodles leave the pan.
                        CheeseComplete = false;
                        // Comes after the cheese layer is added, because the code is derived from
                        // the visible toppings. When a code is found it replaces the plain
                        // burrito's id and state written above.
                        EstablishNewBurgerIds(i);
                    }
                }
            }
        } else if (!round) {
            // The kitchen record decides whether meat may go on a taco plate in this state and
            // what comes of it, as some kitchens need the shell or topping first.
            const auto move = later::tacoMove(*k->record, TacoStation::MeatPan, *state);
            if (!move) {
                emptySlot = emptySlot || *state == 0;
                continue;
            }
            GameManage::writeState(plates, key(stem, i), move->state);
            setDish(gm->ListDish_Hotdog, i, k->base + move->code);
            if (st.taco == TacoWay::WholePicture)
                wholeTaco(*gm, *k, i, 1);
            else if (Separation* dish = pictureOf(gm->Hotdog, i))
                dish->AddMeat(clampLevel(s.Meat2Up));
        } else {
            emptySlot = emptySlot || *state == 0;
            continue;
        }
        // The pan is free again.
        (round ? BurritoComplete : MeatComplete) = false;
        releaseCookSmoke();
        if (engine::Object* clock = at(round ? gm->Clock_Round : gm->Clock_Square, pan))
            clock->setActive(false);
        // State 0 is what startOnPan and CheckPizzaPreOven look for. It is written only after the
        // plate is filled, since the baked dish takes its state from this same entry.
        GameManage::writeState(round ? gm->SetState_Round_Pan : gm->SetState_Square_Pan,
                               key(round ? "Meat" : "Sausage", pan), 0);
        if (engine::Object* item = at(round ? gm->Meat : gm->Sausage, pan)) item->setActive(false);
        if (engine::Object* tile = at(round ? gm->ListDish_Bugger : gm->ListDish_Hotdog, i))
            popPlate(*tile, st.popToTileScale);
        play(&SoundManager::Sound_TapFood);
        return;
    }
    // Set only by slots passed over in state 0, so the reminder means that a plate could still be
    // set out. With plates on all slots and none able to take the item, the tap ends silently.
    if (!emptySlot) return;
    kitchen::setShown((round ? gm->reminderDish1 : gm->reminderDish2).get(), true);
    play(&SoundManager::SoundButtonClosed);
}

// ---- Toppings ----

void DragButton7::EstablishNewBurgerIds(int i) {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const bool preOven = k->stations().bakes();
    StateTable& table = preOven ? gm->SetStatePizzaPreOven : gm->SetState_ListDish_Bugger;
    const std::string sk = key(preOven ? "Pizza" : "Bugger", i);
    const auto state = stateOf(table, sk);
    if (!state) return;
    const Separation* dish = nullptr;
    DragOderFood7* tile = nullptr;
    if (preOven) {
        tile = tileOf(gm->pizzaPreOven, i);
        if (tile && tile->burger) dish = tile->burger->get<Separation>();
    } else {
        tile = tileOf(gm->ListDish_Bugger, i);
        dish = pictureOf(gm->Bugger, i);
    }
    const auto code = later::layerStep(*state, shownToppings(dish));
    // Without a code for this combination, id and state both stay as they were, so the two never
    // drift apart here.
    if (!code) return;
    if (tile) tile->idFood = k->base + *code;
    // Id and state are written as a pair: with base 100, code 3 gives id 103 and state 4.
    GameManage::writeState(table, sk, *code + 1);
}

// For whole-picture kitchens, where the code is also the picture number: with base 100, code 3
// gives id 103, state 4 and picture 3. No layers are looked at.
void DragButton7::ChangeBurger(int i, int code) {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    setDish(gm->ListDish_Bugger, i, k->base + code);
    GameManage::writeState(gm->SetState_ListDish_Bugger, key("Bugger", i), code + 1);
    wholeBurrito(*gm, *k, i, code);
}

// Adds the topping to the first dish that takes it, at most one per tap. Where the dish is looked
// for depends on the kitchen: noodles take cheese on the pan, baked dishes take toppings on the
// pre-oven, and the rest take them on the plate, as a new whole picture or as one more layer.
void DragButton7::topping(Topping t) {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const LaterStations& st = k->stations();
    const KitchenSettings& s = k->settings();
    const Layer layer = later::layerOf(t);
    if (st.noodles && t == Topping::Cheese) return CheeseChineseNoodles();
    if (st.bakes()) {
        for (int slot = 0; slot < 3; ++slot) {
            engine::Object* oven = at(gm->pizzaPreOven, slot);
            auto* button = oven ? oven->get<DragButton7>() : nullptr;
            engine::Object* dishObject = button ? button->burrito.get() : nullptr;
            const Separation* dish = dishObject ? dishObject->get<Separation>() : nullptr;
            const int state = stateOf(gm->SetStatePizzaPreOven, key("Pizza", slot)).value_or(0);
            // The rule gets the state, whether the dish is really visible, and the toppings
            // already on it, so a slot that cannot take this topping is skipped and the next one
            // is tried.
            if (!dishObject || !later::preOvenTakes(*k->record, t, state, dishObject->activeInHierarchy(),
                                                    shownToppings(dish)))
                continue;
            // Drawn in the raw stage because the dish is not baked yet, and before the ids are
            // worked out, since those are read from the visible layers.
            if (auto* raw = dishObject->get<SeparationExtraCooking>())
                raw->Draw(layer, CookStage::Raw, levelOf(s, t));
            EstablishNewBurgerIds(slot);
            play(soundOf(t));
            return;
        }
        return;
    }
    const int count = slots(GameSetting::Dish_Bugger_Num);
    if (st.toppings == LaterToppings::WholePicture) {
        if (t == Topping::Yogurt) {
            // The yogurt station lays the bun the dish is built on.
            const int from = st.emptyPlateState() == 100 ? 100 : 0;
            for (int i = 0; i < count; ++i) {
                // Where a bare plate is 100, only a plate already set out takes the bun. In the
                // other kitchens the slot must be at 0, so this one tap sets out plate and bun
                // together. Both ways end in state 1, which pickUp needs.
                if (stateOf(gm->SetState_ListDish_Bugger, key("Bugger", i)) != from) continue;
                GameManage::writeState(gm->SetState_ListDish_Bugger, key("Bugger", i), 1);
                wholeBurrito(*gm, *k, i, 0);
                if (engine::Object* tile = at(gm->ListDish_Bugger, i)) popPlate(*tile, false);
                play(&SoundManager::Sound_Dish);
                return;
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            const auto state = stateOf(gm->SetState_ListDish_Bugger, key("Bugger", i));
            // Gives the code the dish turns into, or nothing when this dish cannot take the
            // topping, and then the search goes on to the next plate.
            const auto code = state ? later::wholeStep(*state, t) : std::nullopt;
            if (!code) continue;
            ChangeBurger(i, *code);
            play(soundOf(t));
            return;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const auto state = stateOf(gm->SetState_ListDish_Bugger, key("Bugger", i));
        Separation* dish = pictureOf(gm->Bugger, i);
        // A plate without a picture object is judged as having no toppings, so its state still
        // counts.
        if (!state || !later::plateTakes(*k->record, t, *state, shownToppings(dish))) continue;
        if (dish) dish->Add(layer, levelOf(s, t));
        EstablishNewBurgerIds(i);
        play(soundOf(t));
        return;
    }
}

// Puts cheese on the first round pan whose noodles are ready for it: state 1 with CheeseComplete
// set. The state then becomes 2, so a second tap passes this pan and goes on to the next.
void DragButton7::CheeseChineseNoodles() {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const KitchenSettings& s = k->settings();
    for (int i = 0; i < slots(GameSetting::Round_Pan_Num); ++i) {
        engine::Object* item = at(gm->Meat, i);
        // panOf returns the general pan type, but the cheese flag is read from this class. A pan
        // of another class comes out null and is skipped.
        auto* pan = item ? dynamic_cast<DragButton7*>(panOf(*item)) : nullptr;
        if (stateOf(gm->SetState_Round_Pan, key("Meat", i)) != 1 || !pan || !pan->CheeseComplete) continue;
        GameManage::writeState(gm->SetState_Round_Pan, key("Meat", i), 2);
        pan->takeCookSmoke(gm->smokeCooking, *item);
        gm->Tutorial38(3);
        if (auto* cheese = item->get<SeparationCooking2>()) cheese->MeatRaw(clampLevel(s.Cheese2Up));
        play(&SoundManager::Sound_Cheese);
        if (engine::Object* clock = at(gm->Clock_Round, i)) {
            clock->setActive(true);
            clock->world().tweens().scaleTo(*clock, engine::Vec3::one(), 0.2f).ease(engine::Ease::InBack);
            // The cheese stage runs its full length, whatever the burn window had counted.
            if (auto* c = clock->get<TimeCooking7>())
                c->startCheeseStage(static_cast<float>(cookSeconds(s.TimeBurrito)));
        }
        return;
    }
}

// Moves a dish from its pre-oven slot to the first free round pan. The state goes into the pan
// table, the id into SetPanPizzaID and the toppings onto the pan's item, and pickUp later reads
// all three back for the plate. With no free pan the dish stays on its slot.
void DragButton7::CheckPizzaPreOven() {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k || !k->bakes()) return;
    const KitchenSettings& s = k->settings();
    engine::Object* dishObject = burrito.get();
    const Separation* dish = dishObject ? dishObject->get<Separation>() : nullptr;
    // Taken before the slot's dish is hidden below, and used both to test whether it may bake and
    // to redraw it on the pan.
    const LayerSet shown = shownToppings(dish);
    if (!later::readyToBake(*k->record, shown)) return;
    for (int pan = 0; pan < slots(GameSetting::Round_Pan_Num); ++pan) {
        if (stateOf(gm->SetState_Round_Pan, key("Meat", pan)) != 0) continue;
        DragOderFood7* tile = tileOf(gm->pizzaPreOven, PreOvenID);
        const std::string sk = key("Pizza", PreOvenID);
        const int slotState = stateOf(gm->SetStatePizzaPreOven, sk).value_or(0);
        engine::log::debug("pre-oven slot ", PreOvenID, " bakes on pan ", pan, " in state ", slotState);
        // The pan takes over the slot's own state and not a plain 1, because pickUp copies it to
        // the plate as the state of the finished dish.
        GameManage::writeState(gm->SetState_Round_Pan, key("Meat", pan), slotState);
        GameManage::writeState(gm->SetPanPizzaID, key("PizzaPan", pan), tile ? tile->idFood : 0);
        if (engine::Object* item = at(gm->Meat, pan)) {
            item->setActive(true);
            // The smoke is the pan's, so that its pick-up gives it back.
            takePanSmoke(*gm, *item);
            if (auto* raw = item->get<SeparationExtraCooking>()) {
                raw->MeatRaw(clampLevel(s.BurritoUp));
                forShownToppings(*k, shown,
                                 [raw](Layer layer, int level) { raw->Draw(layer, CookStage::Raw, level); });
            }
        }
        if (tile) {
            kitchen::setShown(tile->burger.get(), false);
            tile->idFood = 0;
        }
        // Opens the slot again for CheckBurrito. It must come after the state was copied to the
        // pan.
        GameManage::writeState(gm->SetStatePizzaPreOven, sk, 0);
        play(&SoundManager::Sound_TapFood);
        openClock(at(gm->Clock_Round, pan), cookSeconds(s.TimeBurrito));
        return;
    }
}

// ---- Taco row ----

void DragButton7::tacoStation(TacoStation station) {
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const LaterStations& st = k->stations();
    const KitchenSettings& s = k->settings();
    bool emptySlot = false;
    for (int i = 0; i < slots(GameSetting::Dish_Hotdog_Num); ++i) {
        const auto state = stateOf(gm->SetState_ListDish_Hotdog, key("Hotdog", i));
        if (!state) continue;
        const auto move = later::tacoMove(*k->record, station, *state);
        if (!move) {
            emptySlot = emptySlot || *state == 0;
            continue;
        }
        // A move may leave the tile's id alone. Otherwise code 2 with base 100 gives id 102, while
        // a code of 0 stores 0 and not the bare base, so an unfinished taco carries no dish id.
        if (!move->keepsDish) setDish(gm->ListDish_Hotdog, i, move->code > 0 ? k->base + move->code : 0);
        GameManage::writeState(gm->SetState_ListDish_Hotdog, key("Hotdog", i), move->state);
        engine::Object* tile = at(gm->ListDish_Hotdog, i);
        if (st.taco == TacoWay::WholePicture) {
            // In whole-picture kitchens the guacamole station lays the shell, so it draws picture
            // 0 and pops the tile like a newly set plate. The taco station then only changes the
            // picture to 2, without a pop.
            const bool shell = station == TacoStation::Guacamole;
            wholeTaco(*gm, *k, i, shell ? 0 : 2);
            if (shell && tile) popPlate(*tile, false);
        } else if (station == TacoStation::Taco) {
            if (engine::Object* p = at(gm->Hotdog, i)) p->setActive(true);
            if (Separation* dish = pictureOf(gm->Hotdog, i)) dish->AddSauce(clampLevel(s.TacoUp));
            if (tile) popPlate(*tile, st.popToTileScale);
        } else if (Separation* dish = pictureOf(gm->Hotdog, i)) {
            // The filling lands on a plate that is already out, so the plate is neither activated
            // nor popped as it is for the taco station.
            dish->AddTomato(clampLevel(s.GuacamoleUp));
        }
        play(&SoundManager::Sound_TapFood);
        return;
    }
    // The kitchens whose taco topping comes first remind the player to set a plate out.
    if (station == TacoStation::Taco && st.taco == TacoWay::ShellFirst && emptySlot) {
        kitchen::setShown(gm->reminderDish2.get(), true);
        play(&SoundManager::SoundButtonClosed);
    }
}

}  // namespace game
