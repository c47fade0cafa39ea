// Achievements: the counters of the definitions table, and on the map their window with a progress and
// a complete tab, paging, claims for coins and gems, the report to the game services 2 s after a claim,
// the sign on the map button and the popup that announces a newly finished achievement. In a level
// scene (isGameplay) the same component only counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/text.h"
#include "game/meta/achievements/achievement_table.h"
#include "game/state/services.h"

namespace platform {
class GameServices;
}

namespace game {

class Achievements : public engine::Component, public AchievementsHook {
  public:
    using AchievementData = meta::AchievementData;
    using RewardType = meta::RewardType;

    // The latest component created; empty once it is gone.
    static engine::Ref<Achievements> instance;

    // ---- Scene values ----
    std::vector<AchievementData> achievementData;
    bool isGameplay = false;
    engine::Ref<engine::Object> actualAchievePop, notificationSign, popupNewAchievement;
    engine::Ref<engine::Text> popupTitle;          // the popup's title text
    std::string buttonExample = "AchievementRow";  // the pool template of a row
    engine::Ref<engine::Object> buttonsHolderProgress, scrolledContainer, scrollRect;
    engine::Ref<engine::Object> butProgress, butComplete;
    std::string iconBgFinished = "Achievements/RowFinished", iconBgNotFinished = "Achievements/Row";
    std::string progressBarFinished = "Achievements/BarFinished", progressBarNotFinished = "Achievements/Bar";
    std::string icoGem = "Gem", icoCoin = "Coin";
    engine::Color colorButOn{1, 0.8f, 0.3f, 1}, colorButOff{0.6f, 0.5f, 0.4f, 1};
    engine::Color colorTxtOn{0.23f, 0.13f, 0, 1}, colorTxtOff{0.9f, 0.85f, 0.75f, 1};
    float rowHeight = 150;

    // ---- Working values ----
    std::vector<engine::Ref<engine::Object>> achievementsButs;
    std::vector<std::string> achievementsUnlocked;
    bool tabComplete = false;
    int iTemp = 0;
    bool infinityScrollStarted = false;
    static constexpr int infinityNr = 20;
    // Memory below this many MB keeps the window and its button away.
    static constexpr int kLowMemoryMB = 3073;
    static constexpr int kNotFound = 999;
    static constexpr float kReportDelay = 2;

    void AchievementsUpdate(std::string_view achievName, float value) override;
    [[nodiscard]] int FindAchievement(std::string_view achievName) const;
    void OpenAchieveWindow();
    void CloseAchieve();
    void SwapProgressCompleteTab(int value);
    void InfinityScroll(engine::Vec2 value);
    void ClaimAchievmentReward(int indexInData);
    void GiveRewards(int indexInList);
    void AddNewAchiev(const std::string& achievName, const std::string& id_gp);
    static void UpdateLeaderboards(std::string_view id_gp);
    void ClearAchievs();
    bool CheckNotif();
    void Load();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    [[nodiscard]] std::shared_ptr<const engine::LifeToken> hookLife() const override { return lifeToken(); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Achievements"; }

    // Spawns the window's rows once, at its first opening, so a map start builds none.
    void buildRows();

  private:
    void showTab();
    void drawRow(int i, int j);
    void drawAll();
    void showRows(int from);
    void arrange();
    void scrollToRow(int j);
    void newAchievementPopup();
    [[nodiscard]] bool onTab(const AchievementData& d) const { return d.finished == tabComplete; }
    bool rowsBuilt_ = false;
    std::vector<int> byNumber_;  // position of each id number in achievementData, -1 for none
};

// A row's claim button: claims the achievement at its definition's position.
class AchiBut : public engine::Component {
  public:
    int indexInData = 0;
    engine::Ref<engine::Object> claimButton;
    engine::Ref<engine::Text> title, description, progress, reward1Amount, reward2Amount;
    engine::Ref<engine::Image> background, bar, barFill, reward1Icon, reward2Icon;

    void ClickedAchieve();
    [[nodiscard]] const char* typeName() const override { return "AchiBut"; }
};

namespace meta {

// The game services the claims report to; a do-nothing one until the game binds its own.
void bindGameServices(platform::GameServices* services);
[[nodiscard]] platform::GameServices& gameServices();

// A count with no component in the scene, written to its key as the component would: ignored for an
// unknown id, a claimed one or one whose stored progress already reached its goal.
void countStoredAchievement(std::string_view id, float value);
// Writes progress 0 under every unclaimed achievement's key not yet in the store, so counts made in a
// level's frames change values in place rather than add keys (reading them gives the same).
void prepareAchievementKeys();

// The row template "AchievementRow" of the window.
void registerAchievementTemplates(engine::World& world);

}  // namespace meta
}  // namespace game
