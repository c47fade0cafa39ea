// Leaving a won level by Great while served customers still show their check marks: the loading
// overlay hides the level as pooled marks go home, at every moment the player may tap.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/customers/order_banner.h"
#include "game/map/level_start.h"
#include "game/state/game_setting.h"
#include "headless/driver.h"

namespace {

std::string say(tools::Driver& driver, const std::string& command) {
    std::ostringstream out;
    driver.run(command, out);
    return out.str();
}

int checkMarksShowing(engine::World& world) {
    std::vector<game::MenuOrder*> banners;
    world.sceneRoot().collectInChildren(banners);
    int marks = 0;
    for (const game::MenuOrder* banner : banners) marks += banner->checkMarksOut();
    return marks;
}

// A timed level of restaurant 1 made short and easy to win: one drink earns the goal, so when the clock
// runs out the first customer still waits for the second drink of a two-drink order.
int winWithMarksShowingThenTapGreatAfter(int offsetFrames) {
    tools::Driver driver;
    for (const char* c : {"seed 1", "store memory", "boot", "set TutorialTomato int 1", "wait 0.5"})
        say(driver, c);
    engine::World& world = driver.app().world();
    const auto scene = game::prepareLevel(game::Mode::Main, 7);
    if (!scene) return -1;
    game::GameSetting::TIME_LEVEL = 30;
    game::GameSetting::STAR1 = 1;
    if (!world.loadSceneNow(*scene)) return -1;
    say(driver, "wait 4.5");  // the goal popup shows first
    for (int step = 0; step < 120 && game::GameSetting::Current_Coins == 0; ++step) {
        say(driver, "tap Cup0");
        say(driver, "wait 0.25");
    }
    for (int step = 0; step < 400 && say(driver, "expect shown btnGreat").rfind("ok", 0) != 0; ++step)
        say(driver, "frames 6");
    // The button pops in over its first frames; the player's tap comes after.
    say(driver, "frames " + std::to_string(offsetFrames));
    const int marks = checkMarksShowing(world);
    const std::string tapped = say(driver, "tap btnGreat");
    EXPECT_EQ(tapped.rfind("ok", 0), 0u) << offsetFrames << ": " << tapped;
    say(driver, "wait 2");
    EXPECT_EQ(say(driver, "expect scene 2"), "ok scene 2\n") << offsetFrames;
    return marks;
}

class GreatWhileMarksShow : public ::testing::TestWithParam<int> {};

// Ten offsets a case, so the forty replays run side by side.
TEST_P(GreatWhileMarksShow, NeverBreaksTheWayToTheMap) {
    int withMarks = 0;
    for (int offset = GetParam(); offset < GetParam() + 10; ++offset)
        if (winWithMarksShowingThenTapGreatAfter(offset) > 0) ++withMarks;
    EXPECT_GT(withMarks, 0) << "no replay had check marks showing when Great appeared";
}

INSTANTIATE_TEST_SUITE_P(Offsets, GreatWhileMarksShow, ::testing::Values(1, 11, 21, 31));

}  // namespace
