// Level records, prizes and the round's count-down.
#include "game/meta/minigame/round.h"

#include <algorithm>
#include <string>

#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "platform/numbers.h"

namespace game::minigame {
namespace {

// Reads level records, looks up prizes and counts a round down to its one result. start loads a
// level's goals and moves, and take subtracts each touch until the outcome leaves Playing. prizeOf
// uses the kind as an index into kPrizes, so the rows must keep the order of PrizeType.
constexpr std::array<Prize, kPrizeTypes> kPrizes{{
    {PrizeType::gems, 2, &GameConstan::AddGem},
    {PrizeType::cupcakes, 3, &GameConstan::AddCupcake},
    {PrizeType::boosterFire, 1, &GameConstan::AddNumberNotFire},
    {PrizeType::boosterDouble, 1, &GameConstan::AddNumberDoubleCoin},
    {PrizeType::boosterSpeed, 1, &GameConstan::AddNumberFastCook},
}};

}  // namespace

std::optional<BlastData> parseBlastData(std::string_view text) {
    std::vector<int> values;
    while (true) {
        const auto comma = text.find(',');
        int v = 0;
        if (platform::parseNumber(text.substr(0, comma), v) != platform::NumberRead::Ok || v < 0)
            return std::nullopt;
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() < 5 || values.size() > 6 || values[0] < 1) return std::nullopt;
    BlastData data;
    data.movesMax = values[0];
    // "20,5,0,8,3" gives 20 moves and goals of 5, 0, 8 and 3, with no corrupted bricks.
    for (std::size_t c = 1; c <= NumberOfColoredBricks; ++c) data.goals[c] = values[c];
    // Capped at the number of cells on the board.
    if (values.size() == 6) data.corrupted = std::min(values[5], Width * Height);
    return data;
}

const Prize& prizeOf(int type) noexcept {
    if (type < 0 || type >= kPrizeTypes) type = 0;
    return kPrizes[static_cast<std::size_t>(type)];
}

void RoundState::start(const BlastData& level) {
    scores_ = {};
    for (std::size_t c = 1; c < scores_.size(); ++c) scores_[c] = std::max(0, level.goals[c]);
    movesNr_ = std::max(0, level.movesMax);
    outcome_ = Outcome::Playing;
}

bool RoundState::CheckGoal() const noexcept {
    // Skips entry 0, which holds the points; a colour with no goal starts at 0 and counts as met.
    return std::all_of(scores_.begin() + 1, scores_.end(), [](int left) { return left == 0; });
}

Outcome RoundState::take(const TouchResult& touch) {
    if (outcome_ != Outcome::Playing || !touch.taken()) return outcome_;
    // Assigned, not added: the touch's score replaces the earlier points.
    scores_[0] = touch.score;
    // Stops at 0, which CheckGoal tests for: 5 bricks cleared with 2 left gives 0, not -3.
    for (std::size_t c = 1; c < scores_.size(); ++c)
        scores_[c] = state::saturatingAdd(scores_[c], -std::int64_t{touch.bricks[c]}, 0);
    movesNr_ = state::saturatingAdd(movesNr_, -std::int64_t{touch.moves}, 0);
    // Goals come before moves, so a last move that clears the last brick wins.
    if (CheckGoal())
        outcome_ = Outcome::Won;
    else if (movesNr_ <= 0)
        outcome_ = Outcome::Lost;
    return outcome_;
}

}  // namespace game::minigame
