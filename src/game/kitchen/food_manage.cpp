// Restaurant 1's kitchen set-up per level and its dressing components.
#include "game/kitchen/food_manage.h"

#include "game/customers/separation.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"

namespace game {

using ObjectRef = engine::Ref<engine::Object>;

// Each food number is a step that keeps what the lower steps showed, and a value outside the
// listed ones shows nothing for that food. For example (2, 1, 0) gives tomato, lettuce and both
// hot dog objects, but no cheese, ketchup, potato or machine.
FoodManage::Shown FoodManage::stationsOf(int food1, int food2, int food3) noexcept {
    Shown s{};
    s[kTomato] = food1 >= 1 && food1 <= 3;
    s[kLectuce] = food1 == 2 || food1 == 3;
    s[kChesse] = food1 == 3;
    s[kHotdog1] = s[kHotdog2] = food2 == 1 || food2 == 2;
    s[kKetchup] = food2 == 2;
    s[kPotato] = s[kMachine] = food3 == 1;
    return s;
}

void FoodManage::onShow() {
    instance = engine::Ref<FoodManage>(this);
    // The order here must match the Slot enum, because the loop below uses one index for both this
    // array and the flags from stationsOf.
    const std::array<const ObjectRef*, kStationCount> stations{&_hotdog1, &hotdog2, &Tomato, &Ketchup,
                                                               &Lectuce,  &Chesse,  &Potato, &Machine};
    const Shown shown = stationsOf(GameSetting::FoodID1, GameSetting::FoodID2, GameSetting::FoodID3);
    // Only shows: a station the scene shows from the start stays.
    for (std::size_t i = 0; i < stations.size(); ++i)
        if (engine::Object* o = stations[i]->get(); o && shown[i]) o->setActive(true);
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

std::string emptyGlassPicture(std::string_view folder, int level) {
    return std::string(folder) + std::to_string(level) + "/tea0";
}

void GlassControl1::onShow() {
    if (const GameManage* gm = GameManage::instance.get(); gm && gm->seasonalEvent()) return;
    if (engine::Image* glass = imageGlass.get())
        glass->sprite = emptyGlassPicture("Restaurant2/Up", GameSetting::SodaUp);
}

void GlassControl3::onShow() {
    if (engine::Image* glass = imageGlass.get())
        glass->sprite = emptyGlassPicture("Restaurant3/Up", GameSetting::kitchen(3).Soda2Up);
}

// An event or infinity flag decides before the level number is looked at, and the first flag set
// in the list wins. With none set, the level's restaurant picks the kitchen whose upgrade is read.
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
    // Levels past the last one belong to no restaurant here, so the lookup below is skipped and
    // Fried adds no portion.
    if (level > kLevelCount) return 0;
    const KitchenRecord& k = kitchenRecord(restaurantOfLevel(level));
    // Kitchens on the first store keep their fries level in FriedUp; the others keep it per
    // kitchen number in NachoUp.
    return k.levels == LevelStore::FirstStatics ? GameSetting::FriedUp
                                                : GameSetting::kitchen(k.number).NachoUp;
}

void Fried::onStart() {
    const int level = friesLevelInPlay();
    if (level == 0) return;
    // The portion is drawn by the Separation on the same object; a basket without one stays as it
    // is.
    if (auto* dish = object().get<Separation>()) dish->AddMeat(level);
}

void ItemLockDish::onStart() {
    // Hides locks from the front of the list. A count of zero or less hides none, and a count
    // beyond the list stops at its end.
    const auto hideFirst = [](const std::vector<ObjectRef>& locks, int count) {
        for (int i = 0; i < count && i < static_cast<int>(locks.size()); ++i)
            if (engine::Object* o = locks[static_cast<std::size_t>(i)].get()) o->setActive(false);
    };
    // This list counts from the first slot, so the number bought is used as it is; without the
    // second food on the menu its locks are left alone.
    if (GameSetting::FoodID2 > 0) hideFirst(itemLockTaco, GameSetting::Dish_Hotdog_Num);
    // The first plate has no lock, hence the minus one: with 3 plates, locks 0 and 1 are hidden
    // and lock 2 stays.
    hideFirst(itemLockBurrito, GameSetting::Dish_Bugger_Num - 1);
}

}  // namespace game
