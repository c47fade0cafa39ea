// The level interface built from the game's restaurant layout: every field the layout names reaches its
// component, and the bar starts on the objects it was given.
#include "game/level/hud/top_bar_layout.h"

#include "game/layout/layout_build.h"
#include "level/top_bar_fixture.h"

namespace level_ui_test {
namespace {

using game::GameSetting;

game::layout::ComponentRegistry uiRegistry() {
    game::layout::ComponentRegistry registry;
    game::layout::registerEngineComponents(registry);
    game::registerLevelUiComponents(registry);
    return registry;
}

TEST_F(LevelUiTest, RestaurantLayoutBindsTheTopBarGoalPopupAndPiles) {
    const auto registry = uiRegistry();
    world->scenes().add(kUiScene, "restaurant1", game::layout::layoutScene("restaurant1.json", registry));
    ASSERT_TRUE(world->loadSceneNow(kUiScene));

    auto* bar = world->findObjectOfType<game::TopBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(game::TopBar::instance == bar) << "started on show";
    ASSERT_TRUE(bar->txtCoins);
    EXPECT_EQ(bar->txtCoins->text, "0/10");
    ASSERT_TRUE(bar->txtCUS_NUM);
    EXPECT_EQ(bar->txtCUS_NUM->text, "10");
    for (const auto* img :
         {&bar->imgCoin, &bar->imgStar1, &bar->imgStar2, &bar->imgStar3, &bar->imgTimeProccess})
        EXPECT_TRUE(*img);
    EXPECT_TRUE(bar->IconTimer && bar->IconCus && bar->goldPopup && bar->comboMenu());
    EXPECT_EQ(bar->comboMenu()->childCount(), 5u) << "child 3 the fill, child 4 the marker";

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
    for (const auto* p : piles) {
        EXPECT_TRUE(p->Topbar) << p->id;
        EXPECT_FALSE(p->StarEffect.empty()) << p->id;
    }
}

}  // namespace
}  // namespace level_ui_test
