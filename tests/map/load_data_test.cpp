// The map's arrival from seeded saves: colouring, the two repairs, tutorials behind the player, the
// visible buttons, the new-level effect, the hint, the upgrade buttons, the update popup, the scroll
// and the cloud request, plus the title's arrival.
#include "engine/device.h"
#include "engine/scroll_view.h"
#include "game/map/map_controller.h"
#include "game/map/world_table.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/upgrade_tables.h"
#include "game/upgrades/upgrade_manage.h"
#include "map_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using map_test::CloudCalls;
using map_test::MapTest;

class Arrival : public MapTest {};

TEST_F(Arrival, ColoursOpenLevelsByTheirStarsAndLocksTheRest) {
    progress(5);
    stars(1, 3);
    stars(2, 1);
    stars(4, 2);
    stars(5, 7);  // broken: the picture stays as it was
    stars(6, 3);  // beyond the highest unlocked level: still locked
    auto& map = openMap(1);
    const struct {
        int level;
        bool open;
        const char* picture;
    } rows[] = {{1, true, "Map/Stars3"}, {2, true, "Map/Stars1"}, {3, true, "Map/Stars0"},
                {4, true, "Map/Stars2"}, {5, true, "Map/Stars0"}, {6, false, "Map/Stars0"}};
    for (const auto& r : rows) {
        auto& b = button(r.level);
        EXPECT_EQ(b.unlock, r.open) << r.level;
        EXPECT_EQ(b.star->sprite, r.picture) << r.level;
        EXPECT_EQ(b.star->object().activeSelf(), r.open) << r.level;
        EXPECT_EQ(b.imageButton->sprite, r.open ? "Map/Level/Open" : map.level_lock) << r.level;
    }
    EXPECT_EQ(button(1).numberStar, 3);
    EXPECT_EQ(button(5).numberStar, 7);
    // The marker stands on the current level.
    engine::Object* marker = map.currentMarker.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->localPosition, button(5).object().localPosition);
}

TEST_F(Arrival, TheNextLevelIsRepairedBeforeTheButtonsAreColoured) {
    progress(4);
    stars(4, 2);
    openMap(1);
    EXPECT_EQ(store.getInt("Levels"), 5);
    EXPECT_TRUE(button(5).unlock);
    EXPECT_FALSE(button(6).unlock);

    // A level without stars stays the highest.
    progress(5);
    openMap(1);
    EXPECT_EQ(store.getInt("Levels"), 5);
}

TEST_F(Arrival, AThreeStarKeyLevelWithoutItsStoredKeyGetsOneKeyOnceAndOneUploadForAll) {
    CloudCalls cloud;
    bindCloud(cloud);
    progress(14);
    stars(11, 3);  // a key level of restaurant 1
    stars(13, 3);  // another one: both keys go to the cloud in one upload
    stars(12, 3);  // a key level whose key is stored, though the memory flag is not set
    stars(5, 3);   // not a key level
    store.setInt("KeyUnlocked_12", 1);
    store.setInt("NrCurrentKeys", 4);
    openMap(1);
    EXPECT_EQ(store.getInt("KeyUnlocked_11"), 1);
    EXPECT_EQ(store.getInt("KeyUnlocked_13"), 1);
    EXPECT_FALSE(store.hasKey("KeyUnlocked_5"));
    EXPECT_EQ(store.getInt("NrCurrentKeys"), 6);
    EXPECT_EQ(cloud.lvlUploads, 1);

    // A reload of the map, and a new game on the same save, grant nothing more.
    openMap(1);
    game::GameConstan::reset();
    openMap(1);
    EXPECT_EQ(store.getInt("NrCurrentKeys"), 6);
    EXPECT_EQ(GameConstan::nrCurrentKeys, 6);
    EXPECT_EQ(cloud.lvlUploads, 1);
}

TEST_F(Arrival, TutorialsBehindThePlayerCountAsDone) {
    const std::vector<std::string> day{"TutorialUpgrade", "TutorialDay1", "TutorialDay2", "TutorialMap1"};
    const struct {
        int levels;
        bool day;
        int boosters;  // boosters 1 .. n opened with their tips
    } rows[] = {{5, false, 0}, {6, true, 0}, {7, true, 1}, {10, true, 1}, {11, true, 2}, {16, true, 3}};
    for (const auto& r : rows) {
        store.deleteAll();
        progress(r.levels, 2);
        openMap(1);
        for (const auto& key : day)
            EXPECT_EQ(store.getInt(key, 0), r.day ? 1 : 0) << key << " at " << r.levels;
        for (int b = 1; b <= 3; ++b) {
            const int expected = b <= r.boosters ? 1 : 0;
            EXPECT_EQ(store.getInt("startBoost" + std::to_string(b), 0), expected) << b << " at " << r.levels;
            EXPECT_EQ(store.getInt("TutorialBoost" + std::to_string(b), 0), expected)
                << b << " at " << r.levels;
        }
    }
    // A booster already opened keeps its tip as it was.
    store.deleteAll();
    progress(8);
    store.setInt("startBoost1", 1);
    openMap(1);
    EXPECT_FALSE(store.hasKey("TutorialBoost1"));
}

TEST_F(Arrival, TheMapShowsLevelsUpToTheEndOfTheLastOpenRestaurant) {
    const struct {
        int world, openUpTo, lastShown;
    } rows[] = {{1, 1, 15}, {1, 3, 70}, {2, 5, 150}, {13, 40, 1550}};
    for (const auto& r : rows) {
        store.deleteAll();
        progress(10, r.openUpTo);
        auto& map = openMap(r.world);
        EXPECT_TRUE(button(r.lastShown).object().activeSelf()) << "world " << r.world;
        if (r.lastShown < static_cast<int>(map.Drag_Level.size())) {
            EXPECT_FALSE(button(r.lastShown + 1).object().activeSelf()) << "world " << r.world;
        }
    }
    // A broken run of unlocks: the last open restaurant whose next one is locked wins.
    store.deleteAll();
    progress(10, 2);
    store.setInt(game::keys::keyRestaurant(4), 1);
    openMap(1);
    EXPECT_TRUE(button(110).object().activeSelf());
}

TEST_F(Arrival, ANewlyOpenedLevelGetsTheEffectExceptOnAWorldsFirstLevel) {
    progress(5);
    store.setBool("openNewLevel", true);
    openMap(1);
    EXPECT_FALSE(store.getBool("openNewLevel", true));
    engine::Object* fx = button(5).object().findChild("NewLevelEffect");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FLOAT_EQ(fx->localScale.x, 0.8f);

    store.deleteAll();
    progress(111, 5);
    store.setBool("openNewLevel", true);
    openMap(2);
    EXPECT_FALSE(store.getBool("openNewLevel", true));
    EXPECT_EQ(button(111).object().findChild("NewLevelEffect"), nullptr);
}

TEST_F(Arrival, HintsThatFiveLevelsAreLeftOnTheFifthLastLevelOfARestaurant) {
    for (const auto& [level, hint] : {std::pair{11, true},
                                      {36, true},
                                      {37, false},
                                      {66, true},
                                      {106, true},
                                      std::pair{146, true},
                                      {186, true},
                                      {150, false},
                                      {1506, true},
                                      {1546, false}})
        EXPECT_EQ(game::isFiveLevelsLeft(level), hint) << level;
    progress(36, 2);
    openMap(1);
    EXPECT_TRUE(shown("WorldMap/MapPopups/TalkPopup"));
    progress(37, 2);
    openMap(1);
    EXPECT_FALSE(shown("WorldMap/MapPopups/TalkPopup"));
}

TEST_F(Arrival, UpgradeButtonsShowOnceTheirRestaurantIsReached) {
    const struct {
        int world, levels, restaurant;
        bool shown;
    } rows[] = {{1, 4, 1, false},     {1, 5, 1, true},       {1, 16, 2, false},    {1, 17, 2, true},
                {13, 1392, 37, true}, {13, 1392, 38, false}, {13, 1432, 38, true}, {13, 1432, 39, false}};
    for (const auto& r : rows) {
        store.deleteAll();
        progress(r.levels, 40);
        auto& map = openMap(r.world);
        engine::Object* b = map.unlockUpgR[static_cast<std::size_t>(r.restaurant)].get();
        ASSERT_NE(b, nullptr) << r.restaurant;
        EXPECT_EQ(b->activeSelf(), r.shown) << "restaurant " << r.restaurant << " at " << r.levels;
    }
    // The mini game opens from level 3.
    for (const auto& [levels, shownMiniGame] : {std::pair{2, false}, std::pair{3, true}}) {
        progress(levels);
        openMap(1);
        EXPECT_EQ(shown("WorldMap/DevoDezerEntry/Button"), shownMiniGame) << levels;
    }
}

TEST_F(Arrival, TheUpdatePopupShowsOnceAfterAnUpdateAndNeverOnAFreshInstall) {
    progress(3);
    store.setInt("version", 1880);
    openMap(1);
    EXPECT_TRUE(shown("WorldMap/MapPopups/UpdatePopup"));
    EXPECT_EQ(store.getInt("version"), GameConstan::version);
    openMap(1);
    EXPECT_FALSE(shown("WorldMap/MapPopups/UpdatePopup"));

    store.deleteKey("version");
    openMap(1);
    EXPECT_FALSE(shown("WorldMap/MapPopups/UpdatePopup"));
    EXPECT_EQ(store.getInt("version"), GameConstan::version);
}

TEST_F(Arrival, ScrollsToTheLevelToPlayOrToTheWorldsFirstLevel) {
    // Where the view holds the target: in its middle, or held back by the road's end or by the world's
    // own start (a later world's road begins at its first level, world 1's levels out of view).
    enum Place { Centre, End, Start };
    const struct {
        int world, levels, openUpTo, target;
        Place place;
    } rows[] = {{1, 12, 2, 13, Centre},   {1, 110, 4, 110, End},       {2, 60, 5, 111, Start},
                {2, 150, 6, 151, Centre}, {13, 1400, 40, 1431, Start}, {13, 1550, 40, 1550, End}};
    // A phone's screen: the map's press ripple finds no tablet, so the map centres the level.
    auto phone = std::make_unique<engine::FixedDevice>();
    phone->dotsPerInch = 400;
    w.setDevice(std::move(phone));
    for (const auto& r : rows) {
        store.deleteAll();
        progress(r.levels, r.openUpTo);
        auto& map = openMap(r.world);
        game::DragSelectLevel* target = map.scrollTarget(r.levels);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->idLevel, r.target) << "world " << r.world << " at " << r.levels;
        // The target stands in the middle of the view; the last one stands the road's end margin in
        // from the view's right edge.
        engine::ScrollView& view = *map.stageScrollRect;
        const float x = view.object().worldToLocal(target->object().position().xy()).x;
        const float end = view.object().size.x / 2 - map.roadEndMargin;
        const float start = 300 - view.object().size.x / 2;
        EXPECT_NEAR(x,
                    r.place == Centre ? 0
                    : r.place == End  ? end
                                      : start,
                    1)
            << "world " << r.world << " at " << r.levels;
        EXPECT_FALSE(target->object().culled());
    }
    // A desktop's screen is a tablet's by its size, as the first screen's ripple finds: on the next
    // arrival the level stands a quarter in from the left.
    w.setDevice(std::make_unique<engine::FixedDevice>());
    store.deleteAll();
    progress(12, 2);
    openMap(1);
    w.step(engine::World::kFixedStep);
    ASSERT_TRUE(GameConstan::isTablet);
    auto& map = openMap(1);
    engine::ScrollView& view = *map.stageScrollRect;
    const engine::Object& target = map.scrollTarget(12)->object();
    EXPECT_NEAR(view.object().worldToLocal(target.position().xy()).x, -view.object().size.x / 4, 1);
}

TEST_F(Arrival, WorldTitleVibrationAndTheCloudRequest) {
    CloudCalls cloud;
    bindCloud(cloud);
    progress(120, 5);
    openMap(2);
    EXPECT_EQ(w.find("WorldMap/MapName/Text")->get<engine::Text>()->text, "#2  Paris");
    EXPECT_EQ(store.getInt("Vibration", -1), 0);
    EXPECT_FALSE(GameConstan::vibrationOn);
    EXPECT_EQ(cloud.requests, 1);
    store.setInt("Vibration", 1);
    cloud.on = false;
    openMap(2);
    EXPECT_TRUE(GameConstan::vibrationOn);
    EXPECT_EQ(cloud.requests, 1);
    EXPECT_EQ(game::LoadData::GetMapName(102), "Easter Event");
    EXPECT_EQ(game::LoadData::GetMapName(14), "");
}

TEST_F(Arrival, WelcomeBackOnlyForAPlayerPastTheFirstLevel) {
    int shownPast = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        for (int levels : {1, 4}) {
            progress(levels);
            w.random().seed(seed);
            openMap(1);
            const bool welcome = shown("WorldMap/MapPopups/WelcomeBack");
            if (levels == 1) {
                EXPECT_FALSE(welcome) << seed;
            }
            shownPast += welcome ? 1 : 0;
        }
    }
    EXPECT_GT(shownPast, 0);
    EXPECT_LT(shownPast, 12);
}

TEST_F(Arrival, ALevelStatisticNowAndThenFiveSecondsLater) {
    CloudCalls cloud;
    bindCloud(cloud);
    progress(200, 7);
    int sent = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        GameSetting::Num_Levels = 200;
        w.random().seed(seed);
        openMap(2);
        run(4.9);
        EXPECT_EQ(cloud.scores.size(), static_cast<std::size_t>(sent)) << seed;
        run(0.2);
        sent = static_cast<int>(cloud.scores.size());
    }
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, 20);
    EXPECT_EQ(cloud.scores.front(), (std::pair<std::string, int>{"CurrentLevel", 200}));
}

TEST_F(Arrival, TheMapRootSetsPlayAndStartsTheMapMusic) {
    GameSetting::_gameState = game::GameState::isPause;
    store.setFloat("MusicVolume", 0.3f);
    progress(3);
    openMap(1);
    EXPECT_EQ(GameSetting::_gameState, game::GameState::isPlaying);
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(plays("Music/background_map"), 1);
    const auto* source = w.find("WorldMap")->get<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
}

TEST_F(Arrival, TheTitleReadsProgressAndEveryUpgradeTableBeforePlay) {
    progress(120, 5);
    store.setInt("KeyUnlocked_11", 1);
    openTitle();
    EXPECT_TRUE(GameConstan::unlockedRestaurant[5]);
    EXPECT_TRUE(GameConstan::unlockedKey[0]);  // level 11 is the first key level
    for (int r = 1; r <= game::kRestaurantCount; ++r)
        EXPECT_FALSE(GameConstan::upgrades(r).Upgrades_Price.empty()) << "restaurant " << r;
    ASSERT_NE(game::LoadData::instance, nullptr);
    EXPECT_EQ(game::LoadData::instance->MAP_NR, 0);
}

TEST_F(Arrival, ComingBackFromAnUpgradeSceneReopensTheCurrentLevel) {
    progress(5);
    stars(3, 2);
    game::UpgradeVisit::fromUgrade = true;
    GameSetting::Num_Levels = 3;
    openMap(1);
    EXPECT_FALSE(game::UpgradeVisit::fromUgrade);
    EXPECT_TRUE(shown("WorldMap/MapPopups/LevelScreen"));
    EXPECT_EQ(GameSetting::Num_Levels, 3);
    EXPECT_EQ(game::LevelScreen::numberStar, 2);
    tapPlay();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 3);

    // A level the map has no button for reopens nothing.
    game::UpgradeVisit::fromUgrade = true;
    GameSetting::Num_Levels = 400;
    openMap(1);
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
    EXPECT_FALSE(shown("WorldMap/MapPopups/LevelScreen"));
}

}  // namespace
