// The dish check.
#include "dishes.h"

namespace screencheck {

std::vector<std::pair<int, int>> dishGroups() {
    return {};
}

void checkDishes(int, int, std::vector<Finding>&) {}

}  // namespace screencheck
