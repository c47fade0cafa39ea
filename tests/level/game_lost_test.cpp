// The lose screen on the level scene fixture: consolation tiers, the goal by saved stars, the condition
// rows, replay, back to the map with the event restart, and the way to the upgrade screen.
#include "game/level/end/game_lost.h"

#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/image.h"
#include "engine/text.h"
#include "game/level/end/level_end_services.h"
#include "level/level_fixture.h"

namespace level_test {
namespace {

using game::GameConstan;
using game::GameLost;
using game::GameManage;
using game::GameSetting;
using game::LevelFlags;
using game::Mode;

// Stands in for the sounds and the level loader. loadLevel notes the request and reports success
// without reading anything, so the tests check which mode and level were asked for.
struct RecordingHooks : game::LevelEndHooks {
    int clicks = 0, loses = 0;
    std::vector<std::pair<Mode, int>> loads;
    void SoundButtonClick() override { ++clicks; }
    void Sound_Lose() override { ++loses; }
    bool loadLevel(Mode mode, int level) override {
        loads.emplace_back(mode, level);
        return true;
    }
};

// Handles to the objects that buildLost makes. They are references that go empty with their
// object, not raw pointers, since replay and restart build the scene anew.
struct LostObjects {
    engine::Ref<GameLost> lost;
    engine::Ref<engine::Text> goal, prize;
    engine::Ref<engine::Image> bar, bg1, icon1, bg2, icon2;
    engine::Ref<engine::Object> missed1, met1, holder1, broken2, kept2, holder2, thief;
};

// Puts a GameLost on the fixture's lose object and fills its fields, keeping a second handle to
// what the tests read. It has to run before the level is lost, because the screen fills its texts
// and rows when it is shown.
void buildLost(GameManage& gm, LostObjects& out) {
    engine::Object& screen = *gm.restaurantCore->_gameLose;
    engine::World& w = screen.world();
    auto& lost = screen.add<GameLost>();
    out.lost = engine::Ref<GameLost>(lost);
    // The return type is written out because plain deduction would drop the reference and try to
    // copy the object. Without a parent the new object goes under the screen.
    const auto obj = [&](const std::string& name, engine::Object* parent = nullptr) -> engine::Object& {
        return w.create(name, parent ? parent : &screen);
    };
    // Images begin with the sprite name "start", so a test can tell an icon the screen has set
    // from one it left alone.
    const auto image = [&](const std::string& name, engine::Object* parent = nullptr) {
        return engine::Ref<engine::Image>(obj(name, parent).add<engine::Image>("start"));
    };
    lost.txtConis = out.goal = engine::Ref<engine::Text>(obj("Goal").add<engine::Text>());
    lost.lostRewards = out.prize = engine::Ref<engine::Text>(obj("Prize").add<engine::Text>());
    lost.LoadBar = out.bar = image("Bar");
    engine::Object& row1 = obj("Row1");
    lost.target1bg = out.bg1 = image("Bg", &row1);
    lost.condition1Icon = out.icon1 = image("Icon", &row1);
    engine::Object& marks1 = obj("Marks", &row1);
    // The first holder is the marks object inside row 1, so hiding it keeps the row's background
    // and icon. For row 2 the holder is the row itself, and hiding it takes everything with it.
    lost.condition1ErrorType = out.holder1 = engine::Ref<engine::Object>(marks1);
    lost.isError0 = out.missed1 = engine::Ref<engine::Object>(obj("Missed", &marks1));
    lost.notErro0 = out.met1 = engine::Ref<engine::Object>(obj("Met", &marks1));
    engine::Object& row2 = obj("Row2");
    lost.condition2ErrorType = out.holder2 = engine::Ref<engine::Object>(row2);
    lost.target2bg = out.bg2 = image("Bg", &row2);
    lost.condition2Icon = out.icon2 = image("Icon", &row2);
    // The tuples carry pointers to the screen's field and to the test's handle, so one assignment
    // in the body sets both to the same mark.
    for (auto [name, field, ref] :
         {std::tuple{"Broken", &lost.isError, &out.broken2}, std::tuple{"Kept", &lost.notErro, &out.kept2}}) {
        engine::Object& mark = obj(name, &row2);
        // The text must be the mark's first child, since markText reads child 0.
        obj("Text", &mark).add<engine::Text>();
        *field = *ref = engine::Ref<engine::Object>(mark);
    }
    // Plain names stand for the pictures; the tests compare them with the sprite names on the two
    // icons.
    lost.icoCoin = "coin";
    lost.icoHeart = "heart";
    lost.icoDish = "dish";
    lost.timerIco = "timer";
    lost.icoAngry = "angry";
    lost.icoNoFire = "nofire";
    lost.icoNoTrash = "notrash";
    engine::Object& thief = obj("Thief");
    // Starts hidden, so a visible popup can only come from the screen.
    thief.setActive(false);
    lost.thiefPop = out.thief = engine::Ref<engine::Object>(thief);
}

// Returns the localization key and not the shown text, which keeps the checks independent of the
// language. The mark needs a first child with a Text on it.
std::string markText(const engine::Ref<engine::Object>& mark) {
    return mark->child(0)->get<engine::Text>()->localizationKey();
}

class GameLostTest : public LevelTest {
  protected:
    // The base goes first because the world used below comes from it. The recorder is emptied here
    // too, so a restart within a test begins with no clicks or loads.
    void SetUp() override {
        LevelTest::SetUp();
        hooks = {};
        game::level_end::bind(&hooks);
        for (int n : {2, 11, 32, 80, 101, 98})
            world->scenes().add(n, "scene " + std::to_string(n), [](engine::Object&) {});
        // This static outlives a test. Without the reset, a value left by an earlier one would
        // satisfy the checks that leaving for the map sets it.
        game::HeartControl::isHeartAnimation = false;
    }
    void TearDown() override {
        // Unbound before the fixture goes, since the bound pointer refers to a member of it.
        game::level_end::bind(nullptr);
        LevelTest::TearDown();
    }
    // Loses the level with these counters, as the controller does.
    GameLost& lose(int coins, std::function<void(GameManage&)> configure = {}) {
        // The caller's configuration runs before the screen is built, so the mode flags are in
        // place by then. The coins follow after the start and GameOver is called directly, without
        // playing the level to its end.
        GameManage& gm = start([this, configure](GameManage& g) {
            if (configure) configure(g);
            buildLost(g, l);
        });
        GameSetting::Current_Coins = coins;
        gm.GameOver();
        return *l.lost;
    }
    RecordingHooks hooks;
    // Filled again by each lose(), so after a restart the handles refer to the new scene.
    LostObjects l;
};

// Up to level 300 the coins are paid in full, then a half to 500, a third to 700, a quarter to
// 1000 and a fifth beyond. Divisions round down: 301 / 2 gives 150 and 9 / 4 gives 2. Zero or
// negative coins pay 0.
TEST(Consolation, TiersByTheMainLevelNumber) {
    struct Case {
        int level, coins, want;
    };
    const Case cases[] = {{300, 301, 301}, {301, 301, 150}, {450, 301, 150}, {500, 9, 4},
                          {501, 9, 3},     {700, 9, 3},     {701, 9, 2},     {1000, 9, 2},
                          {1001, 9, 1},    {20, 0, 0},      {20, -5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(game::consolationCoins(c.level, c.coins), c.want) << c.level << " with " << c.coins;
}

TEST_F(GameLostTest, ShowPaysConsolationAndFillsGoalAndBar) {
    // Level 450 lies in the half tier. With one saved star the goal is 20, so 16 coins give the
    // text 16/20, a bar of 16 / 20 = 0.8 and a payment of 8.
    GameSetting::Num_Levels = 450;
    store->setInt("numberStar450", 1);  // judged against STAR2 = 20
    GameLost& screen = lose(16);
    EXPECT_EQ(hooks.loses, 1);
    EXPECT_TRUE(GameLost::intance == &screen);
    EXPECT_EQ(l.goal->text, "16/20");
    EXPECT_EQ(l.prize->text, "8");
    EXPECT_EQ(GameConstan::GetCoin(), 8);
    EXPECT_FLOAT_EQ(l.bar->fill(), 0.8f);
    EXPECT_EQ(store->getInt("indextGameLost", 0), 1);
    EXPECT_TRUE(scene.gm->_StateGame);
    ASSERT_FALSE(fx.smokes.empty());
    EXPECT_FALSE(fx.smokes.back());
    // The state does not change inside GameOver itself as far as the test relies on it; it is
    // checked after a few frames.
    wait(0.05);
    EXPECT_TRUE(GameSetting::_gameState == game::GameState::isGameover);

    // Negative coins read as 0 and pay nothing.
    restart();
    lose(-7);
    EXPECT_EQ(GameSetting::Current_Coins, 0);
    EXPECT_EQ(l.prize->text, "0");
    EXPECT_EQ(GameConstan::GetCoin(), 0);

    // The loss count and the wallet at their limit stay there.
    restart();
    // Level 20 pays its 16 coins in full, so both the wallet and the loss count would pass the
    // largest int here. Signed overflow is undefined, so both have to stop at the limit.
    constexpr int kMax = std::numeric_limits<int>::max();
    store->setInt("indextGameLost", kMax);
    store->setInt("PlayerCoins", kMax);
    lose(16);
    EXPECT_EQ(store->getInt("indextGameLost", 0), kMax);
    EXPECT_EQ(GameConstan::GetCoin(), kMax);
}

TEST_F(GameLostTest, GoalIsTheNextThresholdOfTheSavedStars) {
    // STAR1 10, STAR2 20, STAR3 30; a corrupt stored value is read within 0 to 3.
    const std::pair<int, int> cases[] = {{-1, 10}, {0, 10}, {1, 20}, {2, 30}, {3, 30}, {99, 30}};
    for (const auto& [stars, goal] : cases) {
        SCOPED_TRACE(stars);
        restart();
        // A case of -1 writes no key at all and so stands for a level without saved stars, not for
        // a stored negative number. The stored 99 is read as 3.
        if (stars >= 0) store->setInt("numberStar20", stars);
        EXPECT_EQ(lose(5).GetCorrectGoal(), goal);
    }
    // The endless mode reads its own star key with its own level number.
    restart();
    // The main level has no saved stars here and would give 10, so the 30 can come only from the
    // endless key.
    GameSetting::Num_Levels_Infinity = 4;
    store->setInt("numberStarInfinity4", 2);
    EXPECT_EQ(lose(5, [](GameManage& gm) { gm.infinityMode = true; }).GetCorrectGoal(), 30);
}

TEST_F(GameLostTest, ConditionRowsByFinishTypeAndCause) {
    // Type 8 lost by time: the kept condition is green, the goal red with the coin icon.
    GameSetting::isFinish = 8;
    // With 5 coins against a goal of 10 and errorPlay unset, the loss is put down to the goal and
    // the fail condition counts as kept.
    lose(5);
    EXPECT_TRUE(l.holder2->activeSelf());
    EXPECT_EQ(l.bg2->color, l.lost->colGreen);
    EXPECT_TRUE(l.kept2->activeSelf());
    EXPECT_FALSE(l.broken2->activeSelf());
    EXPECT_EQ(markText(l.kept2), "UI.Tag.Lost.CustomerNotLost");
    EXPECT_TRUE(l.holder1->activeSelf());
    EXPECT_EQ(l.bg1->color, l.lost->colRed);
    EXPECT_TRUE(l.missed1->activeSelf());
    EXPECT_FALSE(l.met1->activeSelf());
    EXPECT_EQ(l.icon1->sprite, "coin");
    EXPECT_EQ(l.icon2->sprite, "angry");

    // Lost by an angry customer: the broken condition red, the goal yellow below it and green at it.
    for (const auto& [coins, yellow] : {std::pair{5, true}, std::pair{10, false}}) {
        restart();
        GameSetting::isFinish = 8;
        // The cause is set before the level starts and must survive the start, because the screen
        // reads it to tell a broken condition from a missed goal.
        LevelFlags::data().errorPlay = true;
        lose(coins);
        EXPECT_EQ(l.bg2->color, l.lost->colRed);
        EXPECT_TRUE(l.broken2->activeSelf());
        EXPECT_EQ(markText(l.broken2), "UI.Tag.Lost.CustomerLost");
        EXPECT_FALSE(l.holder1->activeSelf());
        // With a broken condition the goal is not marked as missed. 5 of 10 coins give yellow, 10
        // of 10 green, and the marks of row 1 stay hidden either way.
        EXPECT_EQ(l.bg1->color, yellow ? l.lost->colYellow : l.lost->colGreen) << coins;
    }

    // No fail condition: row 2 hidden, the goal missed with the type's icon; type 5 keeps the screen's icon.
    const std::tuple<int, const char*, bool> icons[] = {
        {1, "coin", false}, {3, "heart", false}, {4, "dish", false}, {5, "start", true}, {7, "timer", true}};
    // Types 1, 3 and 4 have no fail condition and hide row 2; types 5 and 7 have one. Type 7 shows
    // the timer although it measures coins, unlike type 8 above, which shows the coin.
    for (const auto& [type, icon, row2] : icons) {
        restart();
        GameSetting::isFinish = type;
        lose(5);
        EXPECT_EQ(l.icon1->sprite, icon) << type;
        EXPECT_EQ(l.holder2->activeSelf(), row2) << type;
    }
}

TEST_F(GameLostTest, ThiefPopupOnlyForTheLossItBelongsTo) {
    LevelFlags::data().thiefServed = true;
    GameLost& screen = lose(5, [](GameManage& gm) { gm.infinityMode = true; });
    EXPECT_TRUE(l.thief->activeSelf());
    screen.BackMap();
    // Both causes are cleared on leaving, so the next loss does not inherit them.
    EXPECT_FALSE(LevelFlags::data().thiefServed || LevelFlags::data().errorPlay);
    restart();
    lose(5);
    EXPECT_FALSE(l.thief->activeSelf());
}

TEST_F(GameLostTest, ReplayNeedsALifeAndSpendsNone) {
    store->setInt("PlayerHeart", 0);
    LevelFlags::data().errorPlay = true;
    GameLost& screen = lose(5);
    // Gives the state time to become isGameover, which the refused replay below must leave as it
    // is.
    wait(0.1);
    // A scale of 0.5 is neither the normal 1 nor a pause, so it shows whether Replay touched it:
    // the refused call leaves it, the accepted one sets it to 1.
    world->time().timeScale = 0.5f;
    // Without a life the press still makes its click, but nothing is loaded and the cause of the
    // loss is kept.
    screen.Replay();
    EXPECT_EQ(hooks.clicks, 1);
    EXPECT_TRUE(hooks.loads.empty());
    EXPECT_TRUE(GameSetting::_gameState == game::GameState::isGameover);
    EXPECT_TRUE(LevelFlags::data().errorPlay);
    EXPECT_EQ(world->time().timeScale, 0.5f);

    // With a life the same main level is read again and its scene reloaded; the life is kept.
    store->setInt("PlayerHeart", 2);
    // Needs a life but does not take it: two before, two after. The level number requested is the
    // one just lost.
    screen.Replay();
    ASSERT_EQ(hooks.loads.size(), 1u);
    EXPECT_EQ(hooks.loads[0], (std::pair{Mode::Main, 20}));
    EXPECT_TRUE(GameSetting::_gameState == game::GameState::isPlaying);
    EXPECT_FALSE(LevelFlags::data().errorPlay);
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_EQ(GameConstan::GetHeart(), 2);
    // A handle, not an address: the new controller may well take the old one's memory.
    const engine::Ref<game::GameManage> before = scene.gm;
    // The scene changes some frames after the call. The old handle has gone empty by then, while
    // scene.gm refers to the controller of the new scene.
    wait(0.05);
    EXPECT_EQ(world->activeSceneNumber(), kLevelSceneNumber);
    EXPECT_NE(scene.gm.get(), nullptr);
    EXPECT_FALSE(before) << "the level scene was built anew";
}

// The mode picks both the level asked for and the scene: endless level 6 opens scene 80, not the
// scene of the main levels.
TEST_F(GameLostTest, ReplayOfAnEndlessLevelOpensTheEndlessScene) {
    GameSetting::Num_Levels_Infinity = 6;
    lose(5, [](GameManage& gm) { gm.infinityMode = true; }).Replay();
    ASSERT_EQ(hooks.loads.size(), 1u);
    EXPECT_EQ(hooks.loads[0], (std::pair{Mode::Infinity, 6}));
    wait(0.05);
    EXPECT_EQ(world->activeSceneNumber(), 80);
}

TEST_F(GameLostTest, BackToTheMapAfterAnEventLevelRestartsTheEvent) {
    GameSetting::Num_Levels_Easter = 7;
    // Progress in every part the restart has to undo: the unlocked level, the stars of levels 1 to
    // 31, and the eggs both in the store and in memory. A high score is added that must remain.
    store->setInt("EasterLevels24", 8);
    for (int k = 1; k <= 31; ++k) store->setInt("numberStarEaster24" + std::to_string(k), 2);
    store->setInt("NrCurrentEggs24", 3);
    store->setInt("highScoreLevelEaster3", 77);
    GameConstan::nrCurrentEggs = 3;
    GameConstan::unlockedEggs[1] = true;
    GameConstan::doubleCoin = true;
    lose(5, [](GameManage& gm) { gm.easterEvent = true; }).BackMap();
    EXPECT_EQ(GameSetting::Num_Levels_Easter, 1);
    EXPECT_EQ(store->getInt("EasterLevels24", 0), 1);
    // The star keys must be gone, not set to 0, which is why the test asks for the key and not for
    // its value.
    for (int k = 1; k <= 31; ++k) EXPECT_FALSE(store->hasKey("numberStarEaster24" + std::to_string(k))) << k;
    EXPECT_FALSE(store->hasKey("NrCurrentEggs24"));
    EXPECT_EQ(GameConstan::nrCurrentEggs, 0);
    EXPECT_FALSE(GameConstan::unlockedEggs[1]);
    EXPECT_EQ(store->getInt("highScoreLevelEaster3", 0), 77);
    EXPECT_FALSE(GameConstan::doubleCoin);
    EXPECT_TRUE(game::HeartControl::isHeartAnimation);
    EXPECT_EQ(GameConstan::comingToMapFrom, "Gameplay");
    // The map opens between 0.55 and 1.05 s after the call; until then the level scene is still
    // active.
    wait(0.55);
    EXPECT_EQ(world->activeSceneNumber(), kLevelSceneNumber);
    wait(0.5);
    EXPECT_EQ(world->activeSceneNumber(), 101);
}

TEST_F(GameLostTest, BackToTheMapAfterAnEndlessLevelResetsNothing) {
    store->setInt("InfinityLevels", 5);
    store->setInt("numberStarInfinity1", 2);
    lose(5, [](GameManage& gm) { gm.infinityMode = true; }).BackMap();
    wait(1.1);
    // The map follows the main level number, even though the level lost was an endless one. The
    // endless progress stays, unlike that of an event.
    EXPECT_EQ(world->activeSceneNumber(), 2) << "world 1 holds main level 20";
    EXPECT_EQ(store->getInt("InfinityLevels", 0), 5);
    EXPECT_EQ(store->getInt("numberStarInfinity1", 0), 2);
}

TEST_F(GameLostTest, UpgradesOpenTheRestaurantOfTheMainLevel) {
    struct Case {
        int level;
        bool christmas, easter;
        int scene;  // 0: only the click
    };
    // Christmas has a scene number but no upgrade screen; Easter has both.
    const Case cases[] = {
        {450, false, false, 32}, {1551, false, false, 0}, {20, true, false, 0}, {20, false, true, 108}};
    // Main level 450 opens scene 32, while 1551 has no restaurant to open. Both event cases keep
    // main level 20, so the event flag decides there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        restart();
        world->scenes().add(108, "scene 108", [](engine::Object&) {});
        GameSetting::Num_Levels = c.level;
        LevelFlags::data().errorPlay = true;
        lose(5, [&](GameManage& gm) {
            gm.christmasEvent = c.christmas;
            gm.easterEvent = c.easter;
        }).OpenUpgrades();
        // The click and the clearing of the cause happen also where no scene opens, so neither may
        // depend on finding one.
        EXPECT_EQ(hooks.clicks, 1);
        EXPECT_FALSE(LevelFlags::data().errorPlay);
        wait(1.1);
        EXPECT_EQ(world->activeSceneNumber(), c.scene ? c.scene : kLevelSceneNumber);
    }
}

// The level's lives popup beside the lose screen.
game::LostHeart& addLostHeart(engine::World& world) {
    // The popup and its no-gems notice begin hidden, so a visible one was opened by the code under
    // test. The popup belongs to the world, and the returned reference lasts as long as its scene.
    engine::Object& popup = world.create("LostHeart");
    popup.setActive(false);
    auto& lives = popup.add<game::LostHeart>();
    engine::Object& noGems = world.create("NoGems");
    noGems.setActive(false);
    lives.popUpGem = engine::Ref<engine::Object>(noGems);
    return lives;
}

TEST_F(GameLostTest, ReplayWithoutLivesOpensTheLivesPopupWhoseFiveGemsFillTheLivesAndReplay) {
    store->setInt("PlayerHeart", 0);
    GameLost& screen = lose(5);
    game::LostHeart& lives = addLostHeart(*world);
    wait(0.1);
    // Here the scene holds a lives popup, so a replay without lives opens it instead of loading.
    screen.Replay();
    EXPECT_TRUE(lives.object().activeSelf());
    EXPECT_TRUE(hooks.loads.empty());
    // Four gems buy nothing and say so.
    store->setInt("PlayerGems1", 4);
    // The price is five gems. With four, the notice appears and neither gems nor lives change; the
    // fallback of -1 tells a stored 0 lives from a missing key.
    lives.BuyHeart();
    EXPECT_TRUE(lives.popUpGem->activeSelf());
    EXPECT_EQ(store->getInt("PlayerHeart", -1), 0);
    EXPECT_EQ(store->getInt("PlayerGems1", 0), 4);
    store->setInt("PlayerGems1", 5);
    lives.object().setActive(true);
    // Five gems turn into three lives and the replay follows at once, without another press, as
    // the one recorded load shows.
    lives.BuyHeart();
    EXPECT_EQ(store->getInt("PlayerGems1", -1), 0);
    EXPECT_EQ(store->getInt("PlayerHeart", 0), 3);
    ASSERT_EQ(hooks.loads.size(), 1u);
}

TEST_F(GameLostTest, TheLivesPopupsWayToTheMapRestartsAnEventAndStartsAFreshPlayerAtLevelOne) {
    for (int k = 1; k <= 31; ++k) store->setInt("numberStarSpring" + std::to_string(k), 3);
    store->setInt("SpringLevels", 9);
    lose(5, [](GameManage& gm) { gm.springEvent = true; });
    // The map can also be reached from the lives popup, and that way has to undo the event just as
    // the lose screen's own button does: 31 star keys removed and the level back at 1.
    addLostHeart(*world).BackMap();
    for (int k = 1; k <= 31; ++k) EXPECT_FALSE(store->hasKey("numberStarSpring" + std::to_string(k))) << k;
    EXPECT_EQ(store->getInt("SpringLevels", 0), 1);
    EXPECT_TRUE(game::HeartControl::isHeartAnimation);
    EXPECT_EQ(world->time().timeScale, 1);
}

}  // namespace
}  // namespace level_test
