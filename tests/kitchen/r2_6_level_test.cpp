// One level of each restaurant 2 to 6 played headless on its real layout: customers walk in and order
// from the generators, every dish is made by station taps and served, and the level is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/burrito_scenes.h"
#include "game/layout/component_registry.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"
#include "game/map/scene_numbers.h"
#include "game/restaurant_scenes.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "kitchen/r2_6_kitchen.h"
#include "support/fresh_game.h"

namespace {

using namespace game::burrito;

// Plays a whole level without a screen, from fresh game state to the win screen. prepare() writes
// the level settings, load() builds the world and opens the restaurant's scene with them, and
// play() then loops over the customers' orders, calling make() for a dish that no tile holds and
// tapping the tile that holds it. Time moves only through wait(), so cooking, customers and the
// level clock advance together.
class BurritoLevelTest : public ::testing::Test {
  protected:
    void SetUp() override { store = testing_support::startFreshGame(); }
    void TearDown() override {
        // The world goes first, so its objects are destroyed before the game state is ended.
        world.reset();
        testing_support::endGame();
    }

    void prepare(int r) {
        restaurant = r;
        auto& s = game::GameSetting::data();
        // Gives level 20 for restaurant 2, then 50, 90, 130 and 170 for restaurants 3 to 6.
        s.Num_Levels = r == 2 ? 20 : 50 + 40 * (r - 3);
        s.CUS_NUM = 3;
        s.TIME_LEVEL = 600;
        s.TIME_CUS = 120;  // patient customers: the taps here are not racing them
        s.STAR1 = 1;
        s.STAR2 = 2;
        s.STAR3 = 3;
        s.isFinish = 1;
        s.NUM_FOOD = 6;
        s.ListTimeCusRandom = {2, 3};
        s.Round_Pan_Num = s.Square_Pan_Num = s.Dish_Bugger_Num = s.Dish_Hotdog_Num = 2;
        // This menu needs the taco and nacho stations: a positive FoodID2 shows Taco and Meat, and
        // only a FoodID3 of 1 shows the nacho machine.
        s.FoodID1 = 3;
        s.FoodID2 = 2;
        s.FoodID3 = 1;
        s.TimeSoda = 1;
        game::KitchenSettings& k = game::GameSetting::kitchen(r);
        kitchen_test::setStationLevels(k, 1);
        // make() waits 2.2 seconds after starting a pan or the machine, just over these cook
        // times; raising them means raising those waits too.
        k.TimeBurrito = k.TimeTaco = k.TimeMachineNacho = 2;
        auto& list = game::GameConstan::upgrades(r).Upgrades_Index;
        for (int i = 0; i < 60; ++i) list.push_back(5);
    }

    bool load() {
        world = std::make_unique<engine::World>();
        // A fixed seed, set before the scene loads, keeps the world's random choices the same from
        // run to run.
        world->random().seed(11);
        game::registerAllLayoutComponents(registry);
        game::registerRestaurant1Templates(*world);
        game::registerBurritoRestaurantScenes(*world, registry);
        const auto number = game::scenes::levelScene(restaurant);
        if (!number) return false;
        engine::log::Capture quiet;
        return world->loadSceneNow(*number);
    }

    engine::Object* at(const std::string& path) const {
        return world->find("Restaurant" + std::to_string(restaurant) + "/Kitchen/" + path);
    }
    // A missing station is passed over silently; it shows up later as a dish in unmade.
    void tap(const char* station) {
        if (engine::Object* o = at(station))
            if (auto* s = o->get<BurritoStation>()) s->Tap();
    }
    void wait(double seconds) { world->advance(seconds); }

    // The tile that holds this dish now, if any.
    BurritoTile* holding(int id) const {
        for (BurritoTile* t : world->findObjectsOfType<BurritoTile>())
            if (t->idFood == id) return t;
        return nullptr;
    }
    // Taps only the first finished pan of the row, which moves its item to a waiting plate. With
    // nothing finished it does nothing.
    void takeCooked(bool round) {
        auto* gm = game::GameManage::instance.get();
        for (const auto& pan : round ? gm->Round_Pan : gm->Square_Pan)
            if (auto* s = pan ? pan->get<BurritoStation>() : nullptr;
                s && (round ? s->BurritoComplete : s->MeatComplete)) {
                s->Tap();
                return;
            }
    }

    // Makes one dish by taps the way a player would.
    void make(int id) {
        const KitchenTable& t = *kitchenTable(restaurant);
        // An id without a recipe gives an empty list and falls through to the taco steps; the dish
        // then ends up in unmade if no tile holds it.
        const auto parts = ingredientsOf(t, id).value_or(std::vector<Ingredient>{});
        const auto has = [&](Ingredient i) {
            return std::find(parts.begin(), parts.end(), i) != parts.end();
        };
        if (id == t.drinkId()) return;  // the cups fill by themselves
        if (id == t.sideId()) {
            tap("NachoMachine");
            wait(2.2);
            return;
        }
        if (has(Ingredient::Burrito)) {
            // The plate is laid first because a cooked burrito stays on its pan without one, and
            // the toppings come last because they need a burrito on the plate.
            tap("Dish2");
            tap("Burrito");
            wait(2.2);
            takeCooked(true);
            if (has(Ingredient::Cheese)) tap("Cheese");
            if (has(Ingredient::Chilli)) tap("Chilli");
            if (has(Ingredient::Yogurt)) tap("Yogurt");
            if (has(Ingredient::Salad)) tap("Salad");
            return;
        }
        // With wholePictures the shell is tapped first in place of a plate and not again below;
        // otherwise the plate comes first and the shell goes on after the meat.
        tap(t.wholePictures ? "Taco" : "Dish1");
        tap("Meat");
        wait(2.2);
        takeCooked(false);
        if (has(Ingredient::Taco) && !t.wholePictures) tap("Taco");
        if (has(Ingredient::Guacamole)) tap("Guacamole");
    }

    // Serves every open order until the level ends; returns whether the win screen came up.
    bool play() {
        auto* gm = game::GameManage::instance.get();
        if (!gm) return false;
        // Bounds the run: 400 passes of at least half a second each, 200 seconds or more, before
        // the level counts as not won.
        for (int round = 0; round < 400; ++round) {
            if (gm->restaurantCore && game::RestaurantCore::isShowing(gm->restaurantCore->_gameWin))
                return true;
            if (gm->restaurantCore && game::RestaurantCore::isShowing(gm->restaurantCore->_gameLose))
                return false;
            // Making a dish runs frames, which may change the customer list: walk a copy.
            const auto present = gm->currentSpawnedCustomer;
            for (const auto& ref : present) {
                auto* c = ref ? ref->get<game::PlayerController>() : nullptr;
                if (!c || !c->isOrder) continue;
                for (const int id : c->idFood) {
                    // A zero marks an empty or already served order slot, and the reference is
                    // checked again because the customer may have gone while a dish was cooking.
                    if (id == 0 || !ref) continue;
                    if (!holding(id)) make(id);
                    if (BurritoTile* tile = holding(id)) {
                        tile->Tap();
                        ++served;
                    } else {
                        // A dish that keeps failing is added again on each pass, so this list can
                        // hold duplicates.
                        unmade.push_back(id);
                    }
                }
            }
            wait(0.5);
        }
        return false;
    }

    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    game::layout::ComponentRegistry registry;
    int restaurant = 0;
    int served = 0;
    std::vector<int> unmade;
};

TEST_F(BurritoLevelTest, EachRestaurantWinsALevelByTaps) {
    for (int r = 2; r <= 6; ++r) {
        // GoogleTest runs SetUp once per test, not per loop pass, so the state is renewed by hand
        // here. The counters are fixture members that SetUp leaves alone and are cleared
        // separately.
        TearDown();
        SetUp();
        served = 0;
        unmade.clear();
        prepare(r);
        ASSERT_TRUE(load()) << r;
        ASSERT_NE(game::GameManage::instance.get(), nullptr);
        EXPECT_TRUE(play()) << "restaurant " << r << ", served " << served << ", coins "
                            << game::GameSetting::Current_Coins;
        EXPECT_GT(served, 0) << r;
        EXPECT_TRUE(unmade.empty()) << "restaurant " << r << " could not make dish " << unmade.front();
        EXPECT_EQ(world->failureCount(), 0) << r;
    }
}

}  // namespace
