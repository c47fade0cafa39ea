// The level's finish types 1 to 15: what is measured, what limits the level and which fail condition applies.
#pragma once

#include <array>

namespace game {

enum class Measure { Coins, Dishes, Likes };
enum class FailCondition { None, Angry, Burnt, Bin };

struct FinishRule {
    Measure measure = Measure::Coins;
    bool timeLimited = false;
    FailCondition fail = FailCondition::None;
    // Winning also needs every customer of the level spawned (types 1, 3, 4 and 5).
    bool needsAllSpawned = false;
    bool valid = false;
};

[[nodiscard]] constexpr FinishRule finishRule(int type) noexcept {
    using M = Measure;
    using F = FailCondition;
    constexpr std::array<FinishRule, 16> rules{{
        {},
        {M::Coins, false, F::None, true, true},
        {M::Coins, true, F::None, false, true},
        {M::Likes, false, F::None, true, true},
        {M::Dishes, false, F::None, true, true},
        {M::Coins, false, F::Angry, true, true},
        {M::Coins, true, F::Burnt, false, true},
        {M::Coins, true, F::Bin, false, true},
        {M::Coins, true, F::Angry, false, true},
        {M::Coins, false, F::Bin, false, true},
        {M::Likes, true, F::None, false, true},
        {M::Coins, false, F::Burnt, false, true},
        {M::Dishes, false, F::Bin, false, true},
        {M::Likes, false, F::Angry, false, true},
        {M::Dishes, false, F::Angry, false, true},
        {M::Likes, false, F::Bin, false, true},
    }};
    return type >= 1 && type <= 15 ? rules[static_cast<std::size_t>(type)] : FinishRule{};
}

// Customer-limited: a valid type that the clock does not limit.
[[nodiscard]] constexpr bool customerLimited(int type) noexcept {
    const FinishRule r = finishRule(type);
    return r.valid && !r.timeLimited;
}

}  // namespace game
