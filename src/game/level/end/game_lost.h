// The lose screen: how far the play got towards the goal, which condition failed, consolation coins,
// and the ways on: replay (needs a life, spends none), back to the map (an event restarts from its first
// level) and the restaurant's upgrade screen. The loss-cause flags errorPlay and thiefServed live in
// LevelFlags; the code that loses the level sets them before it shows this screen.
#pragma once

#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/state/keys.h"

namespace game {

class GameLost : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    using ImageRef = engine::Ref<engine::Image>;

    // The lose screen shown last; the lives popup replays through it.
    static inline engine::Ref<GameLost> intance;

    // ---- Screen objects ----
    engine::Ref<engine::Text> txtConis, lostRewards;
    ImageRef LoadBar;
    // Row 1, the goal: background, icon, missed and met marks, and the row's mark holder.
    ImageRef target1bg, condition1Icon;
    ObjectRef isError0, notErro0, condition1ErrorType;
    // Row 2, the fail condition; each mark carries its text as child 0.
    ImageRef target2bg, condition2Icon;
    ObjectRef isError, notErro, condition2ErrorType;
    std::string icoCoin, icoHeart, icoDish, timerIco, icoAngry, icoNoFire, icoNoTrash;
    // Deep enough for the rows' white words to read on them.
    engine::Color colRed{0.72f, 0.12f, 0.12f, 1}, colYellow{0.78f, 0.55f, 0.02f, 1},
        colGreen{0.1f, 0.5f, 0.15f, 1};
    ObjectRef thiefPop;
    engine::Ref<engine::AudioSource> audio;
    std::string loadingPrefab;

    // ---- Lifecycle ----
    void onShow() override;
    void onHide() override;
    void onDestroy() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "GameLost"; }

    // ---- Buttons ----
    void Replay();
    void BackMap();
    void OpenUpgrades();

    // ---- Value and goal ----
    [[nodiscard]] std::string GetMissionType() const;
    [[nodiscard]] int GetCurrentStat() const;
    [[nodiscard]] int GetCorrectGoal() const;
    [[nodiscard]] int GetCoinsPrize() const;

    // ---- Rows ----
    void ShowIamge();
    void Condition1True();
    void Condition1False();
    void Condition1Unfinished();
    void Condition2True();
    void Condition2False();

  private:
    [[nodiscard]] Mode mode() const;
    static void clearLossFlags();
    bool shownOnce_ = false;
    bool firstFrameDone_ = false;
};

// Consolation coins of a lost level by the main level number: all of them up to 300, then a half, a
// third, a quarter and a fifth; nothing for coins below 1.
[[nodiscard]] int consolationCoins(int mainLevel, int coins) noexcept;

// The upgrade scene the lose screen opens: the restaurant of the main level (none above the last level),
// or the event's own upgrade scene (none for events without one).
[[nodiscard]] std::optional<int> upgradeSceneAfterLoss(Mode mode, int mainLevel);

// Forgets an event's run: level and progress back to 1, its 31 star keys, and for Christmas and Easter
// the collected snowflakes or eggs. High scores stay.
void resetEventRun(Mode mode);

}  // namespace game
