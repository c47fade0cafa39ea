// The later kitchen's set-up and plate drop target.
#include "game/kitchen/later/food_manage7.h"

#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"

namespace game {

void FoodManage7::onShow() {
    // The kitchen in play picks the menu table; the shared scene serves every later kitchen.
    if (const GameManage* gm = GameManage::instance.get())
        restaurant = gm->kitchen().number;
    else
        restaurant = restaurantOfLevel(GameSetting::Num_Levels);
    instance = engine::Ref<FoodManage7>(this);
    FoodManageBurrito::onShow();
}

}  // namespace game
