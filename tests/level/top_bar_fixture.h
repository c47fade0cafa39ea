// A fresh game state and the level interface scene per test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "level/top_bar_scene.h"
#include "platform/store.h"
#include "support/fresh_game.h"

namespace level_ui_test {

// Each test gets a fresh store, world and set of level numbers, then calls start to load the scene
// and reads its parts through scene. Three star thresholds of 10, 20 and 30 keep expected texts
// short, such as "0/10".
class LevelUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = testing_support::startFreshGame();
        auto& s = game::GameSetting::data();
        s.Num_Levels = 20;
        s.CUS_NUM = 10;
        s.TIME_LEVEL = 60;
        s.STAR1 = 10;
        s.STAR2 = 20;
        s.STAR3 = 30;
        s.isFinish = 1;
        store->setInt("TutorialDay1", 1);
        store->setInt("TutorialDay2", 1);
        world = std::make_unique<engine::World>();
        // A fixed seed makes random choices repeat from run to run.
        world->random().seed(5);
    }
    void TearDown() override {
        world.reset();
        testing_support::endGame();
    }
    // Lets one test go through several cases. The references in scene belong to the old world
    // until start is called again.
    void restart() {
        TearDown();
        SetUp();
    }
    UiScene& start(std::function<void(game::GameManage&)> configure = {}) {
        // The registered builder keeps a reference to scene and fills it while the scene loads.
        registerUiScene(*world, scene, std::move(configure));
        EXPECT_TRUE(world->loadSceneNow(kUiScene));
        return scene;
    }
    // Runs until the game clock reaches t seconds after the scene load.
    void until(double t) {
        // Turns an absolute time into a step: at 2.0 seconds, until(3.5) advances 1.5. A time
        // already passed does nothing.
        const double left = t - world->time().time;
        if (left > 0) world->advance(left);
    }
    [[nodiscard]] engine::RecordingAudio& audio() { return *world->audio().recording(); }
    [[nodiscard]] game::CoinsEffect& pile(int i) { return *scene.piles[static_cast<std::size_t>(i)]; }

    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    UiScene scene;
};

}  // namespace level_ui_test
