// The level screen: the map's popup between a level button and its level. It shows what the level asks
// (goal boxes by finish type, stars won, key or gems), prepares the restaurant (shared pan and plate
// levels, title, upgrade progress, the max-upgrade gift) and starts the level with Play.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/map/back_key_popup.h"
#include "game/state/keys.h"
#include "game/state/station_levels.h"

namespace game {

namespace layout {
class ComponentRegistry;
}

// ---- Goal boxes by finish type ----
enum class GoalLimit { Customers, Time, Hidden };
enum class GoalIcon { None, People, Timer, NoAngry, NoFire, Heart, NoTrash, Dish, Gold };
struct GoalRow {
    GoalLimit limit;
    GoalIcon value;
    GoalIcon fail;  // None: the fail box is hidden
};
// The row of finish types 1 to 15; none for any other value.
[[nodiscard]] const GoalRow* goalRow(int isFinish) noexcept;
// Which star threshold the goal value shows for the stars won: 1, 2 or 3; none for a negative count.
[[nodiscard]] std::optional<int> goalThreshold(int numberStar) noexcept;

// ---- Restaurant preparation ----
// The restaurant whose band holds a level: 1 for 15 and below, 0 above the last level.
[[nodiscard]] int restaurantNrOfLevel(int level) noexcept;
// Station upgrades bought in a restaurant (its counted stations' levels minus one each), and the most.
[[nodiscard]] int upgradeCount(int restaurant);
[[nodiscard]] int upgradeMaximum(int restaurant) noexcept;
// The progress text for c of m upgrades, before " Complete": "0%", "20%", "100%".
[[nodiscard]] std::string upgradePercent(int count, int maximum);
// Coins of the max-upgrade gift by restaurant number (entry 0 for a level outside the map).
[[nodiscard]] const std::vector<int>& defaultGiftUpgrMaxCoins();
// An event level's forced pan, plate and machine levels; none below event level 3.
[[nodiscard]] std::optional<ForcedLevels> eventForcedLevels(int eventLevel) noexcept;
// The kitchen of the selected level (GameSetting's level number of the mode) as the level screen hands it
// to Play: the four shared pan and plate levels of its restaurant, and on an event level the pan, plate
// and machine levels its number forces. The driver starts levels through it too, so both kitchens match.
// Main levels past the map and the endless mode change nothing.
void prepareLevelRestaurant(Mode mode);

class LevelScreen : public engine::Component, public BackKeyPopup {
  public:
    // Stars won on the level shown, written by the level button.
    static inline int numberStar = 0;
    static inline engine::Ref<LevelScreen> instance;

    // ---- Scene values ----
    engine::Ref<engine::Text> txtLevel, levelText;
    engine::Ref<engine::Image> blue;
    engine::Ref<engine::Object> buttonUpgrade, lockUpgrade, buttonPlay, butPlay, lvlFinished;
    engine::Ref<engine::Object> shopButton;  // stands in one centred row with Upgrade and Play
    std::array<engine::Ref<engine::Image>, 3> star{};
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::Image> imgGoal1, imgGoal2, imgGoal3;
    engine::Ref<engine::Text> textGoal1, textGoal2;
    std::string peopleIco = "Icon/Customer", timerIco = "Icon/Timer", noAngryIco = "Icon/NoAngry",
                noFireIco = "Icon/NoFire", heartIco = "Icon/Heart", noTrashIco = "Icon/NoTrash",
                dishIco = "Icon/Dish", goldIco = "Coin/Icon";
    std::string starInactive = "Star/Empty", starActive = "Star/Full";
    engine::Ref<engine::Object> keyRew, gemRew;
    engine::Ref<engine::Object> star1Goal, star2Goal, star3Goal;
    std::string loadingPrefab = "LoadingAnimation";
    // Tints by difficulty (normal, hard, very hard); each tinted element may be absent.
    std::array<engine::Color, 3> coloDif{{{1, 1, 1, 1}, {1, 0.85f, 0.6f, 1}, {1, 0.7f, 0.7f, 1}}};
    std::array<engine::Color, 3> coloDif2 = coloDif;
    std::array<engine::Color, 3> coloDif3{
        {{0.23f, 0.16f, 0.06f, 1}, {0.8f, 0.4f, 0.05f, 1}, {0.75f, 0.1f, 0.1f, 1}}};
    engine::Ref<engine::Image> colorBg, colorBg2;
    engine::Ref<engine::Text> colorBg3;
    // Restaurant preparation: titles by restaurant number (entry 0 never shows).
    std::vector<engine::Ref<engine::Object>> restaurantTitles;
    engine::Ref<engine::Text> upgradePercentText, upgradePercentText2;
    engine::Ref<engine::Object> popupUpgr;
    engine::Ref<engine::Image> upgradePercentGraphic, upgradePercentGraphic2;
    engine::Ref<engine::Text> restaurantNr;
    engine::Ref<engine::Object> giftUpgrMax, upgrMaxTrue, upgrMaxFalse;  // each may be absent
    engine::Ref<engine::Text> upgrMaxRewardValue, upgrMaxRewardValue2;
    std::vector<int> giftUpgrMaxCoins = defaultGiftUpgrMaxCoins();

    static constexpr std::array<float, 3> kStarDelays{0.5f, 0.85f, 1.2f};
    static constexpr float kTutorialDelay = 0.8f;
    static constexpr float kParkedX = -1024;

    // ---- Buttons ----
    void Play();
    void Closed();
    void ScreenUpgrade();
    void UpgradeAnim();
    // Loads the first world's map at once.
    void afterLoading();
    // Tints the difficulty elements by the level's difficulty; part of every showing here.
    void ShowDifficulty();
    void ClickOnGiftUpgrMax();
    void ClaimGiftUpgrMax();

    [[nodiscard]] static int GetRestNr() noexcept;
    [[nodiscard]] static int GetDifNr(int curLvl);
    [[nodiscard]] static int GetCurUpgrades(int restNr) { return upgradeCount(restNr); }
    [[nodiscard]] static int GetCurMaxUpgrades(int restNr) noexcept { return upgradeMaximum(restNr); }
    // The level scene Play opens for the map mode showing; none above the last level.
    [[nodiscard]] static std::optional<int> playScene(Mode mode);

    void PrepareNormalMission();
    void prepareEvent(Mode mode);
    void PrepareChristmasMission() { prepareEvent(Mode::Christmas); }
    void PrepareEasterMission() { prepareEvent(Mode::Easter); }
    void PrepareHalloweenMission() { prepareEvent(Mode::Halloween); }
    void PrepareThanksgivingMission() { prepareEvent(Mode::Thanksgiving); }
    void PrepareSpringMission() { prepareEvent(Mode::Spring); }
    void PrintCorrectRestaurantName(int curRest);
    void ShowUpgradesProgress(int restNr, bool forceOn);

    bool backKey() override;
    void onShow() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "LevelScreen"; }

  private:
    void levelLines(Mode mode);
    void centreButtons();
    void slideIn();
    void showStars();
    void showGoals();
    void showReward(Mode mode);
    void firstShow(Mode mode);
    void vibrateAnimThis(engine::Object& target);
    void upgradeTutorialHint();

    bool shownBefore_ = false;
    bool closing_ = false;
};

// The level screen, booster toggles and boost shop for layouts.
void registerLevelScreenComponents(layout::ComponentRegistry& registry);

}  // namespace game
