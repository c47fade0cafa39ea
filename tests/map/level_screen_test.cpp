// The level screen on world 1's map: goal boxes by finish type and stars, star timings, the key or gem
// marker, Play by level band, the restaurant preparation (event forced levels, upgrade progress, the
// max-upgrade gift), the level-5 upgrade tutorial, and the booster toggles around a level.
#include "game/map/level_screen.h"

#include <array>
#include <string>

#include "engine/image.h"
#include "engine/text.h"
#include "game/map/level_start.h"
#include "game/map/map_controller.h"
#include "game/map/scene_numbers.h"
#include "game/map/tutorial_flags.h"
#include "game/services/boosters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "map_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using game::LevelScreen;
using map_test::MapTest;

constexpr const char* kScreen = "WorldMap/MapPopups/LevelScreen";

// The helpers take paths relative to the level screen. Most tests change the static GameSetting
// values and then show the screen again, because it reads them at the moment it is shown.
class LevelScreenTest : public MapTest {
  protected:
    std::string at(std::string_view rest) { return std::string(kScreen) + "/" + std::string(rest); }
    LevelScreen& screen() {
        engine::Object* o = w.find(kScreen);
        EXPECT_NE(o, nullptr);
        return *o->get<LevelScreen>();
    }
    // Shows the screen again over whatever GameSetting holds.
    LevelScreen& reshow() {
        engine::Object* o = w.find(kScreen);
        o->setActive(false);
        o->setActive(true);
        return *o->get<LevelScreen>();
    }
    std::string text(std::string_view rest) { return w.find(at(rest))->get<engine::Text>()->text; }
    std::string sprite(std::string_view rest) { return w.find(at(rest))->get<engine::Image>()->sprite; }
    bool on(std::string_view rest) { return shown(at(rest)); }
    game::BoosterToggle& toggle(std::string_view root, int n) {
        engine::Object* o = w.find(std::string(root) + "/Boosters/Booster" + std::to_string(n));
        EXPECT_NE(o, nullptr);
        return *o->get<game::BoosterToggle>();
    }
};

TEST_F(LevelScreenTest, GoalBoxesIconsAndValuesFollowTheFinishTypeAndTheStarsWon) {
    progress(20, 2);
    openMap(1);
    const char* people = "Icon/Customer";
    const char* timer = "Icon/Timer";
    // One finish type with what its three goal boxes should show. A null pointer stands for a
    // hidden box, so it is tested before the text is compared.
    struct Row {
        int finish;
        const char* limit;  // null: box 1 hidden
        const char* value;
        const char* fail;  // null: box 3 hidden
    };
    // Types 13 and 15 have no limit box, and types 1 to 4 and 10 have no fail box. All the types
    // have a value box.
    const Row rows[] = {
        {1, people, "Coin/Icon", nullptr},           {2, timer, "Coin/Icon", nullptr},
        {3, people, "Icon/Heart", nullptr},          {4, people, "Icon/Dish", nullptr},
        {5, people, "Coin/Icon", "Icon/NoAngry"},    {6, timer, "Coin/Icon", "Icon/NoFire"},
        {7, timer, "Coin/Icon", "Icon/NoTrash"},     {8, timer, "Coin/Icon", "Icon/NoAngry"},
        {9, people, "Coin/Icon", "Icon/NoTrash"},    {10, timer, "Icon/Heart", nullptr},
        {11, people, "Coin/Icon", "Icon/NoFire"},    {12, people, "Icon/Dish", "Icon/NoTrash"},
        {13, nullptr, "Icon/Heart", "Icon/NoAngry"}, {14, people, "Icon/Dish", "Icon/NoAngry"},
        {15, nullptr, "Icon/Heart", "Icon/NoTrash"},
    };
    for (const Row& r : rows) {
        for (int stars = 0; stars <= 3; ++stars) {
            // The values are set again for each showing so that no pass depends on the one before.
            // The customer count 11 and the time 95 differ, so the text tells which of them was
            // read.
            GameSetting::Num_Levels = 20;
            GameSetting::isFinish = r.finish;
            GameSetting::CUS_NUM = 11;
            GameSetting::TIME_LEVEL = 95;
            GameSetting::STAR1 = 100;
            GameSetting::STAR2 = 200;
            GameSetting::STAR3 = 300;
            // A marker text: when the limit box is hidden it must still read "old", which shows
            // that the screen left the text alone.
            w.find(at("Panel/Goals/Limit/Text"))->get<engine::Text>()->text = "old";
            LevelScreen::numberStar = stars;
            reshow();
            const std::string where =
                "finish " + std::to_string(r.finish) + " stars " + std::to_string(stars);
            EXPECT_EQ(on("Panel/Goals/Limit"), r.limit != nullptr) << where;
            if (r.limit) {
                EXPECT_EQ(sprite("Panel/Goals/Limit/Icon"), r.limit) << where;
                // This compares pointers, not letters. It works because the rows use the variables
                // people and timer themselves; a row with its own literal could miss the match.
                EXPECT_EQ(text("Panel/Goals/Limit/Text"), r.limit == people ? "11" : "95") << where;
            } else {
                EXPECT_EQ(text("Panel/Goals/Limit/Text"), "old") << where;
            }
            EXPECT_EQ(sprite("Panel/Goals/Value/Icon"), r.value) << where;
            EXPECT_EQ(on("Panel/Goals/Fail"), r.fail != nullptr) << where;
            if (r.fail) {
                EXPECT_EQ(sprite("Panel/Goals/Fail/Icon"), r.fail) << where;
            }
            // The box shows the next star to win: 100 with no stars, 200 with one and 300 with
            // two. With all three won it stays at the third threshold, 300.
            const int threshold = stars == 0 ? 1 : stars == 1 ? 2 : 3;
            EXPECT_EQ(text("Panel/Goals/Value/Text"), std::to_string(100 * threshold)) << where;
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(on("Panel/Goals/Value/Star" + std::to_string(k) + "Goal"), k == threshold) << where;
            // A level with three stars offers Finished in place of Play; the two are never up
            // together.
            EXPECT_EQ(on("Panel/Play"), stars != 3) << where;
            EXPECT_EQ(on("Panel/Finished"), stars == 3) << where;
        }
    }
    // A finish type outside the table leaves the boxes as they were.
    GameSetting::isFinish = 0;
    w.find(at("Panel/Goals/Value/Text"))->get<engine::Text>()->text = "kept";
    reshow();
    EXPECT_EQ(text("Panel/Goals/Value/Text"), "kept");
}

TEST_F(LevelScreenTest, StarsLightUpOneAfterAnotherAndTheLevelLineNamesTheLevel) {
    progress(20, 2);
    // Level 12 has its three stars saved, so the button that opens the screen supplies the count,
    // not the test.
    stars(12, 3);
    openMap(1);
    button(12).ClickButton();
    ASSERT_TRUE(shown(kScreen));
    EXPECT_EQ(text("Panel/Title"), "Level 12");
    // Counts the stars drawn full at this moment, so the same check serves before, during and
    // after the animation.
    const auto lit = [&] {
        int n = 0;
        for (int k = 0; k < 3; ++k) n += sprite("Panel/Stars/Star" + std::to_string(k)) == "Star/Full";
        return n;
    };
    EXPECT_EQ(lit(), 0);
    // Each pair is a further wait and the stars lit after it. The waits add up to 0.45, 0.55, 0.90
    // and 1.25 seconds, so the first star lights between 0.45 and 0.55 and each later one within
    // 0.35 of the check before.
    const std::array<std::pair<double, int>, 4> steps{{{0.45, 0}, {0.1, 1}, {0.35, 2}, {0.35, 3}}};
    for (const auto& [wait, count] : steps) {
        run(wait);
        EXPECT_EQ(lit(), count);
    }
    // Showing another level starts from empty stars.
    GameSetting::Num_Levels = 11;
    // Level 12 had all three stars lit, so a count of 0 right after the showing proves they were
    // cleared.
    LevelScreen::numberStar = 1;
    reshow();
    EXPECT_EQ(lit(), 0);
    run(0.6);
    EXPECT_EQ(lit(), 1);
    // The longer wait would be enough for all three stars; the count stays at 1 because only one
    // was won.
    run(1);
    EXPECT_EQ(lit(), 1);
}

TEST_F(LevelScreenTest, TheKeyMarkerShowsOnlyOnAKeyLevelWhoseKeyIsNotWon) {
    progress(110, 4);
    openMap(1);
    ASSERT_FALSE(GameConstan::levelsKey.empty());
    const int keyLevel = GameConstan::levelsKey.front();
    // unlockedKey runs parallel to levelsKey: index 0 tells whether the key of the first key level
    // is won.
    GameConstan::unlockedKey[0] = false;
    GameSetting::Num_Levels = keyLevel;
    reshow();
    EXPECT_TRUE(on("Panel/Reward/Key"));
    EXPECT_FALSE(on("Panel/Reward/Gem"));
    // Once its key is won, a key level shows the gem like any other level.
    GameConstan::unlockedKey[0] = true;
    reshow();
    EXPECT_FALSE(on("Panel/Reward/Key"));
    EXPECT_TRUE(on("Panel/Reward/Gem"));
    GameSetting::Num_Levels = 2;  // no key level
    reshow();
    EXPECT_TRUE(on("Panel/Reward/Gem"));
}

TEST_F(LevelScreenTest, TheTitleTakesTheColourOfTheLevelsDifficulty) {
    // GetDifNr needs no open map. It gives 2, 1 or 0, and a level past the end of its lists counts
    // as 0 instead of reading beyond them.
    EXPECT_EQ(LevelScreen::GetDifNr(12), 2);  // very hard
    EXPECT_EQ(LevelScreen::GetDifNr(6), 1);   // hard
    EXPECT_EQ(LevelScreen::GetDifNr(7), 0);
    EXPECT_EQ(LevelScreen::GetDifNr(900), 0);  // past the lists
    progress(14);
    openMap(1);
    // The three levels have difficulties 2, 1 and 0, so the title must change colour at each
    // showing and cannot pass on the colour of the level before.
    for (int level : {12, 6, 7}) {
        button(level).ClickButton();
        auto& s = screen();
        EXPECT_EQ(w.find(at("Panel/Title"))->get<engine::Text>()->color,
                  s.coloDif3[static_cast<std::size_t>(LevelScreen::GetDifNr(level))])
            << level;
    }
}

TEST_F(LevelScreenTest, PlayOpensTheLevelSceneOfTheRestaurantOfTheLevel) {
    GameSetting::Num_Levels = 16;
    // Level 16 belongs to restaurant 2, so Play leads to that restaurant's level scene.
    EXPECT_EQ(LevelScreen::playScene(game::Mode::Main), game::scenes::levelScene(2));
    GameSetting::Num_Levels = 1551;
    // No restaurant holds level 1551, so there is no scene to open. An event mode has its own
    // scene and gives it whatever the main level is.
    EXPECT_EQ(LevelScreen::playScene(game::Mode::Main), std::nullopt);
    EXPECT_EQ(LevelScreen::playScene(game::Mode::Christmas), game::scenes::eventLevel(game::Mode::Christmas));

    progress(20, 2);
    openMap(1);
    button(16).ClickButton();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);  // the screen waits for Play
    EXPECT_EQ(text("Panel/Restaurant"), "Restaurant 2");
    EXPECT_TRUE(on("Panel/Titles/Title2"));
    EXPECT_FALSE(on("Panel/Titles/Title1"));
    tapPlay();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), *game::scenes::levelScene(2));

    // Past the last level Play only sounds.
    openMap(1);
    button(16).ClickButton();
    // The number is changed after the button has opened the screen, so the press of Play itself
    // meets a level past the end.
    GameSetting::Num_Levels = 1551;
    tapPlay();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);

    // Closing parks the screen; the back key closes it too.
    screen().Closed();
    run(0.5);
    EXPECT_FALSE(shown(kScreen));
    EXPECT_FLOAT_EQ(w.find(kScreen)->localPosition.x, LevelScreen::kParkedX);
}

TEST_F(LevelScreenTest, EventLevelsRaiseThePansPlatesAndMachinesToTheirForcedLevels) {
    progress(20);
    openMap(1);
    // All four are saved at level 1, so any higher level seen below comes from the event and not
    // from the store.
    for (const char* key :
         {"RChristmas_Pan1Up", "RChristmas_Pan2Up", "RChristmas_Disk1Up", "RChristmas_Disk2Up"})
        store.setInt(key, 1);
    // One set of expectations serves both ways of starting the level, so the screen and
    // prepareModeLevel cannot drift apart.
    const auto expectLevelTen = [&] {
        EXPECT_EQ(GameSetting::Round_Pan_Num, 3);
        EXPECT_EQ(GameSetting::Square_Pan_Num, 2);
        EXPECT_EQ(GameSetting::Dish_Bugger_Num, 3);
        EXPECT_EQ(GameSetting::Dish_Hotdog_Num, 2);
        EXPECT_EQ(GameSetting::kitchen(game::Mode::Christmas).MachineNachoUp, 2);
        EXPECT_EQ(GameSetting::kitchen(game::Mode::Christmas).Soda2Up, 2);
        EXPECT_EQ(store.getInt("RChristmas_Pan1Up"), 1);  // forced, not saved
    };
    GameSetting::Num_Levels_Christmas = 10;
    screen().prepareEvent(game::Mode::Christmas);
    expectLevelTen();
    // A level started without the screen (the driver, the sweep) gets the same kitchen.
    GameSetting::Round_Pan_Num = GameSetting::Dish_Bugger_Num = 1;
    GameSetting::kitchen(game::Mode::Christmas).MachineNachoUp = 1;
    ASSERT_TRUE(game::prepareModeLevel(game::Mode::Christmas, 10));
    expectLevelTen();

    // Easter level 1 keeps the saved levels.
    store.setInt("REaster_Pan1Up", 2);
    store.setInt("REaster_Disk2Up", 3);
    // At this level nothing is forced: the saved 2 and 3 come through, and the second pan, which
    // has no saved level here, stays at 1.
    GameSetting::Num_Levels_Easter = 1;
    screen().prepareEvent(game::Mode::Easter);
    EXPECT_EQ(GameSetting::Round_Pan_Num, 2);
    EXPECT_EQ(GameSetting::Square_Pan_Num, 1);
    EXPECT_EQ(GameSetting::Dish_Hotdog_Num, 3);
    EXPECT_FALSE(game::TutorialUpgrade::isTutorial);
}

TEST_F(LevelScreenTest, UpgradeProgressReadsAsAShareOfTheRestaurantsStations) {
    EXPECT_EQ(game::upgradePercent(0, 30), "0%");
    EXPECT_EQ(game::upgradePercent(6, 30), "20%");
    // The share is rounded to the nearest whole percent: 3 / 24 is 12.5 and reads 13%.
    EXPECT_EQ(game::upgradePercent(3, 24), "13%");
    EXPECT_EQ(game::upgradePercent(24, 24), "100%");
    // Level 0 still counts as restaurant 1, while a level past 1550 gives 0, meaning no
    // restaurant.
    EXPECT_EQ(game::restaurantNrOfLevel(0), 1);
    EXPECT_EQ(game::restaurantNrOfLevel(1550), 40);
    EXPECT_EQ(game::restaurantNrOfLevel(1551), 0);

    progress(120, 5);
    openMap(1);
    GameSetting::Num_Levels = 115;
    auto& s = reshow();
    // Restaurant 5: six station upgrades of its 15.
    for (const char* key : {"R5_BurritoUp", "R5_TacoUp", "R5_YogurtUp"}) store.setInt(key, 3);
    // Pans and plates count towards the progress too. At level 1 they add nothing, which leaves
    // the 6 from the stations.
    GameSetting::Round_Pan_Num = GameSetting::Square_Pan_Num = GameSetting::Dish_Bugger_Num =
        GameSetting::Dish_Hotdog_Num = 1;
    EXPECT_EQ(game::upgradeCount(5), 6);
    // One call fills both the screen's bar and the text of the popup for an unfinished restaurant,
    // so the two cannot disagree.
    s.ShowUpgradesProgress(5, true);
    EXPECT_EQ(text("Panel/Progress/Text"), "20% Complete");
    EXPECT_EQ(text("GiftFalse/Panel/Progress/Text"), "20% Complete");
    EXPECT_FLOAT_EQ(w.find(at("Panel/Progress/Bar/Fill"))->get<engine::Image>()->fill(), 0.2f);
    EXPECT_TRUE(on("Panel/Progress/Hint"));
    // Without the saved levels the count falls back to 0, so the progress is worked out from the
    // store at each call.
    for (const char* key : {"R5_BurritoUp", "R5_TacoUp", "R5_YogurtUp"}) store.deleteKey(key);
    s.ShowUpgradesProgress(5, true);
    EXPECT_EQ(text("Panel/Progress/Text"), "0% Complete");
    EXPECT_FLOAT_EQ(w.find(at("Panel/Progress/Bar/Fill"))->get<engine::Image>()->fill(), 0);
    EXPECT_TRUE(on("Panel/Progress/Hint"));
}

TEST_F(LevelScreenTest, TheMaxUpgradeGiftPaysItsRestaurantsEntryOnce) {
    progress(14);
    openMap(1);
    button(12).ClickButton();
    // The gift depends on the level shown as well as on the upgrades: it is hidden at level 12 and
    // appears at 13.
    EXPECT_FALSE(on("Panel/Gift"));  // from level 13 on
    // All twelve parts of restaurant 1 go to level 3, two upgrades each: 12 x 2 = 24, its full
    // count.
    for (const char* key : {"Pan1", "Pan2", "Disk1", "Disk2", "MeatUp", "SausageUp", "TomatoUp", "CokeUp",
                            "LettuceUp", "CheeseUp", "SodaUp", "KetchupUp"})
        store.setInt(key, 3);
    button(13).ClickButton();
    ASSERT_TRUE(on("Panel/Gift"));
    EXPECT_EQ(game::upgradeCount(1), 24);
    auto& s = screen();
    s.ShowUpgradesProgress(1, true);
    EXPECT_EQ(text("Panel/Progress/Text"), "100% Complete");
    EXPECT_FALSE(on("Panel/Progress/Hint"));

    const int coins = GameConstan::GetCoin();
    // The list is indexed by restaurant number, so entry 1 is the gift of restaurant 1.
    const int gift = s.giftUpgrMaxCoins.at(1);
    press(at("Panel/Gift"));
    ASSERT_TRUE(on("GiftTrue"));
    EXPECT_EQ(text("GiftTrue/Panel/Value"), std::to_string(gift));
    press(at("GiftTrue/Panel/Claim"));
    EXPECT_EQ(GameConstan::GetCoin(), coins + gift);
    EXPECT_EQ(store.getInt("GiftUpgrMax_1_Claimed"), 1);
    EXPECT_FALSE(on("Panel/Gift"));
    EXPECT_FALSE(on("GiftTrue"));
    // The claim is called directly because its button is gone by now. The saved claim mark, not
    // the hidden button, is what must stop a second payment.
    s.ClaimGiftUpgrMax();  // a second claim pays nothing
    EXPECT_EQ(GameConstan::GetCoin(), coins + gift);
    button(14).ClickButton();
    EXPECT_FALSE(on("Panel/Gift"));

    // Not fully upgraded: the other popup, with the progress shown.
    store.deleteKey("GiftUpgrMax_1_Claimed");
    // One part back at level 1 takes away two upgrades: 22 / 24 is 91.7 and reads 92%.
    store.setInt("KetchupUp", 1);
    button(14).ClickButton();
    press(at("Panel/Gift"));
    EXPECT_TRUE(on("GiftFalse"));
    EXPECT_FALSE(on("GiftTrue"));
    EXPECT_EQ(text("GiftFalse/Panel/Progress/Text"), "92% Complete");
    // Entries are looked up by restaurant number from 1 to 40, so 41 entries are needed, counting
    // index 0.
    EXPECT_GE(game::defaultGiftUpgrMaxCoins().size(), 41u);
}

TEST_F(LevelScreenTest, LevelFiveWaitsForTheUpgradeTutorialButNeverLocksTheLevel) {
    progress(5);
    // Without this key the tutorial counts as not yet done, which is what makes level 5 wait.
    store.deleteKey("TutorialUpgrade");
    store.setInt("PlayerCoins", 0);  // every purchase fails
    openMap(1);
    button(5).ClickButton();
    EXPECT_TRUE(game::TutorialUpgrade::isTutorial);
    EXPECT_TRUE(on("Panel/Upgrade"));
    tapPlay();
    run(1.5);
    // Play does nothing while the tutorial waits: after a second and a half the map is still the
    // active scene.
    EXPECT_EQ(w.activeSceneNumber(), 2);

    // The upgrade screen, left without a purchase: back on the map the screen opens again with Play.
    press(at("Panel/Upgrade"));
    run(1.5);
    ASSERT_EQ(w.activeSceneNumber(), *game::scenes::upgradeScene(1));
    // Going back without buying still ends the tutorial: its flag is cleared, its key is saved and
    // the level screen is shown again. If only a purchase ended it, a player without coins could
    // never start level 5.
    press("Upgrade1/Header/Back");
    run(1.5);
    ASSERT_EQ(w.activeSceneNumber(), 2);
    ASSERT_TRUE(shown(kScreen));
    EXPECT_FALSE(game::TutorialUpgrade::isTutorial);
    EXPECT_TRUE(store.hasKey("TutorialUpgrade"));
    tapPlay();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 3);

    // Level 4 shows no upgrade button before the tutorial.
    store.deleteKey("TutorialUpgrade");
    // The tutorial is pending again, but the level is 4: the button stays hidden and no tutorial
    // starts, so Play does not wait here.
    progress(4);
    openMap(1);
    button(4).ClickButton();
    EXPECT_FALSE(on("Panel/Upgrade"));
    EXPECT_FALSE(game::TutorialUpgrade::isTutorial);
}

}  // namespace
