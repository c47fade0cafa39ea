// The dish check: in every kitchen's shipped level scene, each dish a customer can order is drawn on its
// order banner, on its plate and in its served flight, and no two dishes draw the same picture.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "findings.h"

namespace screencheck {

// Kitchens 1 to 46 (40 restaurants, five seasonal ones, endless) in groups of about equal work.
[[nodiscard]] std::vector<std::pair<int, int>> dishGroups();
// Dish ids that draw the same set of pictures as a lower id before them: (that id, this one).
[[nodiscard]] std::vector<std::pair<int, int>> samePictures(
    const std::map<int, std::multiset<std::string>>& drawn);
// Checks kitchens `from` to `to`.
void checkDishes(int from, int to, std::vector<Finding>& out);

}  // namespace screencheck
