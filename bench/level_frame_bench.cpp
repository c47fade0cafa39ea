// Cost of one frame of a level with four customers at the counter: the controller's frame step, the
// countdown and the spawn retries on top of the world's own frame.
#include <benchmark/benchmark.h>

#include "../tests/level/level_scene.h"
#include "game/level/level_flags.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace {

void BM_LevelFrameFourCustomers(benchmark::State& st) {
    auto store = platform::makeMemoryStore();
    game::StateServices services;
    services.store = store.get();
    game::state::bind(services);
    game::GameConstan::reset();
    game::GameSetting::reset();
    game::LevelFlags::reset();
    auto& s = game::GameSetting::data();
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
        script.stay = 1e9f;
        level_test::FakeEffects fx;
        level_test::LevelScene scene;
        level_test::registerLevelScene(world, scene, script, fx);
        world.loadSceneNow(level_test::kLevelSceneNumber);
        world.advance(10);
        if (level_test::presentCustomers(scene) != 4) st.SkipWithError("expected four customers");
        for (auto _ : st) world.step(engine::World::kFixedStep);
    }
    game::GameSetting::reset();
    game::state::bind({});
}
BENCHMARK(BM_LevelFrameFourCustomers);

}  // namespace
