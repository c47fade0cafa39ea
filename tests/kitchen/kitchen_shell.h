// What the headless burrito kitchen and the later kitchen share: a fresh game and world per run, the
// level settings both play with, and the accessors for pans, plates, baskets and clocks. Only the
// component types and the random seed differ; each kitchen builds its own scene. No gtest here, so the
// benchmarks build the same kitchens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "customers/customer_scene.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/level/game_manage.h"
#include "game/state/game_setting.h"
#include "platform/store.h"
#include "support/fresh_game.h"

namespace kitchen_test {

// Every station level of a kitchen at one level.
inline void setStationLevels(game::KitchenSettings& k, int level) {
    for (int* l : {&k.BurritoUp, &k.TacoUp, &k.Cheese2Up, &k.Meat2Up, &k.GuacamoleUp, &k.ChilliUp,
                   &k.YogurtUp, &k.SaladUp, &k.NachoUp, &k.MachineNachoUp, &k.Soda2Up, &k.BurritoBunUp})
        *l = level;
}

template <class Station, class Tile, class Clock>
class KitchenShell {
  public:
    static constexpr int kSlots = 3;
    using Function = game::burrito::Function;
    using Ref = engine::Ref<engine::Object>;

    void start() {
        store = testing_support::startFreshGame();
        world = std::make_unique<engine::World>();
        if (seed_) world->random().seed(*seed_);
    }
    void stop() {
        world.reset();
        testing_support::endGame();
    }
    // A fresh game and world, as if the test began again.
    void restart() {
        stop();
        start();
    }

    // ---- Driving ----
    Station& station(Function kind) { return *stations.at(kind)->template get<Station>(); }
    void tap(Function kind) { station(kind).Tap(); }
    Station& pan(bool round, int i) {
        return *(round ? gm->Round_Pan : gm->Square_Pan)[static_cast<std::size_t>(i)]
                    ->template get<Station>();
    }
    Tile& tile(bool burritoRow, int i) {
        return *(burritoRow ? gm->ListDish_Bugger : gm->ListDish_Hotdog)[static_cast<std::size_t>(i)]
                    ->template get<Tile>();
    }
    Tile& basket(int k) { return *gm->Fried[static_cast<std::size_t>(k)]->template get<Tile>(); }
    Clock& clock(bool round, int i) {
        return *(round ? gm->Clock_Round : gm->Clock_Square)[static_cast<std::size_t>(i)]
                    ->template get<Clock>();
    }
    int burritoState(int i) {
        return game::GameManage::readState(gm->SetState_ListDish_Bugger, "Bugger" + std::to_string(i));
    }
    int tacoState(int i) {
        return game::GameManage::readState(gm->SetState_ListDish_Hotdog, "Hotdog" + std::to_string(i));
    }
    void wait(double seconds) { world->advance(seconds); }
    // A customer at the counter that wants these dish ids.
    game::PlayerController& customer(std::array<int, 3> wants) {
        return customers_test::counterCustomer(*world, *gm, wants);
    }

    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    game::GameManage* gm = nullptr;
    bool loaded = false;
    std::map<Function, Ref> stations;

  protected:
    // No seed keeps the world's own.
    explicit KitchenShell(std::optional<std::uint64_t> seed) : seed_(seed) {}

    // The level settings both kitchens play kitchen n with (fifty customers, 500 s, three pans and plates
    // of each kind, station levels 1) and the templates the level spawns; returns n's settings for the
    // caller's own.
    game::KitchenSettings& shareSettings(int n) {
        auto& s = game::GameSetting::data();
        s.CUS_NUM = 50;
        s.TIME_LEVEL = 500;
        s.STAR1 = 10;
        s.isFinish = 1;
        s.ListTimeCusRandom = {100, 200};
        s.Round_Pan_Num = s.Square_Pan_Num = s.Dish_Bugger_Num = s.Dish_Hotdog_Num = kSlots;
        s.FoodID3 = 1;
        game::KitchenSettings& k = game::GameSetting::kitchen(n);
        setStationLevels(k, 1);
        k.TimeBurrito = 7;
        k.TimeTaco = 6;
        world->pool().registerTemplate("Guest", [](engine::Object&) {});
        world->pool().registerTemplate("SmokeCook", [](engine::Object&) {});
        world->pool().registerTemplate("SmokeBurn", [](engine::Object&) {});
        return k;
    }

  private:
    std::optional<std::uint64_t> seed_;
};

}  // namespace kitchen_test
