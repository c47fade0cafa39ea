// The win screen on the level scene fixture: the saves of each mode, the show timeline, the 3-star
// rewards, the doubling offer and leaving the level, and a whole level won through the controller.
#include "game/level/end/game_win.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/image.h"
#include "engine/text.h"
#include "game/level/end/level_end_services.h"
#include "game/level/end/win_rewards.h"
#include "game/state/sound.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

using game::GameConstan;
using game::GameManage;
using game::GameSetting;
using game::GameWin;
using game::Mode;

// Reports a signed-in player so that uploads take place, and keeps the name and value of each one.
// Values arrive as text, so level 21 is looked for as "21".
struct RecordingCloud : game::CloudSync {
    std::vector<std::pair<std::string, std::string>> sent;
    int lvlUploads = 0;
    bool signedIn() const override { return true; }
    void sendUserData(std::string_view name, std::string_view value) override {
        sent.emplace_back(std::string(name), std::string(value));
    }
    void saveLvl(const std::vector<game::Lvl>&) override { ++lvlUploads; }
};

// Holds the callback of a rewarded advert instead of calling it. The test then decides when and
// how the advert ends, which makes a pending, a failed and a late advert possible.
struct FakeAdverts : game::LevelEndHooks {
    bool controller = true;
    std::vector<std::function<void(bool)>> pending;
    int mutes = 0, closes = 0;
    bool hasAdvertController() const override { return controller; }
    void showReward(std::string_view kind, std::function<void(bool)> done) override {
        EXPECT_EQ(kind, "freeDoubleEarnings");
        pending.push_back(std::move(done));
    }
    void muteSound() override { ++mutes; }
    void SoundButtonClosed() override { ++closes; }
};

// The screen's own video, used when no advert controller is there. It too leaves the ending to the
// test, but keeps just the latest callback.
struct OwnVideo : game::DoubleRewards {
    int shows = 0;
    std::function<void(bool)> done;
    void ShowRewardedVideo(std::function<void(bool)> d) override {
        ++shows;
        done = std::move(d);
    }
};

// The screen objects of the win screen, built on the fixture's win object.
struct WinObjects {
    engine::Ref<GameWin> win;
    std::vector<engine::Ref<engine::Object>> gold;
    engine::Ref<engine::Object> next, ending1, ending2, ending3, bonus0, bonus1, bonus2, bonus3, reward,
        congrats, firstTry, charCongrats, crossPromo;
    engine::Ref<engine::Text> coins, bon1, bon2, bon3, rewardAmount, charText;
    engine::Ref<OwnVideo> video;
};

// Puts a GameWin on the fixture's win object with the children the screen expects. Several are
// found by their index, so the order in which they are created is part of the set-up.
void buildWin(GameManage& gm, WinObjects& out) {
    engine::Object& screen = *gm.restaurantCore->_gameWin;
    engine::World& w = screen.world();
    auto& win = screen.add<GameWin>();
    out.win = engine::Ref<GameWin>(win);
    // Objects made here start inactive; one that is active later was switched on by the screen.
    const auto hidden = [&](const std::string& name, engine::Object* parent = nullptr) -> engine::Object& {
        engine::Object& o = w.create(name, parent ? parent : &screen);
        o.setActive(false);
        return o;
    };
    const auto text = [&](const std::string& name, engine::Object* parent = nullptr) {
        return engine::Ref<engine::Text>(hidden(name, parent).add<engine::Text>());
    };
    // The same WinObjects serves again after a restart. Without the clear, the new stars would
    // land behind the old ones and gold[0] would still refer to the old scene.
    out.gold.clear();
    for (int k = 0; k < 3; ++k) {
        engine::Object& holder = w.create("Star" + std::to_string(k), &screen);
        engine::Object& gold = hidden("Gold", &holder);
        // A resting height other than 0, so the test can see that the star's animation brings it
        // back to its own place.
        gold.localPosition.y = 10;
        win.imgStar.emplace_back(holder);
        out.gold.emplace_back(gold);
    }
    win.txtCoins = out.coins = text("Coins");
    win.btnGreat = out.next = engine::Ref<engine::Object>(hidden("Next"));
    win.fireWorkAnimation = engine::Ref<engine::Object>(hidden("Fireworks"));
    win.littleStar = engine::Ref<engine::Object>(w.create("Sparkle", &screen));
    // Label is child 0 and Button child 1. The doubling test reads child 1 of the second panel to
    // see whether its button has gone.
    for (auto [name, field, ref] : {std::tuple{"Ending1", &win.ending1, &out.ending1},
                                    std::tuple{"Ending2", &win.ending2, &out.ending2},
                                    std::tuple{"Ending3", &win.ending3, &out.ending3}}) {
        engine::Object& e = hidden(name);
        w.create("Label", &e);
        w.create("Button", &e);
        *field = *ref = engine::Ref<engine::Object>(e);
    }
    win.quizPanel = engine::Ref<engine::Object>(hidden("Quiz"));
    win.bonus0 = out.bonus0 = engine::Ref<engine::Object>(hidden("Bonus0"));
    win.bonus1 = out.bonus1 = engine::Ref<engine::Object>(hidden("Bonus1"));
    win.bonus2 = out.bonus2 = engine::Ref<engine::Object>(hidden("Bonus2"));
    win.bonus3 = out.bonus3 = engine::Ref<engine::Object>(hidden("Bonus3"));
    win.bon1_txt = out.bon1 = text("Bon1", out.bonus1.get());
    win.bon2_txt = out.bon2 = text("Bon2", out.bonus2.get());
    win.bon3_txt = out.bon3 = text("Bon3", out.bonus3.get());
    // The order gives Amount index 2, GemIcon 3 and ItemIcon 4. The tests look up the two icons by
    // these numbers, so a new child may only go at the end.
    engine::Object& reward = hidden("Reward3");
    w.create("Back", &reward);
    w.create("Title", &reward);
    out.rewardAmount = engine::Ref<engine::Text>(w.create("Amount", &reward).add<engine::Text>());
    hidden("GemIcon", &reward);
    hidden("ItemIcon", &reward);
    win.stars3Bonus = out.reward = engine::Ref<engine::Object>(reward);
    win.rays = engine::Ref<engine::Object>(hidden("Rays"));
    win.stars3Congrats = out.congrats = engine::Ref<engine::Object>(hidden("Congrats"));
    engine::Object& firstTry = hidden("FirstTry");
    // The three parts take the places 0 to 2, which puts the prize picture at child 3.
    for (int k = 0; k < 3; ++k) w.create("Part" + std::to_string(k), &firstTry);
    w.create("Prize", &firstTry).add<engine::Image>("none");
    win.stars3FirstTryCongrats = out.firstTry = engine::Ref<engine::Object>(firstTry);
    // Makes 17 names, prize0 to prize16, so the name tells which index the screen has picked.
    for (int k = 0; k <= 16; ++k) win.imgPrizes3StarsFirstTry.push_back("prize" + std::to_string(k));
    win.charCongrats = out.charCongrats = engine::Ref<engine::Object>(hidden("Char"));
    win.charCongratsText = out.charText = text("CharText", out.charCongrats.get());
    win.crossPromo = out.crossPromo = engine::Ref<engine::Object>(hidden("CrossPromo"));
    // The screen holds the video through its base class, while the test keeps the concrete type to
    // reach its count and callback.
    auto& video = screen.add<OwnVideo>();
    win.doubleRewards = engine::Ref<game::DoubleRewards>(video);
    out.video = engine::Ref<OwnVideo>(video);
    // The name must match the pool template registered in SetUp.
    win.particalStar = "Burst";
}

class GameWinTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Binds the game state again, now with the recording cloud and a device whose memory the
        // tests can set. The store remains the fixture's own.
        game::StateServices services;
        services.store = store.get();
        services.cloud = &cloud;
        services.device = &device;
        game::state::bind(services);
        game::level_end::bind(&hooks);
        world->pool().registerTemplate("Burst", [](engine::Object&) {});
        world->scenes().add(2, "map", [](engine::Object&) {});
        world->scenes().add(101, "easter map", [](engine::Object&) {});
        // Written so that a case that adds nothing reads back 0 and not the fallback of -1.
        store->setInt("TotalScore", 0);
        game::watchVideoForEarn::isGem = false;
        // Emptied last, so the record holds what the test itself causes.
        cloud = {};
    }
    void TearDown() override {
        game::level_end::bind(nullptr);
        LevelTest::TearDown();
    }
    // The mode flags are set before the win screen is built and before the level starts. The
    // screen is not shown yet; that is left to win() or to the controller.
    GameManage& startWithWin(std::function<void(GameManage&)> configure = {}) {
        return start([this, configure](GameManage& gm) {
            if (configure) configure(gm);
            buildWin(gm, w);
        });
    }
    // Shows the win screen with these counters, as the controller does when the level is won.
    GameWin& win(int coins, std::function<void(GameManage&)> configure = {}) {
        GameManage& gm = startWithWin(std::move(configure));
        // The coins must be in place before the popup opens, since stars and bonus are worked out
        // while it is shown.
        GameSetting::Current_Coins = coins;
        gm.ShowWinPopup();
        return *w.win;
    }

    RecordingCloud cloud;
    engine::FixedDevice device;
    FakeAdverts hooks;
    WinObjects w;
};

// One play and what it leaves in the store: the keys set before it, the values expected after it,
// and keys that must not exist at all.
struct MissionCase {
    const char* name;
    Mode mode;
    int level, coins;
    std::vector<std::pair<std::string, int>> before, after;
    std::vector<std::string> absent;
    int totalScore;
    bool levelsUploaded;
};

// The total grows by the stars gained: a replay from 1 to 3 adds 2, and one from 3 to 2 adds
// nothing and keeps the 3. The newly won level 20 adds 3 for its two stars. Event and endless
// levels leave the total alone.
TEST_F(GameWinTest, MissionSavesTheKeysOfEachMode) {
    // Thresholds 20 and 30: 25 coins earn two stars, 35 three.
    const MissionCase cases[] = {
        {"new main level",
         Mode::Main,
         20,
         25,
         {{"Levels", 20}},
         {{"Levels", 21}, {"numberStar20", 2}, {"openNewLevel", 1}, {"highScoreLevel20", 25}},
         {},
         3,
         true},
        {"replay with more stars",
         Mode::Main,
         20,
         35,
         {{"Levels", 30}, {"numberStar20", 1}, {"highScoreLevel20", 50}},
         {{"Levels", 30}, {"numberStar20", 3}, {"highScoreLevel20", 50}},
         {"openNewLevel"},
         2,
         false},
        {"replay with fewer stars",
         Mode::Main,
         20,
         25,
         {{"Levels", 30}, {"numberStar20", 3}, {"highScoreLevel20", 10}},
         {{"Levels", 30}, {"numberStar20", 3}, {"highScoreLevel20", 25}},
         {"openNewLevel"},
         0,
         false},
        {"event level",
         Mode::Easter,
         7,
         25,
         {{"EasterLevels24", 7}},
         {{"EasterLevels24", 8},
          {"numberStarEaster247", 2},
          {"openNewEasterLevel", 1},
          {"highScoreLevelEaster7", 25}},
         {"Levels", "openNewLevel", "numberStar7"},
         0,
         false},
        {"endless level",
         Mode::Infinity,
         12,
         25,
         {{"InfinityLevels", 12}},
         {{"InfinityLevels", 13}, {"numberStarInfinity12", 2}},
         {"Levels", "openNewLevel", "highScoreLevel12", "highScoreLevelInfinity12"},
         0,
         false},
    };
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        for (const auto& [key, value] : c.before) store->setInt(key, value);
        GameSetting::levelNumber(c.mode) = c.level;
        // Outside the main mode the main level number is still 20, as in a real game, so a save to
        // the wrong mode would have a valid number to use.
        GameSetting::Num_Levels = c.mode == Mode::Main ? c.level : 20;
        win(c.coins, [&](GameManage& gm) {
            gm.easterEvent = c.mode == Mode::Easter;
            gm.infinityMode = c.mode == Mode::Infinity;
        });
        const std::string starKey = game::keys::modeStar(c.mode, c.level);
        // Read before waiting, with -1 for a missing key, so the same comparison works for a level
        // with and without earlier stars.
        const int starsBefore = store->getInt(starKey, -1);
        // The save falls between 0.9 and 1.2 s after the screen opens. Code that leaves or reads
        // sooner would see the old values.
        wait(0.9);
        EXPECT_EQ(store->getInt(starKey, -1), starsBefore) << "saved before the mission";
        wait(0.3);
        for (const auto& [key, value] : c.after) EXPECT_EQ(store->getInt(key, -1), value) << key;
        for (const auto& key : c.absent) EXPECT_FALSE(store->hasKey(key)) << key;
        EXPECT_EQ(store->getInt("TotalScore", -1), c.totalScore);
        // Looks for this one pair and ignores other uploads. Only the new main level raises Levels
        // to 21, so the other cases must not send it.
        const bool uploaded = std::any_of(cloud.sent.begin(), cloud.sent.end(), [](const auto& kv) {
            return kv.first == "Levels" && kv.second == "21";
        });
        EXPECT_EQ(uploaded, c.levelsUploaded);
        EXPECT_EQ(store->getInt("IndextGameWin", 0), 1);
    }
}

TEST_F(GameWinTest, CorruptSavedStarsReadWithinBounds) {
    // A stored 9 reads as 3: the play's 3 stars add nothing to the total; a stored -4 reads as 0.
    for (const auto& [stored, total] : {std::pair{9, 0}, std::pair{-4, 3}}) {
        SCOPED_TRACE(stored);
        restart();
        // With 30 levels open, level 20 is a replay, so the total moves by the star difference
        // alone: 3 - 3 = 0 for the stored 9 and 3 - 0 = 3 for the stored -4.
        store->setInt("Levels", 30);
        store->setInt("numberStar20", stored);
        win(35);
        wait(1.2);
        EXPECT_EQ(store->getInt("TotalScore", -1), total);
    }
}

TEST_F(GameWinTest, WinCountStopsAtItsLimit) {
    store->setInt("IndextGameWin", std::numeric_limits<int>::max());
    // Another win would take the count past the largest int, so it has to stay where it is.
    win(12);
    wait(0.05);
    EXPECT_EQ(store->getInt("IndextGameWin", 0), std::numeric_limits<int>::max());
}

TEST_F(GameWinTest, OneStarTimeline) {
    // 12 coins lie between the thresholds of 10 and 20 and so earn one star. The star count, the
    // jingle and the bonus panel are settled at once, while the state follows within the first
    // frames.
    GameWin& screen = win(12);
    EXPECT_EQ(screen.star, 1);
    EXPECT_TRUE(GameSetting::_gameState == game::GameState::isPlaying) << "changes in the first frame";
    auto* jingle = screen.object().get<game::OneShotSound>();
    ASSERT_NE(jingle, nullptr);
    EXPECT_EQ(jingle->clip, "Music/gamewin_1");
    EXPECT_EQ(hooks.mutes, 1);
    EXPECT_TRUE(w.bonus0->activeSelf());
    EXPECT_FALSE(w.bonus1->activeSelf() || w.bonus2->activeSelf() || w.bonus3->activeSelf());
    // One star pays no bonus, and the level's own coins are not in the wallet yet.
    EXPECT_EQ(GameConstan::GetCoin(), 0);
    EXPECT_EQ(fx.musicPauses, 1);
    ASSERT_FALSE(fx.smokes.empty());
    EXPECT_FALSE(fx.smokes.back());
    wait(0.05);
    EXPECT_TRUE(GameSetting::_gameState == game::GameState::isGameover);

    // Exactly one star lands; the counter starts after it.
    wait(1.1);
    // At 1.15 s the star is visible but the coin counter has not begun.
    EXPECT_TRUE(w.gold[0]->activeSelf());
    EXPECT_FALSE(w.coins->object().activeSelf());
    // At 1.45 s the star is back at its resting height of 10 and the counter shows.
    wait(0.3);
    EXPECT_TRUE(w.coins->object().activeSelf());
    EXPECT_EQ(w.gold[0]->localPosition.y, 10);
    EXPECT_FALSE(w.next->activeSelf());
    // At 2.75 s, just past the 2.7 s at which the button appears.
    wait(1.3);
    EXPECT_TRUE(w.next->activeSelf()) << "shown 2.7 s after the screen";
    EXPECT_FALSE(w.gold[1]->activeSelf() || w.gold[2]->activeSelf());
    EXPECT_EQ(w.coins->text, "+12");
}

// The checks fall at 1.6, 2.2, 2.4, 2.6 and 3.3 s. The stars come up one by one, the counter waits
// for the third, and the button follows at 3.2 s, later than the 2.7 s of a single star.
TEST_F(GameWinTest, StarAnimationLandsEachEarnedStarBeforeCounting) {
    win(35);
    wait(1.6);
    EXPECT_TRUE(w.gold[0]->activeSelf());
    EXPECT_FALSE(w.gold[1]->activeSelf());
    wait(0.6);
    EXPECT_TRUE(w.gold[1]->activeSelf());
    EXPECT_FALSE(w.gold[2]->activeSelf());
    wait(0.2);
    EXPECT_TRUE(w.gold[2]->activeSelf());
    EXPECT_FALSE(w.coins->object().activeSelf());
    wait(0.2);
    EXPECT_TRUE(w.coins->object().activeSelf());
    EXPECT_FALSE(w.next->activeSelf()) << "three stars hold the button until 3.2 s";
    wait(0.7);
    EXPECT_TRUE(w.next->activeSelf());
}

TEST_F(GameWinTest, BonusByStars) {
    // Two stars on main level 20: 45 coins at once, shown on their panel.
    win(25);
    // The bonus is in the wallet as soon as the screen shows; the 25 coins of the level itself are
    // not part of it.
    EXPECT_TRUE(w.bonus3->activeSelf());
    EXPECT_EQ(w.bon3->text, "+45");
    EXPECT_EQ(GameConstan::GetCoin(), 45);

    // Three stars: either the gems or the coins of level 20, never both.
    restart();
    store->setInt("numberStar20", 3);  // no first-win prize to muddy the wallet
    const int gemsBefore = GameConstan::GetGem();
    GameWin& screen = win(35);
    const bool gems = w.bonus1->activeSelf();
    // Exactly one of the two panels is active. The test does not fix which, so it accepts either
    // and checks the matching payment: 2 gems, or 90 coins, twice the two-star amount.
    EXPECT_NE(gems, w.bonus2->activeSelf());
    if (gems) {
        EXPECT_EQ(screen.bonus1Val, 2);
        EXPECT_EQ(GameConstan::GetGem(), gemsBefore + 2);
    } else {
        EXPECT_EQ(screen.bonus2Val, 90);
        EXPECT_EQ(GameConstan::GetCoin(), 90);
    }
}

// Finds a key level that is not a hard mission, searching from index 1 of the list. It returns 0
// when there is none, which the caller has to rule out before using it as a level number.
int firstPlainKeyLevel() {
    for (std::size_t k = 1; k < GameConstan::levelsKey.size(); ++k) {
        const int level = GameConstan::levelsKey[k];
        if (level > 0 && !game::win_rewards::isHardMission(level)) return level;
    }
    return 0;
}

TEST_F(GameWinTest, KeyLevelGivesItsKeyOnceThenGems) {
    const int level = firstPlainKeyLevel();
    ASSERT_GT(level, 0);
    GameSetting::Num_Levels = level;
    store->setInt("Levels", level);
    store->setInt("numberStar" + std::to_string(level), 2);  // an earlier win: no first-win prize
    GameWin& screen = win(35);
    // Taken after the screen has opened, because the star bonus may already have paid gems. What
    // changes from here on is the 3-star reward alone.
    const int gemsAfterBonus = GameConstan::GetGem();
    wait(1.2);
    EXPECT_TRUE(game::GameConstan::GetKey(level));
    EXPECT_EQ(w.rewardAmount->text, "+ 1");
    // Child 4 is the item icon and child 3 the gem icon: the key is shown as an item, and no gems
    // come with it.
    EXPECT_TRUE(w.reward->child(4)->activeSelf());
    EXPECT_FALSE(w.reward->child(3)->activeSelf());
    EXPECT_EQ(GameConstan::GetGem(), gemsAfterBonus);
    EXPECT_TRUE(w.congrats->activeSelf());
    EXPECT_FALSE(w.firstTry->activeSelf());
    EXPECT_EQ(screen.star, 3);

    // The key is collected now: the same level pays n / 20 + 3 gems.
    restart();
    GameSetting::Num_Levels = level;
    store->setInt("Levels", level + 5);
    store->setInt("numberStar" + std::to_string(level), 3);
    // Marks the key as collected before the win, which turns the reward into gems.
    GameConstan::AddKey(level);
    win(35);
    const int gems = GameConstan::GetGem();
    wait(1.2);
    // The division drops the remainder: a level 45 would pay 45 / 20 + 3 = 2 + 3 = 5 gems.
    EXPECT_EQ(GameConstan::GetGem(), gems + level / 20 + 3);
    EXPECT_EQ(w.rewardAmount->text, "+ " + std::to_string(level / 20 + 3));
    EXPECT_TRUE(w.reward->child(3)->activeSelf());
}

TEST_F(GameWinTest, FirstThreeStarWinGivesThePrize) {
    // Level 40 is hard: collectible 13 whatever the draws, with its picture and the character's line.
    GameSetting::Num_Levels = 40;
    store->setInt("Levels", 40);
    // No stars are saved for level 40, so this counts as the first win and the prize panel
    // replaces the plain congratulation.
    win(35);
    wait(1.2);
    EXPECT_TRUE(w.firstTry->activeSelf());
    EXPECT_FALSE(w.congrats->activeSelf());
    EXPECT_EQ(w.firstTry->child(3)->get<engine::Image>()->sprite, "prize16");
    EXPECT_EQ(store->getInt("_Collectible_ID_0", 0), 13);
    EXPECT_TRUE(w.charCongrats->activeSelf());
    const std::string& key = w.charText->localizationKey();
    // The line is drawn from several, so the test checks the prefix and that a number of two
    // characters follows, not which one.
    EXPECT_EQ(key.rfind("UI.CharCongrats.", 0), 0u);
    EXPECT_EQ(key.size(), std::string("UI.CharCongrats.01").size());
}

TEST_F(GameWinTest, DoublingPaysEveryRewardOnceMore) {
    // Two stars on main level 10 with 120 coins: 35 coins of bonus, a 3-star amount of 3 gems.
    GameSetting::Num_Levels = 10;
    // Raised from 30 so that 120 coins stay at two stars. Level 10 gives 10 / 20 + 3 = 3 gems.
    GameSetting::STAR3 = 200;
    store->setInt("Levels", 10);
    GameWin& screen = win(120);
    wait(1.2);
    // Read after the first payment, so the differences below are what the doubling adds. The coins
    // of the level are not in this amount yet.
    const int coins = GameConstan::GetCoin(), gems = GameConstan::GetGem();
    ASSERT_EQ(screen.bonus3Val, 35);
    screen.DoubleEarningsBut();
    ASSERT_EQ(hooks.pending.size(), 1u);
    EXPECT_TRUE(GameConstan::watchAds);
    screen.DoubleEarningsBut();
    EXPECT_EQ(hooks.pending.size(), 1u) << "a pending advert takes no second press";
    // The reward adds the bonus of 35 once more and the 120 level coins, and 3 further gems. The
    // texts show the doubled sums: 70, 240 and 6.
    hooks.pending[0](true);
    EXPECT_EQ(GameConstan::GetCoin(), coins + 35 + 120);
    EXPECT_EQ(GameConstan::GetGem(), gems + 3);
    EXPECT_EQ(w.bon3->text, "+70");
    EXPECT_EQ(w.coins->text, "+240");
    EXPECT_EQ(w.rewardAmount->text, "+ 6");
    EXPECT_FALSE(GameConstan::watchAds);
    EXPECT_TRUE(GameConstan::isGemReward && GameConstan::Earn1GemVideo && !GameConstan::isHeartReward);
    EXPECT_TRUE(game::watchVideoForEarn::isGem);
    EXPECT_FALSE(w.ending2->child(1)->activeSelf());
    // A second reward for the same win pays nothing.
    screen.DoubleRewardsForVideo();
    EXPECT_EQ(GameConstan::GetCoin(), coins + 35 + 120);
}

TEST_F(GameWinTest, DoublingThatGetsNoRewardPaysNothingAndFreesTheOffer) {
    GameWin& screen = win(25);
    wait(1.2);
    const int coins = GameConstan::GetCoin();
    screen.DoubleEarningsBut();
    ASSERT_EQ(hooks.pending.size(), 1u);
    // The advert ended without a reward. The pending flag has to be cleared here as well, or the
    // next press would be refused.
    hooks.pending[0](false);
    EXPECT_FALSE(GameConstan::watchAds);
    EXPECT_EQ(GameConstan::GetCoin(), coins);
    screen.DoubleEarningsBut();
    EXPECT_EQ(hooks.pending.size(), 2u) << "the offer can be tried again";

    // The reward of a screen that is gone pays nothing and still frees the advert.
    GameConstan::watchAds = true;
    // Changing the scene at once destroys the win screen while its advert still runs. The callback
    // that comes afterwards must not use the screen, yet has to release the flag.
    world->loadSceneNow(2);
    hooks.pending[1](true);
    EXPECT_FALSE(GameConstan::watchAds);
    EXPECT_EQ(GameConstan::GetCoin(), coins);
}

TEST_F(GameWinTest, DoublingByDeviceBuildAndAdvertSource) {
    // With 3072 MB the offer is refused before any advert is asked for; 4096 MB is enough.
    device.memory = 3072;
    GameWin& screen = win(25);
    wait(1.2);
    screen.DoubleEarningsBut();
    EXPECT_TRUE(hooks.pending.empty()) << "3072 MB is too little";
    EXPECT_FALSE(GameConstan::watchAds);

    device.memory = 4096;
    hooks.controller = false;
    const int coins = GameConstan::GetCoin();
    screen.DoubleEarningsBut();
    ASSERT_EQ(w.video->shows, 1) << "without an advert controller the screen's own video plays";
    // The own video leads to the same payment as an advert: the bonus of 45 and the 25 level
    // coins.
    w.video->done(true);
    EXPECT_EQ(GameConstan::GetCoin(), coins + 45 + 25);

    restart();
    GameConstan::buildType = GameConstan::BuildType::Amazon;
    GameWin& amazon = win(25);
    // The memory is still 4096, so the build type alone turns the press into the cross promotion.
    amazon.DoubleEarningsBut();
    EXPECT_TRUE(w.crossPromo->activeSelf());
    EXPECT_TRUE(hooks.pending.empty());
}

TEST_F(GameWinTest, EndingPanelByLevelListsBuildAndDevice) {
    // Calling back() on an empty vector is undefined, so both lists are checked before they are
    // read.
    ASSERT_FALSE(GameConstan::triviaEndingRewardLevels.empty());
    ASSERT_FALSE(GameConstan::doubleEndingRewardLevels.empty());
    const int quiz = GameConstan::triviaEndingRewardLevels.back();
    const int dbl = GameConstan::doubleEndingRewardLevels.back();
    struct Case {
        int level;
        int memory;
        GameConstan::BuildType build;
        int shown;  // 1, 2 or 3
    };
    const Case cases[] = {
        {dbl, 4096, GameConstan::BuildType::GooglePlay, 2},
        {dbl, 3072, GameConstan::BuildType::GooglePlay, 1},
        {dbl, 4096, GameConstan::BuildType::Mac, 1},
        {quiz, 4096, GameConstan::BuildType::GooglePlay, 3},
    };
    // The same level in the doubling list shows panel 2 or falls back to panel 1, depending on
    // memory and build. A quiz level gets panel 3. In each case the other two stay hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " memory " << c.memory);
        restart();
        device.memory = c.memory;
        GameConstan::buildType = c.build;
        GameSetting::Num_Levels = c.level;
        win(12);
        wait(1.2);
        EXPECT_EQ(w.ending1->activeSelf(), c.shown == 1);
        EXPECT_EQ(w.ending2->activeSelf(), c.shown == 2);
        EXPECT_EQ(w.ending3->activeSelf(), c.shown == 3);
    }
    device.memory = 8192;
}

TEST_F(GameWinTest, LeavingPaysTheLevelsCoinsExactlyOnce) {
    GameWin& screen = win(25);
    wait(3);
    const int coins = GameConstan::GetCoin();
    // Three ways out are pressed in a row: the button twice and then the congratulation popup.
    // They share one payment, so the wallet grows by 25 and not by 50 or 75.
    screen.GameWinNext();
    screen.GameWinNext();
    engine::Object& popup = world->create("Congrats", &screen.object());
    popup.add<game::Congratualation>().btn_great();
    EXPECT_EQ(hooks.closes, 1);
    EXPECT_EQ(GameConstan::GetCoin(), coins + 25);
    EXPECT_EQ(GameConstan::comingToMapFrom, "Gameplay");
    EXPECT_TRUE(GameSetting::_gameState == game::GameState::isPlaying);
    // The level scene stays for more than 0.55 s after the press, which is why repeated presses
    // can still reach the screen. The map has opened by 1.05 s.
    wait(0.55);
    EXPECT_EQ(world->activeSceneNumber(), kLevelSceneNumber);
    wait(0.5);
    EXPECT_EQ(world->activeSceneNumber(), 2);
    EXPECT_EQ(GameConstan::GetCoin(), coins + 25);
}

TEST_F(GameWinTest, LeavingAnEventLevelLoadsItsMap) {
    GameSetting::Num_Levels_Easter = 3;
    GameWin& screen = win(25, [](GameManage& gm) { gm.easterEvent = true; });
    // By 3 s the mission has been saved. The event level then leads to scene 101, whatever the
    // main level number is.
    wait(3);
    screen.GameWinNext();
    wait(1);
    EXPECT_EQ(world->activeSceneNumber(), 101);
}

TEST_F(GameWinTest, HeadlessLevelWonThroughTheController) {
    // Three customers pay 10 coins each on a customer-limited level with thresholds 10, 20, 30.
    GameSetting::CUS_NUM = 3;
    store->setInt("Levels", 20);
    GameManage& gm = startWithWin();
    // Plays in steps of half a second and stops as soon as the screen shows. The bound of 120
    // steps, or 60 s, keeps a level that is never decided from looping forever.
    for (int t = 0; t < 120 && !w.win->isShown(); ++t) wait(0.5);
    ASSERT_TRUE(w.win->isShown()) << "the controller never decided the win";
    EXPECT_EQ(GameSetting::Current_Coins, 30);
    EXPECT_TRUE(gm._StateGame);
    // Three stars hold the button until 3.2 s, so 3.5 s is enough for the save and the button.
    wait(3.5);
    EXPECT_EQ(store->getInt("numberStar20", 0), 3);
    EXPECT_EQ(store->getInt("Levels", 0), 21);
    ASSERT_TRUE(w.next->activeSelf());
    // Includes the bonus already paid; leaving adds the 30 coins of the level once despite the two
    // calls.
    const int coins = GameConstan::GetCoin();
    w.win->GameWinNext();
    w.win->GameWinNext();
    wait(1);
    EXPECT_EQ(world->activeSceneNumber(), 2);
    EXPECT_EQ(GameConstan::GetCoin(), coins + 30);
    // The wallet in the store must match the one in memory, so the payment survives the end of the
    // game.
    EXPECT_EQ(store->getInt("PlayerCoins", 0), coins + 30);
}

}  // namespace
}  // namespace level_test
