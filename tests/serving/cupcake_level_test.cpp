// The level's cupcake button in restaurant 1: the customer who waited longest gets the cupcake and
// waits again from zero, the flying cupcake goes back to its pool with its holder gone, and the space
// key gives one cupcake per half second of game time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/button.h"
#include "engine/input.h"
#include "game/app.h"
#include "game/customers/player_controller.h"
#include "game/map/level_start.h"
#include "game/serving/cupcake.h"
#include "game/state/keys.h"
#include "platform/store.h"

namespace {

using game::CupCake;
using game::PlayerController;

class CupcakeInLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        world.random().seed(1);
        ASSERT_TRUE(game::openLevel(world, game::Mode::Main, 3));
        // Waits for at least two customers, so that picking the longest-waiting one is a real
        // choice. The loop gives up after 200 quarter seconds, and the check below then fails.
        for (int i = 0; i < 200 && waiting().size() < 2; ++i) world.advance(0.25);
        ASSERT_GE(waiting().size(), 2u);
        button = world.find("Restaurant1/TopBar/Cupcake");
        ASSERT_NE(button, nullptr);
    }
    [[nodiscard]] std::vector<PlayerController*> waiting() const {
        std::vector<PlayerController*> out;
        for (PlayerController* c : world.findObjectsOfType<PlayerController>(false))
            if (c->_timeLeft > 0) out.push_back(c);
        return out;
    }
    game::App app{platform::makeMemoryStore()};
    // Refers into app, so app has to stay declared above it: members are initialised in the order
    // of their declaration.
    engine::World& world = app.world();
    engine::Object* button = nullptr;
};

TEST_F(CupcakeInLevel, TheLongestWaitingCustomerEatsItAndTheFlyingCupcakeGoesBackToItsPool) {
    EXPECT_EQ(CupCake::curCupcakes, 5);
    // Taken before the click, which sets the chosen customer's time to zero; waiting() would then
    // leave that customer out.
    auto people = waiting();
    // In spite of its name, _timeLeft is largest for the customer who has waited longest.
    PlayerController* longest = *std::max_element(
        people.begin(), people.end(), [](auto* a, auto* b) { return a->_timeLeft < b->_timeLeft; });
    button->get<engine::Button>()->click();
    EXPECT_FLOAT_EQ(longest->_timeLeft, 0);
    EXPECT_EQ(CupCake::curCupcakes, 4);
    EXPECT_EQ(app.store().getInt(game::keys::kNumberCupCake, 0), 4);
    EXPECT_EQ(app.store().getInt(game::keys::kCupcakeUsed, 0), 1);
    // The holder exists only during the flight. After 0.3 seconds it is gone and the cupcake is
    // parked in the pool for the next use.
    EXPECT_NE(world.find("Restaurant1/TopBar/Cupcake/Parent"), nullptr);
    world.advance(0.3);
    EXPECT_EQ(world.find("Restaurant1/TopBar/Cupcake/Parent"), nullptr);
    EXPECT_EQ(world.pool().parkedCount(game::cupcakes::kFlyingTemplate), 1);
}

TEST_F(CupcakeInLevel, TheSpaceKeyGivesOneCupcakePerHalfSecondOfGameTime) {
    world.input().keyDown(engine::Key::Space);
    world.step(engine::World::kFixedStep);
    EXPECT_EQ(CupCake::curCupcakes, 4);
    // Only about 0.2 seconds have passed since the first cupcake, so this key press gives none.
    world.advance(0.2);
    world.input().keyDown(engine::Key::Space);
    world.step(engine::World::kFixedStep);
    EXPECT_EQ(CupCake::curCupcakes, 4);
    // Paused, the lock does not run out.
    world.time().timeScale = 0;
    // A whole second goes by at time scale 0. If the lock ran on real time, the press after it
    // would give a cupcake.
    world.advance(1);
    world.input().keyDown(engine::Key::Space);
    world.step(engine::World::kFixedStep);
    EXPECT_EQ(CupCake::curCupcakes, 4);
    world.time().timeScale = 1;
    // With the 0.2 seconds from before the pause this makes about 0.55 seconds of game time, just
    // past the lock.
    world.advance(0.35);
    world.input().keyDown(engine::Key::Space);
    world.step(engine::World::kFixedStep);
    EXPECT_EQ(CupCake::curCupcakes, 3);
    // Two cupcakes were given by the key, yet the value is 1: it marks that the space key was used
    // and does not count the uses.
    EXPECT_EQ(app.store().getInt(game::keys::kCupcakeSpacebarUsed, 0), 1);
}

}  // namespace
