// Coin piles: collection by time only while playing and outside the tutorial, by press at any time, paid
// once; the tip popup and the star flight to the top bar.
#include "level/top_bar_fixture.h"

namespace level_ui_test {
namespace {

using game::GameSetting;
using game::GameState;

constexpr const char* kCash = "Sounds/sound_cash";
constexpr const char* kClientCoins = "Sounds/sound_clientCoins";

class CoinPileTest : public LevelUiTest {
  protected:
    // Shows the pile of a slot the way a leaving customer does: show, then write the tip.
    game::CoinsEffect& leavePile(int slot, int tip) {
        game::CoinsEffect& p = pile(slot);
        p.object().setActive(true);
        p.bonus = tip;
        return p;
    }
    [[nodiscard]] int spawnedStars() const {
        int n = 0;
        for (const auto& c : scene.gm->object().children())
            n += c->activeSelf() && c->findChild("Star") ? 1 : 0;
        return n;
    }
    [[nodiscard]] std::vector<game::BonusController*> tips(int slot) {
        std::vector<game::BonusController*> out;
        pile(slot).object().parent()->collectInChildren(out);
        return out;
    }
};

TEST_F(CoinPileTest, CollectsItselfAfterTwoAndAHalfSecondsWhilePlaying) {
    start();
    until(4);  // the goal popup has gone
    audio().clear();
    const double shownAt = world->time().time;
    game::CoinsEffect& p = leavePile(2, 3);
    EXPECT_EQ(audio().count("play", kClientCoins), 1);
    EXPECT_TRUE(p.waiting());

    until(shownAt + 2.45);
    EXPECT_TRUE(p.object().activeSelf());
    EXPECT_EQ(GameSetting::Current_Coins, 0);
    until(shownAt + 2.55);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_EQ(GameSetting::Current_Coins, 3);
    EXPECT_EQ(scene.bar->progressText(), "3/10");
    EXPECT_EQ(audio().count("play", kCash), 1);
    EXPECT_EQ(spawnedStars(), 1) << "the star flies from under the level controller";
    const auto shownTips = tips(2);
    ASSERT_EQ(shownTips.size(), 1u);
    EXPECT_EQ(shownTips[0]->textCoin->text, "+3");
    EXPECT_EQ(shownTips[0]->object().parent(), p.object().parent());

    until(shownAt + 10);
    EXPECT_EQ(GameSetting::Current_Coins, 3) << "paid once";
}

TEST_F(CoinPileTest, WaitsForAPressWhenNotPlayingOrInTheTutorial) {
    struct Case {
        const char* what;
        GameState state;
        bool tutorial;
    };
    const Case cases[] = {
        {"paused", GameState::isPause, false},
        {"game over", GameState::isGameover, false},
        {"tutorial", GameState::isPlaying, true},
    };
    for (const Case& c : cases) {
        restart();
        start();
        game::LevelFlags::data().tutorialRunning = c.tutorial;
        GameSetting::_gameState = c.state;
        game::CoinsEffect& p = leavePile(1, 3);
        until(2.4);
        GameSetting::_gameState = c.tutorial ? GameState::isPlaying : c.state;
        until(8);
        EXPECT_TRUE(p.object().activeSelf()) << c.what;
        EXPECT_EQ(GameSetting::Current_Coins, 0) << c.what;
        // A press collects whatever the game state.
        p.ClickCoin({0, 0});
        EXPECT_FALSE(p.object().activeSelf()) << c.what;
        EXPECT_EQ(GameSetting::Current_Coins, 3) << c.what;
    }
}

TEST_F(CoinPileTest, APilePaysOnceWhetherPressedOrCollectedByTime) {
    start();
    game::CoinsEffect& p = leavePile(0, 3);
    until(1);
    const engine::Vec2 at = world->input().sceneToScreen(p.object().position().xy());
    world->input().pointerDown(at);
    world->frames(1);
    world->input().pointerUp(at);
    world->frames(1);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_EQ(GameSetting::Current_Coins, 3);
    // Neither the cancelled timer, nor a second press, nor the end-of-level sweep pays again.
    p.ClickCoin({0, 0});
    p.DestroyCoins();
    until(5);
    EXPECT_EQ(GameSetting::Current_Coins, 3);

    // The next customer of the slot starts the pile anew with its own tip.
    leavePile(0, 1);
    until(8);
    EXPECT_EQ(GameSetting::Current_Coins, 4);
}

TEST_F(CoinPileTest, PauseDelaysTheCollectionByItsLength) {
    start();
    game::CoinsEffect& p = leavePile(3, 1);
    until(1);
    world->time().timeScale = 0;
    GameSetting::_gameState = GameState::isPause;
    world->advance(3);
    world->time().timeScale = 1;
    GameSetting::_gameState = GameState::isPlaying;
    world->advance(1.45);
    EXPECT_TRUE(p.object().activeSelf());
    world->advance(0.1);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_EQ(GameSetting::Current_Coins, 1);
}

TEST_F(CoinPileTest, PaymentByFinishType) {
    struct Case {
        int type, tip;
        int coins;
        const char* progress;
    };
    const Case cases[] = {
        {1, 3, 3, "3/10"},                      // coins: the bar moves
        {1, 0, 0, "0/10"},                      // a tip of 0 pays nothing and still shows "+0"
        {4, 3, 3, "0/10"},                      // dishes: coins go in, the bar stays
        {15, 1, 1, "0/10"}, {0, 3, 0, "0/10"},  // outside 1 to 15 nothing is paid
    };
    for (const Case& c : cases) {
        restart();
        GameSetting::isFinish = c.type;
        start();
        leavePile(1, c.tip).ClickCoin({0, 0});
        EXPECT_EQ(GameSetting::Current_Coins, c.coins) << c.type;
        EXPECT_EQ(scene.bar->progressText(), c.progress) << c.type;
        const auto shown = tips(1);
        ASSERT_EQ(shown.size(), 1u) << c.type;
        EXPECT_EQ(shown[0]->textCoin->text, "+" + std::to_string(c.tip)) << c.type;
    }
    // Without a tip-popup template the pile pays all the same.
    restart();
    start();
    pile(2).bonusFx.clear();
    leavePile(2, 3).ClickCoin({0, 0});
    EXPECT_EQ(GameSetting::Current_Coins, 3);
    EXPECT_TRUE(tips(2).empty());
}

TEST_F(CoinPileTest, TipRisesAndTheStarLandsOnTheTopBar) {
    start();
    until(4);
    const double at = world->time().time;
    leavePile(1, 3).ClickCoin({0, 0});
    game::BonusController* tip = tips(1).at(0);
    Object& tipObject = tip->object();
    Object& place = *scene.coinPlace;

    until(at + 0.75);
    EXPECT_FLOAT_EQ(place.localScale.x, 1.0f) << "the star is still on its way";
    until(at + 0.9);
    EXPECT_GT(place.localScale.x, 1.1f) << "the top bar place grows as the star lands";
    EXPECT_EQ(spawnedStars(), 0) << "the flight goes back to the pool on arrival";
    EXPECT_EQ(world->pool().parkedCount(kStar), 1);
    until(at + 2.1);
    EXPECT_FLOAT_EQ(place.localScale.x, 1.0f);
    EXPECT_FALSE(world->pool().isSpawned(tipObject)) << "the tip popup has risen and gone";
    EXPECT_FLOAT_EQ(tipObject.localPosition.y, game::BonusController::kRiseTo);
}

}  // namespace
}  // namespace level_ui_test
