// What a level's orders pay at a station rank, read from the game's own order patterns, dish generators
// and kitchen price lists, with each ingredient at the price the upgrade design gives its station.
#pragma once

#include <functional>
#include <optional>

namespace datagen {

// A level's menu: the variant of each dish line, the side, and how many order patterns it draws from.
struct Menu {
    int food1, food2, food3, numFood;
};

// The price of one station's ingredient at a rank (1 to 3), by station id of the kitchen's upgrade table.
using StationPrice = std::function<int(int stationId, int rank)>;

// Coins an order pays on average at one rank: every pattern of the menu drawn alike, each of its dishes
// drawn from its variant row, each dish at the sum of its ingredients. Nothing for a kitchen whose dishes
// the game does not price (none today) or a dish its price lists leave out.
[[nodiscard]] std::optional<double> orderValue(int kitchen, const Menu& menu, int rank,
                                               const StationPrice& price);

}  // namespace datagen
