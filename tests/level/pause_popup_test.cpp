// The pause popup: opens on real time over a frozen game, continue with the boosters chosen while paused,
// restart by scene number, the two ways back to the map, the vibration switch and the colour themes.
#include "game/level/hud/pause_popup.h"

#include <gtest/gtest.h>

#include "engine/text.h"
#include "engine/tween.h"
#include "game/level/end/level_end_services.h"
#include "game/level/hud/tablet_layout.h"
#include "game/level/level_leave.h"
#include "level/level_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using game::GameState;
using game::Mode;

// Takes the place of the level loader: it notes each requested mode and level, loads nothing and
// reports success, so the caller carries on as after a real load.
struct RecordingLoads : game::LevelEndHooks {
    std::vector<std::pair<Mode, int>> loads;
    bool loadLevel(Mode mode, int level) override {
        loads.emplace_back(mode, level);
        return true;
    }
};

// Adds a pause popup to the level fixture. The popup reference is filled by startWithPopup(), so a
// test has to call that before it uses popup or popupObject().
class PausePopupTest : public level_test::LevelTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the lines after it register templates and scenes in
        // the world.
        LevelTest::SetUp();
        game::level_end::bind(&hooks);
        world->pool().registerTemplate("Loading", [](engine::Object&) {});
        // Empty scenes under the numbers these tests travel to. 1 is where leaving for the map
        // ends, and 6, 69 and 106 are the targets of the restart rows.
        for (int n : {1, 6, 69, 98, 106})
            world->scenes().add(n, "scene" + std::to_string(n), [](engine::Object&) {});
    }
    void TearDown() override {
        // The hooks object is a member of this fixture and is bound by pointer, so it is unbound
        // before the fixture goes away.
        game::level_end::bind(nullptr);
        LevelTest::TearDown();
    }
    // Builds the popup inside the start callback and runs the test's own changes last, so they can
    // override anything set here. Calling it again after restart() points popup at the new level's
    // popup.
    game::GameManage& startWithPopup(std::function<void(game::GameManage&)> more = {}) {
        return start([this, more](game::GameManage& gm) {
            engine::Object& popupObject = *gm.restaurantCore->popupPause;
            // Starts at size zero, so that a scale of one later proves that the opening animation
            // has run.
            popupObject.localScale = {};
            auto& p = popupObject.add<game::PauseGameControll>();
            p.loadingPref = "Loading";
            p.vibrationOnPref = engine::Ref<engine::Object>(popupObject.createChild("VibOn"));
            p.vibrationOffPref = engine::Ref<engine::Object>(popupObject.createChild("VibOff"));
            p.txtColorBg = engine::Ref<engine::Text>(popupObject.createChild("Bg").add<engine::Text>());
            p.txtColorTable = engine::Ref<engine::Text>(popupObject.createChild("Table").add<engine::Text>());
            // Hung under the level object and not under the popup, because ClickBackMap() hides
            // the popup and shows this in its place.
            p.lostHeart = engine::Ref<engine::Object>(gm.object().createChild("LostHeart"));
            p.lostHeart->setActive(false);
            popup = engine::Ref<game::PauseGameControll>(p);
            if (more) more(gm);
        });
    }
    engine::Object& popupObject() { return popup->object(); }

    RecordingLoads hooks;
    engine::Ref<game::PauseGameControll> popup;
};

TEST_F(PausePopupTest, OpensOnRealTimeOverAFrozenGame) {
    game::GameManage& gm = startWithPopup();
    wait(1);
    // Kept to compare exactly after the wait. With a time scale of 0 the game clock may not move
    // at all while the popup grows.
    const double gameTime = world->time().time;
    gm.PauseGame();
    EXPECT_EQ(GameSetting::_gameState, GameState::isPause);
    EXPECT_EQ(world->time().timeScale, 0);
    wait(0.3);
    EXPECT_EQ(popupObject().localScale, engine::Vec3::one()) << "grown while game time stands still";
    EXPECT_DOUBLE_EQ(world->time().time, gameTime);
    EXPECT_EQ(fx.musicPauses, 1);
    EXPECT_EQ(fx.smokes, (std::vector<bool>{false}));
    EXPECT_EQ(gm.Restaurant_NR, 1);
    // With no colour stored for this restaurant the popup shows the first entry, which is the
    // light one.
    EXPECT_EQ(popup->txtColorBg->text, "UI.Tag.Light");

    // First opening without the vibration key stores 1 and shows the on marker.
    EXPECT_EQ(store->getInt("Vibration", -1), 1);
    EXPECT_TRUE(popup->vibrationOnPref->activeSelf());
    EXPECT_FALSE(popup->vibrationOffPref->activeSelf());
    // One call turns the setting over in all three places: the stored key, the running flag and
    // the marker shown.
    popup->VibrationOnOff();
    EXPECT_EQ(store->getInt("Vibration", -1), 0);
    EXPECT_FALSE(GameConstan::vibrationOn);
    EXPECT_TRUE(popup->vibrationOffPref->activeSelf());
}

TEST_F(PausePopupTest, ContinueAppliesTheBoostersChosenWhilePausedOnce) {
    store->setInt("numberDoubleCoin", 2);
    game::GameManage& gm = startWithPopup();
    wait(6);  // the first customer is in
    const std::size_t spawns = script.spawnTimes.size();
    gm.PauseGame();
    // doubleCoin is the booster itself and doubleCoinFromPause marks that it was chosen during
    // this pause. Continuing takes one from the stock (2 - 1 = 1), clears the mark and sets
    // doubleCoinDeducted.
    GameConstan::doubleCoin = GameConstan::doubleCoinFromPause = true;  // the booster switch
    wait(0.3);
    popup->ContinusGame();
    EXPECT_EQ(GameSetting::_gameState, GameState::isPlaying);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(GameConstan::doubleCoinFromPause);
    EXPECT_TRUE(GameConstan::doubleCoinDeducted);
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 1);
    EXPECT_EQ(fx.smokes, (std::vector<bool>{false, true}));
    EXPECT_EQ(fx.musicPlays, 1);
    EXPECT_EQ(script.spawnTimes.size(), spawns) << "a customer is present: no extra spawn";
    wait(0.3);
    EXPECT_FALSE(popupObject().activeSelf()) << "shrunk, then hidden";

    // The first continue cleared the from-pause mark, so pausing and continuing again must not
    // take a second booster from the stock.
    gm.PauseGame();
    wait(0.3);
    popup->ContinusGame();
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 1) << "applied once";
}

TEST_F(PausePopupTest, ContinueBeforeTheFirstCustomerSpawnsAtOnce) {
    // Ten-second gaps keep the next regular customer out of the measured time, so a second spawn
    // could only be the old pending one.
    GameSetting::ListTimeCusRandom = {10, 10};
    game::GameManage& gm = startWithPopup();
    wait(1);
    gm.PauseGame();
    wait(0.3);
    popup->ContinusGame();
    ASSERT_EQ(script.spawnTimes.size(), 1u);
    // The first customer was due at 5 s. Continuing at 1 s of game time spawns one, and 4.5 s more
    // reach 5.5 s, past the old date but well before the next one at 11 s.
    wait(4.5);
    EXPECT_EQ(script.spawnTimes.size(), 1u) << "the pending first spawn was replaced, not doubled";
}

// Main levels map to a scene by their number, while the spring event has one scene of its own. The
// load request must carry the number of the mode being played.
TEST_F(PausePopupTest, RestartReloadsTheRowAndOpensTheLevelsScene) {
    struct Case {
        int level;
        bool spring;
        int scene;
    };
    for (const Case& c :
         {Case{game::levelRestaurant(29), false, 69}, Case{3, true, 106}, Case{16, false, 6}}) {
        restart();
        game::level_end::bind(&hooks);
        // The hooks object lives on through all rows, so the requests of the row before are
        // dropped to keep the count of one meaningful.
        hooks.loads.clear();
        GameSetting::Num_Levels = c.level;
        // Differs from the main level of each row, so a restart that picked the wrong counter
        // would show: the spring row has main level 3 but must load 4.
        GameSetting::Num_Levels_Spring = 4;
        game::GameManage& gm = startWithPopup([&](game::GameManage& g) { g.springEvent = c.spring; });
        gm.PauseGame();
        popup->ResetGame();
        world->frames(1);
        EXPECT_EQ(world->activeSceneNumber(), c.scene) << "level " << c.level;
        ASSERT_EQ(hooks.loads.size(), 1u);
        EXPECT_EQ(hooks.loads[0],
                  std::make_pair(c.spring ? Mode::Spring : Mode::Main, c.spring ? 4 : c.level));
        EXPECT_EQ(world->time().timeScale, 1);
    }
    // Level 1551 is one past the last main level and gives -1 in place of a scene number.
    EXPECT_EQ(game::restartScene(Mode::Main, 1551), -1);
    EXPECT_EQ(game::restartScene(Mode::Christmas, 5), 98);
    EXPECT_EQ(game::restartScene(Mode::Thanksgiving, 5), 100);
    EXPECT_EQ(game::restartScene(Mode::Main, game::levelRestaurant(38)), 91);
}

TEST_F(PausePopupTest, BackToMapAsksThroughTheLeaveLevelPopup) {
    game::GameManage& gm = startWithPopup();
    gm.PauseGame();
    wait(0.3);
    popup->ClickBackMap();
    // No time passes between the click and this check: the popup goes away at once here, while
    // continuing shrinks it first. The scale is back at zero, ready to grow at the next opening.
    EXPECT_FALSE(popupObject().activeSelf());
    EXPECT_EQ(popupObject().localScale, engine::Vec3{});
    EXPECT_TRUE(popup->lostHeart->activeSelf());
    EXPECT_EQ(world->time().timeScale, 0) << "still paused";
}

// Without the ChristmasLevels24 key the event starts over: stars and snowflakes are removed from
// the store and level 1 is written. With the key, the level of 7 and all the progress stay.
TEST_F(PausePopupTest, LeavingAtOnceRestartsAMissingChristmasRun) {
    for (bool keyPresent : {false, true}) {
        restart();
        game::level_end::bind(&hooks);
        if (keyPresent) store->setInt("ChristmasLevels24", 7);
        // Fills all 31 star keys. The checks below look at the first and the last, which shows a
        // clearing loop that stops one short at either end.
        for (int l = 1; l <= 31; ++l) store->setInt("numberStarChristmas24" + std::to_string(l), 3);
        store->setInt("NrCurrentSnowflake24", 4);
        GameConstan::nrCurrentSnowflake = 4;
        GameConstan::doubleCoin = true;
        game::GameManage& gm = startWithPopup([](game::GameManage& g) { g.christmasEvent = true; });
        gm.PauseGame();
        popup->BackWorldMap();
        EXPECT_EQ(world->time().timeScale, 1);
        EXPECT_FALSE(GameConstan::doubleCoin) << "boosters cleared";
        // The loading overlay is added behind the children the popup already has, so it is the
        // last one. The isSpawned check tells it from the vibration markers and texts, which did
        // not come from the pool.
        const engine::Object* overlay =
            popupObject().childCount() ? popupObject().children().back().get() : nullptr;
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(world->pool().isSpawned(*overlay));
        EXPECT_EQ(GameSetting::Num_Levels_Christmas, keyPresent ? 7 : 1);
        EXPECT_EQ(store->hasKey("numberStarChristmas24" + std::to_string(31)), keyPresent);
        EXPECT_EQ(store->hasKey("numberStarChristmas24" + std::to_string(1)), keyPresent);
        EXPECT_EQ(store->hasKey("NrCurrentSnowflake24"), keyPresent);
        EXPECT_EQ(store->getInt("ChristmasLevels24", 0), keyPresent ? 7 : 1);
        world->frames(1);
        EXPECT_EQ(world->activeSceneNumber(), 1);
    }
}

// A missing level key is not just read as 1 but also written back as 1, for the main map and for
// an event under its own key.
TEST_F(PausePopupTest, LeavingAtOnceTakesTheMainAndOtherEventsLevelFromTheStore) {
    game::levelNumberForMap(Mode::Main);
    EXPECT_EQ(GameSetting::Num_Levels, 1);
    EXPECT_EQ(store->getInt("Levels", 0), 1);
    store->setInt("Levels", 57);
    game::levelNumberForMap(Mode::Infinity);
    EXPECT_EQ(GameSetting::Num_Levels, 57) << "the endless mode goes back to the main map";
    game::levelNumberForMap(Mode::Halloween);
    EXPECT_EQ(GameSetting::Num_Levels_Halloween, 1);
    EXPECT_EQ(store->getInt("HalloweenLevels24", 0), 1);
}

// Three colours make the indexes 0 to 2, and an unset key counts as 0. "prev" therefore wraps
// round to 2, and "next" on the table goes to 1.
TEST_F(PausePopupTest, ColourArrowsStoreAndTintPerRestaurant) {
    game::GameManage& gm = startWithPopup([](game::GameManage& g) {
        g.Restaurant_NR = 7;
        auto& layout = g.object().add<game::IpadGameplay>();
        layout.bg = engine::Ref<engine::Object>(g.object().createChild("Bg"));
        layout.bg->add<engine::Image>("bg");
        layout.colorTypes = {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}};
    });
    gm.PauseGame();
    popup->ChangeColorBackground("prev");
    EXPECT_EQ(store->getInt("ColorBg_7", -1), 2);
    EXPECT_EQ(popup->txtColorBg->text, "UI.Tag.Dark");
    // The new colour must be on the background image at once, without closing the popup or
    // starting the level again.
    EXPECT_EQ(gm.object().get<game::IpadGameplay>()->bg->get<engine::Image>()->color,
              (engine::Color{0.1f, 0.1f, 0.1f, 1}));
    popup->ChangeColorTable("next");
    EXPECT_EQ(store->getInt("ColorTable_7", -1), 1);
    // The restaurant number is part of the key, so a choice made in restaurant 7 leaves its
    // neighbour without one.
    EXPECT_FALSE(store->hasKey("ColorBg_8"));
}

}  // namespace

namespace {

// Tries each of the four screens by itself, with both ways to pause: the back key, handled during
// a frame, and a direct call.
TEST_F(PausePopupTest, PauseDoesNothingOverAResultScreenOrAContinueOffer) {
    game::GameManage& gm = startWithPopup();
    auto& core = *gm.restaurantCore;
    for (auto* screen : {&core._gameWin, &core._gameLose, &core._CusBuy, &core._CusBuyTime}) {
        ASSERT_TRUE(*screen);
        game::RestaurantCore::show(*screen, true);
        world->input().keyDown(engine::Key::Back);
        world->frames(1);
        // Read after the frame that handles the key, so the toggle comparison is about the direct
        // call. The popup check after it covers both ways.
        const int toggle = gm.settime;
        core.PauseGame();
        EXPECT_FALSE(game::RestaurantCore::isShowing(core.popupPause));
        EXPECT_EQ(gm.settime, toggle);
        // Hidden again before the next round, so that each screen has to block the pause alone.
        game::RestaurantCore::show(*screen, false);
    }
}

}  // namespace
