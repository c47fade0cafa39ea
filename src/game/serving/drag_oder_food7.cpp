// The later kitchen's serving tile.
#include "game/serving/drag_oder_food7.h"

#include <cstdint>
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
    if (code == r.drinkCode) return DishKind::Drink;
    if (code == r.sideCode) return DishKind::Side;
    if (code >= 1 && code <= 16) return DishKind::Main1;
    if (code >= 31 && code <= 34) return DishKind::Main2;
    return std::nullopt;
}

// The topping groups of a layered main dish: which codes show each topping, in drawing order.
struct ToppingGroup {
    std::uint32_t codes;
    Layer layer;
    int KitchenSettings::*level;
};
constexpr std::uint32_t bits(std::initializer_list<int> codes) {
    std::uint32_t b = 0;
    for (const int c : codes) b |= 1u << c;
    return b;
}
constexpr ToppingGroup kGroups[]{
    {bits({2, 6, 9, 13, 16}), Layer::sauce, &KitchenSettings::Cheese2Up},
    {bits({3, 6, 9, 10, 12, 13, 15, 16}), Layer::sauce2, &KitchenSettings::ChilliUp},
    {bits({9, 13, 15, 16}), Layer::tomato, &KitchenSettings::YogurtUp},
    {bits({8, 10, 12, 15, 16}), Layer::salad, &KitchenSettings::SaladUp},
};

void drawMain(GameManage& gm, engine::Object& flight, const KitchenInPlay& k, int code,
              const engine::Object* plate) {
    const KitchenSettings& s = k.settings();
    const LaterFlight& f = k.stations().flight;
    auto* dish = flight.get<Separation>();
    const auto wholePicture = [&]() -> const std::string* {
        const auto* art = gm.object().get<BurgersManualAddition>();
        return art ? art->burrito(clampLevel(s.YogurtUp), code) : nullptr;
    };
    switch (f.main) {
        case FlightMain::WholeImage:
            if (auto* image = flight.get<engine::Image>())
                if (const std::string* whole = wholePicture()) image->sprite = *whole;
            return;
        case FlightMain::WholeObject:
            if (dish && dish->actualBurrito) {
                if (auto* image = dish->actualBurrito->get<engine::Image>())
                    if (const std::string* whole = wholePicture()) image->sprite = *whole;
                dish->ActualBurrito();
            }
            return;
        default:
            break;
    }
    if (!dish) return;
    // The dish flies in the looks of the tile's own plate picture.
    if (const Separation* own = plate ? plate->get<Separation>() : nullptr) dish->takeLooks(*own, 1);
    dish->AddPlate(1);
    const bool seasonal = f.main == FlightMain::Seasonal;
    dish->AddMeat(clampLevel(seasonal ? s.Meat2Up : GameSetting::MeatUp));
    if (f.main == FlightMain::PlateAndMeat) return;
    if (f.guacamoleTomato) dish->AddTomato(clampLevel(s.GuacamoleUp));
    if (code < 0 || code > 31) return;
    for (const ToppingGroup& g : kGroups)
        if (g.codes & (1u << code)) dish->Add(g.layer, clampLevel(s.*g.level));
}

void drawTaco(GameManage& gm, engine::Object& flight, const KitchenInPlay& k, int code,
              const engine::Object* plate) {
    const KitchenSettings& s = k.settings();
    const LaterFlight& f = k.stations().flight;
    auto* dish = flight.get<Separation>();
    if (const Separation* own = plate && dish ? plate->get<Separation>() : nullptr) dish->takeLooks(*own, 1);
    if (dish) dish->AddPlate(1);
    if (f.taco == FlightTaco::Layers) {
        if (dish) {
            dish->AddMeat(clampLevel(s.Meat2Up));
            dish->AddSauce(clampLevel(s.TacoUp));
        }
    } else if (const auto* art = gm.object().get<BurgersManualAddition>()) {
        const bool byTaco = f.taco == FlightTaco::WholeByTaco;
        const std::string* whole =
            art->taco(clampLevel(byTaco ? s.TacoUp : s.GuacamoleUp), code - (byTaco ? 31 : 30));
        if (auto* image = flight.get<engine::Image>(); image && whole) image->sprite = *whole;
    }
    if (code == 34 && f.tacoGuacamole && dish) dish->AddTomato(clampLevel(s.GuacamoleUp));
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

void DragOderFood7::onShow() {
    const GameManage* gm = Manage();
    const KitchenInPlay* k = gm ? later::kitchenInPlay(*gm) : nullptr;
    keepsScale_ = k && k->stations().popToTileScale;
}

void DragOderFood7::onFrame() {
    timeTap += world().time().deltaTime;
    if (keepsScale_ && initialScale == engine::Vec3{}) initialScale = object().localScale;
}

void DragOderFood7::onPointerDown(const engine::PointerEvent& e) {
    Tap({e.position.x, e.position.y, 0});
}

void DragOderFood7::EstablishPrice() {
    const GameManage* gm = Manage();
    const KitchenRecord* k = gm ? laterPriceKitchen(*gm) : nullptr;
    PriceFood = k ? laterDishPrice(*k, idFood) : 0;
}

void DragOderFood7::Tap(engine::Vec3 from) {
    if (idFood == 0 || _listFoodOrder == ListFood::PizzaPreOvenOrder) return;
    EstablishPrice();
    GameManage* gm = Manage();
    bool served = false;
    if (gm)
        if (const auto match = serving::firstOrderOf(*gm, idFood)) {
            PrepareVisuals(*gm, *match->customer, match->slot, from);
            serving::comboStep(*gm, *match->customer);
            serving::freePlate(*gm, *this);
            CaculatorCoins();
            idFood = 0;
            served = true;
        }
    const bool plate = _listFoodOrder == ListFood::BurritoOrder || _listFoodOrder == ListFood::TacoOrder;
    const bool anyone = gm && !gm->currentSpawnedCustomer.empty();
    if (serving::throwsOnTap(served, plate, anyone, timeTap)) DoubleTap();
    play(&SoundManager::Sound_TapFood);
}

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
            const float fill = k && k->stations().quickDrinkRefill ? 1.0f : GameSetting::TimeSoda;
            serving::startClock(*c, GameConstan::fastCooking ? fill * 0.5f : fill);
        }
    play(&SoundManager::Sound_ServedFood);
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
    const KitchenSettings& s = k->settings();
    const LaterFlight& f = k->stations().flight;
    const int code = idFood - k->base;
    const auto kind = kindOf(*k->record, code);
    if (!kind) return;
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
    if (later::lessonRunning())
        for (int up = 0; up < 3 && holder->parent(); ++up) holder = holder->parent();
    engine::Object* flight = serving::spawnFlight(*gm, name, *holder, from);
    if (!flight) return;
    GameConstan::AddDailyTask(0);
    switch (*kind) {
        case DishKind::Main1:
            drawMain(*gm, *flight, *k, code, burger.get());
            break;
        case DishKind::Main2:
            drawTaco(*gm, *flight, *k, code, hotdog.get());
            break;
        case DishKind::Drink:
            if (auto* dish = flight->get<Separation>(); dish && f.drinkLayer)
                dish->AddMeat(clampLevel(s.Soda2Up));
            break;
        case DishKind::Side:
            if (auto* dish = flight->get<Separation>(); dish && f.sideLayer)
                dish->AddMeat(clampLevel(s.NachoUp));
            break;
    }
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
