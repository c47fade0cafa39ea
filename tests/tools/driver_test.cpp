// The headless driver answers every command, errors included, and goes on.
#include "headless/driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store.h"
#include "platform/temp_folder.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

std::string answer(tools::Driver& driver, const std::string& line) {
    std::ostringstream out;
    driver.run(line, out);
    return out.str();
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The smallest file that reads as a whole picture to the driver's check, with a mark inside.
std::string fakePng(const std::string& mark) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + mark + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

}  // namespace

TEST(Driver, AnswersEachCommandAndSurvivesBadOnes) {
    tools::Driver driver;
    driver.app().boot();
    std::istringstream in(
        "# comment lines get no answer\n"
        "\n"
        "frobnicate\n"
        "tap NoSuchThing\n"
        "wait abc\n"
        "set Coins int 12\n"
        "get Coins\n"
        "get Missing\n"
        "expect get Coins 13\n"
        "seed 4\n"
        "quit\n"
        "get Coins\n");
    std::ostringstream out;
    driver.runAll(in, out);
    EXPECT_EQ(out.str(),
              "error: unknown command frobnicate\n"
              "error: no object NoSuchThing\n"
              "error: wait needs seconds from 0 to 3600\n"
              "ok set Coins\n"
              "ok int 12\n"
              "ok missing Missing\n"
              "error: expected Coins 13, is 12\n"
              "ok seed 4\n"
              "ok bye\n");
}

TEST(Driver, WaitRunsGameTimeAtTheFixedStep) {
    tools::Driver driver;
    driver.app().boot();
    std::ostringstream out;
    driver.run("wait 2", out);
    EXPECT_EQ(driver.app().world().time().frameCount, 120u);
    EXPECT_NEAR(driver.app().world().time().time, 2.0, 1e-4);
}

TEST(Driver, NumbersThatDoNotFitAreErrorsAndRunNothing) {
    tools::Driver driver;
    driver.app().boot();
    const int scene = driver.app().world().activeSceneNumber();
    const char* const lines[] = {
        "set A int 4294967297",  // would wrap to 1
        "set A int 2147483648",
        "set A int 1.5",
        "set A float 1e39",
        "set A float nan",
        "load 4294967297",  // would wrap to scene 1
        "load -1",
        "play 0",
        "play 4294967297",
        "frames 3000000000",  // would wrap to a negative count and run nothing
        "frames 216001",
        "frames -1",
        "frames 10.5",
        "wait 40000000",
        "wait 3e7",  // hours of frames
        "wait 3600.1",
        "wait -0.5",
        "wait inf",
        "wait 1x",
        "seed 18446744073709551617",
        "seed -1",
        "expect scene 4294967297",
        "expect order 4294967296 none",
    };
    for (const char* line : lines) {
        const std::string reply = answer(driver, line);
        EXPECT_EQ(reply.rfind("error: ", 0), 0u) << line << " -> " << reply;
    }
    EXPECT_EQ(driver.app().world().time().frameCount, 0u);
    EXPECT_EQ(driver.app().world().activeSceneNumber(), scene);
    EXPECT_EQ(answer(driver, "get A"), "ok missing A\n");

    // The edges that fit.
    EXPECT_EQ(answer(driver, "set A int -2147483648"), "ok set A\n");
    EXPECT_EQ(answer(driver, "get A"), "ok int -2147483648\n");
    EXPECT_EQ(answer(driver, "frames 0"), "ok frame 0\n");
    EXPECT_EQ(answer(driver, "wait 0.05"), "ok time 0.05\n");
}

TEST(Driver, ShotsReplaceTheTargetWholeOrLeaveItAlone) {
    TempFolder folder;
    const fs::path shot = folder.path() / "shot.png";
    std::string written = fakePng("new");
    std::pair<int, int> size{-1, -1};
    tools::Driver driver;
    driver.setShooter(
        [&](engine::World&, const std::string& file, int width, int height, std::string& error) {
            size = {width, height};
            if (written.empty()) {
                error = "renderer broke";
                return false;
            }
            std::ofstream(file, std::ios::binary) << written;
            return true;
        });
    driver.app().boot();

    // A symlink at the target is replaced by the picture; what it pointed at stays as it was.
    const fs::path other = folder.path() / "other.txt";
    std::ofstream(other) << "keep me";
    fs::create_symlink(other, shot);
    EXPECT_EQ(answer(driver, "shot " + shot.string()), "ok shot " + shot.string() + "\n");
    EXPECT_FALSE(fs::is_symlink(shot));
    EXPECT_EQ(contents(shot), fakePng("new"));
    EXPECT_EQ(contents(other), "keep me");
    EXPECT_EQ(fs::status(shot).permissions() & fs::perms::others_read, fs::perms::others_read);
    EXPECT_EQ(size, std::make_pair(0, 0));
    // A size asked for reaches the renderer; half a size, or one out of range, is refused.
    EXPECT_EQ(answer(driver, "shot " + shot.string() + " 1280 720"), "ok shot " + shot.string() + "\n");
    EXPECT_EQ(size, std::make_pair(1280, 720));
    for (const char* bad : {" 1280", " 1280 8", " 1280 720 3", " wide 720"})
        EXPECT_EQ(answer(driver, "shot " + shot.string() + bad).rfind("error: shot needs", 0), 0u) << bad;

    // Failures are answered as errors and leave the old picture and no stray files.
    struct Case {
        const char* name;
        std::string writes;  // empty: the renderer fails
        std::string target;
        const char* answer;
    };
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    const Case cases[] = {
        {"cut short", fakePng("new").substr(0, 20), shot.string(), "cut short"},
        {"renderer failed", "", shot.string(), "renderer broke"},
        {"no such folder", fakePng("new"), (folder.path() / "missing" / "s.png").string(), "No such file"},
        {"not a plain file", fakePng("new"), (folder.path() / "pipe").string(), "not a plain file"},
        {"a folder", fakePng("new"), folder.path().string() + "/", "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        written = c.writes;
        const std::string reply = answer(driver, "shot " + c.target);
        EXPECT_EQ(reply.rfind("error: ", 0), 0u) << reply;
        EXPECT_NE(reply.find(c.answer), std::string::npos) << reply;
    }
    EXPECT_EQ(contents(shot), fakePng("new"));
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 3);
}

// Presses go where the object is drawn and only reach it when a person could: each of these names what
// the press would reach instead, or why the object cannot be pressed, and presses nothing.
TEST(Driver, PressesAPersonCouldNotMakeAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> setUp;
        std::string press;
        const char* says;
    };
    const std::vector<std::string> level7{"set Levels int 7", "set TutorialTomato int 1", "play 7"};
    const std::vector<std::string> map7{"set Levels int 7",
                                        "set TutorialDay1 int 1",
                                        "set TutorialDay2 int 1",
                                        "set TutorialMap1 int 1",
                                        "set TutorialMap2 int 1",
                                        "load 2",
                                        "wait 1"};
    const Case cases[] = {
        {"under a popup", level7, "tap PauseButton", "the popup Restaurant1/Popups/GoalPopup covers it"},
        {"a button on top", {"load 23", "frames 2"}, "tap Cell_5_4", "reaches DevoDezer/Board/Bricks/"},
        {"a hidden parent", map7, "tap WorldMap/MapPopups/LevelScreen/Panel/Play",
         "its parent LevelScreen is hidden"},
        {"cut off by the road's view", map7, "tap UpgradeR1", "scrolled out of view"},
        {"no such object", map7, "tap NoSuchButton", "no object NoSuchButton"},
        {"a drag from under a popup", level7, "drag PauseButton Restaurant1/Kitchen/Meat", "covers it"},
        {"a click off the window", map7, "click 1280 10", "click needs X from 0 to 1279"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools::Driver driver;
        driver.app().boot();
        for (const std::string& line : c.setUp) ASSERT_EQ(answer(driver, line).rfind("ok", 0), 0u) << line;
        const int scene = driver.app().world().activeSceneNumber();
        const std::string reply = answer(driver, c.press);
        EXPECT_EQ(reply.rfind("error: ", 0), 0u) << reply;
        EXPECT_NE(reply.find(c.says), std::string::npos) << c.press << " -> " << reply;
        EXPECT_TRUE(driver.failed());
        driver.app().world().frames(30);
        EXPECT_EQ(driver.app().world().activeSceneNumber(), scene);
    }
}

// What a press reaches is named; a covered object is found by where it is drawn.
TEST(Driver, ClickAndWhereSpeakInWindowPixels) {
    tools::Driver driver;
    driver.app().boot();
    for (const char* line : {"set Levels int 7", "set TutorialTomato int 1", "play 7"})
        ASSERT_EQ(answer(driver, line).rfind("ok", 0), 0u);
    EXPECT_EQ(answer(driver, "click 1220 33"), "ok clicked 1220 33 Restaurant1/Popups/GoalPopup\n");
    answer(driver, "wait 5");
    EXPECT_EQ(answer(driver, "where PauseButton"), "ok where Restaurant1/TopBar/PauseButton 1220 33\n");
    EXPECT_EQ(answer(driver, "tap PauseButton"), "ok tapped Restaurant1/TopBar/PauseButton at (1220,33)\n");
    EXPECT_EQ(answer(driver, "expect shown PausePopup"), "ok PausePopup shown\n");
    EXPECT_FALSE(driver.failed());
}

// A window of another size moves the points with the picture, also for a game a later `store` starts;
// the 4:3 window gets the levels' tablet layout once the title has looked at the screen.
TEST(Driver, TheWindowCommandSizesScreenAndPoints) {
    tools::Driver driver;
    const struct {
        const char* line;
        const char* says;
    } refused[] = {{"window 100 768", "window needs a width from 320"},
                   {"window 1024", "needs 2 arguments"},
                   {"window 1024 768.5", "window needs a width"}};
    for (const auto& r : refused) EXPECT_NE(answer(driver, r.line).find(r.says), std::string::npos) << r.line;
    EXPECT_EQ(answer(driver, "window 1024 768"), "ok window 1024 768\n");
    EXPECT_EQ(answer(driver, "store memory"), "ok store memory (unsaved)\n");
    EXPECT_EQ(driver.app().world().device().screenWidth(), 1024);
    driver.app().boot();
    for (const char* line : {"wait 0.5", "set Levels int 7", "set TutorialTomato int 1", "play 7", "wait 5"})
        ASSERT_EQ(answer(driver, line).rfind("ok", 0), 0u) << line;
    EXPECT_EQ(answer(driver, "where PauseButton"), "ok where Restaurant1/TopBar/PauseButton 976 122\n");
    EXPECT_EQ(answer(driver, "click 1023 767").rfind("ok clicked 1023 767", 0), 0u);
    EXPECT_NE(answer(driver, "click 1024 10").find("click needs X from 0 to 1023"), std::string::npos);
    EXPECT_EQ(answer(driver, "expect line Restaurant1/Kitchen (0,-90)"),
              "ok Restaurant1/Kitchen has (0,-90)\n");
}

// Checks say what they mean: shown is drawn, hidden needs an object that is not drawn, absent needs none,
// and a line holds the whole text as whole fields.
TEST(Driver, ChecksAssertWhatTheySay) {
    tools::Driver driver;
    driver.app().boot();
    for (const char* line : {"set Levels int 7", "set TutorialTomato int 1", "play 7"})
        ASSERT_EQ(answer(driver, line).rfind("ok", 0), 0u);
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"expect shown GoalPopup", true},
        {"expect shown Restaurant1/Kitchen/Meat", false},  // under the goal popup
        {"expect hidden Restaurant1/Kitchen/Meat", true},
        {"expect hidden PausePopup", true},
        {"expect hidden NoSuchThing", false},
        {"expect absent NoSuchThing", true},
        {"expect absent PausePopup", false},
        {"expect text Restaurant1/Popups/GoalPopup/Panel/levelText Level 7", true},
        {"expect text Restaurant1/Popups/GoalPopup/Panel/levelText Level", false},
        {"expect line Restaurant1/Kitchen/Meat \"image=Station/Meat1\"", true},
        {"expect line Restaurant1/Kitchen/Meat image=Station/Meat", false},  // a field cut short
        {"expect line Restaurant1/Kitchen/Meat image=Station/Meat1 nonsense", false},
    };
    for (const auto& c : cases) {
        const std::string reply = answer(driver, c.line);
        EXPECT_EQ(reply.rfind("ok", 0) == 0, c.ok) << c.line << " -> " << reply;
    }
}

// A change the store could not write is an error, and a store that saves nothing says so.
TEST(Driver, UnsavedStoresAndFailedWritesAreSaid) {
    TempFolder folder;
    tools::Driver driver;
    // A folder where the save file would be: the run is played but not saved.
    EXPECT_EQ(answer(driver, "store " + folder.path().string()),
              "ok store " + folder.path().string() + " (unsaved)\n");
    const std::string reply = answer(driver, "set Coins int 5");
    EXPECT_EQ(reply.rfind("error: Coins was not saved", 0), 0u) << reply;
    EXPECT_EQ(answer(driver, "store memory"), "ok store memory (unsaved)\n");
    EXPECT_EQ(answer(driver, "store " + (folder.path() / "save.db").string()),
              "ok store " + (folder.path() / "save.db").string() + "\n");
    EXPECT_EQ(answer(driver, "set Coins int 5"), "ok set Coins\n");
}

// Under a file-size limit the driver's save writes fail and are told; the process is never ended by the
// limit's signal. The save is made first without the limit: even opening a new one needs more room.
TEST(Driver, AWritePastTheFileSizeLimitIsToldAndEndsNothing) {
    TempFolder folder;
    const fs::path save = folder.path() / "save.db", log = folder.path() / "log.txt";
    std::ofstream(folder.path() / "first.txt") << "store " << save.string() << "\nset Levels int 12\nquit\n";
    std::ofstream(folder.path() / "second.txt")
        << "store " << save.string() << "\nplay 1\nwait 2\nset Big string " << std::string(200000, 'x')
        << "\nwait 0.5\nexpect text SaveNotice Progress cannot be saved right now.\nexpect get Levels "
           "12\nquit\n";
    const auto under = [&](const char* limit, const char* script) {
        return testing_support::runProgram(
            {"/bin/bash", "-c", std::string("ulimit -f ") + limit + "; exec \"$0\" < \"$1\"",
             KITCHORA_HEADLESS_EXE, (folder.path() / script).string()},
            log);
    };
    ASSERT_EQ(under("unlimited", "first.txt"), 0);
    // The one failed write is the run's one error answer, so the run ends with the failing status.
    EXPECT_EQ(under("64", "second.txt"), 1) << contents(log);
    const std::string out = contents(log);
    const auto failed = out.find("\nerror: Big was not saved");
    EXPECT_NE(failed, std::string::npos) << out;
    EXPECT_EQ(out.find("\nerror:", failed + 1), std::string::npos) << out;
    auto store = platform::openSqliteStore(save);
    EXPECT_EQ(store->getInt("Levels"), 12);
    EXPECT_FALSE(store->hasKey("Big"));
}
