// The cloud copy's formats: the five record lists as compact JSON in their field order, the numbers as
// decimal text, and the whole downloaded copy checked before any of it is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/services.h"

namespace game::cloud {

[[nodiscard]] std::string toJson(const std::vector<Lvl>& list);
[[nodiscard]] std::string toJson(const std::vector<UnlockedRestaurant>& list);
[[nodiscard]] std::string toJson(const std::vector<Upgrade>& list);
[[nodiscard]] std::string toJson(const std::vector<Achieve>& list);
[[nodiscard]] std::string toJson(const std::vector<Collectible>& list);

// The user-data key of the Easter restaurant's one-record upgrade list.
inline constexpr std::string_view kUpgradeEaster = "UpgradeEaster";

// A copy whose every value parsed and lies in its range. Keys the copy lacks stay empty.
struct CloudCopy {
    std::optional<int> coins, gems, numberNotFire, numberDoubleCoin, numberFastCook, nrCurrentKeys, levels,
        cupcakesMax, cupcakesMaxLvl;
    std::optional<std::string> startDate, savedDate;
    std::optional<std::vector<Lvl>> lvl;
    std::optional<std::vector<UnlockedRestaurant>> restaurants;
    std::optional<std::vector<Upgrade>> upgrades, easterUpgrade;
    std::optional<std::vector<Achieve>> achievements;
    std::optional<std::vector<Collectible>> collectibles;
};

// Empty, with a log line naming the first bad key (never its value), when any value is malformed or out
// of its range.
[[nodiscard]] std::optional<CloudCopy> readCloudCopy(const CloudUserData& data);

// A decimal 32-bit integer and nothing else.
[[nodiscard]] std::optional<int> parseInt(std::string_view text);

}  // namespace game::cloud
