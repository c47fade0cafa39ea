// Reading the running level as it shows.
#include "screen.h"

#include <algorithm>
#include <string_view>

#include "game/customers/patience.h"
#include "game/customers/player_controller.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/later_tile.h"
#include "game/serving/time_cooking.h"
#include "game/serving/time_cooking_r2_6.h"

namespace autoplay {
namespace {

using game::burrito::BurritoClock;
using game::burrito::BurritoStation;
using game::burrito::BurritoTile;

bool shown(const ObjectRef& o) {
    const engine::Object* p = o.get();
    return p && p->activeInHierarchy();
}

// A clock's ring: whether it shows and the seconds left of its stage.
struct Ring {
    bool running = false;
    float left = 0;
};
Ring ringOf(const engine::Component* clock) {
    if (!clock || !clock->object().activeInHierarchy()) return {};
    if (const auto* c = dynamic_cast<const game::TimeCooking*>(clock))
        return {true, std::max(0.0f, c->_timeNum - c->_timeCook)};
    if (const auto* c = dynamic_cast<const BurritoClock*>(clock))
        return {true, std::max(0.0f, c->_timeNum - c->_timeCook)};
    if (const auto* c = dynamic_cast<const game::TimeCooking7*>(clock))
        return {true, std::max(0.0f, c->_timeNum - c->_timeCook)};
    return {};
}

// A kitchen state value as its picture shows it; nothing for an entry the level did not make (it makes
// one for each pan, plate and pre-oven slot its station levels give it).
std::optional<int> stateAt(const game::StateTable& table, std::string_view key) {
    const auto it = table.find(key);
    return it == table.end() ? std::nullopt : std::optional<int>(it->second);
}

engine::Object* entry(const game::GameManage::ObjectList& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get()
                                                               : nullptr;
}

// The clock over a station, whichever kitchen's.
engine::Ref<engine::Component> clockOf(const engine::Object& station) {
    if (auto* c = station.getInChildren<game::TimeCooking>(true)) return engine::Ref<engine::Component>(c);
    if (auto* c = station.getInChildren<BurritoClock>(true)) return engine::Ref<engine::Component>(c);
    return {};
}

PanStage stageOf(bool burnt, bool cooked, bool running) {
    if (burnt) return PanStage::Burnt;
    if (cooked) return PanStage::Cooked;
    return running ? PanStage::Raw : PanStage::Free;
}

int slotOf(const game::GameManage& gm, const game::PlayerController& c) {
    for (std::size_t i = 0; i < gm.ListOrders.size(); ++i)
        if (c._target && c._target.get() == gm.ListOrders[i].get()) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::optional<Eyes> Eyes::open(engine::World& world) {
    const game::GameManage* gm = game::GameManage::instance.get();
    if (!gm) return std::nullopt;
    const auto recipes = Recipes::of(gm->kitchen().number);
    if (!recipes) return std::nullopt;
    Eyes eyes(world, *recipes);
    if (recipes->family() == Family::Later) {
        eyes.openLater(world);
        return eyes;
    }
    for (game::DragButton* b : world.findObjectsOfType<game::DragButton>(true))
        eyes.stations_.push_back({b->object(), static_cast<int>(b->FoodID),
                                  recipes->role(static_cast<int>(b->FoodID)),
                                  engine::Ref<engine::Component>(b), clockOf(b->object())});
    for (BurritoStation* b : world.findObjectsOfType<BurritoStation>(true))
        eyes.stations_.push_back({b->object(), static_cast<int>(b->FoodID),
                                  recipes->role(static_cast<int>(b->FoodID)),
                                  engine::Ref<engine::Component>(b), clockOf(b->object())});
    for (game::DragOderFood* t : world.findObjectsOfType<game::DragOderFood>(true)) {
        const int list = static_cast<int>(t->_listFoodOrder);
        eyes.tiles_.push_back({t->object(), engine::Ref<engine::Component>(t), list,
                               list == 1 ? t->PanSucsageID : t->PanMeatID,
                               list == 1 ? t->hotdog : t->burger});
    }
    for (BurritoTile* t : world.findObjectsOfType<BurritoTile>(true)) {
        const int list = static_cast<int>(t->_listFoodOrder);
        eyes.tiles_.push_back({t->object(), engine::Ref<engine::Component>(t), list,
                               list == 1 ? t->PanSucsageID : t->PanMeatID,
                               list == 1 ? t->hotdog : t->burger});
    }
    std::stable_sort(eyes.tiles_.begin(), eyes.tiles_.end(), [](const Tile& a, const Tile& b) {
        return a.list != b.list ? a.list < b.list : a.slot < b.slot;
    });
    return eyes;
}

// The later kitchen: its stations, and its plates and pre-oven slots from the level's lists.
void Eyes::openLater(engine::World& world) {
    const game::GameManage& gm = *game::GameManage::instance.get();
    for (game::DragButton7* b : world.findObjectsOfType<game::DragButton7>(true)) {
        const int kind = static_cast<int>(b->FoodID);
        const StationRole role = recipes_.role(kind);
        Station s{b->object(), kind, role, engine::Ref<engine::Component>(b), {}, 0};
        if (role.role == Role::Pan) {
            s.index = role.row == 0 ? b->PanMeatID : b->PanSucsageID;
            s.key = (role.row == 0 ? "Meat" : "Sausage") + std::to_string(s.index);
            s.dishKey = "PizzaPan" + std::to_string(s.index);
            if (engine::Object* clock = entry(role.row == 0 ? gm.Clock_Round : gm.Clock_Square, s.index))
                if (auto* c = clock->get<game::TimeCooking7>()) s.clock = engine::Ref<engine::Component>(c);
        }
        // A pre-oven slot is read as a tile of its own.
        if (role.role != Role::Oven) stations_.push_back(s);
    }
    for (int list = 0; list < kRows; ++list) {
        const auto& tiles = list == 0 ? gm.ListDish_Bugger : gm.ListDish_Hotdog;
        const auto& pictures = list == 0 ? gm.Bugger : gm.Hotdog;
        for (int i = 0; i < static_cast<int>(tiles.size()); ++i)
            if (engine::Object* o = entry(tiles, i))
                if (auto* t = o->get<game::DragOderFood7>()) {
                    engine::Object* picture = entry(pictures, i);
                    tiles_.push_back({*o, engine::Ref<engine::Component>(t), list, i,
                                      picture ? ObjectRef(*picture) : ObjectRef(), false,
                                      (list == 0 ? "Bugger" : "Hotdog") + std::to_string(i)});
                }
    }
    for (int i = 0; i < static_cast<int>(gm.pizzaPreOven.size()); ++i)
        if (engine::Object* o = entry(gm.pizzaPreOven, i))
            if (auto* t = o->get<game::DragOderFood7>())
                tiles_.push_back(
                    {*o, engine::Ref<engine::Component>(t), 0, i, {}, true, "Pizza" + std::to_string(i)});
    // The drink cups and the side machine's baskets.
    using L = game::DragOderFood7::ListFood;
    for (game::DragOderFood7* t : world.findObjectsOfType<game::DragOderFood7>(true))
        if (t->_listFoodOrder == L::Coke || t->_listFoodOrder == L::Nacho)
            tiles_.push_back({t->object(),
                              engine::Ref<engine::Component>(t),
                              t->_listFoodOrder == L::Coke ? 2 : 3,
                              static_cast<int>(tiles_.size()),
                              {}});
    // The side machine's clock runs over the machine, not over its station.
    if (engine::Object* clock = gm.ClockMachine.get())
        if (auto* c = clock->get<game::TimeCooking7>())
            for (Station& s : stations_)
                if (s.role.role == Role::Fryer) s.clock = engine::Ref<engine::Component>(c);
}

void Eyes::readStation(const Station& s, Screen& out) const {
    if (!shown(s.object)) return;
    out.stations.push_back({s.object, s.kind, s.role});
    if (s.kind >= 0 && s.kind < 32) out.shownKinds |= 1u << s.kind;
    engine::Component* c = s.component.get();
    const Ring ring = ringOf(s.clock.get());
    if (s.role.role == Role::Pan && c) {
        PanView pan{s.object, s.role.row, PanStage::Free, ring.left};
        if (auto* b = dynamic_cast<game::DragButton*>(c))
            pan.stage =
                stageOf(b->burn, s.role.row == 0 ? b->MeatComplete : b->SucsageComplete, ring.running);
        else if (auto* bs = dynamic_cast<BurritoStation*>(c))
            pan.stage =
                stageOf(bs->burn, s.role.row == 0 ? bs->BurritoComplete : bs->MeatComplete, ring.running);
        else if (auto* b7 = dynamic_cast<game::DragButton7*>(c)) {
            // The later pans say by their state entry whether an item is on them.
            const game::GameManage* gm = game::GameManage::instance.get();
            const bool round = s.role.row == 0;
            const auto held = gm ? stateAt(round ? gm->SetState_Round_Pan : gm->SetState_Square_Pan, s.key)
                                 : std::optional<int>(0);
            if (!held) return;
            pan.stage = stageOf(b7->burn, round ? b7->BurritoComplete : b7->MeatComplete, *held != 0);
            if (gm && round && recipes_.bakes()) pan.dish = stateAt(gm->SetPanPizzaID, s.dishKey).value_or(0);
            if (pan.stage == PanStage::Raw && round && b7->CheeseComplete && *held == 1)
                pan.stage = PanStage::Topping;
        }
        out.pans.push_back(pan);
    } else if (s.role.role == Role::Fryer) {
        out.fryerBusy = out.fryerBusy || ring.running;
    }
}

void Eyes::readTile(const Tile& t, Screen& out) const {
    engine::Component* c = t.component.get();
    // A later plate tile may hide while its slot is empty: its state says what is there.
    auto* r7 = dynamic_cast<game::DragOderFood7*>(c);
    if (!shown(t.object) && !r7) return;
    int dish = 0;
    if (auto* r1 = dynamic_cast<game::DragOderFood*>(c)) dish = r1->idFood;
    if (auto* rb = dynamic_cast<BurritoTile*>(c)) dish = rb->idFood;
    if (r7) {
        // The later kitchen's plates and pre-oven slots are read by the state their picture shows.
        const game::GameManage* gm = game::GameManage::instance.get();
        if (!gm) return;
        if (t.oven) {
            if (const auto state = stateAt(gm->SetStatePizzaPreOven, t.key))
                out.ovens.push_back({t.object, 0, t.slot, *state, r7->idFood});
            return;
        }
        if (t.list < kRows) {
            const auto state =
                stateAt(t.list == 0 ? gm->SetState_ListDish_Bugger : gm->SetState_ListDish_Hotdog, t.key);
            if (state) out.plates.push_back({t.object, t.list, t.slot, *state, r7->idFood});
            return;
        }
        if (!shown(t.object)) return;
        dish = r7->idFood;
    }
    if (t.list == 2) {
        out.cups.push_back({t.object, dish});
    } else if (t.list == 3) {
        out.baskets.push_back({t.object, dish});
    } else {
        int state = shown(t.picture) ? Recipes::kEmptyPlate : Recipes::kNoPlate;
        if (dish != 0) state = recipes_.stateOf(dish).value_or(Recipes::kEmptyPlate);
        out.plates.push_back({t.object, t.list, t.slot, state, dish});
    }
}

Screen Eyes::look() const {
    Screen out;
    out.time = world_->time().time;
    const game::GameManage* gm = game::GameManage::instance.get();
    if (!gm) {
        out.phase = Phase::Lost;
        return out;
    }
    if (const game::RestaurantCore* core = gm->restaurantCore.get()) {
        using RC = game::RestaurantCore;
        if (RC::isShowing(core->_gameWin)) {
            out.phase = Phase::Won;
        } else if (RC::isShowing(core->_gameLose)) {
            out.phase = Phase::Lost;
        } else {
            for (const ObjectRef* offer : {&core->_CusBuy, &core->_CusBuyTime})
                if (RC::isShowing(*offer)) {
                    out.phase = Phase::Offer;
                    if (engine::Object* no = offer->get()->findDescendant("NoThanks")) out.decline = *no;
                }
        }
    }
    for (const ObjectRef& ref : gm->currentSpawnedCustomer) {
        const engine::Object* o = ref.get();
        const auto* c = o && o->activeInHierarchy() ? o->get<game::PlayerController>() : nullptr;
        if (!c || !c->isOrder || c->hideOrderBanner) continue;
        const int slot = slotOf(*gm, *c);
        if (slot < 0) continue;
        const game::CountTimeOrder* bar = c->bar();
        out.customers.push_back({slot, c->idFood, bar ? bar->fill() : 1.0f});
    }
    for (const Station& s : stations_) readStation(s, out);
    for (const Tile& t : tiles_) readTile(t, out);
    for (const ObjectRef& pile : gm->coins)
        if (shown(pile)) out.coins.push_back(pile);
    return out;
}

}  // namespace autoplay
