// Restaurant 1's kitchen set-up per level and its dressing components.
#include "game/kitchen/food_manage.h"

#include <initializer_list>

#include "game/customers/separation.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"

namespace game {

namespace {
using ObjectRef = engine::Ref<engine::Object>;

void showAll(std::initializer_list<const ObjectRef*> objects) {
    for (const ObjectRef* o : objects)
        if (engine::Object* obj = o->get()) obj->setActive(true);
}
}  // namespace

void FoodManage::onShow() {
    instance = engine::Ref<FoodManage>(this);
    switch (GameSetting::FoodID1) {
        case 1:
            showAll({&Tomato});
            break;
        case 2:
            showAll({&Tomato, &Lectuce});
            break;
        case 3:
            showAll({&Tomato, &Lectuce, &Chesse});
            break;
        default:
            break;
    }
    if (GameSetting::FoodID2 == 1) showAll({&_hotdog1, &hotdog2});
    if (GameSetting::FoodID2 == 2) showAll({&_hotdog1, &hotdog2, &Ketchup});
    if (GameSetting::FoodID3 == 1) showAll({&Potato, &Machine});
}

void GlassControl::onShow() {
    engine::Image* glass = imageGlass.get();
    GameManage* gm = GameManage::instance.get();
    const StationPictures* pics = gm ? StationPictures::of(*gm) : nullptr;
    if (!glass || !pics) return;
    if (const std::string* empty =
            StationPictures::at(pics->drinkGlassEmptyLvls, GameSetting::SodaUp, "empty glass"))
        glass->sprite = *empty;
}

int friesLevelInPlay() {
    if (const GameManage* gm = GameManage::instance.get()) {
        const std::pair<bool, Mode> modes[] = {
            {gm->christmasEvent, Mode::Christmas}, {gm->easterEvent, Mode::Easter},
            {gm->halloweenEvent, Mode::Halloween}, {gm->thanksgivingEvent, Mode::Thanksgiving},
            {gm->springEvent, Mode::Spring},       {gm->infinityMode, Mode::Infinity}};
        for (const auto& [on, mode] : modes)
            if (on) return GameSetting::kitchen(mode).NachoUp;
    }
    const int level = GameSetting::Num_Levels;
    if (level > kLevelCount) return 0;
    const KitchenRecord& k = kitchenRecord(restaurantOfLevel(level));
    return k.levels == LevelStore::FirstStatics ? GameSetting::FriedUp
                                                : GameSetting::kitchen(k.number).NachoUp;
}

void Fried::onStart() {
    const int level = friesLevelInPlay();
    if (level == 0) return;
    if (auto* dish = object().get<Separation>()) dish->AddMeat(level);
}

void ItemLockDish::onStart() {
    const auto hideFirst = [](const std::vector<ObjectRef>& locks, int count) {
        for (int i = 0; i < count && i < static_cast<int>(locks.size()); ++i)
            if (engine::Object* o = locks[static_cast<std::size_t>(i)].get()) o->setActive(false);
    };
    if (GameSetting::FoodID2 > 0) hideFirst(itemLockTaco, GameSetting::Dish_Hotdog_Num);
    hideFirst(itemLockBurrito, GameSetting::Dish_Bugger_Num - 1);
}

}  // namespace game
