// Level buttons: their label, animation and key marker once set up, and the tap: the map tutorial,
// the lock, the pulse, no lives, the booster keys, the level's rows, cook times and its scene.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/tween.h"
#include "game/map/map_controller.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_tables.h"
#include "map_fixture.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using map_test::MapTest;

// Taps are direct calls to ClickButton, and game time moves only with run(). What a check finds
// before the next run() was therefore done by the tap itself, and the rest came later.
class LevelButtons : public MapTest {
  protected:
    std::string label(int level) { return button(level).textNr->get<engine::Text>()->text; }
    bool keyShown(int level) { return button(level).keyMarker->activeSelf(); }
};

TEST_F(LevelButtons, SetUpShowsNumbersUpToTheCurrentLevelItsAnimationAndUncollectedKeys) {
    progress(12);
    store.setInt("KeyUnlocked_11", 1);
    openMap(1);
    // The times add up: 0.05 s is before the set-up at 0.1 s, 0.15 s is after it, and 0.5 s is
    // past the key marker at 0.1 + 0.3 = 0.4 s.
    run(0.05);
    EXPECT_EQ(label(12), "");  // not set up yet: 0.1 s after showing
    run(0.1);
    EXPECT_EQ(label(11), "11");
    EXPECT_EQ(label(12), "12");
    // One past the progress of 12, so it stays locked and blank, yet it still gets a key marker
    // below.
    EXPECT_EQ(label(13), "");
    EXPECT_EQ(button(12).animator->state(), game::DragSelectLevel::kCurrentClip);
    EXPECT_EQ(button(13).animator->state(), game::DragSelectLevel::kIdleClip);
    EXPECT_FALSE(keyShown(13));  // the marker follows 0.3 s later
    run(0.35);
    EXPECT_TRUE(keyShown(13));   // key level, key not won
    EXPECT_FALSE(keyShown(11));  // key won
    EXPECT_FALSE(keyShown(5));   // no key level
}

TEST_F(LevelButtons, ALowMemoryDeviceGetsButtonsWithoutAnimations) {
    auto device = std::make_unique<engine::FixedDevice>();
    device->memory = 3072;
    // The device has to be in place before the map opens, because the animators are checked right
    // afterwards with no time run.
    w.setDevice(std::move(device));
    progress(3);
    openMap(1);
    EXPECT_FALSE(button(1).animator->enabled());
    EXPECT_FALSE(button(110).animator->enabled());
}

TEST_F(LevelButtons, ALockedButtonRefusesTheTapSilentlyUnlessEveryLevelIsOpen) {
    progress(3);
    openMap(1);
    // With progress 3 this is the first locked level, the nearest one to the limit.
    button(4).ClickButton();
    EXPECT_EQ(plays("Sounds/sound_button_click"), 0);
    EXPECT_FALSE(w.tweens().isTweening(button(4).object()));
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);

    // The same button is tapped without reopening the map, so the flag must be read at the tap and
    // not when the buttons are set up.
    GameSetting::unlock_aLl_level = true;
    button(4).ClickButton();
    tapPlay();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 3);
    EXPECT_EQ(GameSetting::Num_Levels, 4);
}

TEST_F(LevelButtons, ATapPulsesClicksLoadsTheLevelsRowsAndOpensItsKitchen) {
    progress(3);
    stars(2, 2);
    // One cook time is missing and the other is 0. Both must end up filled.
    store.deleteKey("TimeHotdog");
    store.setInt("TimeBurger", 0);  // stored as 0: taken from the table again
    openMap(1);
    auto& b = button(2);
    b.ClickButton();
    EXPECT_EQ(plays("Sounds/sound_button_click"), 1);
    EXPECT_TRUE(w.tweens().isTweening(b.object()));
    EXPECT_EQ(GameSetting::Num_Levels, 2);
    EXPECT_EQ(game::LevelScreen::numberStar, 2);
    // The expected values come from the game's own table, so changing its numbers doesn't break
    // the test. Index 2 is level 2, and at() throws if the row is missing.
    const auto& rows = GameConstan::levelTables(game::Mode::Main);
    EXPECT_EQ(GameSetting::CUS_NUM, rows.CUS_NUM.at(2));
    EXPECT_EQ(GameSetting::STAR1, rows.STAR1.at(2));
    EXPECT_EQ(GameSetting::isFinish, rows.isFinish.at(2));
    EXPECT_GT(store.getInt("TimeHotdog"), 0);
    EXPECT_GT(store.getInt("TimeBurger"), 0);
    // The level screen shows; its Play opens the kitchen.
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
    EXPECT_TRUE(shown("WorldMap/MapPopups/LevelScreen"));
    // Counted from Play: no loading animation at 0.1 s, the animation by 0.3 s, and the kitchen by
    // 1.0 s.
    tapPlay();
    run(0.1);
    EXPECT_FALSE(shown("WorldMap/LoadingAnimation"));
    run(0.2);
    EXPECT_TRUE(shown("WorldMap/LoadingAnimation"));
    run(0.7);
    EXPECT_EQ(w.activeSceneNumber(), 3);
}

TEST_F(LevelButtons, ASecondTapWhileTheMapIsLeavingChangesNothing) {
    progress(5);
    openMap(1);
    button(2).ClickButton();
    tapPlay();
    // Level 5 is open at progress 5, so only the departure already under way can refuse this tap.
    // The single click counted below belongs to the first one.
    button(5).ClickButton();
    EXPECT_EQ(GameSetting::Num_Levels, 2);
    EXPECT_EQ(plays("Sounds/sound_button_click"), 1);
}

TEST_F(LevelButtons, WithoutLivesTheTapRemembersTheLevelAndOpensNothing) {
    progress(3);
    store.setInt("PlayerHeart", 0);
    openMap(1);
    button(3).ClickButton();
    // Unlike a locked button, an open one still clicks when there are no lives.
    EXPECT_EQ(plays("Sounds/sound_button_click"), 1);
    EXPECT_TRUE(GameConstan::whenNoheart);
    EXPECT_EQ(GameConstan::LevelUnlockWhenNoHeart, 3);
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);

    // The automatic tap remembers nothing.
    GameConstan::whenNoheart = false;
    // The flag was cleared just before, so it could be true afterwards only through this call.
    button(2).AutoClickLevel();
    EXPECT_FALSE(GameConstan::whenNoheart);
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
}

TEST_F(LevelButtons, LevelsSixTenAndFifteenOpenTheirBooster) {
    // Level 7 is the counter-example: its empty name equals none of the three keys, so all of them
    // must stay 0.
    for (const auto& [level, key] : {std::pair{6, "startBoost1"}, std::pair{10, "startBoost2"},
                                     std::pair{15, "startBoost3"}, std::pair{7, ""}}) {
        store.deleteAll();
        progress(15);
        openMap(1);
        // The map's arrival opens the boosters of levels left behind; this tap is what opens them now.
        for (const char* k : {"startBoost1", "startBoost2", "startBoost3"}) store.deleteKey(k);
        button(level).ClickButton();
        // The string_view makes this a comparison of text. Two plain char pointers would be
        // compared by address.
        for (const char* k : {"startBoost1", "startBoost2", "startBoost3"})
            EXPECT_EQ(store.getInt(k, 0), std::string_view(k) == key ? 1 : 0) << k << " on level " << level;
    }
}

TEST_F(LevelButtons, AButtonWhoseLevelHasNoTableRowRefusesTheTap) {
    // A gameplay table that ends after level 3.
    const auto folder = std::filesystem::temp_directory_path() / "kitchora_map_short_tables";
    // Leftovers of an interrupted run have to go first, since copy_file fails on a file that
    // already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(game::defaultTablesFolder()))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    {
        // Four lines are the header and levels 1 to 3. The inner block closes the stream, so the
        // short table is on disk before the map reads it.
        std::ifstream in(game::defaultTablesFolder() / "gameplay.csv");
        std::ofstream out(folder / "gameplay.csv", std::ios::trunc);
        std::string line;
        for (int i = 0; i < 4 && std::getline(in, line); ++i) out << line << "\n";
    }
    progress(10);
    auto& map = openMap(1);
    map.tablesFolder = folder;
    // A marker value: level 5 is unlocked at progress 10, so if the tap got past the missing row,
    // this would change.
    GameSetting::Num_Levels = 7;
    button(5).ClickButton();
    EXPECT_EQ(GameSetting::Num_Levels, 7);
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
    EXPECT_FALSE(shown("WorldMap/MapPopups/LevelScreen"));
    // The last level that still has a row opens as usual, so the refused tap hasn't left the map
    // blocked.
    button(3).ClickButton();
    tapPlay();
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 3);
    std::filesystem::remove_all(folder);
}

TEST_F(LevelButtons, TheMapTutorialsTwoPointersEndWithAnyTapEvenALockedOne) {
    progress(2);
    openMap(1);
    auto& overlay = w.find("WorldMap")->createChild("TutorialMap");
    auto& tutorial = overlay.add<game::TutorialMap>();
    auto& slides = overlay.createChild("Slides");
    // The step is used as an index into this list, so steps 1 and 2 need three entries.
    for (int i = 0; i < 3; ++i)
        tutorial.Tutorial.emplace_back(&slides.createChild("Slide" + std::to_string(i)));
    game::TutorialMap::instance = engine::Ref<game::TutorialMap>(&tutorial);

    game::TutorialMap::isTutorialMap = true;
    game::TutorialMap::currentStep = 1;
    button(9).ClickButton();  // locked
    EXPECT_FALSE(game::TutorialMap::isTutorialMap);
    EXPECT_FALSE(tutorial.Tutorial[1]->activeSelf());
    // Ending the first pointer stores nothing. Only the second one, below, writes the key.
    EXPECT_FALSE(store.hasKey("TutorialMap2"));

    game::TutorialMap::isTutorialMap = true;
    game::TutorialMap::currentStep = 2;
    button(9).ClickButton();
    EXPECT_FALSE(tutorial.Tutorial[2]->activeSelf());
    EXPECT_EQ(store.getInt("TutorialMap2"), 1);

    // Other steps are left to the tutorial.
    tutorial.Tutorial[1]->setActive(true);
    // Slide 1 was hidden by the first tap and is switched on again above, so a wrong hide at step
    // 3 would show.
    game::TutorialMap::isTutorialMap = true;
    game::TutorialMap::currentStep = 3;
    button(9).ClickButton();
    EXPECT_TRUE(game::TutorialMap::isTutorialMap);
    EXPECT_TRUE(tutorial.Tutorial[1]->activeSelf());
}

}  // namespace
