// Win screen reward tables and the item lists of the key, snowflake and egg levels.
#include "game/level/end/win_rewards.h"

#include <algorithm>
#include <array>

#include "engine/log.h"
#include "game/kitchens/mode_rows.h"
#include "game/level/finish_types.h"
#include "game/state/game_constan.h"

namespace game::win_rewards {

// Turns a mode, a level number and random draws into stars, gem and coin amounts and prizes, then
// hands out the prize or item. The amount functions only compute: scale() reads the mode's reward
// family and each function applies that family's formula. The item functions share the row found
// by collectibleOf: GetKeyLevelsIndex gives a list position, itemMissing reads the flag at that
// position, and giveItem takes the level number instead.
int starsFor(int finishType, int value, int star2, int star3, int current) noexcept {
    if (!finishRule(finishType).valid) return current;
    // A valid type gives at least one star, and both thresholds are inclusive. With star2 at 100
    // and star3 at 150, 99 gives 1, 100 gives 2 and 150 gives 3.
    if (value < star2) return 1;
    return value >= star3 ? 3 : 2;
}

namespace {

WinRewards scale(Mode m) noexcept {
    return modeRecord(m).rewards;
}

// Main levels by band: up to 20, 21 to 60, 61 to 100, 101 to 200, above 200.
int mainBand(int n, int upTo20, int upTo60, int upTo100, int upTo200, int above) noexcept {
    if (n <= 20) return upTo20;
    if (n <= 60) return upTo60;
    if (n <= 100) return upTo100;
    if (n <= 200) return upTo200;
    return above;
}

}  // namespace

int star3Gems(Mode mode, int n) noexcept {
    switch (scale(mode)) {
        case WinRewards::Main:
            // The gems grow by one every 20 levels: level 19 gives 3, level 20 gives 4 and level
            // 45 gives 5.
            return n / 20 + 3;
        case WinRewards::CollectingEvent:
            return 5 + n / 5;
        case WinRewards::Endless:
            return 2 + n / 5;
        case WinRewards::Event:
            break;
    }
    // Plain events end here. Level 12 gives 4 + 2 = 6, against 7 in a collecting event and 4 in
    // endless play.
    return 4 + n / 5;
}

int twoStarCoins(Mode mode, int n) noexcept {
    switch (scale(mode)) {
        case WinRewards::Main:
            // The band adds a jump at its edge: level 20 pays 20 + 25 = 45 and level 21 pays 21 +
            // 50 = 71.
            return n + mainBand(n, 25, 50, 100, 200, 300);
        case WinRewards::CollectingEvent:
            return 10 * n + 350;
        case WinRewards::Endless:
            return 10 * n + 30;
        case WinRewards::Event:
            break;
    }
    return 10 * n + 300;
}

int threeStarGems(Mode mode, int n) noexcept {
    const WinRewards s = scale(mode);
    if (s == WinRewards::Endless) return 1;
    if (s != WinRewards::Main) return n / 10 + 3;
    // The steps lie one past the multiples of 20, so the division and the added part grow at
    // different levels: 19 gives 1, 20 and 21 give 2, 22 gives 3, 41 gives 4 and 42 gives 5.
    if (n <= 21) return n / 20 + 1;
    if (n <= 41) return n / 20 + 2;
    if (n <= 81) return n / 20 + 3;
    return n / 20 + 4;
}

int threeStarCoins(Mode mode, int n) noexcept {
    const WinRewards s = scale(mode);
    // Level 100 pays 100 + 300 = 400 and level 101 pays 101 + 400 = 501.
    if (s == WinRewards::Main) return n + mainBand(n, 70, 150, 300, 400, 550);
    if (s == WinRewards::Endless) return n + 40;
    return n + 400;
}

bool isHardMission(int level) noexcept {
    if (level == 40 || level == 70 || level == 110) return true;
    // Matches 150, 190, 230 and so on to 990. The lower bound is needed because a negative
    // multiple of 40 also leaves remainder 0, which would let level 30 through.
    return level >= 150 && level <= 990 && (level - 150) % 40 == 0;
}

Prize firstTryPrize(int a, int b, bool hard) noexcept {
    if (hard) return {PrizeKind::Collectible, 13, 16};
    // Tested before a, so a b of 10 overrides whatever a drew.
    if (b == 10) return {PrizeKind::Collectible, 12, 15};
    switch (a) {
        case 0:
            return {PrizeKind::DoubleCoin, 0, 0};
        case 1:
            return {PrizeKind::FastCook, 0, 1};
        case 2:
            return {PrizeKind::NotFire, 0, 2};
        case 3:
            return {PrizeKind::Cupcake, 0, 3};
        default:
            break;
    }
    // Draws 4 to 14 give collectibles 1 to 11 with the picture equal to the draw: 9 gives
    // collectible 6, picture 9. Collectibles 12 and 13 come only from the two cases at the top.
    // The clamp keeps a draw outside the range on a valid prize.
    const int drawn = std::clamp(a, 4, 14);
    return {PrizeKind::Collectible, drawn - 3, drawn};
}

void payPrize(const Prize& prize) {
    switch (prize.kind) {
        case PrizeKind::DoubleCoin:
            GameConstan::AddNumberDoubleCoin(1);
            break;
        case PrizeKind::FastCook:
            GameConstan::AddNumberFastCook(1);
            break;
        case PrizeKind::NotFire:
            GameConstan::AddNumberNotFire(1);
            break;
        case PrizeKind::Cupcake:
            GameConstan::AddCupcake(1);
            break;
        case PrizeKind::Collectible:
            // The argument is the collectible's number, not an amount as in the other cases.
            GameConstan::AddCollectible(prize.collectible);
            break;
    }
}

namespace {

template <class Flags>
bool missingAt(const Flags& flags, int position) {
    // A level list may be longer than its flags. Such a position counts as not missing, so the win
    // screen pays gems instead of reading past the end.
    if (position < 0 || position >= static_cast<int>(flags.size())) {
        engine::log::warn("item list position ", position, " has no collected flag; paying gems");
        return false;
    }
    return !flags[static_cast<std::size_t>(position)];
}

// The levels, collected flags and the hand-out of each collectible.
struct CollectibleRow {
    // Points at the live list, so each lookup sees its current contents.
    const std::vector<int>* levels;
    bool (*missing)(int position);
    void (*give)(int level);
};
const CollectibleRow* collectibleOf(Mode mode) {
    // The row order must follow ModeCollectible after None, because the enum value picks the row.
    // A new collectible needs its row at the matching place.
    static const std::array<CollectibleRow, 3> kRows{{
        {&GameConstan::levelsKey, [](int p) { return missingAt(GameConstan::unlockedKey, p); },
         GameConstan::AddKey},
        {&GameConstan::levelsSnowflake, [](int p) { return missingAt(GameConstan::unlockedSnowflake, p); },
         GameConstan::AddSnowflake},
        {&GameConstan::levelsEggs, [](int p) { return missingAt(GameConstan::unlockedEggs, p); },
         GameConstan::AddEggs},
    }};
    const ModeCollectible c = modeRecord(mode).collectible;
    if (c == ModeCollectible::None) return nullptr;
    // None takes value 0 and has no row, hence the minus one.
    return &kRows[static_cast<std::size_t>(c) - 1];
}

const std::vector<int>* itemLevels(Mode mode) {
    const CollectibleRow* row = collectibleOf(mode);
    return row ? row->levels : nullptr;
}

}  // namespace

int GetKeyLevelsIndex(Mode mode, int nr) {
    const std::vector<int>* levels = itemLevels(mode);
    if (!levels) return kNotListed;
    const auto it = std::find(levels->begin(), levels->end(), nr);
    // The position also indexes the collected flags, so the level list and its flags must keep the
    // same order.
    return it == levels->end() ? kNotListed : static_cast<int>(it - levels->begin());
}

bool itemMissing(Mode mode, int position) {
    const CollectibleRow* row = collectibleOf(mode);
    return row && row->missing(position);
}

void giveItem(Mode mode, int n) {
    // A mode without items hands out nothing.
    if (const CollectibleRow* row = collectibleOf(mode)) row->give(n);
}

}  // namespace game::win_rewards
