// The map controller: on arrival turns the saved progress into the map (locked, open and starred
// level buttons, the scroll, the upgrade buttons, the one-time popups), repairs two kinds of broken
// saves and marks the tutorials behind the player as done. It also owns the map's scene changes:
// the delayed load, the upgrade scenes, the reload, the back key. The title carries one with world 0.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/map/map_controller_hook.h"
#include "game/map/scene_loader.h"
#include "game/state/keys.h"
#include "game/state/tables.h"

namespace game {

class DragSelectLevel;

class LoadData : public MapControllerHook {
  public:
    // The controller of the map that started last; also reached from level scenes for the tables.
    static inline engine::Ref<LoadData> instance;

    // ---- Scene values ----
    int MAP_NR = 0;  // 1 to 13 on the world maps, 0 on the title, 101 to 105 on the seasonal maps
    bool christmasEvent = false, easterEvent = false, halloweenEvent = false, thanksgivingEvent = false,
         springEvent = false;
    // The level buttons; position p holds level p + 1.
    std::vector<engine::Ref<DragSelectLevel>> Drag_Level;
    engine::Ref<engine::Object> grid;                 // the scrolled map content
    engine::Ref<engine::ScrollView> stageScrollRect;  // its scroll view
    engine::Ref<engine::Object> cab;                  // shown while the map is scrolled far
    float roadEndMargin = 500;                        // road shown past the last open level's button
    std::string level_lock = "Map/Level/Locked";
    std::array<std::string, 4> stars{"Map/Stars0", "Map/Stars1", "Map/Stars2", "Map/Stars3"};
    std::string newLevelEffect = "NewLevelEffect";  // pool template
    // Upgrade button of each restaurant, by restaurant number (entry 0 unused); absent ones are skipped.
    std::array<engine::Ref<engine::Object>, 41> unlockUpgR{};
    engine::Ref<engine::Object> myTalkPopup, welcomeBackMsg, fbLoginBut, butDevoDezer, versionUpdatePop,
        loginMapBut, profileMapBut;
    engine::Ref<engine::Text> mapName;
    // Marks the current level's button.
    engine::Ref<engine::Object> currentMarker;
    // The map's popups; the back key closes the last one shown.
    engine::Ref<engine::Object> popups;
    std::string loadingPrefab{kLoadingOverlayTemplate};
    // The restaurants whose upgrade tables this scene carries.
    std::vector<int> upgradeTables;
    // The seasonal maps' first-visit and end prize popups; only the map's own event has them.
    engine::Ref<engine::Object> christmasEventDescriptionPopup, christmasEventPrizePopup,
        easterEventDescriptionPopup, easterEventPrizePopup, halloweenEventDescriptionPopup,
        halloweenEventPrizePopup, thanksgivingEventDescriptionPopup, thanksgivingEventPrizePopup,
        springEventDescriptionPopup, springEventPrizePopup;
    std::filesystem::path tablesFolder = defaultTablesFolder();

    // ---- Rules ----
    static constexpr int kLowMemoryMB = 3072;
    static constexpr int kNoKeyLevel = 9999;
    static constexpr float kCabShowBelow = -2500, kCabHideAbove = -2000;
    static constexpr float kStatisticDelay = 5;
    static constexpr int kStatisticFromLevel = 150;
    static constexpr float kNewLevelEffectScale = 0.8f;

    // The map's mode: the first set event flag, else the main map.
    [[nodiscard]] Mode mode() const noexcept;

    // What the gates, chests, popups and world menu ask of their map.
    [[nodiscard]] int mapNumber() const override { return MAP_NR; }
    [[nodiscard]] Mode mapMode() const override { return mode(); }
    void ClickLevelButton(int level) override;

    // A seasonal map's arrival in place of the main map's (PrepareChristmasMissions ...).
    void PrepareEventMissions(Mode m);
    void PrepareChristmasMissions() { PrepareEventMissions(Mode::Christmas); }
    void PrepareEasterMissions() { PrepareEventMissions(Mode::Easter); }
    void PrepareHalloweenMissions() { PrepareEventMissions(Mode::Halloween); }
    void PrepareThanksgivingMissions() { PrepareEventMissions(Mode::Thanksgiving); }
    void PrepareSpringMissions() { PrepareEventMissions(Mode::Spring); }
    // More than nine of the event's collectible levels hold three stars.
    [[nodiscard]] static bool ChristmasEventHasAllMaxStars();
    [[nodiscard]] static bool EasterEventHasAllMaxStars();
    // Position of an event level among the collectible levels, or kNoKeyLevel.
    [[nodiscard]] static int GetSnowflakeLevelsIndex(int nr);
    // The endless window's run start: the endless kitchen at the run's tier and its upgrade table.
    void PrepareInfinityMissions();
    // Sets the flag of a seasonal map's event (the builder's; the main map keeps none).
    void setEventMode(Mode m);
    // The event's popups on this map, or empty refs.
    [[nodiscard]] engine::Ref<engine::Object> eventDescriptionPopup(Mode m) const;
    [[nodiscard]] engine::Ref<engine::Object> eventPrizePopup(Mode m) const;
    void setEventPopups(Mode m, engine::Ref<engine::Object> description, engine::Ref<engine::Object> prize);

    // Arrival steps that other screens run again.
    void CheckUnlockedRestaurantsLevels() override;
    void InitValue();
    void CheckDatabaseToLoad();

    // Table rows of one level into GameSetting (the rows must exist).
    bool LoadInfoGameplay(int idLevels, Mode m = Mode::Main);
    bool LoadTimeCharacterRandom(int idLevels, Mode m = Mode::Main);
    bool LoadFood(int idLevels, Mode m = Mode::Main);
    // Restaurant 1's cook time of station id at station level index.
    [[nodiscard]] int TimerCook(int id, int index);

    [[nodiscard]] static int GetKeyLevelsIndex(int nr);
    // The localized name of a map; empty for a number without one.
    [[nodiscard]] static std::string GetMapName(int mapNr);

    // Scene changes.
    void loadingDay(engine::Object& transform, float timeAnimation, int nextScene);
    [[nodiscard]] bool leaving() const noexcept { return pending_.running(); }
    void ScreenUpgrade();
    // Restaurant n's upgrade button (ScreenUpgrade0, ScreenUpgrade1, ScreenUpgrade3 ... ScreenUpgrade40).
    void ScreenUpgradeOf(int restaurant);
    [[nodiscard]] static int GetTempUpgradeLvl(int min, int max);
    void LoadCorrectCurrentMap();
    // The level screen's place until it is built: the level's rows and station levels, then its scene
    // by the delayed load. False (logged, nothing opened) when the level cannot be set up.
    bool openLevel(Mode m, int level);
    // What a level button opens: the level's rows into GameSetting, then the map's level screen (the
    // level at once on a map without one). False (logged) when the level cannot be set up.
    bool showLevelScreen(Mode m, int level);

    // The level button of a level, or null.
    [[nodiscard]] DragSelectLevel* levelButton(int level) const;
    // The button the arrival scrolls to for the highest unlocked level, or null.
    [[nodiscard]] DragSelectLevel* scrollTarget(int highestUnlocked) const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "LoadData"; }

  private:
    void mainArrival();
    void commonArrival();
    void newLevelEffectOn(int level);
    void putNewLevelEffect(DragSelectLevel& button);
    void tutorialsBehind(int level);
    void welcomeBack(int level);
    // Locked, open and starred buttons by the highest open level and the mode's star keys; three-star key
    // levels of the main map get their missing key.
    void colourButtons(int level, Mode m = Mode::Main);
    // True when the level's key was missing and is given now.
    bool keyRepair(int level);
    void scrollTo(DragSelectLevel& target);
    void fitScrollToShownLevels();
    void talkHint(int level);
    void upgradeButtons();
    void updatePopup();
    void backKey();
    engine::Routine statisticLater();

    engine::RoutineHandle pending_;
};

// Copies the unlocked restaurants and the won keys from the store (restaurants 0 and 1 stay open).
void loadUnlockedRestaurants();
void loadWonKeys();

// The first level of restaurant n above which its upgrade button shows (restaurant 1: 4).
[[nodiscard]] int upgradeButtonFrom(int restaurant) noexcept;
// The fifth-last level of restaurants 1 to 39, where the map hints that five levels are left.
[[nodiscard]] bool isFiveLevelsLeft(int level) noexcept;
// Levels on which a newly opened level shows no effect: 2 and the first level of worlds 2 to 12.
[[nodiscard]] bool skipsNewLevelEffect(int level) noexcept;

}  // namespace game
