// The level interface built from the game's restaurant layout: every field the layout names reaches its
// component, the bar starts on the objects it was given, and what it draws in each kitchen.
#include "game/level/hud/top_bar_layout.h"

#include <sstream>
#include <string>
#include <vector>

#include "game/layout/layout_build.h"
#include "headless/driver.h"
#include "headless/sight.h"
#include "level/top_bar_fixture.h"

namespace level_ui_test {
namespace {

using game::GameSetting;

// Holds the engine's components as well as the level interface's, since the restaurant layout uses
// both kinds.
game::layout::ComponentRegistry uiRegistry() {
    game::layout::ComponentRegistry registry;
    game::layout::registerEngineComponents(registry);
    game::registerLevelUiComponents(registry);
    return registry;
}

TEST_F(LevelUiTest, RestaurantLayoutBindsTheTopBarGoalPopupAndPiles) {
    const auto registry = uiRegistry();
    // Takes the scene number that the small hand-built scene otherwise uses, so this test loads
    // the real layout in its place and never calls start.
    world->scenes().add(kUiScene, "restaurant1", game::layout::layoutScene("restaurant1.json", registry));
    ASSERT_TRUE(world->loadSceneNow(kUiScene));

    auto* bar = world->findObjectOfType<game::TopBar>(true);
    // Fatal, because the lines below dereference the bar.
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(game::TopBar::instance == bar) << "started on show";
    ASSERT_TRUE(bar->txtCoins);
    // No coins yet against the fixture's first threshold of 10. The customer text shows the
    // fixture's count of 10.
    EXPECT_EQ(bar->txtCoins->text, "0/10");
    ASSERT_TRUE(bar->txtCUS_NUM);
    EXPECT_EQ(bar->txtCUS_NUM->text, "10");
    for (const auto* img :
         {&bar->imgCoin, &bar->imgStar1, &bar->imgStar2, &bar->imgStar3, &bar->imgTimeProccess})
        EXPECT_TRUE(*img);
    EXPECT_TRUE(bar->IconTimer && bar->IconCus && bar->goldPopup && bar->comboMenu());
    EXPECT_EQ(bar->comboMenu()->childCount(), 5u) << "child 3 the fill, child 4 the marker";

    // Exactly the first threshold, which already counts as reached: the first star fills and the
    // text moves on to the next goal, 20.
    GameSetting::Current_Coins = 10;
    bar->updateProgressCoin();
    EXPECT_EQ(bar->txtCoins->text, "10/20");
    EXPECT_EQ(bar->imgStar1->sprite, bar->starFull);

    auto* goal = world->findObjectOfType<game::GoalPopup>(true);
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->imgGoal1 && goal->imgFinish && goal->imgIcon && goal->imgPlus && goal->levelText &&
                goal->goldText && goal->finish && goal->goalTxt1 && goal->star3Goal && goal->desCoin);

    const auto piles = world->findObjectsOfType<game::CoinsEffect>(true);
    ASSERT_EQ(piles.size(), 4u);
    // A pile needs a place for its coins to fly to and the name of a star effect. The id in the
    // message tells which of the four lacks one.
    for (const auto* p : piles) {
        EXPECT_TRUE(p->Topbar) << p->id;
        EXPECT_FALSE(p->StarEffect.empty()) << p->id;
    }
}

}  // namespace
}  // namespace level_ui_test

// The star thresholds open by themselves when a star is reached; in every kitchen they stand clear of
// the counter slots where customers wait, and the progress text comes back to its full reading size.
TEST(TopBarOnScreen, TheStarThresholdsCoverNoCustomerAndTheProgressKeepsItsSize) {
    // One level in each of three kitchens. The scene name is also the first part of the object
    // paths looked up below.
    const struct {
        int level;
        const char* scene;
    } levels[] = {{7, "Restaurant1"}, {24, "Restaurant2"}, {200, "Restaurant7"}};  // coin levels
    for (const auto& l : levels) {
        SCOPED_TRACE(l.scene);
        // A new driver for each kitchen, so no scene is carried over from the one before.
        tools::Driver driver;
        // The stored values are set before play starts the level, and the wait gives the scene
        // five seconds to settle before anything is measured.
        const std::vector<std::string> setUp{"seed 1",
                                             "set Levels int " + std::to_string(l.level),
                                             "set KeyRestaurant_2 int 1",
                                             "set KeyRestaurant_7 int 1",
                                             "set TutorialTomato int 1",
                                             "play " + std::to_string(l.level),
                                             "wait 5"};
        // Runs one driver command and checks that its reply begins with "ok": rfind with position
        // 0 can match only at the start. A failure is reported with the command and its reply, and
        // the test goes on.
        const auto run = [&](const std::string& line) {
            std::ostringstream out;
            driver.run(line, out);
            EXPECT_EQ(out.str().rfind("ok", 0), 0u) << line << ": " << out.str();
        };
        for (const std::string& line : setUp) run(line);
        // The first star is reached, as a serve would reach it; its celebration runs its course.
        ASSERT_TRUE(game::TopBar::instance);
        // Sets the coins directly and then asks the bar to refresh, since changing the number
        // alone does not redraw it. The second of waiting lets the thresholds open.
        game::GameSetting::Current_Coins = game::GameSetting::STAR1;
        game::TopBar::instance->updateProgressCoin();
        run("wait 1");
        engine::World& w = driver.app().world();
        const engine::Object* details = w.find(std::string(l.scene) + "/TopBar/Details");
        ASSERT_NE(details, nullptr);
        // An empty reason means the object is drawn. Without this check a hidden tab would pass
        // the overlap test while covering nothing.
        ASSERT_EQ(tools::sight::whyNotDrawn(w, *details), "");
        const auto box = tools::sight::drawnBox(*details);
        ASSERT_TRUE(box);
        for (int slot = 0; slot < 4; ++slot) {
            const engine::Object* order =
                w.find(std::string(l.scene) + "/Counter/ListOrders/ListOrder" + std::to_string(slot));
            ASSERT_NE(order, nullptr);
            const auto at = tools::sight::drawnBox(*order);
            ASSERT_TRUE(at);
            // Two boxes are apart when one ends before the other begins on either axis. Touching
            // edges count as apart: a box ending at x = -200 is clear of one starting at -200.
            const bool apart = box->max.x <= at->min.x || at->max.x <= box->min.x ||
                               box->max.y <= at->min.y || at->max.y <= box->min.y;
            EXPECT_TRUE(apart) << "the thresholds cover counter slot " << slot;
        }
        const engine::Object* progress = w.find(std::string(l.scene) + "/TopBar/Coins/txtCoins");
        ASSERT_NE(progress, nullptr);
        // The size on screen depends on the font size and the object's own scale together, so a
        // text of 80 at scale 0.5 counts as 40. A celebration that left the text shrunk would show
        // up here.
        const float drawnSize = progress->get<engine::Text>()->fontSize * progress->localScale.y;
        EXPECT_EQ(game::TopBar::instance->progressText(),
                  std::to_string(game::GameSetting::STAR1) + "/" + std::to_string(game::GameSetting::STAR2));
        EXPECT_GE(drawnSize, 40.0f) << "in scene units, two thirds of it in window pixels";
    }
}
