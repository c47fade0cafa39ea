// Cost of one frame of a level with four customers at the counter: the controller's frame step, the
// countdown and the spawn retries on top of the world's own frame.
#include <benchmark/benchmark.h>

#include "../tests/level/level_scene.h"
#include "game/level/effects/smoke.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/level_flags.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace {

// Global settings and services are prepared first, because the scene is loaded against them. The
// world then lives in an inner block, and only after it is gone are the settings reset and the
// services unbound.
void BM_LevelFrameFourCustomers(benchmark::State& st) {
    auto store = platform::makeMemoryStore();
    game::StateServices services;
    // The services hold a raw pointer, so the local store must outlive the binding. The empty bind
    // at the end removes the pointer before the store is destroyed.
    services.store = store.get();
    game::state::bind(services);
    game::GameConstan::reset();
    game::GameSetting::reset();
    game::LevelFlags::reset();
    auto& s = game::GameSetting::data();
    // The customer number and level time are set far beyond what the measured frames should use
    // up, so the level does not run out while it is timed.
    s.CUS_NUM = 1000;
    s.TIME_LEVEL = 1 << 30;
    s.STAR1 = 10;
    s.isFinish = 1;
    s.ListTimeCusRandom = {1, 1};
    s.Round_Pan_Num = s.Square_Pan_Num = s.Dish_Bugger_Num = s.Dish_Hotdog_Num = 3;
    s.FoodID2 = 1;
    {
        engine::World world;
        level_test::Script script;
        // A very long stay keeps the customers at the counter through the whole measurement.
        script.stay = 1e9f;
        level_test::FakeEffects fx;
        level_test::LevelScene scene;
        level_test::registerLevelScene(world, scene, script, fx);
        world.loadSceneNow(level_test::kLevelSceneNumber);
        // Ten untimed seconds let the customers arrive. If there are not exactly four, the error
        // below makes the measuring loop run no iterations.
        world.advance(10);
        if (level_test::presentCustomers(scene) != 4) st.SkipWithError("expected four customers");
        for (auto _ : st) world.step(engine::World::kFixedStep);
    }
    game::GameSetting::reset();
    game::state::bind({});
}
BENCHMARK(BM_LevelFrameFourCustomers);

// Freezing and unfreezing a restaurant-5 kitchen with a smoke on each of its six pans (the pause popup's
// open and continue), and the station picture refresh of a level start.
class BenchPan final : public game::PanButton {
  public:
    BenchPan() : PanButton(game::StationClass::DragButton5) {}
};

// Builds the scene with pans, pictures and smokes untimed, then times a round of hiding the
// smokes, showing them and refreshing the station pictures.
void BM_FreezeSixSmokesAndRefreshPictures(benchmark::State& st) {
    auto store = platform::makeMemoryStore();
    game::StateServices services;
    services.store = store.get();
    game::state::bind(services);
    game::GameSetting::reset();
    auto& s = game::GameSetting::data();
    s.Num_Levels = 120;
    s.Round_Pan_Num = s.Square_Pan_Num = s.Dish_Bugger_Num = 3;
    s.ListTimeCusRandom = {1, 1};
    {
        engine::World world;
        // The template name must match the smokeCooking name given to the controller below. Its
        // builder adds nothing, so drawing parts of a real smoke are not in the figures.
        world.pool().registerTemplate("Smoke", [](engine::Object&) {});
        level_test::Script script;
        level_test::FakeEffects fx;
        level_test::LevelScene scene;
        level_test::registerLevelScene(world, scene, script, fx, [](game::GameManage& gm) {
            gm.Restaurant_NR = 5;
            gm.smokeCooking = "Smoke";
            auto& pics = gm.object().add<game::StationPictures>();
            // Every item gets four picture names, l0 to l3, and both station images begin at l0.
            for (auto& lvls : pics.itemLvls) lvls = {"l0", "l1", "l2", "l3"};
            gm.Item1->add<engine::Image>("l0");
            gm.Item5->add<engine::Image>("l0");
            // The address comparison in the inner loop tells the two lists apart: items of the
            // round pans go to Meat, those of the square pans to Sausage. Each pan gets one
            // BenchPan and one item child.
            for (auto* pans : {&gm.Round_Pan, &gm.Square_Pan})
                for (auto& pan : *pans) {
                    pan->add<BenchPan>();
                    (pans == &gm.Round_Pan ? gm.Meat : gm.Sausage).emplace_back(pan->createChild("Item"));
                }
        });
        world.loadSceneNow(level_test::kLevelSceneNumber);
        game::GameManage& gm = *scene.gm;
        // Two kinds times three slots make the six smokes, all requested before timing starts.
        for (int kind : {1, 2})
            for (int slot = 0; slot < 3; ++slot) gm.ShowCookingSmoke(kind, slot);
        for (auto _ : st) {
            // Hiding comes before showing, so a round ends with the smokes shown, as the next one
            // expects to find them.
            gm.ShowHideSmokes(false);
            gm.ShowHideSmokes(true);
            gm.UpdateImages();
        }
    }
    // The world has been destroyed with the block above, so nothing in it still sees the settings
    // when they are reset.
    game::GameSetting::reset();
    game::state::bind({});
}
BENCHMARK(BM_FreezeSixSmokesAndRefreshPictures);

}  // namespace
