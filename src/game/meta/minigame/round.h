// One round of the mini game as a plain model: the level records, the colour goals and moves it counts
// down from the board's touches, the one decision of its end, and the prizes a win pays.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/meta/minigame/board.h"

namespace game::minigame {

// One level: its moves, the bricks of each colour to clear (entry 0 unused, 0 for no goal) and how many
// bricks start corrupted.
struct BlastData {
    int movesMax = 0;
    std::array<int, NumberOfColoredBricks + 1> goals{};
    int corrupted = 0;
    bool operator==(const BlastData&) const = default;
};

// "moves,blue,green,red,yellow[,corrupted]", each a whole number of 0 or more (moves at least 1); none
// for anything else.
[[nodiscard]] std::optional<BlastData> parseBlastData(std::string_view text);

enum class PrizeType { gems = 0, cupcakes = 1, boosterFire = 2, boosterDouble = 3, boosterSpeed = 4 };
inline constexpr int kPrizeTypes = 5;

// What a won round pays and the amount it shows.
struct Prize {
    PrizeType type;
    int amount;
    void (*grant)(int amount);
};
// The prize of a kind; a kind outside the table reads as gems.
[[nodiscard]] const Prize& prizeOf(int type) noexcept;

enum class Outcome { Playing, Won, Lost };

class RoundState {
  public:
    void start(const BlastData& level);

    // A touch's points, cleared bricks and moves, then the end decided once: won when every goal is
    // met, lost when the moves ran out first. A touch after the end changes nothing.
    Outcome take(const TouchResult& touch);

    [[nodiscard]] bool CheckGoal() const noexcept;
    [[nodiscard]] Outcome outcome() const noexcept { return outcome_; }
    // Entry 0 the points, entries 1 to 4 the bricks still to clear of each colour.
    [[nodiscard]] const std::array<int, NumberOfColoredBricks + 1>& scores() const noexcept {
        return scores_;
    }
    [[nodiscard]] int movesNr() const noexcept { return movesNr_; }
    [[nodiscard]] bool gamePaused() const noexcept { return outcome_ != Outcome::Playing; }

  private:
    std::array<int, NumberOfColoredBricks + 1> scores_{};
    int movesNr_ = 0;
    Outcome outcome_ = Outcome::Playing;
};

}  // namespace game::minigame
