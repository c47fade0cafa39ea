// The mini game round on its scene: the level record in play, the goal panels and the moves, the end
// popup 1.2 s after the touch that decided it, the prize of a win, the replay after a loss, and the way
// back to the map.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/text.h"
#include "game/meta/minigame/round.h"

namespace game {

class BlockSpawner;

class DevoDezer : public engine::Component {
  public:
    using BlastData = minigame::BlastData;
    using PrizeType = minigame::PrizeType;

    // ---- Scene values ----
    std::vector<BlastData> blastData;  // record i is level i + 1
    // Entry 0 the points; entries 1 to 4 each colour's bricks left, whose parent is that goal's panel.
    std::array<engine::Ref<engine::Text>, minigame::NumberOfColoredBricks + 1> scoreVar;
    engine::Ref<engine::Text> moveVar;
    std::vector<std::string> prizesIcons;  // by prize kind
    engine::Ref<engine::Object> wonPopup, lostPopup;
    engine::Ref<engine::Image> wonPrizeIco;
    engine::Ref<engine::Text> wonPrizeNr;
    engine::Ref<BlockSpawner> blockSpawner;
    engine::Ref<engine::Object> canvas;  // where the loading overlay goes; empty: this object
    // Objects that carry a button: the replay (on the lost popup only) and the ways back to the map.
    engine::Ref<engine::Object> retryButton;
    std::vector<engine::Ref<engine::Object>> backButtons;

    // ---- Working values ----
    int levelId = 0;
    int prizeType = 0;
    bool gamePaused = false;

    static constexpr float kPopupDelay = 1.2f;

    // A whole touch of the board: points, cleared bricks and moves, then the end decided once.
    void TakeTouch(const minigame::TouchResult& touch);
    [[nodiscard]] bool CheckGoal() const noexcept { return round_.CheckGoal(); }
    // The same level and prize again, for no round; only once the round is lost.
    void Retry();
    void BackToMap();

    [[nodiscard]] const std::array<int, minigame::NumberOfColoredBricks + 1>& scores() const noexcept {
        return round_.scores();
    }
    [[nodiscard]] int movesNr() const noexcept { return round_.movesNr(); }
    [[nodiscard]] minigame::Outcome outcome() const noexcept { return round_.outcome(); }
    [[nodiscard]] int prizesGranted() const noexcept { return prizesGranted_; }

    void onStart() override;
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "DevoDezer"; }

  private:
    void startRound();
    void showCounts();
    engine::Routine DelayPopup(float time, int tip);
    void SetPrize();
    void bindButtons();
    void leave(int scene);

    minigame::RoundState round_;
    engine::RoutineHandle leaving_;
    int prizesGranted_ = 0;
};

}  // namespace game
