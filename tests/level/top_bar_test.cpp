// The top bar: star bands and fills at every edge, refreshes and celebrations, set-up by finish type and
// mode, the timer bar under the goal popup and the pause, the customer bar and the weekly badges.
#include <cmath>
#include <limits>
#include <sstream>

#include "headless/driver.h"
#include "level/top_bar_fixture.h"

namespace level_ui_test {
namespace {

using game::GameSetting;
using game::TopBar;

// The expected fills follow four rules. Below s1 the fill is 0.6 * v / s1, up to s2 it climbs from
// 0.6 to 0.75, up to s3 from 0.75 to 0.9, and from s3 on it is v / s3. For 15 of 10/20/30 that is
// 0.6 + 0.15 * 5 / 10 = 0.675. The value 45 gives 1.5, so this function does not cap the fill at
// 1.
TEST(ProgressBand, FillsAndBandsAtEachEdge) {
    struct Case {
        int v, s1, s2, s3, band;
        float fill;
    };
    // Reaching a threshold already counts as the higher band: 9 is band 0 and 10 is band 1. Where
    // thresholds coincide, the highest one reached wins, so 10 of 10/10/10 is band 3 at once, and
    // 20 of 10/20/20 skips band 2.
    const Case cases[] = {
        {0, 10, 20, 30, 0, 0.0f},
        {5, 10, 20, 30, 0, 0.3f},
        {9, 10, 20, 30, 0, 0.54f},
        {10, 10, 20, 30, 1, 0.6f},
        {15, 10, 20, 30, 1, 0.675f},
        {19, 10, 20, 30, 1, 0.735f},
        {20, 10, 20, 30, 2, 0.75f},
        {29, 10, 20, 30, 2, 0.885f},
        {30, 10, 20, 30, 3, 1.0f},
        {45, 10, 20, 30, 3, 1.5f},
        // Empty spans and zero thresholds: every fill stays a number.
        {0, 0, 0, 0, 3, 1.0f},
        {0, 0, 0, 10, 2, 0.75f},
        {5, 10, 10, 10, 0, 0.3f},
        {10, 10, 10, 10, 3, 1.0f},
        {-2, 0, 5, 9, 0, 0.0f},
        {12, 10, 20, 20, 1, 0.63f},
        {20, 10, 20, 20, 3, 1.0f},
    };
    for (const Case& c : cases) {
        const game::ProgressBand at = game::progressBand(c.v, c.s1, c.s2, c.s3);
        EXPECT_EQ(at.band, c.band) << c.v << " of " << c.s1 << "/" << c.s2 << "/" << c.s3;
        // A division by an empty span would give NaN or infinity. This check names that failure
        // directly instead of leaving it to the comparison of values below.
        EXPECT_TRUE(std::isfinite(at.fill)) << c.v;
        EXPECT_NEAR(at.fill, c.fill, 1e-5) << c.v << " of " << c.s1 << "/" << c.s2 << "/" << c.s3;
    }
}

std::string sprite(const Ref<engine::Image>& img) {
    return img ? img->sprite : "<none>";
}

// The steps build on each other: lit stars, celebration flags and burst counts carry over from one
// refresh to the next, so they can't be reordered. The thresholds are 10, 20 and 30.
TEST_F(LevelUiTest, CoinRefreshesLightStarsCelebrateAndNeverTurnThemBack) {
    UiScene& s = start();
    TopBar& bar = *s.bar;
    EXPECT_EQ(bar.progressText(), "0/10");
    EXPECT_TRUE(TopBar::instance == &bar);

    // The refresh takes its value from the static GameSetting, so each step writes the total first
    // and then calls the update.
    GameSetting::Current_Coins = 10;
    bar.updateProgressCoin();
    EXPECT_EQ(bar.progressText(), "10/20");  // celebrated: the next threshold
    EXPECT_EQ(bar.curStars, 1);
    EXPECT_FLOAT_EQ(bar.imgCoin->fill(), 0.6f);
    EXPECT_EQ(sprite(bar.imgStar1), "StarFull");
    EXPECT_EQ(sprite(bar.imgStar2), "StarEmpty");
    EXPECT_TRUE(bar.star1DoneNew);
    EXPECT_TRUE(bar.detailsTab->activeSelf());
    EXPECT_EQ(bar.txtCoins->color, bar.greenColor);
    EXPECT_EQ(bar.imgStar1->object().childCount(), 1u) << "a burst on the lit star";
    EXPECT_EQ(bar.txtCoins->object().childCount(), 1u) << "a burst on the progress text";
    // Half a second is long enough for the green flash to return to white and the text to settle
    // at scale 0.5, but shorter than a burst's life. The child counts of the next step rely on the
    // first bursts still being there.
    world->advance(0.5);
    EXPECT_EQ(bar.txtCoins->color, engine::Color::white());
    EXPECT_FLOAT_EQ(bar.txtCoins->object().localScale.x, 0.5f);

    // Same band again: the star shakes and bursts again, but no second celebration.
    GameSetting::Current_Coins = 12;
    bar.updateProgressCoin();
    EXPECT_EQ(bar.progressText(), "12/20");
    // Two children are the first burst, still running, plus the new one. The progress text keeps
    // its single burst because that one belongs to the celebration.
    EXPECT_EQ(bar.imgStar1->object().childCount(), 2u);
    EXPECT_EQ(bar.txtCoins->object().childCount(), 1u);
    EXPECT_EQ(bar.txtCoins->color, engine::Color::white());

    // Two thresholds in one refresh to band 3: all stars lit, bar full, the text keeps the old threshold.
    bar.detailsTab->setActive(false);
    // The tab was hidden by hand just before, so finding it still hidden afterwards shows that
    // this refresh did not open it. The ratio 35 / 30 is about 1.17, yet the image reads a fill of
    // 1.
    GameSetting::Current_Coins = 35;
    bar.updateProgressCoin();
    EXPECT_EQ(bar.progressText(), "35/20");
    EXPECT_EQ(bar.curStars, 3);
    EXPECT_FLOAT_EQ(bar.imgCoin->fill(), 1.0f);
    EXPECT_EQ(sprite(bar.imgStar3), "StarFull");
    EXPECT_FALSE(bar.detailsTab->activeSelf()) << "reaching the top star is not celebrated";
    EXPECT_EQ(bar.imgStar3->object().childCount(), 1u);

    // Falling back: the bar follows, the stars stay, curStars drops to the band.
    GameSetting::Current_Coins = 25;
    // 25 lies in band 2, so the fill is 0.75 + 0.15 * 5 / 10 = 0.825 and the text moves on to the
    // third threshold.
    bar.updateProgressCoin();
    EXPECT_EQ(bar.curStars, 2);
    EXPECT_EQ(bar.progressText(), "25/30");
    EXPECT_FLOAT_EQ(bar.imgCoin->fill(), 0.825f);
    EXPECT_EQ(sprite(bar.imgStar3), "StarFull");

    // Bursts go back to the pool once their particles are done, however many refreshes added them.
    world->advance(2);
    for (const auto* star : {&bar.imgStar1, &bar.imgStar2, &bar.imgStar3})
        EXPECT_EQ((*star)->object().childCount(), 0u) << (*star)->object().name();
    EXPECT_EQ(bar.txtCoins->object().childCount(), 0u);
    EXPECT_GE(world->pool().parkedCount(kBurst), 2);
}

// One stored star makes the bar open at the second threshold, 20. The first refresh then goes by
// the coins of this play alone: 5 is still band 0, so the text drops to 10 and the stored star
// adds nothing to curStars.
TEST_F(LevelUiTest, ReplayStartsAtTheNextThresholdAndRefreshesByThisPlay) {
    store->setInt("numberStar20", 1);
    UiScene& s = start();
    EXPECT_EQ(s.bar->progressText(), "0/20");
    GameSetting::Current_Coins = 5;
    s.bar->updateProgressCoin();
    EXPECT_EQ(s.bar->progressText(), "5/10");
    EXPECT_EQ(s.bar->curStars, 0);
}

TEST_F(LevelUiTest, ValuesBelowOneAndTheGroupsEachRefreshServes) {
    GameSetting::isFinish = 4;
    UiScene& s = start();
    TopBar& bar = *s.bar;
    // 50 coins would be past the top threshold, so an unchanged text and zero stars can only mean
    // that the coin refresh left the progress alone under finish type 4.
    GameSetting::Current_Coins = 50;
    bar.updateProgressCoin();
    EXPECT_EQ(bar.progressText(), "0/10") << "no coin progress in a dish level";
    EXPECT_EQ(bar.curStars, 0);

    // The clamp is written back to the shared setting, not just to the text, so later readers see
    // 0 as well.
    GameSetting::Current_NrDishes = -2;
    bar.updateProgressNrDishes();
    EXPECT_EQ(GameSetting::Current_NrDishes, 0);
    EXPECT_EQ(bar.progressText(), "0/10");

    // The likes refresh writes the text even though the finish type is still 4. The negative count
    // is shown as it is, while the fill stops at 0.
    GameSetting::Current_NrLikes = -2;
    bar.updateProgressNrLikes();
    EXPECT_EQ(GameSetting::Current_NrLikes, -2) << "likes are not clamped";
    EXPECT_EQ(bar.progressText(), "-2/10");
    EXPECT_FLOAT_EQ(bar.imgCoin->fill(), 0.0f);

    // A dish refresh into band 2 celebrates star 2 without shaking it (coins only).
    GameSetting::Current_NrDishes = 22;
    // 22 jumps from band 0 straight to band 2, so star 2 is celebrated and the text names the
    // third threshold.
    bar.updateProgressNrDishes();
    EXPECT_EQ(bar.progressText(), "22/30");
    EXPECT_TRUE(bar.star2DoneNew);
    EXPECT_EQ(bar.imgStar2->object().childCount(), 0u);

    GameSetting::Current_Coins = -4;
    // The finish type goes back to 1 before the call, because a coin refresh under type 4 showed
    // no progress above.
    GameSetting::isFinish = 1;
    bar.updateProgressCoin();
    EXPECT_EQ(GameSetting::Current_Coins, 0);
}

TEST_F(LevelUiTest, StartSetsGroupsAndIconsByFinishType) {
    struct Case {
        int type;
        bool cus, timer, badge;
        const char *failIcon, *goalIcon;
    };
    // The badge is shown exactly where a fail icon is named. Type 15 alone shows both the customer
    // and the timer group, and types 0 and 16, outside the range of 1 to 15, look like type 1.
    const Case cases[] = {
        {1, true, false, false, "None", "Coin"},     {2, false, true, false, "None", "Coin"},
        {3, true, false, false, "None", "Heart"},    {4, true, false, false, "None", "Dish"},
        {5, true, false, true, "NoAngry", "Coin"},   {6, false, true, true, "NoFire", "Coin"},
        {7, false, true, true, "NoTrash", "Coin"},   {8, false, true, true, "NoAngry", "Coin"},
        {9, true, false, true, "NoTrash", "Coin"},   {10, false, true, false, "None", "Heart"},
        {11, true, false, true, "NoFire", "Coin"},   {12, true, false, true, "NoTrash", "Dish"},
        {13, true, false, true, "NoAngry", "Heart"}, {14, true, false, true, "NoAngry", "Dish"},
        {15, true, true, true, "NoTrash", "Heart"},  {0, true, false, false, "None", "Coin"},
        {16, true, false, false, "None", "Coin"},
    };
    for (const Case& c : cases) {
        restart();
        // The type has to be set before start(), since the groups and icons are chosen while the
        // bar starts.
        GameSetting::isFinish = c.type;
        UiScene& s = start();
        const TopBar& bar = *s.bar;
        EXPECT_EQ(bar.IconCus->activeSelf(), c.cus) << c.type;
        EXPECT_EQ(bar.IconTimer->activeSelf(), c.timer) << c.type;
        EXPECT_EQ(bar.bg_iconFinish->activeSelf(), c.badge) << c.type;
        EXPECT_EQ(sprite(bar.iconFinish), c.failIcon) << c.type;
        EXPECT_EQ(sprite(bar.iconCoins), c.goalIcon) << c.type;
    }
}

TEST_F(LevelUiTest, StartWritesThresholdsCountsAndTheLevelOfTheMode) {
    struct Case {
        std::function<void(game::GameManage&)> flag;
        int* level;
        std::string starKey;
    };
    // Each row pairs a mode flag with the level counter and the star key that mode must use. The
    // first row has no flag and stands for the main mode.
    const Case cases[] = {
        {{}, &GameSetting::Num_Levels, "numberStar7"},
        {[](game::GameManage& g) { g.christmasEvent = true; }, &GameSetting::Num_Levels_Christmas,
         "numberStarChristmas247"},
        {[](game::GameManage& g) { g.springEvent = true; }, &GameSetting::Num_Levels_Spring,
         "numberStarSpring7"},
        {[](game::GameManage& g) { g.infinityMode = true; }, &GameSetting::Num_Levels_Infinity,
         "numberStarInfinity7"},
    };
    for (const Case& c : cases) {
        restart();
        // The main level is set to 30 first and the row's own counter to 7 after it. In the event
        // and infinity rows a bar reading the wrong counter would show 30; in the main row both
        // are the same variable, so 7 replaces 30.
        GameSetting::Num_Levels = 30;
        *c.level = 7;
        // Two stored stars make the bar open at the third threshold, hence "0/30". A star count
        // read from another mode's key would give a different text.
        store->setInt(c.starKey, 2);
        UiScene& s = start(c.flag);
        const TopBar& bar = *s.bar;
        EXPECT_EQ(bar.lvlVar->get<engine::Text>()->text, "7") << c.starKey;
        EXPECT_EQ(bar.progressText(), "0/30") << c.starKey;
        EXPECT_EQ(bar.txtCUS_NUM->text, "10");
        EXPECT_EQ(bar.detailGoal2->get<engine::Text>()->text, "20");
        EXPECT_FLOAT_EQ(bar.timeLevel, 60.0f);
    }
    // The brightness hint: once, from level 26 on, and for a moment only, so it covers no order.
    EXPECT_TRUE(scene.bar->tutorialBrightness->activeSelf());
    EXPECT_EQ(store->getInt("BrightnessTutorial", 0), 1);
    world->advance(TopBar::kBrightnessHintShown + 0.1);
    EXPECT_FALSE(scene.bar->tutorialBrightness->activeSelf());
    // Only the world is replaced and the store is kept, so it is the stored BrightnessTutorial
    // flag that holds the hint back the second time.
    world = std::make_unique<engine::World>();
    UiScene& again = start();
    EXPECT_FALSE(again.bar->tutorialBrightness->activeSelf());
}

TEST_F(LevelUiTest, TimerBarWaitsForTheGoalPopupAndThePause) {
    GameSetting::isFinish = 2;
    UiScene& s = start();
    engine::Image& timer = *s.bar->imgTimeProccess;
    until(3.7);
    EXPECT_FLOAT_EQ(timer.fill(), 1.0f) << "the goal popup is still up";
    until(4.0);
    ASSERT_FALSE(s.goalObject->activeSelf());
    // The popup goes away somewhere between 3.7 and 4.0 s, so the bar may already have drained a
    // little. The fill is therefore measured here instead of being taken as 1, and the six seconds
    // up to 10.0 must cost 6 / 60 of the bar.
    const float atGone = timer.fill();
    until(10.0);
    EXPECT_NEAR(atGone - timer.fill(), 6.0f / 60.0f, 1e-3);

    // With a time scale of 0 the world can advance five seconds without draining the bar. The
    // scale must be restored before the steps below, which need the bar to move.
    world->time().timeScale = 0;
    const float paused = timer.fill();
    world->advance(5);
    EXPECT_FLOAT_EQ(timer.fill(), paused);
    world->time().timeScale = 1;

    // The refill also sets a new length of 30 s, and the drain speed follows it: three seconds now
    // cost 3 / 30, a tenth of the bar, where they cost a twentieth before.
    s.bar->updateProcessTimer();
    EXPECT_FLOAT_EQ(timer.fill(), 1.0f);
    EXPECT_EQ(GameSetting::TIME_LEVEL, 30);
    world->advance(3);
    EXPECT_NEAR(timer.fill(), 0.9f, 1e-3) << "bought time drains over 30 s";

    GameSetting::TIME_LEVEL = 0;
    const float stopped = timer.fill();
    world->advance(2);
    EXPECT_FLOAT_EQ(timer.fill(), stopped);
}

TEST_F(LevelUiTest, LevelStartedWithNoTimeNeverDividesByIt) {
    GameSetting::TIME_LEVEL = 0;
    UiScene& s = start();
    // Hiding the popup takes away the other reason for the bar to stand still. The full fill after
    // a second then shows that the starting time of 0 was not used as a divisor, even with
    // TIME_LEVEL above zero again.
    s.goalObject->setActive(false);
    GameSetting::TIME_LEVEL = 20;  // changed behind the bar's back
    world->advance(1);
    EXPECT_FLOAT_EQ(s.bar->imgTimeProccess->fill(), 1.0f);
}

TEST_F(LevelUiTest, CustomerBarAndWeeklyBadges) {
    UiScene& s = start();
    TopBar& bar = *s.bar;
    bar.updateCustomerProgress(4);
    EXPECT_FLOAT_EQ(bar.imgNumberCustomer->fill(), 0.5f);
    // With no customers there is nothing to divide by, so the bar has to read empty rather than
    // take a fill that is not finite.
    GameSetting::CUS_NUM = 0;
    bar.updateCustomerProgress(0);
    EXPECT_FLOAT_EQ(bar.imgNumberCustomer->fill(), 0.0f);

    // Each weekly event keeps its own count: two calls and one call give "2" and "1", and the
    // badge whose update was not called stays hidden.
    bar.FoodJamUpdate();
    bar.FoodJamUpdate();
    bar.WeekendLoveUpdate();
    EXPECT_TRUE(bar.foodJamCus->activeSelf());
    EXPECT_EQ(bar.foodJamCus->get<engine::Animator>()->state(), "FoodJamUp");
    EXPECT_EQ(bar.foodJamCusNr->get<engine::Text>()->text, "2");
    EXPECT_EQ(bar.weekendLoveHeartsNr->get<engine::Text>()->text, "1");
    EXPECT_FALSE(bar.dishDashDishes->activeSelf());
}

TEST_F(LevelUiTest, MissionWaitsForTheGoalPopupAndDetailsToggle) {
    UiScene& s = start();
    TopBar& bar = *s.bar;
    // The bar's popup reference is pointed at the goal object, which is still up, so the first
    // click must do nothing. The same click works once the object is hidden.
    bar.goldPopup = s.goalObject;
    bar.missonClick();
    EXPECT_FALSE(bar.misson->activeSelf());
    s.goalObject->setActive(false);
    bar.missonClick();
    EXPECT_TRUE(bar.misson->activeSelf());
    bar.HideShowDetails();
    EXPECT_TRUE(bar.detailsTab->activeSelf());
    bar.HideShowDetails();
    EXPECT_FALSE(bar.detailsTab->activeSelf());
}

TEST_F(LevelUiTest, ExperienceReadoutRaisesTheLevelPastItsTarget) {
    UiScene& s = start();
    s.bar->txtXP = Ref<engine::Text>(textChild(s.bar->object(), "XP"));
    s.bar->txtCoinsXP = Ref<engine::Text>(textChild(s.bar->object(), "XPProgress"));
    s.bar->caculatorXP(30);
    EXPECT_EQ(s.bar->txtCoinsXP->text, "30/50");
    EXPECT_EQ(s.bar->txtXP->text, "1");
    // The argument is the whole XP amount, not an addition to the 30 before. 70 passes the level 1
    // target of 50, which leaves 20 XP at level 2 with a target of 100, and the remainder is
    // written back to Current_XP.
    s.bar->caculatorXP(70);
    EXPECT_EQ(s.bar->txtCoinsXP->text, "20/100");
    EXPECT_EQ(s.bar->txtXP->text, "2");
    EXPECT_EQ(GameSetting::Current_XP, 20);
    // A level so high that its target passes the int range reads the target at the limit.
    store->setInt("levelxp", std::numeric_limits<int>::max());
    s.bar->caculatorXP(std::numeric_limits<int>::max());
    EXPECT_EQ(s.bar->txtCoinsXP->text, "2147483647/2147483647");
    EXPECT_EQ(s.bar->txtXP->text, "2147483647");
}

TEST_F(LevelUiTest, DriverTreeOfARunningLevelShowsTheBarTextsAndFills) {
    tools::Driver driver;  // a fresh game: the level parameters are set after it
    auto& level = GameSetting::data();
    level.STAR1 = 10;
    level.STAR2 = 20;
    level.STAR3 = 30;
    level.isFinish = 1;
    registerUiScene(driver.app().world(), scene);
    std::ostringstream out;
    driver.run("load " + std::to_string(kUiScene), out);
    // Four seconds take the level past the goal popup, which the tree must list as hidden.
    driver.run("wait 4", out);
    GameSetting::Current_Coins = 12;
    scene.bar->updateProgressCoin();
    // The tree is printed after the refresh so that it shows the new values: 12 of 10/20/30 is
    // band 1 with a fill of 0.6 + 0.15 * 2 / 10 = 0.63.
    driver.run("tree", out);
    const std::string tree = out.str();
    EXPECT_NE(tree.find("progress 12/20, stars 1, goal bar 0.63"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Progress (0,0) \"12/20\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("GoalBar (0,0) image=Bar fill=0.63"), std::string::npos) << tree;
    EXPECT_NE(tree.find("GoalPopup [hidden]"), std::string::npos) << tree;
}

}  // namespace
}  // namespace level_ui_test
