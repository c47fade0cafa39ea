// A later kitchen (restaurants 7 to 40, the seasonal restaurants, the endless mode) for headless runs:
// the level controller with three pans of each kind, three plates per row, three pre-oven slots, every
// station, the side machine with its baskets, the cups of every drink level and the lose screen. The
// clocks run as in play; a test may also say at once that an item is cooked.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "customers/customer_scene.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/effects/level_effects.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"
#include "game/serving/later_tile.h"
#include "game/state/game_setting.h"
#include "kitchen/kitchen_shell.h"
#include "kitchen/r2_6_kitchen.h"
#include "support/fresh_game.h"
#include "support/scene_parts.h"

namespace later_test {

using game::DragButton7;
using game::DragOderFood7;
using F = game::later::Function;
using Option = game::TimeCooking7::FoodOption;
using Ref = engine::Ref<engine::Object>;
using customers_test::looks;

// Builds a playable later kitchen out of plain objects and gives tests the handles to drive it.
// build writes the level settings, registers the templates and one scene, then loads it; the load
// runs buildScene, which makes a new level controller, keeps it in gm and files the parts with it
// or in the stations map. The driving helpers work through those two, so the order is start(),
// build(), then any helper. reload runs the scene again in the same world, while reloadAs swaps
// the world; references taken before either belong to the old scene.
class LaterKitchen : public kitchen_test::KitchenShell<DragButton7, DragOderFood7, game::TimeCooking7> {
  public:
    // The scene id for every kitchen whatever its n; it is not the kitchen number 41.
    static constexpr int kScene = 41;

    // Constructing builds nothing: the world is made by start(), and build() dereferences it.
    LaterKitchen() : KitchenShell(std::nullopt) {}

    // Builds and loads kitchen n (7 to 40 a restaurant, 41 to 46 a mode, played with restaurant number
    // `restaurantNr`).
    game::GameManage& build(int n, int restaurantNr = 7) {
        // These settings live outside the world, so they outlast a scene load and the world swap
        // in reloadAs.
        auto& s = game::GameSetting::data();
        s.Num_Levels = 200;
        s.FoodID1 = 4;
        s.FoodID2 = secondDish;
        // Puts all station levels back to 1, so a test that wants other levels sets them after
        // build. It also registers Guest, SmokeCook and SmokeBurn, which buildScene names in the
        // controller.
        shareSettings(n);
        // The served dishes' flights, as the shipped one: an image of its own, a dish picture with a
        // whole-dish object, and the flight.
        world->pool().registerTemplate("FlyDish", [](engine::Object& o) {
            o.add<engine::Image>("flight");
            customers_test::addDishPicture(o, true);
            o.add<game::MoveOrder>();
        });
        // The scene keeps this builder for later loads: n and restaurantNr are copied, so reload
        // gives the same kitchen, but `this` is a plain pointer, so the kitchen object must not be
        // moved while its world lives.
        world->scenes().add(kScene, "later kitchen", [this, n, restaurantNr](engine::Object& root) {
            buildScene(root, n, restaurantNr);
        });
        // The load has to run buildScene before the return below, since gm is assigned only there.
        loaded = world->loadSceneNow(kScene);
        return *gm;
    }

    // Another kitchen in a fresh world, with its station levels at 1.
    game::GameManage& reloadAs(int n, int restaurantNr = 7) {
        // The map holds references into the world about to be destroyed.
        stations.clear();
        // start() is not run, so the store and the game settings carry over except for what build
        // writes again. The new world has no scenes or templates yet, which is why build can
        // register the same names and kScene once more.
        world = std::make_unique<engine::World>();
        return build(n, restaurantNr);
    }

    // The same kitchen afresh: every plate, pan and slot empty.
    void reload() {
        stations.clear();
        // Only the scene is rebuilt. Settings are not written here, so a station level raised by a
        // test after build is still raised, unlike after reloadAs.
        loaded = world->loadSceneNow(kScene);
    }

    void buildScene(engine::Object& root, int n, int restaurantNr) {
        engine::World& w = root.world();
        const game::KitchenRecord& record = game::kitchenRecord(n);
        engine::Object& level = w.create("Level", &root);
        gm = &level.add<game::GameManage>();
        // A restaurant plays under its own number and a mode borrows one: build(12) gives 12,
        // build(41) gives the default 7, build(41, 20) gives 20.
        gm->Restaurant_NR = record.restaurant() ? n : restaurantNr;
        // At most one flag is set, and Main sets none. The controller is new on each load, so no
        // flag from an earlier kitchen needs clearing.
        switch (record.mode) {
            case game::Mode::Christmas:
                gm->christmasEvent = true;
                break;
            case game::Mode::Easter:
                gm->easterEvent = true;
                break;
            case game::Mode::Halloween:
                gm->halloweenEvent = true;
                break;
            case game::Mode::Thanksgiving:
                gm->thanksgivingEvent = true;
                break;
            case game::Mode::Spring:
                gm->springEvent = true;
                break;
            case game::Mode::Infinity:
                gm->infinityMode = true;
                break;
            case game::Mode::Main:
                break;
        }
        // The names here and below must match the registered templates letter for letter: "Guest"
        // and the smokes come from shareSettings, "FlyDish" from build.
        gm->customers = {"Guest"};
        gm->finishedBurgerDish = gm->finishedHotdogDish = gm->finishedSodaDish = gm->finishedFriesDish =
            "FlyDish";
        gm->smokeCooking = "SmokeCook";
        gm->smokeBurnt = "SmokeBurn";
        kitchen_test::addWholeDishArt(level);
        const auto& hidden = testing_support::hiddenChild;
        testing_support::addResultScreens(level, *gm);

        // Applies to the burrito row only: taco pictures never get the whole-dish object, whatever
        // the record says.
        const bool onObject = record.later.plate == game::LaterPlate::WholeOnObject;
        engine::Object& kitchen = w.create("Kitchen", &level);
        // Each pass appends one entry to every list, so position i in a list is slot i. pan(),
        // clock(), tile() and oven() index by that; skipping or reordering an append would pair a
        // pan with another slot's clock.
        for (int i = 0; i < kSlots; ++i) {
            const std::string si = std::to_string(i);
            for (const bool round : {true, false}) {
                engine::Object& pan = w.create((round ? "RoundPan" : "SquarePan") + si, &kitchen);
                auto& st = pan.add<DragButton7>();
                // The kind decides which index field is filled: round pan 1 gets PanMeatID 1 and
                // its PanSucsageID keeps the default.
                st.FoodID = round ? F::PanBurrito : F::PanMeat;
                (round ? st.PanMeatID : st.PanSucsageID) = i;
                engine::Object& item = hidden(round ? "Burrito" : "TacoMeat", pan);
                item.add<engine::Image>();
                hidden("Part", item);
                engine::Object& cheese = hidden("Cheese", item);
                cheese.add<engine::Image>();
                auto& look = item.add<game::SeparationCooking>();
                look.meat = Ref(item);
                look.meatRawLvls = looks("raw");
                look.meatCookedLvls = looks("cooked");
                look.meatBurntLvls = looks("burnt");
                // Sits on the item but draws on the cheese child, so the filling and its cheese
                // change looks separately.
                auto& second = item.add<game::SeparationCooking2>();
                second.meat = Ref(cheese);
                second.meat2RawLvls = looks("cheeseRaw");
                second.meat2CookedLvls = looks("cheeseCooked");
                second.meat2BurntLvls = looks("cheeseBurnt");
                customers_test::addDishPicture(item);
                auto& raw = item.add<game::SeparationExtraCooking>();
                rawLooks(raw);
                (round ? st.burrito : st.meat) = Ref(item);
                engine::Object& clock = hidden("Clock", pan);
                auto& timer = clock.add<game::TimeCooking7>();
                timer._foodOption = round ? Option::Burrito : Option::Meat;
                timer.idClock = i;
                // The clock points at the same item as the pan's burrito or meat reference above.
                timer.img = Ref(item);
                timer.clock2 = {"c2", "c2e", "c2f"};
                (round ? gm->Round_Pan : gm->Square_Pan).emplace_back(pan);
                (round ? gm->Meat : gm->Sausage).emplace_back(item);
                (round ? gm->Clock_Round : gm->Clock_Square).emplace_back(clock);

                // The plate reuses the pan's index fields, so plate i and pan i of a kind carry
                // the same number.
                engine::Object& tile = hidden((round ? "BurritoPlate" : "TacoPlate") + si, kitchen);
                auto& t = tile.add<DragOderFood7>();
                t._listFoodOrder =
                    round ? DragOderFood7::ListFood::BurritoOrder : DragOderFood7::ListFood::TacoOrder;
                (round ? t.PanMeatID : t.PanSucsageID) = i;
                engine::Object& picture = hidden("Dish", tile);
                picture.add<engine::Image>();
                customers_test::addDishPicture(picture, round && onObject);
                (round ? t.burger : t.hotdog) = Ref(picture);
                (round ? gm->Bugger : gm->Hotdog).emplace_back(picture);
                (round ? gm->ListDish_Bugger : gm->ListDish_Hotdog).emplace_back(tile);
            }
            // One object is both button and plate here, unlike the pans, and both components share
            // the one dish picture. Pre-ovens are not in the stations map; tests reach them
            // through oven(k).
            engine::Object& oven = w.create("PreOven" + si, &kitchen);
            auto& ovenButton = oven.add<DragButton7>();
            ovenButton.FoodID = F::PizzaPreOven;
            ovenButton.PreOvenID = i;
            auto& ovenTile = oven.add<DragOderFood7>();
            ovenTile._listFoodOrder = DragOderFood7::ListFood::PizzaPreOvenOrder;
            engine::Object& dish = hidden("Pizza", oven);
            customers_test::addDishPicture(dish);
            rawLooks(dish.add<game::SeparationExtraCooking>());
            ovenButton.burrito = ovenTile.burger = Ref(dish);
            gm->pizzaPreOven.emplace_back(oven);
        }
        buildMachineAndCups(kitchen);
        gm->reminderDish1 = Ref(hidden("Reminder1", kitchen));
        gm->reminderDish2 = Ref(hidden("Reminder2", kitchen));
        gm->RecycleBin = Ref(w.create("Bin", &kitchen));
        // The machine and the soda station are filed by buildMachineAndCups instead. station()
        // looks up with at(), so asking it for a kind filed in neither place, such as a pan,
        // throws.
        for (const F kind : {F::Dish1, F::Dish2, F::Burrito, F::Meat, F::Cheese, F::Chilli, F::Yogurt,
                             F::Salad, F::Taco, F::Guacamole}) {
            engine::Object& o = w.create("Station" + std::to_string(static_cast<int>(kind)), &kitchen);
            o.add<DragButton7>().FoodID = kind;
            stations[kind] = Ref(o);
        }
    }

    // The side machine (its picture the station, portions 1 to 3 and lock overlays 4 and 5 under it, its
    // clock), three baskets, and the cups of each drink level, each under its own tile with a glass.
    void buildMachineAndCups(engine::Object& kitchen) {
        engine::World& w = kitchen.world();
        engine::Object& machine = w.create("Machine", &kitchen);
        machine.add<engine::Image>("machine");
        machine.add<DragButton7>().FoodID = F::MachineNacho;
        stations[F::MachineNacho] = Ref(machine);
        // Portions, locks and then the clock are created in this order, so the number in a name
        // equals the count of earlier siblings: Lock4 follows four portions.
        for (int c = 0; c < 4; ++c) {
            engine::Object& portion = w.create("Portion" + std::to_string(c), &machine);
            portion.setActive(false);
            portion.add<engine::Image>("asScened");
            auto& look = portion.add<game::SeparationCooking>();
            look.meat = Ref(portion);
            look.meatRawLvls = looks("nachoRaw");
        }
        for (int c = 4; c <= 5; ++c) w.create("Lock" + std::to_string(c), &machine);
        engine::Object& machineClock = w.create("MachineClock", &machine);
        machineClock.setActive(false);
        machineClock.add<game::TimeCooking7>()._foodOption = Option::MachineNacho;
        gm->Item9 = Ref(machine);
        gm->ClockMachine = Ref(machineClock);
        for (int k = 0; k < kSlots; ++k) {
            engine::Object& basket = w.create("Basket" + std::to_string(k), &kitchen);
            basket.setActive(false);
            basket.add<engine::Image>("nachos");
            // The index matches the position in gm->Fried, so basket(k) and fried(k) speak of the
            // same basket.
            basket.add<game::Fried>().index = k;
            basket.add<DragOderFood7>()._listFoodOrder = DragOderFood7::ListFood::Nacho;
            gm->Fried.emplace_back(basket);
        }
        engine::Object& soda = w.create("Station8", &kitchen);
        soda.add<DragButton7>().FoodID = F::Soda;
        soda.setActive(false);  // shown by a test, once it has set the drink level
        // Filed even while hidden, so a test can get at it through station(F::Soda) to show it.
        stations[F::Soda] = Ref(soda);
        // Returns the clock rather than the tile, because the controller's cup lists hold clocks;
        // the tile is the clock's parent.
        const auto cup = [&](const std::string& name) -> engine::Object& {
            engine::Object& tile = w.create(name, &kitchen);
            auto& t = tile.add<DragOderFood7>();
            t._listFoodOrder = DragOderFood7::ListFood::Coke;
            engine::Object& glass = w.create("Glass", &tile);
            // The tile refers to the glass's image component, while the cup's clock below refers
            // to the glass object itself.
            t.glass = engine::Ref<engine::Image>(glass.add<engine::Image>("emptyGlass"));
            engine::Object& clock = w.create("CupClock", &tile);
            clock.setActive(false);
            auto& c = clock.add<game::TimeCooking7>();
            c._foodOption = Option::Coke;
            c.img = Ref(glass);
            t.clock = Ref(clock);
            return clock;
        };
        engine::Object& one = cup("Coke");
        gm->Soda = Ref(*one.parent());
        // Of the six cup tiles only this one is hidden here; the clocks of all six are hidden
        // inside cup.
        gm->Soda->setActive(false);
        gm->ClockCoke = Ref(one);
        for (int k = 0; k < 2; ++k) gm->ClockCokeUp1.emplace_back(cup("CokeTwo" + std::to_string(k)));
        for (int k = 0; k < 3; ++k) gm->ClockCokeUp2.emplace_back(cup("CokeThree" + std::to_string(k)));
    }

    // Shared by the pan items and the pre-oven dishes, so both use the same look names.
    static void rawLooks(game::SeparationExtraCooking& raw) {
        raw.meatRawLvls = looks("meatRaw");
        raw.tomatoRawLvls = looks("tomatoRaw");
        raw.saladRawLvls = looks("saladRaw");
        raw.sauceRawLvls = looks("sauceRaw");
        raw.sauce2RawLvls = looks("sauce2Raw");
    }

    // ---- Driving ----
    DragButton7& oven(int k) { return *gm->pizzaPreOven[static_cast<std::size_t>(k)]->get<DragButton7>(); }
    int state(const game::StateTable& t, const std::string& key) {
        return game::GameManage::readState(t, key);
    }
    void setBurrito(int i, int s) {
        // Writes the entry burritoState(i) reads: setBurrito(1, s) goes to "Bugger1".
        game::GameManage::writeState(gm->SetState_ListDish_Bugger, "Bugger" + std::to_string(i), s);
    }
    void setTaco(int i, int s) {
        game::GameManage::writeState(gm->SetState_ListDish_Hotdog, "Hotdog" + std::to_string(i), s);
    }
    // What the pan's clock does at the end of the cook stage.
    void cooked(bool round) {
        // Sets the flag only; no time passes and the pan's state entry stays as it was. With
        // states 1, 0, 1, pans 0 and 2 are flagged.
        for (int p = 0; p < kSlots; ++p) {
            const std::string key = (round ? "Meat" : "Sausage") + std::to_string(p);
            // A pan in state 0 must stay unflagged, or takeCooked would stop at it and tap it
            // instead of a filled one.
            if (state(round ? gm->SetState_Round_Pan : gm->SetState_Square_Pan, key) == 0) continue;
            (round ? pan(round, p).BurritoComplete : pan(round, p).MeatComplete) = true;
        }
    }
    void takeCooked(bool round) {
        // Taps the lowest-numbered flagged pan and stops, so each call takes at most one item;
        // with none flagged it does nothing. Should a flag still be set after the tap, the next
        // call picks that pan again.
        for (int p = 0; p < kSlots; ++p) {
            DragButton7& b = pan(round, p);
            if (round ? b.BurritoComplete : b.MeatComplete) {
                b.Tap();
                return;
            }
        }
    }

    // Reads the state table List_Fried, not the basket objects in gm->Fried.
    int fried(int k) { return state(gm->List_Fried, "Fried" + std::to_string(k)); }
    // Read only by build, so set it before build or reloadAs; a change followed by reload has no
    // effect.
    int secondDish = 2;  // the level's second-dish menu code
};

}  // namespace later_test
