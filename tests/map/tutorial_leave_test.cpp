// A lesson or tip left unfinished must not hold a later level still: every level scene starts with
// the restaurant tutorials idle, before its own tutorial decides.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/level/game_manage.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_setting.h"
#include "headless/driver.h"

namespace {

void play(tools::Driver& driver, const std::vector<std::string>& commands) {
    for (const std::string& c : commands) {
        std::ostringstream out;
        driver.run(c, out);
        ASSERT_EQ(out.str().rfind("ok", 0), 0u) << c << ": " << out.str();
    }
}

TEST(TutorialLeave, ALevelStartedAfterAHeldLessonPlaysNormally) {
    tools::Driver driver;
    driver.app().boot();
    play(driver, {"seed 2", "set TutorialDay1 int 1", "set TutorialDay2 int 1", "set TutorialMap1 int 1",
                  "set TutorialMap2 int 1", "set Levels int 3", "wait 0.5"});
    // What a lesson left through pause or a restore leaves behind: every flag up, steps past 9.
    game::TutorialController::isTutorial = true;
    game::TutorialController::CurrentStep = 12;
    game::TutorialRes2::isTutorial = true;
    game::TutorialRes4::isTutorial = true;
    game::TutorialRes7::isTutorial = true;
    game::TutorialRes7::CurrentStep = 9;
    play(driver, {"play 3", "wait 0.5"});
    EXPECT_FALSE(game::TutorialController::isTutorial);
    EXPECT_EQ(game::TutorialController::CurrentStep, 0);
    EXPECT_FALSE(game::TutorialRes2::isTutorial);
    EXPECT_FALSE(game::TutorialRes4::isTutorial);
    EXPECT_FALSE(game::TutorialRes7::isTutorial);
    EXPECT_EQ(game::TutorialRes7::CurrentStep, 0);
    // The clock runs and customers come to the counter (level 3 has no tip of its own).
    play(driver, {"wait 3"});
    const int before = game::GameSetting::TIME_LEVEL;
    play(driver, {"wait 12"});
    EXPECT_LT(game::GameSetting::TIME_LEVEL, before);
    std::ostringstream orders;
    driver.run("orders", orders);
    EXPECT_NE(orders.str().find(':'), std::string::npos) << orders.str();
}

}  // namespace
