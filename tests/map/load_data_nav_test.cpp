// The map's ways out: upgrade scenes by level and by restaurant button, the reload, the neighbouring
// worlds' buttons, the mini game, the back key and the far-scroll picture.
#include "engine/button.h"
#include "game/map/map_controller.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/upgrades/upgrade_manage.h"
#include "map_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using map_test::MapTest;

class MapNavigation : public MapTest {
  protected:
    void escape() {
        w.input().keyDown(engine::Key::Back);
        w.step(engine::World::kFixedStep);
    }
};

TEST_F(MapNavigation, TheUpgradeSceneOfTheLevelInPlay) {
    for (const auto& [level, scene] :
         {std::pair{15, 4}, std::pair{110, 9}, std::pair{111, 13}, std::pair{1550, 96}, std::pair{1551, 2}}) {
        progress(3);
        auto& map = openMap(1);
        GameSetting::Num_Levels = level;
        map.ScreenUpgrade();
        run(1);
        EXPECT_EQ(w.activeSceneNumber(), scene) << "level " << level;
    }
    // A seasonal map whose kitchen has no upgrade scene (Christmas) only clicks; Easter's opens.
    progress(3);
    auto& map = openMap(1);
    map.christmasEvent = true;
    GameSetting::Num_Levels = 20;
    const int clicks = plays("Sounds/sound_button_click");
    map.ScreenUpgrade();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
    EXPECT_EQ(plays("Sounds/sound_button_click"), clicks + 1);
    auto& easter = openMap(1);
    easter.easterEvent = true;
    easter.ScreenUpgrade();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), game::scenes::eventUpgrade(game::Mode::Easter).value_or(-1));
}

TEST_F(MapNavigation, ARestaurantsUpgradeButtonPutsALevelOfItsBandInPlay) {
    const struct {
        int restaurant, levels, numLevels, scene;
    } rows[] = {{8, 300, 270, 20}, {8, 250, 250, 20}, {8, 231, 231, 20}, {1, 0, 1, 4}, {1, 40, 15, 4}};
    for (const auto& r : rows) {
        store.deleteAll();
        // Each row arrives on the map afresh, not back from the upgrade screen the row before opened.
        game::UpgradeVisit::fromUgrade = false;
        progress(r.levels, 8);
        auto& map = openMap(3);
        map.ScreenUpgradeOf(r.restaurant);
        EXPECT_EQ(GameSetting::Num_Levels, r.numLevels)
            << "restaurant " << r.restaurant << " at " << r.levels;
        run(1);
        EXPECT_EQ(w.activeSceneNumber(), r.scene) << "restaurant " << r.restaurant << " at " << r.levels;
    }
    // Before the band is reached the button does nothing, not even a click.
    game::UpgradeVisit::fromUgrade = false;
    progress(200, 8);
    auto& map = openMap(3);
    GameSetting::Num_Levels = 12;
    const int clicks = plays("Sounds/sound_button_click");
    map.ScreenUpgradeOf(8);
    run(1);
    EXPECT_EQ(GameSetting::Num_Levels, 12);
    EXPECT_EQ(w.activeSceneNumber(), 18);
    EXPECT_EQ(plays("Sounds/sound_button_click"), clicks);
    EXPECT_EQ(game::LoadData::GetTempUpgradeLvl(231, 271), 1);

    // The button on the map is wired to its restaurant.
    progress(250, 8);
    openMap(3);
    w.find("WorldMap/Stage/Road/UpgradeR8")->get<engine::Button>()->click();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 20);
    EXPECT_EQ(GameSetting::Num_Levels, 250);
}

TEST_F(MapNavigation, TheReloadOpensTheSameMapAgainWithTheProgressAsSaved) {
    progress(3);
    auto& map = openMap(1);
    EXPECT_FALSE(button(4).unlock);
    store.setInt("Levels", 4);
    map.LoadCorrectCurrentMap();
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(w.activeSceneNumber(), 2);
    EXPECT_TRUE(button(4).unlock);
}

TEST_F(MapNavigation, NeighbouringWorldsOpenByNameOnceTheirFirstRestaurantIs) {
    progress(20, 2);
    openMap(1);
    EXPECT_FALSE(shown("WorldMap/PreviousWorld"));
    auto* next = w.find("WorldMap/NextWorld")->get<engine::Button>();
    EXPECT_FALSE(next->interactable);

    // The title reads the open restaurants before any map shows.
    progress(120, 5);
    openTitle();
    openMap(1);
    next = w.find("WorldMap/NextWorld")->get<engine::Button>();
    EXPECT_TRUE(next->interactable);
    next->click();
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(w.activeSceneNumber(), 11);
    w.find("WorldMap/PreviousWorld")->get<engine::Button>()->click();
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(w.activeSceneNumber(), 2);

    progress(1500, 40);
    openMap(13);
    EXPECT_FALSE(shown("WorldMap/NextWorld"));
}

TEST_F(MapNavigation, TheMiniGameButtonOpensItsEntryWindowAndAPrizeItsScene) {
    progress(5);
    openMap(1);
    w.find("WorldMap/DevoDezerEntry/Button")->get<engine::Button>()->click();
    run(1);
    ASSERT_TRUE(shown("WorldMap/DevoDezerEntry/Window"));
    w.find("WorldMap/DevoDezerEntry/Window/Panel/Prizes/Gems")->get<engine::Button>()->click();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), game::scenes::kMiniGame);
}

TEST_F(MapNavigation, EscapeClosesTheTopPopupThenGoesBackToTheTitle) {
    GameConstan::buildType = GameConstan::BuildType::Windows;
    progress(36, 2);
    store.setInt("version", 1);
    openMap(1);
    w.find("WorldMap/MapPopups/WelcomeBack")->setActive(false);  // drawn at random
    ASSERT_TRUE(shown("WorldMap/MapPopups/TalkPopup"));
    ASSERT_TRUE(shown("WorldMap/MapPopups/UpdatePopup"));
    escape();
    run(0.3);
    EXPECT_FALSE(shown("WorldMap/MapPopups/UpdatePopup"));  // the last one shown goes first
    EXPECT_TRUE(shown("WorldMap/MapPopups/TalkPopup"));
    escape();
    run(0.3);
    EXPECT_FALSE(shown("WorldMap/MapPopups/TalkPopup"));
    EXPECT_EQ(w.activeSceneNumber(), 2);
    escape();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 1);
    // The title has nothing behind it.
    escape();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 1);

    // Phone builds other than the Amazon one have no back key.
    GameConstan::buildType = GameConstan::BuildType::GooglePlay;
    openMap(1);
    escape();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
}

TEST_F(MapNavigation, EscapeTakesTheRewardPopupsAndTheWorldMenuOutTheirOwnWayWithoutDroppingAGift) {
    GameConstan::buildType = GameConstan::BuildType::Windows;
    progress(15);
    store.setInt(game::keys::kNrCurrentKeys, 5);
    openMap(1);
    w.find("WorldMap/MapPopups/WelcomeBack")->setActive(false);  // drawn at random
    const std::string popups = "WorldMap/MapPopups/";
    w.find("WorldMap/Stage/Road/Gates/Gate2")->get<engine::Button>()->click();
    run(0.5);
    ASSERT_TRUE(shown(popups + "GiftBox"));
    const int gems = GameConstan::GetGem();
    // The first press opens the box, the second claims it: the gems of the gate, then its restaurant.
    escape();
    EXPECT_TRUE(shown(popups + "GiftBox/Panel/Claim"));
    EXPECT_EQ(GameConstan::GetGem(), gems);
    escape();
    run(0.5);
    EXPECT_FALSE(shown(popups + "GiftBox"));
    EXPECT_EQ(GameConstan::GetGem(), gems + 10 + GameSetting::Num_Levels / 4);
    ASSERT_TRUE(shown(popups + "NewRestaurant"));
    // As its OK button: restaurant 2 opens no world, so the popup closes and the map stays.
    escape();
    run(0.5);
    EXPECT_FALSE(shown(popups + "NewRestaurant"));
    EXPECT_TRUE(shown("WorldMap/Stage/Road/Level16"));

    w.find("WorldMap/Worlds")->get<engine::Button>()->click();
    ASSERT_TRUE(shown(popups + "WorldMenu"));
    escape();
    EXPECT_FALSE(shown(popups + "WorldMenu"));
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
}

TEST_F(MapNavigation, ThePictureOfTheFarRoadShowsOnlyWhenScrolledFar) {
    progress(100, 4);
    auto& map = openMap(1);
    auto& view = *map.stageScrollRect;
    const struct {
        float offset;
        bool cab;
    } steps[] = {{2600, true}, {2200, true}, {1900, false}, {2400, false}};
    for (const auto& s : steps) {
        view.setOffset({s.offset, 0});
        w.step(engine::World::kFixedStep);
        EXPECT_EQ(shown("WorldMap/Cab"), s.cab) << s.offset;
    }
}

}  // namespace
