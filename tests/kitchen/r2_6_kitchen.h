// A burrito and taco kitchen of restaurant 2 to 6 for headless runs: the level controller with three
// pans of each kind, three plates per row with pictures and tiles, three nacho baskets, a one-cup drink
// machine, every station kind and the lose screen. Customers are placed by hand. No gtest here, so the
// benchmark builds the same kitchen.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "customers/customer_scene.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/level/restaurant_core.h"
#include "game/map/tutorial_flags.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/time_cooking_r2_6.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "kitchen/kitchen_shell.h"
#include "support/scene_parts.h"

namespace kitchen_test {

using game::burrito::BurritoClock;
using game::burrito::BurritoStation;
using game::burrito::BurritoTile;
using game::burrito::Function;
using Ref = engine::Ref<engine::Object>;

inline BurritoStation& addStation(engine::Object& o, int r) {
    return game::burrito::addForRestaurant<game::burrito::StationOf, BurritoStation>(o, r);
}
inline BurritoTile& addTile(engine::Object& o, int r) {
    return game::burrito::addForRestaurant<game::burrito::TileOf, BurritoTile>(o, r);
}
inline BurritoClock& addClock(engine::Object& o, int r) {
    return game::burrito::addForRestaurant<game::burrito::ClockOf, BurritoClock>(o, r);
}

// Whole-dish pictures "burrito<level>_<code>" and "taco<level>_<variant>" for levels 0 to 3.
inline game::BurgersManualAddition& addWholeDishArt(engine::Object& level) {
    auto& art = level.add<game::BurgersManualAddition>();
    for (int l = 0; l < 4; ++l) {
        game::Buns b;
        game::Buns2 b2;
        for (int c = 0; c <= 8; ++c)
            b.burger.push_back("burrito" + std::to_string(l) + "_" + std::to_string(c));
        for (int c = 0; c <= 2; ++c)
            b2.hotdog.push_back("taco" + std::to_string(l) + "_" + std::to_string(c));
        art.buns.push_back(b);
        art.buns2.push_back(b2);
    }
    return art;
}

inline game::SpriteLevels looks(const std::string& stem) {
    return {stem + "0", stem + "1", stem + "2", stem + "3"};
}

class BurritoKitchen : public KitchenShell<BurritoStation, BurritoTile, BurritoClock> {
  public:
    static constexpr int kScene = 40;

    BurritoKitchen() : KitchenShell(3) {}
    void restart() {
        KitchenShell::restart();
        restaurant = 0;
        stations.clear();
    }

    // Level settings and station levels of restaurant r; the tables are an upgrade list k -> 10 + k.
    void prepare(int r) {
        restaurant = r;
        auto& s = game::GameSetting::data();
        s.Num_Levels = r == 2 ? 20 : 41 + 40 * (r - 3);
        s.FoodID1 = 3;
        s.FoodID2 = 2;
        s.TimeSoda = 4;
        game::KitchenSettings& k = shareSettings(r);
        k.MachineNachoUp = 3;
        k.TimeMachineNacho = 5;
        auto& list = game::GameConstan::upgrades(r).Upgrades_Index;
        list.clear();
        for (int i = 0; i < 60; ++i) list.push_back(10 + i);
    }

    // Builds and loads the kitchen of restaurant r.
    game::GameManage& build(int r) {
        if (restaurant != r) prepare(r);
        world->scenes().add(kScene, "kitchen", [this, r](engine::Object& root) { buildScene(root, r); });
        loaded = world->loadSceneNow(kScene);
        return *gm;
    }

    void buildScene(engine::Object& root, int r) {
        engine::World& w = root.world();
        engine::Object& level = w.create("Level", &root);
        gm = &level.add<game::GameManage>();
        gm->Restaurant_NR = r;
        gm->customers = {"Guest"};
        gm->smokeCooking = "SmokeCook";
        gm->smokeBurnt = "SmokeBurn";
        auto& pics = level.add<game::StationPictures>();
        pics.drinkGlassLvls = looks("fullGlass");
        pics.drinkGlassEmptyLvls = looks("emptyGlass");
        auto& art = addWholeDishArt(level);
        art.meatsRaw = looks("burritoRaw");
        art.meatsCooked = looks("burritoCooked");
        art.meatsBurnt = looks("burritoBurnt");
        art.sausagesRaw = looks("meatRaw");
        art.sausagesCooked = looks("meatCooked");
        art.sausagesBurnt = looks("meatBurnt");

        const auto& hidden = testing_support::hiddenChild;
        testing_support::addResultScreens(level, *gm);

        engine::Object& kitchen = w.create("Kitchen", &level);
        for (int i = 0; i < kSlots; ++i) {
            for (const bool round : {true, false}) {
                const std::string n = std::to_string(i);
                engine::Object& pan = hidden((round ? "RoundPan" : "SquarePan") + n, kitchen);
                auto& st = addStation(pan, r);
                st.FoodID = round ? Function::PanBurrito : Function::PanMeat;
                (round ? st.PanMeatID : st.PanSucsageID) = i;
                engine::Object& item = hidden((round ? "Burrito" : "TacoMeat") + n, pan);
                item.add<engine::Image>();
                auto& look = item.add<game::SeparationCooking>();
                look.meat = Ref(item);
                look.meatRawLvls = looks("raw");
                look.meatCookedLvls = looks("cooked");
                look.meatBurntLvls = looks("burnt");
                (round ? st.burrito : st.meat) = Ref(item);
                engine::Object& clockObject = hidden("Clock", pan);
                auto& clock = addClock(clockObject, r);
                clock._foodOption =
                    round ? BurritoClock::FoodOption::Burrito : BurritoClock::FoodOption::Meat;
                clock.idClock = i;
                clock.img = Ref(item);
                engine::Object& fill = w.create("Fill", &clockObject);
                clock.imgClockFull = engine::Ref<engine::Image>(fill.add<engine::Image>());
                clock.clock1 = {"c1", "c1e", "c1f"};
                clock.clock2 = {"c2", "c2e", "c2f"};
                clock.clock3 = {"c3", "c3e", "c3f"};
                (round ? gm->Round_Pan : gm->Square_Pan).emplace_back(pan);
                (round ? gm->Meat : gm->Sausage).emplace_back(item);
                (round ? gm->Clock_Round : gm->Clock_Square).emplace_back(clockObject);

                engine::Object& tileObject = hidden((round ? "BurritoPlate" : "TacoPlate") + n, kitchen);
                auto& tile = addTile(tileObject, r);
                tile._listFoodOrder =
                    round ? BurritoTile::ListFood::BurritoOrder : BurritoTile::ListFood::TacoOrder;
                (round ? tile.PanMeatID : tile.PanSucsageID) = i;
                engine::Object& picture = hidden("Dish", tileObject);
                picture.add<engine::Image>();
                if (r != 2) customers_test::addDishPicture(picture);
                (round ? tile.burger : tile.hotdog) = Ref(picture);
                (round ? gm->Bugger : gm->Hotdog).emplace_back(picture);
                (round ? gm->ListDish_Bugger : gm->ListDish_Hotdog).emplace_back(tileObject);
            }
            engine::Object& basket = hidden("Basket" + std::to_string(i), kitchen);
            basket.add<engine::Image>("nachos");
            auto& tile = addTile(basket, r);
            tile._listFoodOrder = BurritoTile::ListFood::Nacho;
            tile.basket = i;
            gm->Fried.emplace_back(basket);
        }
        engine::Object& machine = w.create("Machine", &kitchen);
        for (int c = 0; c < 4; ++c) {
            engine::Object& portion = hidden("Portion" + std::to_string(c), machine);
            auto& look = portion.add<game::SeparationCooking>();
            look.meat = Ref(portion);
            look.meatRawLvls = looks("nachoRaw");
        }
        gm->Item9 = Ref(machine);
        engine::Object& machineClock = hidden("MachineClock", machine);
        addClock(machineClock, r)._foodOption = BurritoClock::FoodOption::MachineNacho;
        gm->ClockMachine = Ref(machineClock);

        engine::Object& cup = hidden("Coke", kitchen);
        auto& cupTile = addTile(cup, r);
        cupTile._listFoodOrder = BurritoTile::ListFood::Coke;
        engine::Object& glass = w.create("Glass", &cup);
        cupTile.glass = engine::Ref<engine::Image>(glass.add<engine::Image>("emptyGlass1"));
        engine::Object& cupClock = hidden("CupClock", cup);
        auto& drinkClock = addClock(cupClock, r);
        drinkClock._foodOption = BurritoClock::FoodOption::Coke;
        drinkClock.img = Ref(glass);
        cupTile.clock = Ref(cupClock);
        gm->Soda = Ref(cup);
        gm->ClockCoke = Ref(cupClock);
        gm->RecycleBin = Ref(w.create("Bin", &kitchen));

        for (const Function kind :
             {Function::Dish2, Function::Dish1, Function::Burrito, Function::Meat, Function::Cheese,
              Function::Chilli, Function::Yogurt, Function::Salad, Function::Taco, Function::Guacamole,
              Function::MachineNacho, Function::Soda}) {
            engine::Object& o = w.create("Station" + std::to_string(static_cast<int>(kind)), &kitchen);
            addStation(o, r).FoodID = kind;
            stations[kind] = Ref(o);
        }
    }

    // ---- Driving ----
    BurritoTile& cup() { return *gm->Soda->get<BurritoTile>(); }

    // A cooked burrito on burrito plate `slot` (plate first), using the stations.
    void cookBurrito() {
        tap(Function::Dish2);
        tap(Function::Burrito);
        wait(game::GameSetting::kitchen(restaurant).TimeBurrito + 0.1);
        for (int p = 0; p < kSlots; ++p)
            if (pan(true, p).BurritoComplete) {
                pan(true, p).Tap();
                return;
            }
    }
    void cookTaco() {
        tap(restaurant == 2 ? Function::Taco : Function::Dish1);
        tap(Function::Meat);
        wait(game::GameSetting::kitchen(restaurant).TimeTaco + 0.1);
        for (int p = 0; p < kSlots; ++p)
            if (pan(false, p).MeatComplete) {
                pan(false, p).Tap();
                return;
            }
    }

    int restaurant = 0;
};

}  // namespace kitchen_test
