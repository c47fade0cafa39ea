// Combo badges and happy popups over the counter: a streak of five pays 10 + 12 + 14, payments wait on
// game time, and pooled popups are set up anew at every show.
#include "level/top_bar_fixture.h"

namespace level_ui_test {
namespace {

using game::ComboController;
using game::GameSetting;

class PopupTest : public LevelUiTest {
  protected:
    Object& customer(float x) {
        Object& c = scene.counter->createChild("Customer");
        c.localPosition = {x, 20, 0};
        return c;
    }
    // The serving side of a streak: earlier badges on screen lose their count at 4 and 5.
    ComboController* raise(Object& at, int count) {
        if (count >= 4)
            for (ComboController* shown : world->findObjectsOfType<ComboController>()) shown->numberCombo = 0;
        return game::showComboBadge(*world, kCombo, at, count);
    }
};

TEST_F(PopupTest, StreakOfFivePaysTenTwelveAndFourteen) {
    start();
    until(4);
    Object& c = customer(-150);
    std::vector<Ref<ComboController>> badges;
    const double t0 = world->time().time;
    for (int serve = 1; serve <= 5; ++serve) {
        if (serve >= 3) badges.emplace_back(raise(c, serve));
        world->advance(0.5);
    }
    ASSERT_EQ(badges.size(), 3u);
    const char* coinTexts[] = {"+10Coins", "+12Coins", "+14Coins"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(badges[i]->textCoin->text, coinTexts[i]) << "set up before its count was zeroed";
        EXPECT_EQ(badges[i]->textCombo->text, "+" + std::to_string(i + 3));
        EXPECT_EQ(badges[i]->object().parent(), c.parent());
        EXPECT_EQ(badges[i]->object().localPosition, c.localPosition);
    }
    // Badges came at 1.0, 1.5 and 2.0 s; each pays 2.5 s later.
    const int paid[] = {10, 22, 36};
    for (int i = 0; i < 3; ++i) {
        const double due = t0 + 1.0 + 0.5 * i + ComboController::kPayDelay;
        until(due - 0.05);
        EXPECT_EQ(GameSetting::Current_Coins, i == 0 ? 0 : paid[i - 1]) << "before badge " << i;
        until(due + 0.05);
        EXPECT_EQ(GameSetting::Current_Coins, paid[i]) << "after badge " << i;
        EXPECT_FALSE(world->pool().isSpawned(badges[i]->object())) << "back to the pool";
    }
    EXPECT_EQ(scene.bar->progressText(), "36/30");
}

TEST_F(PopupTest, BadgeGrowsHoldsAndWaitsOutThePause) {
    GameSetting::isFinish = 3;  // likes: the coins go in, the bar stays
    start();
    Object& c = customer(150);
    ComboController& badge = *raise(c, 3);
    Object& picture = *badge.conbo;
    world->advance(0.3);
    EXPECT_FLOAT_EQ(picture.localScale.x, 1.3f);
    world->advance(0.6);
    EXPECT_FLOAT_EQ(badge.textCoin->object().localPosition.y, 400.0f);
    EXPECT_FLOAT_EQ(picture.localScale.x, 1.3f) << "held for 2 s";

    world->time().timeScale = 0;
    world->advance(4);
    EXPECT_EQ(GameSetting::Current_Coins, 0);
    world->time().timeScale = 1;
    world->advance(1.55);
    EXPECT_EQ(GameSetting::Current_Coins, 0) << "2.45 s of game time";
    world->advance(0.1);
    EXPECT_EQ(GameSetting::Current_Coins, 10);
    EXPECT_EQ(scene.bar->progressText(), "0/10");
}

TEST_F(PopupTest, BadgeFromThePoolSetsItselfUpAndOddCountsKeepTheirCoins) {
    start();
    Object& c = customer(0);
    Object* raw = world->pool().spawn(kCombo, c.parent());
    ASSERT_NE(raw, nullptr);
    raw->get<ComboController>()->numberCombo = 4;  // set after the show, as a caller may
    world->frames(2);
    EXPECT_EQ(raw->get<ComboController>()->textCoin->text, "+12Coins");
    world->advance(3);
    EXPECT_EQ(GameSetting::Current_Coins, 12);

    // The same pooled badge at a count that pays nothing keeps the amount it had.
    ComboController& again = *raise(c, 2);
    EXPECT_EQ(&again.object(), raw);
    EXPECT_EQ(again.textCoin->text, "+12Coins");
    EXPECT_EQ(again.textCombo->text, "+2");
    EXPECT_EQ(ComboController::coinsFor(6), 0);
}

TEST_F(PopupTest, HappyPopupKeepsItsLineAndLeavesAfterOneSecondOfGameTime) {
    start();
    Object& c = customer(-450);
    game::ExpressionsController* happy = game::showHappyPopup(*world, kHappy, c);
    ASSERT_NE(happy, nullptr);
    Object& popup = happy->object();
    EXPECT_EQ(popup.localPosition, (engine::Vec3{-450, 230, 0}));
    const std::string line = happy->actualHappy->get<engine::Text>()->text;
    EXPECT_TRUE(line == "UI.Happy1" || line == "UI.Happy2" || line == "UI.Happy3") << line;
    EXPECT_EQ(happy->actualHappy->get<engine::Text>()->localizationKey(), line);

    world->advance(0.25);
    EXPECT_NEAR(popup.localScale.x, 0.9f, 1e-4) << "about 0.17 s at one unit a second";
    world->advance(0.5);
    EXPECT_GT(popup.localPosition.y, 230.0f) << "rising";

    world->time().timeScale = 0;
    world->advance(2);
    EXPECT_TRUE(world->pool().isSpawned(popup));
    world->time().timeScale = 1;
    world->advance(0.35);
    EXPECT_FALSE(world->pool().isSpawned(popup));
    EXPECT_EQ(happy->numberCoinText->text, "");

    // Reused from the pool: same object, same line, set up again.
    for (int i = 0; i < 5; ++i) {
        game::ExpressionsController* reused = game::showHappyPopup(*world, kHappy, c);
        ASSERT_EQ(reused, happy);
        EXPECT_EQ(reused->actualHappy->get<engine::Text>()->text, line);
        EXPECT_FLOAT_EQ(popup.localPosition.y, 230.0f);
        world->advance(1.1);
    }
}

}  // namespace
}  // namespace level_ui_test
