// Restaurant 1's serving tile: serve, value booking, combo, flight and the bin.
#include "game/serving/drag_oder_food.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/kitchen1_tables.h"
#include "game/kitchen/kitchen_common.h"
#include "game/level/effects/level_effects.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/level_popups.h"
#include "game/serving/serve_steps.h"
#include "game/serving/time_cooking.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

namespace {

using kitchen1::Family;

// Handles taps on a serving tile that holds one dish, with idFood 0 meaning an empty tile. A tap
// sets the price, looks for the first matching order and, if there is one, sends a copy of the
// dish flying, clears the tile, counts the combo and books the coins. A tap that serves nobody may
// count as the second of a double tap, which throws a burger or hot dog into the bin. The steps
// read idFood and PriceFood from the tile instead of passing them along, so idFood may be cleared
// only after the last of them.
PlayerController* controllerOf(engine::Object* o) {
    return o ? o->get<PlayerController>() : nullptr;
}

// Burger ids add layers to plate and meat: dish 4 gets tomato and cheese but no salad, while dish
// 5 gets all three.
void drawFlight(Separation& dish, int dishId) {
    using S = GameSetting;
    switch (kitchen1::familyOf(dishId)) {
        case Family::Burger:
            dish.AddPlate(1);
            dish.AddMeat(S::MeatUp);
            if (dishId >= 2) dish.AddTomato(S::TomatoUp);
            if (dishId == 3 || dishId == 5) dish.AddSalad(S::LettuceUp);
            if (dishId == 4 || dishId == 5) dish.AddSauce(S::CheeseUp);
            break;
        case Family::Hotdog:
            dish.AddPlate(1);
            dish.AddMeat(S::SausageUp);
            // Flying dishes come from a pool, so a copy may still show sauce from an earlier
            // flight; a plain hot dog hides it explicitly.
            if (dishId == kitchen1::kHotdogKetchupDish)
                dish.AddSauce(S::KetchupUp);
            else if (engine::Object* sauce = dish.sauce.get())
                sauce->setActive(false);
            break;
        case Family::Drink:
            dish.AddMeat(S::SodaUp);
            break;
        case Family::Fries:
            dish.AddMeat(S::FriedUp);
            break;
        case Family::None:
            break;
    }
}

// Returns a pointer into the manager's own strings, so it must not outlive the manager. Null means
// the dish has no flying picture.
const std::string* flightTemplate(const GameManage& gm, int dishId) {
    switch (kitchen1::familyOf(dishId)) {
        case Family::Burger:
            return &gm.finishedBurgerDish;
        case Family::Hotdog:
            return &gm.finishedHotdogDish;
        case Family::Drink:
            return &gm.finishedSodaDish;
        case Family::Fries:
            return &gm.finishedFriesDish;
        case Family::None:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

GameManage* DragOderFood::Manage() {
    // The reference is filled on first use and looked up again once the manager it pointed to is
    // gone.
    if (!_manage) _manage = GameManage::instance;
    return _manage.get();
}

engine::Object* DragOderFood::customer(int k) {
    GameManage* gm = Manage();
    return gm ? kitchen::entry(gm->currentSpawnedCustomer, k) : nullptr;
}

void DragOderFood::onFrame() {
    timeTap += world().time().deltaTime;
}

// ---- The tap ----

void DragOderFood::Tap(engine::Vec2 at) {
    if (idFood == 0) return;
    // Must come before serving, because finishing an order inside PrepareVisuals already books
    // with PriceFood.
    EstablishPrice();
    GameManage* gm = Manage();
    bool served = false;
    const bool anyone = gm && !gm->currentSpawnedCustomer.empty();
    if (anyone) {
        if (const auto match = serving::firstOrderOf(*gm, idFood)) {
            // PrepareVisuals runs the whole serve, including the booking of a completed order, so
            // that booking comes before the combo count and before the dish's own coins.
            PrepareVisuals(match->index, match->slot, at);
            CheckComboStuff(match->index);
            resetPlate();
            CaculatorCoins();
            idFood = 0;
            served = true;
        }
        // With customers present, drinks and fries stop here and never reach the double tap. With
        // none they may reach DoubleTap, which does nothing for a tile without a burger or hot
        // dog.
        if (_listFoodOrder == ListFood::Coke || _listFoodOrder == ListFood::Fried) {
            kitchen::play(&SoundManager::Sound_TapFood);
            return;
        }
    }
    // A tap that served counts for no double tap: the plate it emptied is not thrown away.
    if (!served && serving::secondTap(timeTap)) DoubleTap();
    kitchen::play(&SoundManager::Sound_TapFood);
}

// Writes state 0 for the plate belonging to this tile, for example "Bugger2" when PanMeatID is 2.
// Drinks and fries have no such entry here.
void DragOderFood::resetPlate() {
    GameManage* gm = Manage();
    if (!gm) return;
    if (_listFoodOrder == ListFood::BurgerOrder)
        GameManage::writeState(gm->SetState_ListDish_Bugger, "Bugger" + std::to_string(PanMeatID), 0);
    else if (_listFoodOrder == ListFood::HotdogOrder)
        GameManage::writeState(gm->SetState_ListDish_Hotdog, "Hotdog" + std::to_string(PanSucsageID), 0);
}

void DragOderFood::EstablishPrice() {
    // A dish without a listed price leaves PriceFood at its earlier value.
    if (const auto price = kitchen1::dishPrice(idFood)) PriceFood = *price;
}

void DragOderFood::PrepareVisuals(int k, int p, engine::Vec2 at) {
    PlayerController* c = controllerOf(customer(k));
    if (!c) return;
    // The slot is emptied first, so it is already clear when AfterServeComplete asks whether the
    // order is complete.
    c->idFood[static_cast<std::size_t>(p)] = 0;
    c->OrderServe(idFood, p);
    ActualServingVisuals(k, at);
    AfterServeComplete(k);
    // Serving during tutorial step 4 leads to step 5; serving at any other step asks for step 8.
    if (kitchen::tutorialRunning()) kitchen::requestTutorialStep(kitchen::tutorialStep() == 4 ? 5 : 8);
}

void DragOderFood::ActualServingVisuals(int k, engine::Vec2 at) {
    // Achievements here and the daily task below count the serve itself, so they go up even when
    // no flying copy can be made.
    for (const char* id : kitchen1::serveAchievements(kitchen1::familyOf(idFood)))
        GameConstan::AchievementsUpdate(id, 1);
    GameManage* gm = Manage();
    engine::Object* target = customer(k);
    const std::string* templ = gm ? flightTemplate(*gm, idFood) : nullptr;
    engine::Object* copy =
        templ && !templ->empty() ? world().pool().spawn(*templ, nullptr, {at.x, at.y, 0}) : nullptr;
    if (copy) {
        if (auto* dish = copy->get<Separation>()) {
            // Burgers and hot dogs fly in the looks of this tile's own plate picture.
            const engine::Object* plate = (burger ? burger : hotdog).get();
            if (const Separation* own = plate ? plate->get<Separation>() : nullptr) dish->takeLooks(*own, 1);
            drawFlight(*dish, idFood);
        }
        if (auto* flight = copy->get<MoveOrder>()) flight->setEnabled(true);
    }
    GameConstan::AddDailyTask(0);
    if (!copy) return;
    // The copy normally hangs under the tile. During the tutorial it goes two levels higher,
    // provided both parents exist.
    engine::Object* holder = &object();
    if (kitchen::tutorialRunning() && holder->parent() && holder->parent()->parent())
        holder = holder->parent()->parent();
    copy->setParent(holder, true);
    copy->localScale = engine::Vec3::one();
    // Fries start from the tile instead of the tap point: as a sibling of the tile, the copy can
    // take over its local position unchanged.
    if (kitchen1::familyOf(idFood) == Family::Fries && object().parent()) {
        copy->setParent(object().parent(), true);
        copy->localPosition = object().localPosition;
    }
    if (auto* flight = copy->get<MoveOrder>()) {
        flight->_target = engine::Ref<engine::Object>(target);
        flight->idFood = idFood;
    }
}

void DragOderFood::AfterServeComplete(int k) {
    const Fried* basket = object().get<Fried>();
    // Tells the shared clearing step what this tile holds. The basket number exists only on a tile
    // that has a Fried component; otherwise it is left empty rather than 0, which could be a real
    // index.
    const serving::ServedHolder held{burger.get(),
                                     hotdog.get(),
                                     glass.get(),
                                     GameSetting::SodaUp,
                                     idFood == kitchen1::kFriesDish,
                                     basket ? std::optional<int>(basket->index) : std::nullopt};
    // A served cup starts its clock again.
    if (serving::clearAfterServe(Manage(), object(), held, idFood) == serving::Cleared::Glass)
        if (engine::Object* c = clock.get()) {
            // The clock is shown first and given its length afterwards, so the soda time is the
            // value that stands once both steps are done.
            c->setActive(true);
            if (auto* t = c->get<TimeCooking>()) t->_timeNum = kitchen::cookTime(GameSetting::TimeSoda);
        }
    kitchen::play(&SoundManager::Sound_ServedFood);
    PlayerController* c = controllerOf(customer(k));
    // With dishes still open the customer stays, and only the one that completes the order goes on
    // to the order booking.
    if (!c || !serving::orderComplete(*c)) return;
    c->OrderDone();
    if (c->isHeart)
        CaculatorHeart();
    else
        CaculatorGameEnd();
}

// ---- Value booking ----

void DragOderFood::CaculatorCoins() {
    AchieveCoins(PriceFood);
    serving::bookDish(PriceFood, GameManage::instance.get());
}

void DragOderFood::AchieveCoins(int price) {
    serving::achieveCoins(price);
}

void DragOderFood::CaculatorHeart() {
    // PriceFood is the price of the dish that completed the order, not the sum of the order. The
    // flag is the only difference from CaculatorGameEnd.
    serving::bookOrderDone(PriceFood, true, GameManage::instance.get());
}

void DragOderFood::CaculatorGameEnd() {
    serving::bookOrderDone(PriceFood, false, GameManage::instance.get());
}

// ---- Combo ----

void DragOderFood::CheckComboStuff(int k) {
    // A count of 0 means no badge and no sound for this serve, but the combo bar is updated either
    // way.
    if (const int badge = serving::countCombo()) {
        if (engine::Object* who = customer(k)) CallCombo(*who, badge);
        serving::playComboSound(badge);
    }
    if (GameManage* gm = Manage()) gm->UpdateComboBar();
}

void DragOderFood::CallCombo(engine::Object& who, int number) {
    GameManage* gm = Manage();
    if (!gm || gm->combo.empty()) return;
    engine::Object* badge = world().pool().spawn(gm->combo, who.parent());
    if (!badge) return;
    badge->localScale = engine::Vec3::one();
    // The badge shares the customer's parent, so the customer's local position puts it in the same
    // spot.
    badge->localPosition = who.localPosition;
    // The number is set before the badge is activated, so it is in place when the badge shows.
    if (auto* combo = badge->get<ComboController>()) combo->numberCombo = number;
    badge->setActive(true);
    GameConstan::AchievementsUpdate("20", 1);
    GameConstan::AchievementsUpdate("21", 1);
}

// ---- The bin ----

void DragOderFood::DoubleTap() {
    GameManage* gm = Manage();
    if (engine::Object* b = burger.get()) {
        // In tutorial step 4 the burger has to be served, so a double tap must not throw it away.
        if (kitchen::tutorialRunning() && kitchen::tutorialStep() == 4) return;
        idFood = 0;
        // The same plate state resetPlate writes after a serve, so a binned dish frees its plate
        // just as a served one does.
        if (gm) GameManage::writeState(gm->SetState_ListDish_Bugger, "Bugger" + std::to_string(PanMeatID), 0);
        b->setActive(false);
        ThrowToRecycleBin();
        kitchen::requestTutorialStep(13);
    } else if (engine::Object* h = hotdog.get()) {
        idFood = 0;
        if (gm)
            GameManage::writeState(gm->SetState_ListDish_Hotdog, "Hotdog" + std::to_string(PanSucsageID), 0);
        h->setActive(false);
        ThrowToRecycleBin();
    }
}

void DragOderFood::ThrowToRecycleBin() {
    serving::throwToBin(Manage());
}

std::string DragOderFood::describe() const {
    // An empty tile gives an empty string.
    return idFood ? "dish " + std::to_string(idFood) : std::string{};
}

}  // namespace game
