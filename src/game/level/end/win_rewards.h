// The amounts the win screen pays on top of the level's coins, by mode and level number: the 3-star gem
// reward, the bonus by stars and the first-win prize. Whole-number division throughout.
#pragma once

#include "game/state/keys.h"

namespace game::win_rewards {

// Stars of a play by the measured value; a finish type outside 1 to 15 keeps `current`.
[[nodiscard]] int starsFor(int finishType, int value, int star2, int star3, int current) noexcept;

// Gems of the 3-star reward when no key, snowflake or egg is handed out.
[[nodiscard]] int star3Gems(Mode mode, int n) noexcept;
// Coins of the 2-star bonus.
[[nodiscard]] int twoStarCoins(Mode mode, int n) noexcept;
// Gems and coins of the two 3-star bonuses.
[[nodiscard]] int threeStarGems(Mode mode, int n) noexcept;
[[nodiscard]] int threeStarCoins(Mode mode, int n) noexcept;

// The last level of each restaurant from 2 to 26.
[[nodiscard]] bool isHardMission(int level) noexcept;

// The first-win prize from the draws a (0 to 14) and b (0 to 10).
enum class PrizeKind { DoubleCoin, FastCook, NotFire, Cupcake, Collectible };
struct Prize {
    PrizeKind kind = PrizeKind::Collectible;
    int collectible = 0;  // 1 to 13 for a collectible
    int picture = 0;      // index into the prize pictures, 0 to 16
    bool operator==(const Prize&) const = default;
};
[[nodiscard]] Prize firstTryPrize(int a, int b, bool hard) noexcept;
void payPrize(const Prize& prize);

// Position of level nr in the key, snowflake or egg list of its mode; kNotListed when not there or the
// mode has no items.
inline constexpr int kNotListed = 9999;
[[nodiscard]] int GetKeyLevelsIndex(Mode mode, int nr);
// Whether the item at that position of the mode's list is still to be won (false past its flags).
[[nodiscard]] bool itemMissing(Mode mode, int position);
// Hands out the key, snowflake or egg of level n.
void giveItem(Mode mode, int n);

}  // namespace game::win_rewards
