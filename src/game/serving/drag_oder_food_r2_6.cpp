// Serving tiles of restaurants 2 to 6.
#include "game/serving/drag_oder_food_r2_6.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/kitchen_tutorial_r2_6.h"
#include "game/level/effects/level_effects.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/level_popups.h"
#include "game/serving/serve_steps.h"
#include "game/serving/time_cooking_r2_6.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game::burrito {
namespace {

using kitchen::play;

// In the order of DishKind.
enum class Family { Burrito, Taco, Drink, Nacho, None };

// The code is the id less the kitchen's base, and its meaning depends on the table. With a base of
// 100, dish 121 is a taco where whole pictures are used but nothing in a layered kitchen, while
// dish 133 is the reverse. Drink and side are tested first, so they win over the ranges.
Family familyOf(const KitchenTable& table, int dishId) {
    const int code = dishId - table.base;
    if (code == table.drinkCode) return Family::Drink;
    if (code == table.sideCode) return Family::Nacho;
    if (table.wholePictures) {
        if (code >= 1 && code <= 8) return Family::Burrito;
        if (code == 21 || code == 22) return Family::Taco;
        return Family::None;
    }
    if (code >= 1 && code <= 16) return Family::Burrito;
    if (code >= 31 && code <= 34) return Family::Taco;
    return Family::None;
}

}  // namespace

// The table is taken by address from a reference, so table_ is set for the tile's whole life and
// is used without null checks.
BurritoTile::BurritoTile(int restaurant) : table_(&kitchenTableOrFirst(restaurant)) {}

GameManage* BurritoTile::Manage() const {
    return GameManage::instance.get();
}

std::string BurritoTile::describe() const {
    return idFood ? "dish " + std::to_string(idFood) : std::string();
}

void BurritoTile::onFrame() {
    timeTap += world().time().deltaTime;
}

void BurritoTile::onPointerDown(const engine::PointerEvent& e) {
    Tap({e.position.x, e.position.y, 0});
}

// An id without a price leaves PriceFood unchanged.
void BurritoTile::EstablishPrice() {
    if (const auto price = dishPrice(*table_, idFood)) PriceFood = *price;
}

// The price comes first because book reads it during the serve. Without a manager nothing is
// served and no customer counts as present, but the tap still sounds.
void BurritoTile::Tap(engine::Vec3 from) {
    if (idFood == 0) return;
    EstablishPrice();
    GameManage* gm = Manage();
    const bool served = gm && serveFirstMatch(*gm, from);
    const bool plate = _listFoodOrder == ListFood::BurritoOrder || _listFoodOrder == ListFood::TacoOrder;
    const bool anyone = gm && !gm->currentSpawnedCustomer.empty();
    if (serving::throwsOnTap(served, plate, anyone, timeTap)) DoubleTap();
    play(&SoundManager::Sound_TapFood);
}

// Serves one order slot at most per tap. On false the tile is untouched, and Tap goes on to decide
// whether the plate is thrown away.
bool BurritoTile::serveFirstMatch(GameManage& gm, engine::Vec3 from) {
    const auto match = serving::firstOrderOf(gm, idFood);
    if (!match) return false;
    serve(gm, *match->customer, match->slot, from);
    return true;
}

// The order of steps matters: achievements, flight and resetAfterServe all read idFood, and the
// flight takes its looks from the plate before that plate is handed over for clearing. idFood is
// therefore zeroed only after booking.
void BurritoTile::serve(GameManage& gm, PlayerController& customer, int slot, engine::Vec3 from) {
    customer.idFood[static_cast<std::size_t>(slot)] = 0;
    customer.OrderServe(idFood, slot);
    achievements();
    flight(gm, customer, from);
    GameConstan::AddDailyTask(0);
    resetAfterServe(gm);
    play(&SoundManager::Sound_ServedFood);
    // The result is kept because book needs it later, after OrderDone and the combo step have run
    // on the customer.
    const bool done = serving::orderComplete(customer);
    if (done) customer.OrderDone();
    combo(gm, customer);
    serving::freePlate(gm, *this);
    book(customer, done);
    idFood = 0;
    // A serve ends the restaurant's lesson of the day.
    if (tutorialOn(table_->restaurant))
        tutorialFinish(table_->restaurant, tutorialDayKey(table_->restaurant, GameSetting::Num_Levels));
}

void BurritoTile::achievements() const {
    // Family values index this array directly, so both must keep the same order. None would be
    // index 4, one past the end, which is why it is excluded below.
    constexpr DishKind kinds[]{DishKind::Main1, DishKind::Main2, DishKind::Drink, DishKind::Side};
    const Family family = familyOf(*table_, idFood);
    if (family != Family::None)
        serving::dishAchievements(kinds[static_cast<int>(family)], table_->achievementBase, 0);
}

void BurritoTile::flight(GameManage& gm, PlayerController& customer, engine::Vec3 from) {
    const Family family = familyOf(*table_, idFood);
    const std::string* name = family == Family::Burrito ? &gm.finishedBurgerDish
                              : family == Family::Taco  ? &gm.finishedHotdogDish
                              : family == Family::Drink ? &gm.finishedSodaDish
                              : family == Family::Nacho ? &gm.finishedFriesDish
                                                        : nullptr;
    // An id outside the table's ranges has no flight name, so nothing flies. The rest of the serve
    // still runs: the order, the plate and the booking do not depend on the flight.
    if (family == Family::None && table_->stations().logsUnknownDish)
        engine::log::debug("erroare la spawnat idFood = ", idFood);
    if (!name) return;
    // During a lesson the dish flies above the lesson's overlay, three levels up.
    engine::Object* holder = &object();
    // Stops at the topmost object when there are fewer than three parents.
    if (tutorialOn(table_->restaurant))
        for (int up = 0; up < 3 && holder->parent(); ++up) holder = holder->parent();
    engine::Object* copy = serving::spawnFlight(gm, *name, *holder, from);
    if (!copy) return;
    copy->localScale = engine::Vec3::one();
    const KitchenSettings& s = table_->settings();
    const auto lvl = [](int level) { return clampLevel(level); };
    // Layered kitchens build the dish from Separation layers, whole-picture kitchens swap a single
    // sprite. A copy without the matching component flies as it was spawned.
    if (auto* dish = copy->get<Separation>(); dish && !table_->wholePictures) {
        if (family == Family::Burrito || family == Family::Taco) {
            // The dish flies in the looks of this tile's own plate picture.
            const engine::Object* plate = (family == Family::Burrito ? burger : hotdog).get();
            // The looks are taken before any layer is added, so the layers below are drawn in
            // them. Without a plate picture the copy keeps its own looks.
            if (const Separation* own = plate ? plate->get<Separation>() : nullptr) dish->takeLooks(*own, 1);
            dish->AddPlate(1);
        }
        if (family == Family::Burrito) {
            dish->AddMeat(lvl(s.BurritoUp));
            // Meat is on every burrito; each topping is added only if the dish id holds it, at the
            // level of its own station. Cheese and chilli go through layerOf because the table
            // decides which layer they use.
            const auto holds = [&](Ingredient i) { return holdsIngredient(*table_, idFood, i); };
            if (holds(Ingredient::Cheese)) dish->Add(table_->layerOf(Topping::Cheese), lvl(s.Cheese2Up));
            if (holds(Ingredient::Chilli)) dish->Add(table_->layerOf(Topping::Chilli), lvl(s.ChilliUp));
            if (holds(Ingredient::Yogurt)) dish->AddTomato(lvl(s.YogurtUp));
            if (holds(Ingredient::Salad)) dish->AddSalad(lvl(s.SaladUp));
        } else if (family == Family::Taco) {
            dish->AddMeat(lvl(s.Meat2Up));
            // Code 31 is meat alone, 32 adds guacamole, 33 adds the sauce layer and 34 has both.
            // Guacamole is drawn in the tomato layer, and the sauce follows the TacoUp level.
            const int code = idFood - table_->base;
            if (code == 33 || code == 34) dish->AddSauce(lvl(s.TacoUp));
            if (code == 32 || code == 34) dish->AddTomato(lvl(s.GuacamoleUp));
        } else if (family == Family::Drink) {
            // Drinks and nachos have one picture each, held in the layer AddMeat fills, and take
            // no plate.
            dish->AddMeat(lvl(s.Soda2Up));
        } else {
            dish->AddMeat(lvl(s.NachoUp));
        }
    } else if (auto* image = copy->get<engine::Image>(); image && table_->wholePictures) {
        const auto* art = gm.object().get<BurgersManualAddition>();
        const std::string* sprite = nullptr;
        if (art && family == Family::Burrito) sprite = art->burrito(lvl(s.BurritoBunUp), idFood);
        // Burritos are looked up by their full id, tacos by the id less 20, so codes 21 and 22 are
        // passed as base + 1 and base + 2.
        if (art && family == Family::Taco) sprite = art->taco(lvl(s.TacoUp), idFood - 20);
        if (const StationPictures* pics = StationPictures::of(gm)) {
            if (family == Family::Drink)
                sprite = StationPictures::at(pics->drinkGlassLvls, lvl(s.Soda2Up), "drink");
            if (family == Family::Nacho)
                sprite = StationPictures::at(pics->friesServed, lvl(s.NachoUp), "nachos");
        }
        // When no picture was found, the copy keeps the sprite it was spawned with.
        if (sprite) image->sprite = *sprite;
    }
    // Only nachos pass the tile along as the source object; the other dishes send null.
    serving::sendFlight(*copy, customer, family == Family::Nacho ? &object() : nullptr);
}

void BurritoTile::resetAfterServe(GameManage& gm) {
    // The cup shows the empty glass of this kitchen's own drink level; the basket is the tile's Fried
    // index when the scene gives one.
    const Fried* fried = object().get<Fried>();
    // Gathers everything this tile might be showing, and clearAfterServe reports which kind it
    // cleared. A Fried component's index takes precedence over the basket field.
    const serving::ServedHolder held{burger.get(),
                                     hotdog.get(),
                                     glass.get(),
                                     clampLevel(table_->settings().Soda2Up),
                                     idFood == table_->sideId(),
                                     fried ? fried->index : basket};
    // Only a cleared glass starts the refill clock, and only if the scene gave the tile one. Fast
    // cooking halves the time: a TimeSoda of 4 would run for 2 seconds.
    if (serving::clearAfterServe(&gm, object(), held, idFood) == serving::Cleared::Glass)
        if (engine::Object* c = clock.get())
            startClock(*c, GameConstan::fastCooking ? GameSetting::TimeSoda * 0.5f : GameSetting::TimeSoda);
}

void BurritoTile::combo(GameManage& gm, PlayerController& customer) {
    serving::comboStep(gm, customer);
}

// Expects PriceFood from this same tap. An unknown finish type returns before anything is booked,
// so the dish and the completed order earn nothing either. Otherwise the dish is booked first,
// then the order, which receives the price of its last dish only.
void BurritoTile::book(PlayerController& customer, bool orderDone) {
    const int price = PriceFood;
    GameManage* gm = Manage();
    // Unlike restaurant 1, the coin achievements count only on levels with a known finish type.
    if (!finishRule(GameSetting::isFinish).valid) return;
    serving::achieveCoins(price);
    serving::bookDish(price, gm);
    if (orderDone) serving::bookOrderDone(price, customer.isHeart, gm);
}

// Tap calls this only after throwsOnTap has agreed; called directly, it throws the plate without
// checking the time or the customers.
void BurritoTile::DoubleTap() {
    if (GameManage* gm = Manage()) serving::throwPlate(*gm, *this);
}

void BurritoTile::ThrowToRecycleBin() {
    if (GameManage* gm = Manage()) serving::throwToBin(gm);
}

}  // namespace game::burrito
