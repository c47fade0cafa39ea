#include "game/serving/later_prices.h"

#include "game/kitchens/kitchen_record.h"

namespace game {

int laterDishPrice(const KitchenRecord& /*kitchen*/, int /*dishId*/) {
    return 0;
}

void laterDishAchievements(const KitchenRecord& /*kitchen*/, std::string_view /*family*/) {}

}  // namespace game
