// The endless mode from the world map: the entry's rule, the window's lives and their refill, the tiers
// and what a paid one is worth, the run start into the endless scene and the repeating lives tip.
#include "game/map/infinity_window.h"

#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "map_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using game::InfinityWindow;
namespace keys = game::keys;

constexpr const char* kEntry = "WorldMap/InfinityEntry";
constexpr const char* kWindow = "WorldMap/MapPopups/InfinityWindow";

class Endless : public map_test::MapTest {
  protected:
    // Every main level won and the endless restaurant's keys held.
    void lastLevelWon() {
        // Level 1551 is one past the last main level, 1550, which is how the game records that
        // every level is won.
        progress(1551, 40);
        // Exactly the number of keys needed is stored, with none to spare.
        store.setInt(keys::kNrCurrentKeys, GameConstan::keysForRestaurant(41));
    }
    // The window is reached by pressing the entry, not by activating it directly, so the entry's
    // own rule must hold first: call lastLevelWon before this. Each call opens the map again, and
    // the tests take the returned reference afresh each time.
    InfinityWindow& openWindow() {
        openMap(13);
        press(kEntry);
        run(0.3);
        auto* window = w.find(kWindow)->get<InfinityWindow>();
        EXPECT_TRUE(window && window->isShown());
        return *window;
    }
    void endlessScene() {
        w.scenes().add(game::scenes::kEndless, "Infinity",
                       [](engine::Object& root) { root.createChild("Run"); });
    }
    // The default of -1 tells lives that were never stored from a stored 0.
    [[nodiscard]] int lives() const { return store.getInt(keys::kInfinityModeHearts, -1); }
};

TEST_F(Endless, TheEntryShowsOnlyPastTheLastLevelWithItsKeysWhileTheModeIsLocked) {
    const int keysNeeded = GameConstan::keysForRestaurant(41);
    // Only the second row shows the entry. The other rows each break one condition: a level still
    // to win, one key short, or the mode already open.
    const struct {
        int levels, keysHeld;
        bool modeOpen, shown;
    } rows[] = {
        {1550, keysNeeded, false, false},
        {1551, keysNeeded, false, true},
        {1551, keysNeeded - 1, false, false},
        {1551, keysNeeded, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.levels) + " keys " + std::to_string(r.keysHeld) +
                     (r.modeOpen ? " open" : ""));
        // The store is emptied for each row so that no progress, keys or opened restaurant carries
        // over from the row before.
        ASSERT_TRUE(store.deleteAll());
        progress(r.levels, 40);
        store.setInt(keys::kNrCurrentKeys, r.keysHeld);
        if (r.modeOpen) store.setInt(keys::keyRestaurant(41), 1);
        openMap(13);
        EXPECT_EQ(shown(kEntry), r.shown);
    }
}

TEST_F(Endless, ARunSpendsALifeAndOpensTheEndlessSceneAndTheLastLifeLeadsToTheRefill) {
    endlessScene();
    lastLevelWon();
    // With a single life, the first run brings the count to 0 and the second press of Play meets
    // the empty case.
    store.setInt(keys::kInfinityModeHearts, 1);
    openWindow();
    press("WorldMap/MapPopups/InfinityWindow/Panel/Play");
    // The life, the run's level and its saved copy are all settled at the press itself, before the
    // loading ends and the scene changes.
    EXPECT_EQ(lives(), 0);
    EXPECT_EQ(GameSetting::Num_Levels_Infinity, 1);
    EXPECT_EQ(store.getInt(keys::kInfinityModeLvl), 1);
    EXPECT_TRUE(shown("LoadingAnimation"));
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), game::scenes::kEndless);

    auto& window = openWindow();
    EXPECT_TRUE(shown("WorldMap/MapPopups/InfinityWindow/Panel/Hearts/Plus"));
    for (const auto& heart : window.hearts) EXPECT_EQ(heart->sprite, window.heartOff);
    press("WorldMap/MapPopups/InfinityWindow/Panel/Play");
    // With no lives left Play opens the refill instead. The count stays at 0 rather than going
    // below it, and the second of waiting shows that no scene change follows late.
    EXPECT_TRUE(shown("WorldMap/MapPopups/InfinityWindow/BuyHearts"));
    EXPECT_EQ(lives(), 0);
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), game::scenes::worldMap(13));
}

TEST_F(Endless, WithoutTheEndlessSceneNoRunStartsAndNoLifeIsSpent) {
    w.scenes().remove(game::scenes::kEndless);
    lastLevelWon();
    openWindow();
    press("WorldMap/MapPopups/InfinityWindow/Panel/Play");
    run(1);
    // Nothing in this test stores lives, and an absent value would read as -1, so 3 shows that
    // they were filled to the full count before the press.
    EXPECT_EQ(lives(), 3);
    // The refusal comes before anything about the run is saved.
    EXPECT_FALSE(store.hasKey(keys::kInfinityModeLvl));
    EXPECT_EQ(w.activeSceneNumber(), game::scenes::worldMap(13));
}

TEST_F(Endless, TheRefillTakesExactlyOneHundredGems) {
    // The price is met exactly in the first row, 100 - 100 = 0. One gem short, the second row must
    // change neither the gems nor the lives.
    const struct { int gems, gemsAfter, livesAfter; } rows[] = {{100, 0, 3}, {99, 99, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gems);
        ASSERT_TRUE(store.deleteAll());
        lastLevelWon();
        store.setInt(keys::kInfinityModeHearts, 0);
        store.setInt(keys::kPlayerGems, r.gems);
        auto& window = openWindow();
        window.OpenBuyHeartsPop();
        press("WorldMap/MapPopups/InfinityWindow/BuyHearts/Panel/Buy");
        EXPECT_EQ(GameConstan::GetGem(), r.gemsAfter);
        EXPECT_EQ(lives(), r.livesAfter);
        // The refill popup closes after a purchase and stays open after a refusal. The last of the
        // three hearts, index 2, lights only when the refill is complete.
        EXPECT_EQ(shown("WorldMap/MapPopups/InfinityWindow/BuyHearts"), r.livesAfter == 0);
        EXPECT_EQ(window.hearts[2]->sprite, r.livesAfter == 3 ? window.heartOn : window.heartOff);
    }
}

TEST_F(Endless, APaidTierIsFreeToChooseAgainAndLastsUntilARunUsesIt) {
    endlessScene();
    lastLevelWon();
    store.setInt(keys::kPlayerCoins, 30000);
    auto& window = openWindow();
    // Tier 2 costs 12000, so 30000 becomes 18000 at the first call. The second call finds the tier
    // paid and takes nothing.
    window.ChangeUpgrades(2);
    window.ChangeUpgrades(2);
    EXPECT_EQ(GameConstan::GetCoin(), 18000);
    // Going down to tier 1 does not give up the paid tier: choosing 2 again leaves the coins at
    // 18000.
    window.ChangeUpgrades(1);
    EXPECT_EQ(window.upgradeType, 1);
    window.ChangeUpgrades(2);
    EXPECT_EQ(GameConstan::GetCoin(), 18000);
    EXPECT_EQ(window.upgradeType, 2);

    // Too few coins for tier 3: refused, tier 2 stays chosen.
    window.ChangeUpgrades(3);
    EXPECT_EQ(GameConstan::GetCoin(), 18000);
    EXPECT_EQ(window.upgradeType, 2);
    EXPECT_TRUE(shown("WorldMap/MapPopups/InfinityWindow/Panel/Tier/Visual2"));
    EXPECT_FALSE(shown("WorldMap/MapPopups/InfinityWindow/Panel/Tier/Visual1"));

    // A new visit of the map keeps the paid tier chosen; the run uses it, and the next costs again.
    auto& again = openWindow();
    EXPECT_EQ(again.upgradeType, 2);
    press("WorldMap/MapPopups/InfinityWindow/Panel/Play");
    // Play hands the chosen tier to the run through this static value.
    EXPECT_EQ(GameConstan::infinityModeUpgrades, 2);
    // The run's kitchen is set up at the tier: pans and plates at level 2.
    EXPECT_EQ(GameSetting::Round_Pan_Num, 2);
    EXPECT_EQ(GameSetting::Dish_Bugger_Num, 2);
    run(1);
    auto& later = openWindow();
    // The run has used the tier up, so the window is back at tier 1 and tier 2 costs its full
    // price again: 18000 - 12000 = 6000.
    EXPECT_EQ(later.upgradeType, 1);
    later.ChangeUpgrades(2);
    EXPECT_EQ(GameConstan::GetCoin(), 6000);
}

TEST_F(Endless, TheLivesTipShowsAfterFiveSecondsThenEveryEightWhileTheWindowShows) {
    lastLevelWon();
    auto& window = openWindow();
    engine::Object* tip = window.heartInfoPop.get();
    ASSERT_NE(tip, nullptr);
    // openWindow has already run 0.3 seconds, so the window has been up for 4.8 seconds here and
    // for 5.8 after the next step, on either side of the first showing at 5.
    run(4.5);
    EXPECT_FALSE(tip->activeSelf());
    run(1);
    EXPECT_TRUE(tip->activeSelf());
    // The tip is hidden by hand so that the next showing can be told from the first. It is due at
    // 5 + 8 = 13 seconds, and the next step ends at 13.3.
    tip->setActive(false);
    run(7.5);
    EXPECT_TRUE(tip->activeSelf());
    tip->setActive(false);
    window.object().setActive(false);
    // Twenty seconds would hold two more showings, so the timer must stop with the window.
    run(20);
    EXPECT_FALSE(tip->activeSelf());
}

}  // namespace
