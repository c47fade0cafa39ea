// A fresh game state and a loaded level scene per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/level/level_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "level/level_scene.h"
#include "platform/store.h"
#include "support/fresh_game.h"

namespace level_test {

class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = testing_support::startFreshGame();
        auto& s = game::GameSetting::data();
        s.Num_Levels = 20;
        s.CUS_NUM = 10;
        s.TIME_LEVEL = 100;
        s.STAR1 = 10;
        s.STAR2 = 20;
        s.STAR3 = 30;
        s.isFinish = 1;
        s.ListTimeCusRandom = {3, 8};
        s.Round_Pan_Num = 2;
        s.Square_Pan_Num = 2;
        s.Dish_Bugger_Num = 3;
        s.Dish_Hotdog_Num = 1;
        s.FoodID1 = 1;
        s.FoodID2 = 1;
        script = {};
        fx = {};
        world = std::make_unique<engine::World>();
        world->random().seed(7);
    }
    void TearDown() override {
        world.reset();
        testing_support::endGame();
    }

    // A fresh state and world inside one test, for tables of cases.
    void restart() {
        TearDown();
        SetUp();
    }
    // Loads the level scene; configure adjusts the controller's scene settings first.
    game::GameManage& start(std::function<void(game::GameManage&)> configure = {}) {
        registerLevelScene(*world, scene, script, fx, std::move(configure));
        EXPECT_TRUE(world->loadSceneNow(kLevelSceneNumber));
        return *scene.gm;
    }
    void wait(double seconds) { world->advance(seconds); }

    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    Script script;
    FakeEffects fx;
    LevelScene scene;
};

}  // namespace level_test
