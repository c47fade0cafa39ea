// The later kitchen's serving tile.
#include "game/serving/drag_oder_food7.h"

#include <optional>

#include "engine/world.h"
#include "game/customers/dish_ids.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/kitchen_common.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/level/game_manage.h"
#include "game/serving/cooking_clock.h"
#include "game/serving/later_prices.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game {
namespace {

using burrito::clampLevel;
using kitchen::play;
using later::KitchenInPlay;

// The kind of a code the tile can hold: the kitchen's drink and side, the layered main dishes 1 to 16 and
// the tacos 31 to 34.
std::optional<DishKind> kindOf(const KitchenRecord& r, int code) {
    // The drink and side codes are compared before the ranges, so a kitchen whose drink or side
    // code lies within 1 to 16 or 31 to 34 still gets the right kind.
    if (code == r.drinkCode) return DishKind::Drink;
    if (code == r.sideCode) return DishKind::Side;
    if (code >= 1 && code <= 16) return DishKind::Main1;
    if (code >= 31 && code <= 34) return DishKind::Main2;
    // Codes from 17 to 30, and those above 34, have no kind unless they are the drink or side;
    // ActualServingVisuals then sends nothing flying and counts no achievement.
    return std::nullopt;
}

// The served dish flies as its holder shows it at the tap: the holder's own picture (a whole dish, a
// plate, a cup, a basket) and every layer of its dish picture, so the flight and the plate never differ.
void flyAs(engine::Object& flight, const engine::Object* holder) {
    // Without a holder the flight keeps the size and looks it was spawned with.
    if (!holder) return;
    flight.size = holder->size;
    if (auto* mine = flight.get<engine::Image>()) {
        // A holder whose image is absent or disabled shows only its layers, so the flight's own
        // sprite is cleared instead of being left to show behind them.
        const auto* theirs = holder->get<engine::Image>();
        // Assigned in place, not through a copy: the flight keeps the room of its name.
        if (theirs && theirs->enabled())
            mine->sprite = theirs->sprite;
        else
            mine->sprite.clear();
    }
    const auto* own = holder->get<Separation>();
    if (auto* dish = flight.get<Separation>(); dish && own) dish->copyShown(*own);
}

}  // namespace

GameManage* DragOderFood7::Manage() const {
    return GameManage::instance.get();
}

int DragOderFood7::GetCurId() const {
    const GameManage* gm = Manage();
    return gm ? game::GetCurId(*gm) : game::GetCurId(0, false);
}

std::string DragOderFood7::describe() const {
    return idFood ? "dish " + std::to_string(idFood) : std::string();
}

// Decides once per showing whether this kitchen keeps a resting scale. With no manager or no later
// kitchen in play the flag is false and initialScale stays zero.
void DragOderFood7::onShow() {
    const GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    keepsScale_ = k && k->stations().popToTileScale;
}

void DragOderFood7::onFrame() {
    timeTap += world().time().deltaTime;
    // A zero vector means the scale is not taken yet. Once a real scale is stored, later frames
    // leave it alone, so a pop that changes localScale cannot become the new resting scale.
    if (keepsScale_ && initialScale == engine::Vec3{}) initialScale = object().localScale;
}

void DragOderFood7::onPointerDown(const engine::PointerEvent& e) {
    Tap({e.position.x, e.position.y, 0});
}

// An unknown kitchen gives 0, so the price of an earlier dish never carries over to this tap.
void DragOderFood7::EstablishPrice() {
    const GameManage* gm = Manage();
    const KitchenRecord* k = gm ? laterPriceKitchen(*gm) : nullptr;
    PriceFood = k ? laterDishPrice(*k, idFood) : 0;
}

// The price is set before a customer is looked for, because both the order booking in
// AfterServeComplete and CaculatorCoins read PriceFood. An empty tile or a pre-oven slot returns
// at once, without even the tap sound.
void DragOderFood7::Tap(engine::Vec3 from) {
    if (idFood == 0 || _listFoodOrder == ListFood::PizzaPreOvenOrder) return;
    EstablishPrice();
    GameManage* gm = Manage();
    bool served = false;
    if (gm)
        if (const auto match = serving::firstOrderOf(*gm, idFood)) {
            // idFood must last through these steps: the order, the flight and the clearing all
            // read it. It is zeroed only at the end, which marks the tile as empty for the next
            // tap.
            PrepareVisuals(*gm, *match->customer, match->slot, from);
            serving::comboStep(*gm, *match->customer);
            serving::freePlate(*gm, *this);
            CaculatorCoins();
            idFood = 0;
            served = true;
        }
    // Only the two main-dish tiles count as plates for the throw; cups and nacho baskets pass
    // false here.
    const bool plate = _listFoodOrder == ListFood::BurritoOrder || _listFoodOrder == ListFood::TacoOrder;
    const bool anyone = gm && !gm->currentSpawnedCustomer.empty();
    if (serving::throwsOnTap(served, plate, anyone, timeTap)) DoubleTap();
    play(&SoundManager::Sound_TapFood);
}

// The flight is made before AfterServeComplete because it copies the pictures on this tile, and
// those same holders are then handed over for clearing. The customer's slot is emptied first, so
// it is already zero when the order is checked for completion.
void DragOderFood7::PrepareVisuals(GameManage& gm, PlayerController& customer, int slot, engine::Vec3 from) {
    customer.idFood[static_cast<std::size_t>(slot)] = 0;
    customer.OrderServe(idFood, slot);
    ActualServingVisuals(customer, from);
    AfterServeComplete(gm, customer);
    later::lessonServed();
}

void DragOderFood7::AfterServeComplete(GameManage& gm, PlayerController& customer) {
    const KitchenInPlay* k = later::kitchenInPlay(gm);
    // The cup shows the empty glass of the drink level, read with the endless mode before Christmas.
    const KitchenRecord* glassKitchen = later::endlessFirstKitchen(gm);
    // Only a tile that carries a Fried component names a basket; the others pass no index.
    const Fried* fried = object().get<Fried>();
    serving::ServedHolder held{
        burger.get(),
        hotdog.get(),
        glass.get(),
        glassKitchen ? clampLevel(GameSetting::kitchen(glassKitchen->number).Soda2Up) : 0,
        k && idFood == k->base + k->record->sideCode,
        fried ? std::optional<int>(fried->index) : std::nullopt};
    if (serving::clearAfterServe(&gm, object(), held, idFood) == serving::Cleared::Glass)
        if (engine::Object* c = clock.get()) {
            // The cup's clock runs only after a glass was cleared. A quick-refill station takes 1
            // second instead of TimeSoda, and fast cooking halves either one, so 1 second becomes
            // 0.5.
            const float fill = k && k->stations().quickDrinkRefill ? 1.0f : GameSetting::TimeSoda;
            serving::startClock(*c, GameConstan::fastCooking ? fill * 0.5f : fill);
        }
    play(&SoundManager::Sound_ServedFood);
    // With dishes still owed, only this dish is paid, through CaculatorCoins. The dish that
    // completes the order also passes its own price to bookOrderDone.
    if (!serving::orderComplete(customer)) return;
    customer.OrderDone();
    serving::bookOrderDone(PriceFood, customer.isHeart, &gm);
}

void DragOderFood7::CaculatorCoins() {
    serving::achieveCoins(PriceFood);
    serving::bookDish(PriceFood, Manage());
}

void DragOderFood7::ActualServingVisuals(PlayerController& customer, engine::Vec3 from) {
    if (_listFoodOrder == ListFood::PizzaPreOvenOrder) return;
    GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    if (!k) return;
    const LaterFlight& f = k->stations().flight;
    // Ids are the kitchen's base plus a code: with a base of 100, dish 132 gives code 32, a Main2.
    const int code = idFood - k->base;
    const auto kind = kindOf(*k->record, code);
    if (!kind) return;
    // Achievements are counted before the flight is spawned, so they count even when no flight
    // object comes back; the daily task below needs one.
    if (f.familyAchievements)
        laterDishAchievements(*k->record, *kind);
    else
        serving::dishAchievements(*kind, 0, 0);
    const std::string& name = *kind == DishKind::Main1   ? gm->finishedBurgerDish
                              : *kind == DishKind::Main2 ? gm->finishedHotdogDish
                              : *kind == DishKind::Drink ? gm->finishedSodaDish
                                                         : gm->finishedFriesDish;
    // During the first lesson the dish flies above the lesson's overlay, three levels up.
    engine::Object* holder = &object();
    // The climb stops early at an object without a parent, so a shallow scene uses its topmost
    // object.
    if (later::lessonRunning())
        for (int up = 0; up < 3 && holder->parent(); ++up) holder = holder->parent();
    engine::Object* flight = serving::spawnFlight(*gm, name, *holder, from);
    if (!flight) return;
    GameConstan::AddDailyTask(0);
    // The glass is held as an image, so its owning object is what flyAs needs. A side has no
    // separate holder: the tile itself is the basket picture.
    const engine::Image* cup = glass.get();
    flyAs(*flight, *kind == DishKind::Main1   ? burger.get()
                   : *kind == DishKind::Main2 ? hotdog.get()
                   : *kind == DishKind::Drink ? (cup ? &cup->object() : nullptr)
                                              : &object());
    flight->localScale = k->stations().popToTileScale ? object().localScale : engine::Vec3::one();
    serving::sendFlight(*flight, customer, *kind == DishKind::Side ? &object() : nullptr);
}

void DragOderFood7::DoubleTap() {
    if (GameManage* gm = Manage()) serving::throwPlate(*gm, *this);
}

void DragOderFood7::ThrowToRecycleBin() {
    if (GameManage* gm = Manage()) serving::throwToBin(gm);
}

}  // namespace game
