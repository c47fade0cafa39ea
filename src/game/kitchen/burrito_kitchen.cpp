// Station taps of the burrito and taco kitchens of restaurants 2 to 6.
#include "game/kitchen/burrito_kitchen.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/customers/separation.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/kitchen_tutorial_r2_6.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/serve_steps.h"
#include "game/serving/time_cooking_r2_6.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/store.h"

namespace game::burrito {
namespace {

using kitchen::cookSeconds;
using kitchen::drinkSeconds;
using kitchen::play;
// Callers take null to mean that the scene has no object for this index. They skip the picture,
// tile or clock it stands for, while the state change still goes through.
engine::Object* at(const GameManage::ObjectList& list, int i) {
    return kitchen::entry(list, i);
}

// The burrito row lives in the members named Bugger and the taco row in those named Hotdog. key,
// pictures, tiles and slotCount use the same pairing; if one of them differed, a slot would be
// checked in one row and drawn or counted in the other.
StateTable& states(GameManage& gm, Row row) {
    return row == Row::Burrito ? gm.SetState_ListDish_Bugger : gm.SetState_ListDish_Hotdog;
}
const StateTable& states(const GameManage& gm, Row row) {
    return row == Row::Burrito ? gm.SetState_ListDish_Bugger : gm.SetState_ListDish_Hotdog;
}
// Burrito slot 0 gives "Bugger0" and taco slot 2 gives "Hotdog2". The text must match the keys
// already in the state tables, since plateState reports a slot with an unknown key as missing.
std::string key(Row row, int slot) {
    return (row == Row::Burrito ? "Bugger" : "Hotdog") + std::to_string(slot);
}
const GameManage::ObjectList& pictures(const GameManage& gm, Row row) {
    return row == Row::Burrito ? gm.Bugger : gm.Hotdog;
}
// A slot has two objects: the picture shows the dish, while the tile carries the BurritoTile with
// the dish id and is the one that pops.
const GameManage::ObjectList& tiles(const GameManage& gm, Row row) {
    return row == Row::Burrito ? gm.ListDish_Bugger : gm.ListDish_Hotdog;
}

// Restaurant 2's whole-dish pictures: burrito entry k at the plate level, taco entry k at the shell level.
void wholePicture(GameManage& gm, Row row, int slot, int k) {
    engine::Object* picture = at(pictures(gm, row), slot);
    if (!picture) return;
    // The picture is shown before the art is looked up, so when the art or the sprite is missing
    // it appears with the sprite it already had.
    picture->setActive(true);
    const auto* art = gm.object().get<BurgersManualAddition>();
    if (!art) {
        engine::log::warn("restaurant 2 level has no whole-dish pictures");
        return;
    }
    const KitchenSettings& s = GameSetting::kitchen(2);
    // The row's upgrade level and k together choose one finished image, so a single sprite
    // replaces the whole dish, topping and all.
    const std::string* sprite = row == Row::Burrito ? art->burrito(clampLevel(s.BurritoBunUp), k)
                                                    : art->taco(clampLevel(s.TacoUp), k);
    if (auto* image = picture->get<engine::Image>(); image && sprite) image->sprite = *sprite;
}

// Also switches the picture on, so call it only when the slot has something to show. Null means
// there is nothing to draw on; the callers then skip the drawing and keep the new state.
Separation* layered(const GameManage& gm, Row row, int slot) {
    engine::Object* picture = at(pictures(gm, row), slot);
    if (!picture) return nullptr;
    picture->setActive(true);
    auto* dish = picture->get<Separation>();
    if (!dish) engine::log::warn("plate picture ", picture->path(), " has no layers");
    return dish;
}

int levelOf(const KitchenTable& table, Topping topping) {
    return toppingLevel(table.settings(), topping);
}

bool tutorialRunning(const KitchenTable& table) {
    return tutorialOn(table.restaurant);
}

// A lesson step of the kitchen's lesson (-1: none there).
void lesson(const KitchenTable& table, int LessonSteps::*step) {
    // The caller names a field of LessonSteps and the restaurant's table supplies its number, so
    // the same station code serves lessons whose steps are numbered differently.
    const int s = table.lesson().steps.*step;
    if (s >= 0 && tutorialRunning(table)) tutorialSetStep(table.restaurant, s);
}

}  // namespace

int toppingLevel(const KitchenSettings& s, Topping topping) noexcept {
    switch (topping) {
        case Topping::Cheese:
            return clampLevel(s.Cheese2Up);
        case Topping::Chilli:
            return clampLevel(s.ChilliUp);
        case Topping::Yogurt:
            return clampLevel(s.YogurtUp);
        case Topping::Salad:
            return clampLevel(s.SaladUp);
    }
    // Reached only by a value outside the four toppings; the level falls back to 1.
    return 1;
}

// A missing slot differs from an empty one, which holds 0. An empty optional equals no number, so
// comparisons with 0 or 1 pass over missing slots without a separate test.
std::optional<int> plateState(const GameManage& gm, Row row, int slot) {
    const StateTable& t = states(gm, row);
    const auto it = t.find(key(row, slot));
    if (it == t.end()) return std::nullopt;
    return it->second;
}

// Does not check that the slot exists or that the change is allowed. The callers in this code read
// plateState first and write only after it has given a fitting state.
void setPlateState(GameManage& gm, Row row, int slot, int state) {
    GameManage::writeState(states(gm, row), key(row, slot), state);
}

// The count comes from the settings and not from the level's tables, so a loop up to it can meet
// slots the level lacks; plateState returns nothing for those.
int slotCount(const GameManage& /*gm*/, Row row) {
    const int n = row == Row::Burrito ? GameSetting::Dish_Bugger_Num : GameSetting::Dish_Hotdog_Num;
    return std::max(n, 0);
}

// The pointer leads into the tile's own component, so use it at once and do not keep it beyond the
// life of the tile.
int* tileDish(const GameManage& gm, Row row, int slot) {
    engine::Object* tile = at(tiles(gm, row), slot);
    if (!tile) return nullptr;
    auto* t = tile->get<BurritoTile>();
    return t ? &t->idFood : nullptr;
}

void popTile(const KitchenTable& table, engine::Object& tile) {
    // Restaurant 3's tiles settle at the size they grew to.
    kitchen::popTile(tile, table.popGrow, table.popKeepsGrow ? table.popGrow : engine::Vec3::one());
}

// burritoAfter turns the present state and the topping into a dish code, or nothing when they do
// not go together. The code then yields the dish id, the new state and the picture. Each refusal
// returns before the first write, so false means that nothing has changed.
bool addTopping(GameManage& gm, const KitchenTable& table, int slot, Topping topping) {
    const auto state = plateState(gm, Row::Burrito, slot);
    if (!state) return false;
    const auto code = burritoAfter(table, *state, topping);
    if (!code) return false;
    // The dish id goes first, then the state, so a tile never holds a dish its plate does not show.
    if (int* dish = tileDish(gm, Row::Burrito, slot)) *dish = table.dishId(*code);
    setPlateState(gm, Row::Burrito, slot, burritoState(*code));
    // A whole picture is replaced by the one for the new code. A layered dish keeps its earlier
    // layers and gets just the new topping, at that topping's own upgrade level.
    if (table.wholePictures) {
        wholePicture(gm, Row::Burrito, slot, *code);
    } else if (Separation* dish = layered(gm, Row::Burrito, slot)) {
        dish->Add(table.layerOf(topping), levelOf(table, topping));
    }
    return true;
}

// Works in the reverse order of addTopping: tacoAfter gives the next state, and tacoCode derives
// the dish code from it. Both must succeed before anything is written, or the plate stays as it
// was.
bool addFilling(GameManage& gm, const KitchenTable& table, int slot, TacoFilling filling) {
    const auto state = plateState(gm, Row::Taco, slot);
    if (!state) return false;
    const auto next = tacoAfter(table, *state, filling);
    if (!next) return false;
    const auto code = tacoCode(table, *next);
    if (!code) return false;
    if (int* dish = tileDish(gm, Row::Taco, slot)) *dish = table.dishId(*code);
    setPlateState(gm, Row::Taco, slot, *next);
    if (table.wholePictures) {
        // Taco pictures are numbered from the code less 20, so code 22 shows entry 2.
        wholePicture(gm, Row::Taco, slot, *code - 20);
    } else if (Separation* dish = layered(gm, Row::Taco, slot)) {
        // The layer methods have the names of other ingredients: the taco goes on through AddSauce
        // and the guacamole through AddTomato, each at its own level.
        const KitchenSettings& s = table.settings();
        if (filling == TacoFilling::Taco)
            dish->AddSauce(clampLevel(s.TacoUp));
        else
            dish->AddTomato(clampLevel(s.GuacamoleUp));
    }
    return true;
}

// ---- The station ----

BurritoStation::BurritoStation(int restaurant)
    : PanButton(kitchenTableOrFirst(restaurant).stationClass), table_(&kitchenTableOrFirst(restaurant)) {}

// The index is the station class, so stations of one class share a single flag, and a write
// through this reference is seen by all of them.
bool& BurritoStation::burntFlag() const noexcept {
    return LevelFlags::data().isBurnt[static_cast<std::size_t>(table_->stationClass)];
}
bool& BurritoStation::binFlag() const noexcept {
    return LevelFlags::data().ItemsRecycleBin[static_cast<std::size_t>(table_->stationClass)];
}

// The handle empties when the scene goes, so the manager is fetched anew for each action and may
// be null.
GameManage* BurritoStation::Manage() const {
    return GameManage::instance.get();
}

std::string BurritoStation::describe() const {
    std::string out = "kind " + std::to_string(static_cast<int>(FoodID));
    if (BurritoComplete || MeatComplete) out += " cooked";
    if (burn) out += " burnt";
    return out;
}

void BurritoStation::onShow() {
    // VibrateAnimThis grows from this scale and returns to it, so it has to be the resting size of
    // the button.
    initialScale = object().localScale;
    CokeUpgrade();
    // A positive delay leaves the price to a routine; zero or less publishes it before onShow
    // returns.
    if (table_->priceDelay > 0)
        startRoutine(delayFoodPrice(table_->priceDelay));
    else
        PublishPrice();
}

engine::Routine BurritoStation::delayFoodPrice(float seconds) {
    co_await engine::waitSeconds(seconds);
    PublishPrice();
}

void BurritoStation::PublishPrice() {
    // Kinds without an ingredient price get no row and leave the price fields alone.
    const auto row = stationPrice(*table_, FoodID);
    if (!row) return;
    // Product id 0 marks the ingredient with a fixed price. It skips loadPrice, and the station's
    // own Price stays as it was.
    if (row->productId == 0) {
        priceField(*table_, row->field) = kSaladPrice;
        return;
    }
    Price = loadPrice(*table_, row->productId, row->level, Price);
    priceField(*table_, row->field) = Price;
}

void BurritoStation::VibrateAnimThis() {
    auto& tweens = world().tweens();
    // Both ends of the shake are worked out from initialScale and not from the current scale, so
    // quick repeated taps cannot make the button creep larger. A resting scale of (1, 1, 1) swells
    // to (1.15, 1.1, 1) and comes back.
    const engine::Vec3 to{initialScale.x * 1.15f, initialScale.y * 1.1f, initialScale.z};
    // The callback holds a handle and a copy of the scale instead of `this`, because the station
    // may be gone when the first tween ends; the second tween is then not started.
    engine::Ref<engine::Object> self(object());
    const engine::Vec3 back = initialScale;
    tweens.scaleTo(object(), to, 0.15f).ease(engine::Ease::InSine).onComplete([self, back] {
        if (engine::Object* o = self.get())
            o->world().tweens().scaleTo(*o, back, 0.1f).ease(engine::Ease::OutSine);
    });
}

namespace {

// Whole-picture burritos have no yogurt layer to take.
bool takesYogurt(BurritoStation& s) {
    return !s.table().wholePictures;
}

// One handler per station kind, by Function number: whether the station shakes when tapped, whether it
// can take the tap now, and what the tap does. A new kind is a new row.
constexpr auto kHandlerCount = static_cast<std::size_t>(Function::Dish2) + 1;
// Built at compile time and indexed by the Function number. Dish2 sets the size, so it must remain
// the highest kind given a row; a larger index would be out of bounds and fail the build.
constexpr std::array<StationHandler, kHandlerCount> kHandlers = [] {
    std::array<StationHandler, kHandlerCount> h{};
    // Replaces the whole entry and turns its shake on. The pans' shake can therefore be switched
    // off only after their rows are set, as done at the end.
    const auto set = [&h](Function f, void (BurritoStation::*apply)(),
                          bool (*can)(BurritoStation&) = nullptr) {
        h[static_cast<std::size_t>(f)] = {true, can, apply};
    };
    // Kinds without a handler still shake, except the order counter, potatoes and nachos.
    for (auto& row : h) row.shakes = true;
    for (Function idle : {Function::FoodOder, Function::Potato, Function::Nacho})
        h[static_cast<std::size_t>(idle)].shakes = false;
    set(Function::MachineNacho, &BurritoStation::CheckMachine);
    set(Function::Burrito, &BurritoStation::CheckBurrito);
    set(Function::Meat, &BurritoStation::CheckMeat);
    set(Function::Taco, &BurritoStation::CheckTaco);
    set(Function::Cheese, &BurritoStation::CheckCheese);
    set(Function::Chilli, &BurritoStation::CheckChilli);
    set(Function::Yogurt, &BurritoStation::CheckYogurt, takesYogurt);
    set(Function::Salad, &BurritoStation::CheckSalad);
    set(Function::Guacamole, &BurritoStation::CheckGuacamole);
    set(Function::PanMeat, &BurritoStation::CheckPanMeat);
    set(Function::PanBurrito, &BurritoStation::CheckPanBurrito);
    set(Function::Dish1, &BurritoStation::CheckDish1);
    set(Function::Dish2, &BurritoStation::CheckDish2);
    // The pans answer with their clocks, not a shake.
    h[static_cast<std::size_t>(Function::PanMeat)].shakes = false;
    h[static_cast<std::size_t>(Function::PanBurrito)].shakes = false;
    return h;
}();

}  // namespace

const StationHandler* stationHandler(Function kind) noexcept {
    return kitchen::handlerOf(kHandlers, kind);
}

// Pointer down and pointer click both end here. FoodID is read at each tap, so it alone decides
// which row of kHandlers answers.
void BurritoStation::Tap() {
    kitchen::runTap(*this, stationHandler(FoodID));
}

// Lays one plate per tap, on the first slot whose state is 0, and sets that slot to 1. With states
// 2, 0, 0 the middle slot becomes 1 and the last stays empty. When no slot is empty the tap has no
// effect and no sound.
void BurritoStation::placePlate(Row row) {
    GameManage* gm = Manage();
    if (!gm) return;
    for (int i = 0; i < slotCount(*gm, row); ++i) {
        if (plateState(*gm, row, i) != 0) continue;
        setPlateState(*gm, row, i, 1);
        if (table_->wholePictures) {
            // Entry 0 is the bare plate or shell; cookedOntoPlate moves on to entry 1 when the
            // cooked item arrives.
            wholePicture(*gm, row, i, 0);
        } else if (Separation* dish = layered(*gm, row, i)) {
            const KitchenSettings& s = table_->settings();
            // The plate has no level of its own here: burrito plates follow the burrito upgrade
            // and taco plates the meat upgrade.
            dish->AddPlate(clampLevel(row == Row::Burrito ? s.BurritoUp : s.Meat2Up));
        }
        if (engine::Object* tile = at(tiles(*gm, row), i)) popTile(*table_, *tile);
        if (table_->wholePictures && row == Row::Taco)
            play(&SoundManager::Sound_TapFood);
        else
            play(&SoundManager::Sound_Dish);
        return;
    }
}

void BurritoStation::CheckDish2() {
    // Step 8 of a lesson waits for the taco, so the burrito plates give nothing then.
    if (!(tutorialRunning(*table_) && tutorialStep(table_->restaurant) == 8)) placePlate(Row::Burrito);
    platesLesson();
}

// Moves step 0 to 1, and step 8 to the table's follow-up if there is one; other steps stay. It
// runs after the plate tap whether or not a plate was laid.
void BurritoStation::platesLesson() {
    if (!tutorialRunning(*table_)) return;
    const int step = tutorialStep(table_->restaurant);
    if (step == 0)
        tutorialSetStep(table_->restaurant, 1);
    else if (const int next = table_->lesson().steps.tacoPlatesAfterEight; step == 8 && next >= 0)
        tutorialSetStep(table_->restaurant, next);
}

void BurritoStation::CheckDish1() {
    // Some first plate stations only bounce; their shells come from the taco station.
    if (table_->stations().plateStationBounces) return;
    // While FoodID2 is below 1 no taco plate is laid, but the lesson is still updated.
    if (GameSetting::FoodID2 >= 1) placePlate(Row::Taco);
    platesLesson();
}

// The tap means two things. In whole-picture kitchens the shell is itself the plate, so it is laid
// on an empty slot. Elsewhere the taco is a filling and goes to the first plate that accepts it.
void BurritoStation::CheckTaco() {
    GameManage* gm = Manage();
    if (!gm) return;
    if (table_->wholePictures) {
        placePlate(Row::Taco);
        lesson(*table_, &LessonSteps::tacoShell);
        return;
    }
    for (int i = 0; i < slotCount(*gm, Row::Taco); ++i) {
        // addFilling refuses missing slots and plates in the wrong state alike, so the loop simply
        // moves on until one accepts.
        if (!addFilling(*gm, *table_, i, TacoFilling::Taco)) continue;
        if (engine::Object* tile = at(gm->ListDish_Hotdog, i)) popTile(*table_, *tile);
        play(&SoundManager::Sound_TapFood);
        break;
    }
    lesson(*table_, &LessonSteps::tacoFilled);
}

// One portion goes to the first taco that accepts it. Unlike CheckTaco, this neither pops the tile
// nor touches the lesson.
void BurritoStation::CheckGuacamole() {
    GameManage* gm = Manage();
    if (!gm) return;
    for (int i = 0; i < slotCount(*gm, Row::Taco); ++i) {
        if (!addFilling(*gm, *table_, i, TacoFilling::Guacamole)) continue;
        play(&SoundManager::Sound_TapFood);
        return;
    }
}

// Shared by the four topping stations. The loop ends with the first plate that accepts: if slot 0
// refuses and slots 1 and 2 could both take the topping, only slot 1 changes.
void BurritoStation::topping(Topping t) {
    GameManage* gm = Manage();
    if (!gm) return;
    bool added = false;
    for (int i = 0; i < slotCount(*gm, Row::Burrito) && !added; ++i) {
        if (!addTopping(*gm, *table_, i, t)) continue;
        added = true;
        // Whole-picture kitchens pop the tile and use the cheese sound for whatever topping was
        // added. Layered kitchens do not pop here and choose the sound by topping, with chilli and
        // yogurt sharing one.
        if (table_->wholePictures) {
            if (engine::Object* tile = at(gm->ListDish_Bugger, i)) popTile(*table_, *tile);
            play(&SoundManager::Sound_Cheese);
        } else if (t == Topping::Cheese) {
            play(&SoundManager::Sound_Cheese);
        } else if (t == Topping::Salad) {
            play(&SoundManager::Sound_Salad);
        } else {
            play(&SoundManager::Sound_Tomato);
        }
    }
    // The cheese step is set even when no plate took the cheese, the salad step only after a plate
    // took the salad.
    if (t == Topping::Cheese) lesson(*table_, &LessonSteps::cheese);
    if (t == Topping::Salad && added) lesson(*table_, &LessonSteps::salad);
}

void BurritoStation::openClock(engine::Object& clock, int seconds) {
    startClock(clock, static_cast<float>(cookSeconds(seconds)));
    // Only clocks set to zero here grow from nothing. During a lesson, or in the other kitchens,
    // the tween starts from the scale the clock already has.
    if (table_->clockFromZero && !tutorialRunning(*table_)) clock.localScale = {0, 0, 0};
    world().tweens().scaleTo(clock, engine::Vec3::one(), 0.2f).ease(engine::Ease::InBack);
}

// Puts one raw item on the first free pan of its kind. Round pans take burritos, kept under "Meat"
// keys and in the Meat list; square pans take the taco's meat, kept under "Sausage" and in the
// Sausage list. With "Meat0" at 1 and "Meat1" at 0, the burrito goes to round pan 1.
void BurritoStation::rawOntoPan(bool round) {
    GameManage* gm = Manage();
    if (!gm) return;
    StateTable& pans = round ? gm->SetState_Round_Pan : gm->SetState_Square_Pan;
    const int count = round ? GameSetting::Round_Pan_Num : GameSetting::Square_Pan_Num;
    const char* word = round ? "Meat" : "Sausage";
    for (int p = 0; p < count; ++p) {
        const auto it = pans.find(word + std::to_string(p));
        if (it == pans.end() || it->second != 0) continue;
        // From here the pan counts as taken, even if its item or clock object is missing below.
        it->second = 1;
        const KitchenSettings& s = table_->settings();
        const int level = clampLevel(round ? s.BurritoUp : s.Meat2Up);
        if (engine::Object* item = at(round ? gm->Meat : gm->Sausage, p)) {
            item->setActive(true);
            if (table_->wholePictures) {
                const auto* art = gm->object().get<BurgersManualAddition>();
                // Any missing link, be it the art, the level's sprite or the image, leaves the
                // item visible with its earlier sprite.
                const SpriteLevels* raw = art ? (round ? &art->meatsRaw : &art->sausagesRaw) : nullptr;
                const std::string* sprite = raw ? spriteAt(*raw, level, "raw pan item") : nullptr;
                if (auto* image = item->get<engine::Image>(); image && sprite) image->sprite = *sprite;
            } else if (auto* look = item->get<SeparationCooking>()) {
                look->MeatRaw(level);
            }
        }
        level_smoke::ShowCookingSmoke(*gm, round ? kRoundPan : kSquarePan, p);
        if (round) play(&SoundManager::Sound_TapFood);
        if (engine::Object* clock = at(round ? gm->Clock_Round : gm->Clock_Square, p))
            openClock(*clock, round ? s.TimeBurrito : s.TimeTaco);
        if (!round) play(&SoundManager::Sound_Meat);
        return;
    }
}

void BurritoStation::CheckBurrito() {
    rawOntoPan(true);
    lesson(*table_, &LessonSteps::burritoOnPan);
}

void BurritoStation::CheckMeat() {
    rawOntoPan(false);
    if (const Lesson& l = table_->lesson(); l.endsOnMeat && tutorialRunning(*table_)) {
        // The meat of the second day ends the lessons, both days at once.
        tutorialFinish(table_->restaurant, l.dayTwoKey);
        state::store().setInt(l.dayOneKey, 1);
    }
    // lesson asks again whether the tutorial is on, so it goes by whatever the finish above has
    // left.
    lesson(*table_, &LessonSteps::meatOnPan);
}

// Moves the cooked item of this station's pan to the first plate in state 1, which becomes 2, then
// clears the pan. If no plate is ready, the pan, its cooked flag and its clock are left untouched,
// so the player can lay a plate and tap again.
void BurritoStation::cookedOntoPlate(bool round) {
    GameManage* gm = Manage();
    if (!gm) return;
    const Row row = round ? Row::Burrito : Row::Taco;
    // The pan number is a scene value of the station. It must equal the index under which
    // rawOntoPan filled the pan, because the clock, the item and the state key are all found by
    // it.
    const int pan = round ? PanMeatID : PanSucsageID;
    bool emptySlot = false;
    for (int i = 0; i < slotCount(*gm, row); ++i) {
        const auto state = plateState(*gm, row, i);
        if (state == 0) emptySlot = true;
        if (state != 1) continue;
        const int code = round ? plainBurritoCode() : plainTacoCode(*table_);
        if (int* dish = tileDish(*gm, row, i)) *dish = table_->dishId(code);
        setPlateState(*gm, row, i, 2);
        const KitchenSettings& s = table_->settings();
        if (table_->wholePictures) {
            wholePicture(*gm, row, i, 1);
        } else if (Separation* dish = layered(*gm, row, i)) {
            // Some kitchens dress the taco's meat at the meat station's level, the others at the taco's.
            const int meatLevel = table_->stations().tacoMeatFromMeatStation ? s.Meat2Up : s.TacoUp;
            dish->AddMeat(clampLevel(round ? s.BurritoUp : meatLevel));
        }
        (round ? BurritoComplete : MeatComplete) = false;
        if (engine::Object* clock = at(round ? gm->Clock_Round : gm->Clock_Square, pan))
            clock->setActive(false);
        releaseCookSmoke();
        // State 0 is what rawOntoPan looks for, so this write is what frees the pan for the next
        // raw item.
        GameManage::writeState(round ? gm->SetState_Round_Pan : gm->SetState_Square_Pan,
                               (round ? "Meat" : "Sausage") + std::to_string(pan), 0);
        if (engine::Object* item = at(round ? gm->Meat : gm->Sausage, pan)) item->setActive(false);
        if (engine::Object* tile = at(tiles(*gm, row), i)) popTile(*table_, *tile);
        play(&SoundManager::Sound_TapFood);
        if (table_->lesson().slidesOnCook) round ? slideChocolate() : slideVanilla();
        return;
    }
    // The reminder appears only if a plate could be laid. States 2, 0, 2 have no bare plate but
    // one empty slot, so it shows; with 2, 2, 2 there is no room and the tap ends silently.
    if (!emptySlot) return;
    if (engine::Object* reminder = (round ? gm->reminderDish1 : gm->reminderDish2).get())
        reminder->setActive(true);
    play(&SoundManager::SoundButtonClosed);
}

void BurritoStation::CheckPanBurrito() {
    panTap(true);
}
void BurritoStation::CheckPanMeat() {
    panTap(false);
}

// A pan that is empty or still cooking has neither flag set, so tapping it does nothing.
void BurritoStation::panTap(bool round) {
    // The clock clears the cooked flag when it sets burn, so the order of the two tests does not matter.
    if (burn) {
        throwAway(round);
    } else if (round ? BurritoComplete : MeatComplete) {
        cookedOntoPlate(round);
        // Set after any tap on a cooked pan, also when no plate was ready for the item.
        lesson(*table_, round ? &LessonSteps::burritoCooked : &LessonSteps::meatCooked);
    }
}

void BurritoStation::OpenRecycleBin() {
    kitchen::openRecycleBin(Manage());
}

void BurritoStation::throwAway(bool round) {
    GameManage* gm = Manage();
    if (!gm) return;
    const int pan = round ? PanMeatID : PanSucsageID;
    // Cleared before the throw, so another tap does not find the same item burnt and throw it away
    // twice.
    burn = false;
    // The shared routine gets the item, the state table and the key of this pan, built just as
    // rawOntoPan builds it: square pan 1 is "Sausage1".
    kitchen::throwBurntAway(*gm,
                            {*this, (round ? burrito : meat).get(), at(round ? gm->Meat : gm->Sausage, pan),
                             round ? gm->SetState_Round_Pan : gm->SetState_Square_Pan,
                             (round ? "Meat" : "Sausage") + std::to_string(pan)});
}

void BurritoStation::CheckMachine() {
    if (GameManage* gm = Manage();
        gm && serving::machineMayStart(*gm, clampLevel(table_->settings().MachineNachoUp)))
        ClickPotato();
    // Stands outside the condition, so the tap is heard even when the machine does not start.
    play(&SoundManager::Sound_TapFood);
}

// Starts the machine without asking whether it may; CheckMachine asks machineMayStart beforehand,
// and another caller would have to do the same.
void BurritoStation::ClickPotato() {
    GameManage* gm = Manage();
    if (!gm) return;
    VibrateAnimThis();
    GameManage::writeState(gm->StateMachine, "Machine", 1);
    const KitchenSettings& s = table_->settings();
    // The machine's level sets how many portions appear and the nacho level how they look.
    // Counting starts at child 1, so level 2 shows children 1 and 2 and leaves child 0 alone.
    if (table_->wholePictures)
        if (engine::Object* machine = gm->Item9.get())
            for (int k = 1; k <= clampLevel(s.MachineNachoUp); ++k)
                if (engine::Object* portion = machine->child(static_cast<std::size_t>(k))) {
                    portion->setActive(true);
                    if (auto* look = portion->get<SeparationCooking>()) look->MeatRaw(clampLevel(s.NachoUp));
                }
    // This clock is started directly and not through openClock, so it does not get the scale-in of
    // the pan clocks.
    if (engine::Object* clock = gm->ClockMachine.get())
        startClock(*clock, static_cast<float>(cookSeconds(s.TimeMachineNacho)));
}

// onShow calls this on every station; the kind test leaves the cups to the soda station alone.
void BurritoStation::CokeUpgrade() {
    if (FoodID != Function::Soda) return;
    if (GameManage* gm = Manage())
        serving::armDrinkCups(*gm, clampLevel(table_->settings().Soda2Up), drinkSeconds(), true);
}

}  // namespace game::burrito
