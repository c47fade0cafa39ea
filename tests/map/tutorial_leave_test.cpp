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

// Once the level has run `settle` seconds more, its clock runs down and customers order at the counter.
void expectPlaying(tools::Driver& driver, const std::string& settle) {
    play(driver, {"wait " + settle});
    const int before = game::GameSetting::TIME_LEVEL;
    play(driver, {"wait 12"});
    EXPECT_LT(game::GameSetting::TIME_LEVEL, before) << "the clock runs";
    std::ostringstream orders;
    driver.run("orders", orders);
    EXPECT_NE(orders.str().find(':'), std::string::npos) << orders.str();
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
    expectPlaying(driver, "3");
}

struct LeftLesson {
    const char* scene;    // the level scene's root
    int lessonLevel;      // a level whose lesson is running when the player leaves
    const char* doneKey;  // what the earlier day of that lesson wrote
    int laterLevel;       // the level played next
    bool* flag;           // the lesson's flag
};

// The player leaves a running lesson through the pause popup's quit, then starts a later level: it plays
// as any level does, its clock running and its customers coming.
TEST(TutorialLeave, ALevelStartedAfterALessonLeftThroughPausePlaysNormally) {
    const LeftLesson cases[] = {
        {"Restaurant1", 2, "TutorialDay1", 3, &game::TutorialController::isTutorial},
        {"Restaurant2", 17, "TutorialRes2Day1", 18, &game::TutorialRes2::isTutorial},
    };
    for (const LeftLesson& c : cases) {
        SCOPED_TRACE(c.lessonLevel);
        game::resetTutorialFlags();
        tools::Driver driver;
        driver.app().boot();
        const std::string root = c.scene;
        play(driver, {"seed 2", std::string("set ") + c.doneKey + " int 1", "set TutorialMap1 int 1",
                      "set TutorialMap2 int 1", "set Levels int " + std::to_string(c.laterLevel), "wait 0.5",
                      "play " + std::to_string(c.lessonLevel), "wait 1"});
        ASSERT_TRUE(*c.flag) << "the day-2 lesson runs";
        play(driver,
             {"tap PauseButton", "wait 0.3", "tap " + root + "/Popups/PausePopup/Panel/Quit", "wait 0.3",
              "tap " + root + "/Popups/Lives/LostHeart/Panel/Quit", "wait 3", "expect scene 2"});
        EXPECT_TRUE(*c.flag) << "leaving keeps the flag until a level starts";
        play(driver, {"play " + std::to_string(c.laterLevel), "wait 0.5"});
        EXPECT_FALSE(*c.flag);
        EXPECT_FALSE(game::TutorialController::isTutorial);
        expectPlaying(driver, "6");
    }
}

}  // namespace

// A one-time tip is a popup over a level whose lessons are done: a press on a station while it shows
// reaches only the tip, no lesson slide comes back, and once closed the station works and the tip is
// remembered.
TEST(TutorialTips, ATipTakesThePressesUnderItAndNeverRestartsALesson) {
    const struct {
        int level;
        const char* slide;
        const char* key;
    } cases[] = {{4, "Slide14", "TutorialTimer"}, {15, "Slide19", "TutorialBin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        game::resetTutorialFlags();
        tools::Driver driver;
        driver.app().boot();
        const std::string tip = std::string("Restaurant1/Tutorial/") + c.slide;
        play(driver, {"seed 1",
                      "set TutorialDay1 int 1",
                      "set TutorialDay2 int 1",
                      "set TutorialMap1 int 1",
                      "set TutorialMap2 int 1",
                      "set Levels int " + std::to_string(c.level),
                      "play " + std::to_string(c.level),
                      "wait 5",
                      "expect shown " + tip,
                      "expect hidden Restaurant1/Kitchen/Meat",
                      "click 220 666",
                      "wait 0.5",
                      "expect shown " + tip,
                      "expect hidden Restaurant1/Tutorial/Slide2",
                      "expect hidden Restaurant1/Kitchen/PanMeat0/Patty",
                      "tap " + tip + "/Close",
                      "wait 0.5",
                      "expect hidden Restaurant1/Tutorial",
                      std::string("expect get ") + c.key + " 1",
                      "tap Restaurant1/Kitchen/Meat",
                      "expect shown Restaurant1/Kitchen/PanMeat0/Patty",
                      "expect hidden Restaurant1/Tutorial/Slide2"});
    }
}
