// Boot and title: the percentage, activation at 80 %, the start counter, the developer toggle and
// where Play takes a new and a returning player.
#include <limits>
#include <string>

#include "engine/text.h"
#include "game/map/boot.h"
#include "game/map/scene_loader.h"
#include "game/map/set_data.h"
#include "game/map/title.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/upgrade_tables.h"
#include "shell_fixture.h"

namespace {

using game::GameSetting;
using shell_test::Shell;

// Adds nothing to Shell and just gives these tests a suite name of their own.
class BootTitle : public Shell {};

TEST_F(BootTitle, BootShowsThePercentageAndOpensTheTitleFromEightyPercent) {
    app.boot();
    ASSERT_EQ(w.activeSceneNumber(), 0);
    std::vector<std::string> shown;
    // The limit of 30 steps ends the loop if the title does not open; the scene check after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 30 && w.activeSceneNumber() == 0; ++i) {
        w.step(engine::World::kFixedStep);
        // The step may have opened the title, and the percentage text belongs to the boot scene,
        // so the loop has to leave before looking it up.
        if (w.activeSceneNumber() != 0) break;
        shown.push_back(w.findShown("Percentage")->get<engine::Text>()->text);
    }
    ASSERT_EQ(w.activeSceneNumber(), 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Loading: 0%");
    // The load never reports 100 % while held, so the title can only have opened on the 80 % rule.
    const std::string& last = shown.back();
    EXPECT_EQ(last.rfind("Loading: ", 0), 0u) << last;
    // "Loading: " is nine characters long, and stoi stops at the percent sign, so "Loading: 75%"
    // gives 75.
    const int percent = std::stoi(last.substr(9));
    // The last recorded text comes from the step before the switch, so it may still be below 80.
    // The bound of 70 leaves room for that.
    EXPECT_GE(percent, 70);
    EXPECT_LT(percent, 100);
}

TEST_F(BootTitle, BootWithoutAPercentageTextStillOpensTheTitle) {
    // This scene holds the boot component without any text, so the component has to cope with a
    // missing label and still load scene 1.
    w.scenes().add(50, "BareBoot",
                   [](engine::Object& root) { root.createChild("Boot").add<game::TeleportMainMenu>(); });
    ASSERT_TRUE(w.loadSceneNow(50));
    run(0.5);
    EXPECT_EQ(w.activeSceneNumber(), 1);
}

TEST_F(BootTitle, EveryTitleOpeningCountsOneStart) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // A before value of -1 means that no key is stored, which counts as the first start. At the
    // largest int the counter stays put instead of overflowing.
    for (const auto& [before, after] :
         {std::pair{-1, 1}, std::pair{7, 8}, std::pair{0, 1}, std::pair{kMax, kMax}}) {
        if (before >= 0)
            store.setInt("NumberOpenGame", before);
        else
            store.deleteKey("NumberOpenGame");
        openTitle();
        w.step(engine::World::kFixedStep);
        EXPECT_EQ(store.getInt("NumberOpenGame", -1), after) << "stored " << before;
    }
}

// Label and flag change together: the first tap gives "Close All Level" with the flag false, the
// second "Unlock All Level" with the flag true.
TEST_F(BootTitle, DeveloperToggleFlipsFromClosedOnTheFirstTap) {
    openTitle();
    w.find("Canvas/UnlockAll")->setActive(true);  // hidden in release builds
    auto label = [&] { return w.find("Canvas/UnlockAll/Label")->get<engine::Text>()->text; };
    press("UnlockAll");
    EXPECT_EQ(label(), "Close All Level");
    EXPECT_FALSE(GameSetting::unlock_aLl_level);
    press("UnlockAll");
    EXPECT_EQ(label(), "Unlock All Level");
    EXPECT_TRUE(GameSetting::unlock_aLl_level);
}

TEST_F(BootTitle, FirstRunPreparesLevelOneAndOpensRestaurantOnesKitchen) {
    openTitle();
    w.step(engine::World::kFixedStep);
    press("Play");
    EXPECT_EQ(store.getInt("Levels", 0), 1);
    EXPECT_EQ(GameSetting::Num_Levels, 1);
    EXPECT_EQ(store.getInt("TutorialMap1", 0), 1);

    // Level 1's rows and the two pan times at station level 1.
    const auto& lists = game::GameConstan::levelTables(game::Mode::Main);
    // Row 1 is read next, so the list needs at least two entries; the assertion stops the test
    // before an index past the end.
    ASSERT_GT(lists.CUS_NUM.size(), 1u);
    EXPECT_EQ(GameSetting::CUS_NUM, lists.CUS_NUM[1]);
    EXPECT_EQ(GameSetting::STAR3, lists.STAR3[1]);
    const auto& upgrades = game::GameConstan::upgrades(1);
    const auto hotdog = game::upgradeEntry(upgrades, 1, 2, 1);
    const auto burger = game::upgradeEntry(upgrades, 1, 1, 1);
    // Both lookups may come back empty, and they are dereferenced right below.
    ASSERT_TRUE(hotdog && burger);
    EXPECT_EQ(store.getInt("TimeHotdog", 0), hotdog->Index);
    EXPECT_EQ(store.getInt("TimeBurger", 0), burger->Index);
    EXPECT_EQ(GameSetting::TimeHotdog, hotdog->Index);

    // The title's overlay comes at once; the kitchen 0.6 s later, never a map.
    EXPECT_NE(w.find("Canvas/LoadingAnimation"), nullptr);
    // The first half second ends before the 0.6 s delay and the second one after it, so the title
    // must still be active at 0.5 s and the kitchen at 1.0 s.
    run(0.5);
    EXPECT_EQ(w.activeSceneNumber(), 1);
    run(0.5);
    EXPECT_EQ(w.activeSceneNumber(), 3);
}

// A stored time above zero is kept, here 9, while a stored 0 counts as not set and is computed
// again.
TEST_F(BootTitle, FirstRunKeepsAStoredCookTimeAndRecomputesAZeroOne) {
    store.setInt("TimeHotdog", 9);
    store.setInt("TimeBurger", 0);
    openTitle();
    press("Play");
    EXPECT_EQ(store.getInt("TimeHotdog", 0), 9);
    EXPECT_GT(store.getInt("TimeBurger", 0), 0);
}

TEST_F(BootTitle, ASecondTapWhileLeavingChangesNothing) {
    openTitle();
    press("Play");
    press("Play");
    int overlays = 0;
    w.visit([&](engine::Object& o, int) {
        // The comparison adds 1 for each overlay found, so a second tap that started another
        // departure would give 2.
        overlays += o.name() == "LoadingAnimation";
        return true;
    });
    EXPECT_EQ(overlays, 1);
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 3);
}

// The inputs are the stored "Levels" value and the restaurants whose key is set; the results are
// the scene reached and the level number after Play.
struct Returning {
    int levels;
    std::vector<int> unlocked;
    int scene;
    int numLevels;
};

TEST_F(BootTitle, ReturningPlayerGoesToTheMapOfTheCurrentWorld) {
    // A level in a later world opens that world's map only if its restaurant is unlocked,
    // otherwise the map before it. Level 120 gives scene 11 with restaurant 5 and scene 2 without
    // it; level 1431 gives 90 with restaurant 38 and 83 without it.
    const Returning cases[] = {
        {5, {}, 2, 5},           {120, {5}, 11, 120},        {120, {}, 2, 120},
        {231, {5}, 11, 231},  // the next world's first level with its restaurant still locked
        {231, {5, 8}, 18, 231},  {1431, {35, 38}, 90, 1431}, {1431, {35}, 83, 1431},
        {99999, {38}, 90, 1550},  // a broken save reads as the last level
    };
    for (const auto& c : cases) {
        // Each case gets its own game and memory store, so restaurants unlocked in one row do not
        // carry over into the next.
        game::App fresh(platform::makeMemoryStore());
        engine::World& world = fresh.world();
        fresh.store().setInt("Levels", c.levels);
        for (int r : c.unlocked) fresh.store().setInt(game::keys::keyRestaurant(r), 1);
        ASSERT_TRUE(world.loadSceneNow(1));
        world.step(engine::World::kFixedStep);
        world.findShown("Play")->get<engine::Button>()->click();
        EXPECT_EQ(GameSetting::Num_Levels, c.numLevels) << c.levels;
        world.advance(1);
        EXPECT_EQ(world.activeSceneNumber(), c.scene) << "Levels " << c.levels;
        // Play writes no tutorial key for a returning player; the title's arrival marks the map's
        // first tip done only once the player is past level 5.
        EXPECT_EQ(fresh.store().getInt("TutorialMap1", 0), c.levels >= 6 ? 1 : 0) << c.levels;
    }
}

TEST_F(BootTitle, ReturningPlayerWithoutACanvasOnlyHearsTheButton) {
    store.setInt("Levels", 20);
    openTitle();
    auto* data = w.findObjectOfType<game::SetData>();
    ASSERT_NE(data, nullptr);
    // Without the canvas reference Play still sounds the button and sets the level number, but the
    // title stays open even after a full second.
    data->Canvas.reset();
    press("Play");
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 1);
    EXPECT_EQ(plays("Sounds/sound_button_play"), 1);
    EXPECT_EQ(GameSetting::Num_Levels, 20);
}

TEST_F(BootTitle, NewMapUnlockedOpensTheWorldByNumber) {
    // Worlds 2, 12 and 13 have maps of their own; 0 and 14 lie outside the known worlds and fall
    // back to scene 2.
    for (const auto& [world, scene] :
         {std::pair{2, 11}, std::pair{12, 83}, std::pair{13, 90}, std::pair{14, 2}, std::pair{0, 2}}) {
        openTitle();
        w.findObjectOfType<game::SetData>()->NewMapUnlocked(world);
        run(1);
        EXPECT_EQ(w.activeSceneNumber(), scene) << "world " << world;
    }
}

}  // namespace
