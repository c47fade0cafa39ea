// Station pictures: the slot, stove and machine tables per kitchen and the refresh.
#include "game/level/effects/station_pictures.h"

#include "engine/image.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"

namespace game {

namespace {

using Member = int KitchenSettings::*;
using S = KitchenSettings;

// Slots 1 to 9 of the later kitchens, by column of the slot table.
constexpr std::array<Member, 9> kSecondAndEvents{&S::Cheese2Up,   &S::Meat2Up,      &S::SaladUp,
                                                 &S::GuacamoleUp, &S::BurritoUp,    &S::TacoUp,
                                                 &S::ChilliUp,    &S::BurritoBunUp, &S::MachineNachoUp};
// This table differs from the one above only at slot 8, where YogurtUp stands in for BurritoBunUp.
// The order is the slot number minus one, so moving an entry changes which station reads which
// level.
constexpr std::array<Member, 9> kLater{&S::Cheese2Up,   &S::Meat2Up,   &S::SaladUp,
                                       &S::GuacamoleUp, &S::BurritoUp, &S::TacoUp,
                                       &S::ChilliUp,    &S::YogurtUp,  &S::MachineNachoUp};
constexpr std::array<Member, 9> kFourth{&S::Cheese2Up, &S::Meat2Up,   &S::SaladUp,
                                        &S::YogurtUp,  &S::BurritoUp, &S::GuacamoleUp,
                                        &S::TacoUp,    &S::ChilliUp,  &S::MachineNachoUp};

// Gives the target's image the picture for the level. A null target returns without a word, an
// object without an image is logged, and a level outside the list keeps the old sprite because
// at() returns null.
void setPicture(const GameManage::ObjectRef& target, const std::vector<std::string>& list, int level,
                const char* what) {
    engine::Object* o = target.get();
    if (!o) return;
    auto* image = o->get<engine::Image>();
    if (!image) {
        engine::log::warn(what, " ", o->path(), " has no image");
        return;
    }
    if (const std::string* sprite = StationPictures::at(list, level, what)) image->sprite = *sprite;
}

// Accepts a null parent and a missing child, so machineExtras can pass the result of firstChild()
// straight in.
void setChild(engine::Object* parent, std::size_t index, bool shown) {
    if (!parent) return;
    if (engine::Object* c = parent->child(index)) c->setActive(shown);
}

// Adjusts the machine's extra parts on top of its picture. The steps add up: with InnerLit, level
// 2 lights child 1 of the inner object, and level 3 lights child 1 and child 0. OuterHidden hides
// children of the machine object itself in the same way. Below level 2 the parts stay as the scene
// placed them.
void machineExtras(const KitchenRecord& kitchen, engine::Object* item9, int level) {
    if (!item9 || level < 2) return;
    if (kitchen.machine == MachineExtras::InnerLit) {
        engine::Object* inner = item9->firstChild();
        setChild(inner, 1, true);
        if (level >= 3) setChild(inner, 0, true);
    } else if (kitchen.machine == MachineExtras::OuterHidden) {
        setChild(item9, 1, false);
        if (level >= 3) setChild(item9, 2, false);
    }
}

void showEach(const GameManage::ObjectList& list, bool shown) {
    for (const auto& ref : list)
        if (engine::Object* o = ref.get()) o->setActive(shown);
}

}  // namespace

// The negative test comes before the cast to size_t, which would turn -1 into a huge index. A list
// of 4 pictures accepts levels 0 to 3. The returned pointer refers into the list, so it must not
// be kept across a change to that list.
const std::string* StationPictures::at(const std::vector<std::string>& list, int level, const char* what) {
    if (level >= 0 && level < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(level)];
    engine::log::warn(what, " has no picture for level ", level, " (", list.size(), " pictures)");
    return nullptr;
}

StationPictures* StationPictures::of(const GameManage& gm) {
    return gm.object().get<StationPictures>();
}

int pictureKitchen(const GameManage& gm) {
    const Mode mode = gm.mode();
    const int level = GameSetting::Num_Levels;
    const int restaurant = level > kLevelCount ? 0 : restaurantOfLevel(level);
    return kitchenInPlay(mode, restaurant).number;
}

// Returns the address of the live setting rather than a copy, so a write through it changes the
// station's level.
int* slotLevel(int kitchen, int slot) {
    const KitchenRecord* record = findKitchen(kitchen);
    // The slot range must be checked before the subtraction below: slot 0 would wrap to a huge
    // index.
    if (slot < 1 || slot > 9 || !record) return nullptr;
    const auto i = static_cast<std::size_t>(slot - 1);
    // The first column set lives in the shared game data, not in a per-kitchen record, so it is
    // answered before the kitchen settings are fetched.
    if (record->slots == SlotColumns::First) {
        auto& d = GameSetting::data();
        int* first[9] = {&d.MeatUp,    &d.SausageUp, &d.BurgerUp,  &d.HotdogUp, &d.TomatoUp,
                         &d.LettuceUp, &d.CheeseUp,  &d.KetchupUp, &d.MachineUp};
        return first[i];
    }
    KitchenSettings& k = GameSetting::kitchen(kitchen);
    switch (record->slots) {
        case SlotColumns::SecondAndEvents:
            return &(k.*kSecondAndEvents[i]);
        case SlotColumns::Fourth:
            return &(k.*kFourth[i]);
        case SlotColumns::LaterNachoLast:
            // Same columns as Later for slots 1 to 8; only slot 9 reads NachoUp instead of
            // MachineNachoUp.
            return slot == 9 ? &k.NachoUp : &(k.*kLater[i]);
        case SlotColumns::Later:
            return &(k.*kLater[i]);
        case SlotColumns::First:
        case SlotColumns::None:
            break;
    }
    return nullptr;
}

int drinkLevel(const GameManage& gm) {
    const Mode mode = gm.mode();
    if (mode != Mode::Main) return GameSetting::kitchen(mode).Soda2Up;
    const KitchenRecord& k = gm.stationKitchen();
    if (!k.restaurant()) return 1;
    // Kitchens with the FirstStatics store keep the drink level in CokeUp; the other restaurants
    // keep it in their own Soda2Up.
    return k.levels == LevelStore::FirstStatics ? GameSetting::CokeUp
                                                : GameSetting::kitchen(k.number).Soda2Up;
}

namespace station_pictures {

void UpgradeCoke(GameManage& gm) {
    const int level = drinkLevel(gm);
    if (gm.Coke1.empty() || !gm.Coke1.front()) return;
    // Without this return, a level such as 0 or 4 would match none of the three calls below and
    // hide all the cups.
    if (level < 1 || level > 3) return;
    showEach(gm.Coke1, level == 1);
    showEach(gm.Coke2, level == 2);
    showEach(gm.Coke3, level == 3);
}

void UpdateImages(GameManage& gm) {
    const KitchenRecord* record = findKitchen(pictureKitchen(gm));
    // A kitchen without a record ends the whole refresh here, so the cups and the station flags
    // are not touched either.
    if (!record) return;
    const int kitchen = record->number;
    // Stands in when the level object carries no picture set. Its lists are empty, so lookups log
    // and leave the sprites alone instead of needing a null test at each use. It is static and
    // outlives the reference taken below.
    static const StationPictures kNone;
    const StationPictures* found = StationPictures::of(gm);
    const StationPictures& pics = found ? *found : kNone;

    const GameManage::ObjectRef* items[9] = {&gm.Item1, &gm.Item2, &gm.Item3, &gm.Item4, &gm.Item5,
                                             &gm.Item6, &gm.Item7, &gm.Item8, &gm.Item9};
    for (int slot = 1; slot <= 9; ++slot) {
        const auto i = static_cast<std::size_t>(slot - 1);
        if (!*items[i]) continue;
        if (const int* level = slotLevel(kitchen, slot))
            setPicture(*items[i], pics.itemLvls[i], *level, "station picture");
    }

    const Stoves stoves = record->stoves;
    if (stoves != Stoves::None)
        setPicture(gm.aragazSteak, pics.aragazSteakLvls, GameSetting::Round_Pan_Num, "round-pan stove");
    if (stoves == Stoves::Both) {
        // Picks entry 0 for main levels up to 4 in a kitchen marked for it. With Square_Pan_Num at
        // 1, level 4 draws entry 0 and level 5 draws entry 1.
        const bool firstLevels = record->firstLevelsStove && GameSetting::Num_Levels <= 4;
        setPicture(gm.aragazSausage, pics.aragazSausageLvls, firstLevels ? 0 : GameSetting::Square_Pan_Num,
                   "square-pan stove");
    }

    // Slot 9 is read a second time because the machine's level drives its extra parts as well as
    // its picture.
    if (const int* level = slotLevel(kitchen, 9)) machineExtras(*record, gm.Item9.get(), *level);
    UpgradeCoke(gm);
    LevelFlags::clearStationFlags();
}

}  // namespace station_pictures
}  // namespace game
