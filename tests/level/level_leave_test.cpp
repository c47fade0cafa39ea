// Leaving a won level from the controller, the pause toggle and the music switch.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "level/level_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;

// Adds to the base fixture what leaving a level needs: an overlay template in the pool and empty
// scenes under the map numbers, so a scene change can complete and be read back from
// activeSceneNumber.
class LevelLeaveTest : public level_test::LevelTest {
  protected:
    // The base SetUp goes first because it creates the world filled here. restart() reaches this
    // override too, so each new world gets the overlay and maps again.
    void SetUp() override {
        LevelTest::SetUp();
        world->pool().registerTemplate("Loading", [](engine::Object& o) { o.setName("Overlay"); });
        for (int n : {2, 18, 99, 101})
            world->scenes().add(n, "map" + std::to_string(n), [](engine::Object&) {});
    }
    // The scene builder stores this lambda and runs it during the load, so it holds its own copy
    // of more.
    game::GameManage& startLevel(std::function<void(game::GameManage&)> more = {}) {
        return start([more](game::GameManage& gm) {
            gm.loadingPrefab = "Loading";
            if (more) more(gm);
        });
    }
};

TEST_F(LevelLeaveTest, AWonLevelPaysOnceAndLoadsTheCurrentWorldsMapBehindTheOverlay) {
    GameConstan::unlockedRestaurant[8] = true;
    GameSetting::Num_Levels = game::levelRestaurant(8);
    store->setInt("PlayerCoins", 100);
    game::GameManage& gm = startLevel();
    GameSetting::Current_Coins = 40;
    // Set to game over beforehand, so that the later isPlaying check proves GameWin changed it.
    GameSetting::_gameState = game::GameState::isGameover;
    // The first call pays 100 + 40 = 140; a second payment would give 180.
    gm.GameWin();
    gm.GameWin();  // the review popup closing after the next button
    EXPECT_EQ(GameConstan::GetCoin(), 140);
    EXPECT_EQ(GameConstan::comingToMapFrom, "Gameplay");
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPlaying);
    EXPECT_NE(world->findShown("Overlay"), nullptr) << "the overlay shows at once";
    // The map loads between 0.5 and 0.8 seconds after the win.
    wait(0.5);
    EXPECT_EQ(world->activeSceneNumber(), level_test::kLevelSceneNumber);
    wait(0.3);
    EXPECT_EQ(world->activeSceneNumber(), 18);
}

TEST_F(LevelLeaveTest, EventsAndTheEndlessModeGoToTheirMaps) {
    struct Case {
        const char* mode;
        int scene;
    };
    for (const Case c : {Case{"easter", 101}, Case{"thanksgiving", 99}, Case{"endless", 2}}) {
        restart();
        // A std::string, so the comparisons below compare text and not pointers.
        const std::string mode = c.mode;
        game::GameManage& gm = startLevel([&](game::GameManage& g) {
            g.easterEvent = mode == "easter";
            g.thanksgivingEvent = mode == "thanksgiving";
            g.infinityMode = mode == "endless";
        });
        gm.GameWin();
        wait(0.8);
        EXPECT_EQ(world->activeSceneNumber(), c.scene) << c.mode;
    }
}

TEST_F(LevelLeaveTest, PauseToggleAndMusicSwitch) {
    engine::Ref<engine::Object> music, button;
    game::GameManage& gm = startLevel([&](game::GameManage& g) {
        music = engine::Ref<engine::Object>(g.object().createChild("Music"));
        g.backgroundMusic = music;
        engine::Object& b = g.restaurantCore->popupPause->createChild("ButtonSound");
        b.add<engine::Image>("sound-btn-off");
        button = engine::Ref<engine::Object>(b);
    });
    // Both pauses leave time stopped although settime goes 1, then 0.
    std::vector<int> settimes;
    for (int i = 0; i < 2; ++i) {
        gm.PauseGame();
        settimes.push_back(gm.settime);
        EXPECT_EQ(world->time().timeScale, 0);
    }
    EXPECT_EQ(settimes, (std::vector<int>{1, 0}));
    // From settime 0 the first resume flips it to 1 and time stays stopped; the second brings it
    // back to 0 and time runs.
    gm.ResumeGame();
    EXPECT_EQ(gm.settime, 1);
    EXPECT_EQ(world->time().timeScale, 0);
    gm.ResumeGame();
    EXPECT_EQ(gm.settime, 0);
    EXPECT_EQ(world->time().timeScale, 1);

    gm.toggleMusic();
    EXPECT_FALSE(music->activeSelf());
    EXPECT_EQ(button->get<engine::Image>()->sprite, "sound-btn-on");
    gm.toggleMusic();
    EXPECT_TRUE(music->activeSelf());
    EXPECT_EQ(button->get<engine::Image>()->sprite, "sound-btn-off");
}

}  // namespace
