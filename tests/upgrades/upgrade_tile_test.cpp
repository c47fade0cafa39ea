// Upgrade tiles on the shipped screens: level load and markers, the delayed load, the lock, and the
// guards in front of a tap.
#include "engine/log.h"
#include "engine/text.h"
#include "upgrade_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using upgrades_test::UpgradeScreen;

using UpgradeTiles = UpgradeScreen;

// Gives one character per marker in list order, so "110" means that the first two are lit. A null
// entry, or a marker under a hidden parent, reads as 0.
std::string markers(game::upgrades::UpgradeTile& t) {
    std::string out;
    for (const auto& m : t.markers) out += m && m->activeInHierarchy() ? '1' : '0';
    return out;
}

// The path starts at the tile's own object, and it must exist and carry a Text, since nothing is
// checked on the way.
std::string text(game::upgrades::UpgradeTile& t, std::string_view path) {
    return t.object().find(path)->get<engine::Text>()->text;
}

TEST_F(UpgradeTiles, StoredLevelsShowByTheStationsMarkerRuleAndAreReadInsideOneToThree) {
    struct Case {
        int stored;
        const char* cumulative;  // the round pans
        const char* single;      // the patties
        bool max;
    };
    // The two rules part at level 2: round pans light the markers up to their level, "110",
    // patties just the one of their level, "010". The outer rows lie outside the range: 0 behaves
    // as 1, and 4 as 3.
    const Case cases[] = {
        {0, "100", "100", false}, {1, "100", "100", false}, {2, "110", "010", false},
        {3, "111", "001", true},  {4, "111", "001", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.setInt("Pan1", c.stored);
        store.setInt("MeatUp", c.stored);
        open(1, 15);
        // Fetched inside the loop, since open() loads the scene afresh and references from the
        // pass before would belong to its old tiles.
        auto& pans = tile(1);
        auto& patties = tile(8);
        EXPECT_EQ(markers(pans), c.cumulative);
        EXPECT_EQ(markers(patties), c.single);
        for (auto* t : {&pans, &patties}) {
            EXPECT_EQ(shown(*t, "Max"), c.max);
            // Either panel counts as a price, because a rank that costs gems uses PriceAll in
            // place of Price.
            EXPECT_EQ(shown(*t, "Price") || shown(*t, "PriceAll"), !c.max);
        }
        EXPECT_EQ(GameSetting::Round_Pan_Num, std::clamp(c.stored, 1, 3));
    }
}

TEST_F(UpgradeTiles, AMissingKeyIsSavedAtTheFirstLevelWhateverTheSharedCountsHold) {
    // The shared pan count still holds the restaurant played before.
    GameSetting::Round_Pan_Num = 3;
    // No level is stored for these pans, so it has to start at 1 and be written both to the store
    // and over the leftover 3.
    open(7, 191);
    EXPECT_EQ(store.getInt("R7_Pan1Up", 0), 1);
    EXPECT_EQ(GameSetting::Round_Pan_Num, 1);
    EXPECT_EQ(markers(tile(1)), "100");
    // The rank-2 row gives the price: 700 coins.
    EXPECT_EQ(text(tile(1), "Price/Value"), "700");
    EXPECT_TRUE(shown(tile(1), "Price"));
    // A rank with a gem price shows coins and gems.
    store.setInt("R7_Pan2Up", 2);
    // The key changed after the tile had loaded, so the tile is told to read it again, and time
    // runs before the panel is checked. At level 2 the price shown is that of rank 3.
    tile(2).updateState();
    run(0.2);
    EXPECT_TRUE(shown(tile(2), "PriceAll"));
    EXPECT_EQ(text(tile(2), "PriceAll/Coins"), "1740");
    EXPECT_EQ(text(tile(2), "PriceAll/Gems"), "9");
}

TEST_F(UpgradeTiles, RestaurantOneWaitsATenthOfASecondRestaurantsTwoToSixLoadAtOnce) {
    GameSetting::Num_Levels = 15;
    // Loaded directly with no time run afterwards, so the tiles are caught before their delay is
    // over.
    ASSERT_TRUE(w.loadSceneNow(*game::scenes::upgradeScene(1)));
    EXPECT_FALSE(tile(1).loaded());
    tile(1).onPointerDown({});
    EXPECT_FALSE(popupShown()) << "a tap before the load is refused";
    run(0.12);
    EXPECT_TRUE(tile(1).loaded());

    GameSetting::Num_Levels = 41;
    ASSERT_TRUE(w.loadSceneNow(*game::scenes::upgradeScene(3)));
    // No run() stands between the load and this check: the tiles must be ready, and their missing
    // keys saved, as soon as the scene is.
    EXPECT_TRUE(tile(1).loaded());
    EXPECT_TRUE(store.hasKey("R3_Pan1Up"));
}

TEST_F(UpgradeTiles, ATileHiddenBeforeItsLoadNeverLoads) {
    GameSetting::Num_Levels = 15;
    ASSERT_TRUE(w.loadSceneNow(*game::scenes::upgradeScene(1)));
    // Hidden while its load is still pending. The half second that follows is well past the delay,
    // and the Pan1 key shows that another tile did load, so MeatUp is missing because of the
    // hiding.
    tile(8).object().setActive(false);
    run(0.5);
    EXPECT_FALSE(tile(8).loaded());
    EXPECT_FALSE(store.hasKey("MeatUp"));
    EXPECT_TRUE(store.hasKey("Pan1"));
}

TEST_F(UpgradeTiles, TheLockFollowsTheUnlockLevelOfTheLoadedRow) {
    // The burger plates' second level opens on level 6.
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        open(1, level);
        EXPECT_EQ(tile(3).levelUnlock, 6);
        // The bound is inclusive: at level 5 the lock stays and the tap is refused, at level 6 the
        // lock is gone and the popup opens.
        EXPECT_EQ(shown(tile(3), "Lock"), level < 6);
        tap(3);
        EXPECT_EQ(popupShown(), level >= 6);
    }
    // Easter tiles compare the Easter level.
    GameSetting::Num_Levels_Easter = 6;
    open(game::kKitchenEaster, 1500);
    EXPECT_FALSE(shown(tile(1), "Lock")) << "Easter burrito pans open at Easter level 5";
    // The ordinary level is 1500 in both openings; only the Easter count drops from 6 to 4, below
    // the 5 that is asked for, and the lock returns.
    GameSetting::Num_Levels_Easter = 4;
    open(game::kKitchenEaster, 1500);
    EXPECT_TRUE(shown(tile(1), "Lock"));
}

TEST_F(UpgradeTiles, ATapAtTheTopLevelOrWithoutAStationOpensNothing) {
    store.setInt("TomatoUp", 3);
    open(1, 15);
    tap(9);
    EXPECT_FALSE(popupShown());
    tile(10).stationType = 40;
    tap(10);
    EXPECT_FALSE(popupShown());
    // An untouched tile on the same screen still opens the popup, so the refusals above come from
    // the tiles themselves.
    tap(11);
    EXPECT_TRUE(popupShown());
}

TEST_F(UpgradeTiles, AMissingRowFillsNothingAndKeepsThePopupShut) {
    open(1, 15);
    // The drink machine's last rank goes missing from the loaded table.
    auto& lists = GameConstan::upgrades(1);
    // The lists run in parallel, one entry per row, so the last entry goes from each of them, the
    // names included; otherwise they would be out of step.
    for (auto* list :
         {&lists.Upgrades_Index, &lists.Upgrades_Price, &lists.Upgrades_PriceGem, &lists.Upgrades_LvlUnlock})
        list->pop_back();
    lists.Upgrades_NameItem.pop_back();
    // Level 2 makes the tile ask for rank 3. With three rows a product, that is (16 - 1) * 3 + 3 =
    // 48, the row just removed.
    GameSetting::CokeUp = 2;
    store.setInt("CokeUp", 2);
    engine::log::Capture log;
    tile(16).updateState();
    run(0.2);
    EXPECT_TRUE(log.contains("has no row 48"));
    tap(16);
    EXPECT_FALSE(popupShown());
}

TEST_F(UpgradeTiles, TheLaterDrinksSaveTheColaKeyOnlyWhenItIsMissing) {
    // A level other than 1 is stored so that a needless save of the default would show, by turning
    // 3 into 1.
    store.setInt("R4_CokeUp", 3);
    open(4, 71);
    EXPECT_EQ(store.getInt("R4_Soda2Up", 0), 1);
    EXPECT_EQ(store.getInt("R4_CokeUp", 0), 3);
    EXPECT_EQ(GameSetting::kitchen(4).CokeUp, 3);
    open(20, 711);
    EXPECT_EQ(store.getInt("R20_CokeUp", 0), 1);
    EXPECT_EQ(GameSetting::kitchen(20).CokeUp, 1);
}

}  // namespace
