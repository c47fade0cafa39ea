// Quit in the pause popup of every shipped level scene asks through the leave-level popup: the game stays
// paused under it, its map button leaves for the map and its close button resumes the level.
#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "engine/world.h"
#include "game/app.h"
#include "game/kitchens/level_bands.h"
#include "game/map/level_start.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "platform/store.h"
#include "support/scene_lookup.h"

namespace {

// Plays the quit dialogue of a level through real button clicks, once for each restaurant number.
// A whole App on an in-memory store is built for every run, and world refers into it, so app has
// to be declared first. Each press() clicks and then advances the world, and shown() reads the
// outcome before the next press.
class LevelQuit : public ::testing::TestWithParam<int> {
  protected:
    void press(const std::string& path) {
        testing_support::componentAt<engine::Button>(world, path).click();
        // Gives the click time to take effect, so the next check sees the popup opened or closed.
        world.advance(0.5);
    }
    [[nodiscard]] bool shown(const std::string& path) const {
        const engine::Object* o = world.find(path);
        // A popup under a hidden parent counts as not shown, and so does a path that leads to no
        // object.
        return o && o->activeInHierarchy();
    }
    game::App app{platform::makeMemoryStore()};
    engine::World& world = app.world();
};

TEST_P(LevelQuit, QuitAsksThroughTheLeaveLevelPopup) {
    const int restaurant = GetParam();
    const std::string root = "Restaurant" + std::to_string(restaurant);
    const std::string popups = root + "/Popups/";
    // A fixed seed makes each run of the level repeat the same way.
    world.random().seed(1);
    ASSERT_TRUE(game::openLevel(world, game::Mode::Main, game::lastLevelOf(restaurant)));
    // Kept to show later that asking to quit has not yet changed the scene.
    const int scene = world.activeSceneNumber();
    world.advance(6);

    press(root + "/TopBar/PauseButton");
    ASSERT_TRUE(shown(popups + "PausePopup"));
    press(popups + "PausePopup/Panel/Quit");
    EXPECT_FALSE(shown(popups + "PausePopup"));
    EXPECT_TRUE(shown(popups + "Lives/LostHeart"));
    // The pause popup has closed, but the game must stay paused while the question is open.
    EXPECT_EQ(game::GameSetting::_gameState, game::GameState::isPause);
    EXPECT_EQ(world.activeSceneNumber(), scene);

    press(popups + "Lives/LostHeart/Panel/Close");
    EXPECT_FALSE(shown(popups + "Lives/LostHeart"));
    EXPECT_EQ(game::GameSetting::_gameState, game::GameState::isPlaying);

    // Goes the same way again after resuming, this time confirming, so the popups also have to
    // work a second time.
    press(root + "/TopBar/PauseButton");
    press(popups + "PausePopup/Panel/Quit");
    press(popups + "Lives/LostHeart/Panel/Quit");
    world.advance(3);
    EXPECT_EQ(world.activeSceneNumber(), game::GameConstan::id_scene_map(1));
}

// The end of the range is exclusive, so this runs restaurants 1 to 6.
INSTANTIATE_TEST_SUITE_P(EveryRestaurant, LevelQuit, ::testing::Range(1, 7));

}  // namespace
