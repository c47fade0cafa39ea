// The cloud copy of the bought station levels: one Upgrade record per restaurant from the saved keys.
#include <array>
#include <string_view>

#include "game/kitchens/kitchen_record.h"
#include "game/state/game_constan.h"

namespace game {
namespace {

struct Field {
    int Upgrade::*member;
    std::string_view name;   // the field, and the key suffix of restaurants 2 to 40
    std::string_view first;  // restaurant 1's key in that place
};

// Serialized order of the record.
constexpr std::array<Field, 20> kFields{{
    {&Upgrade::BurritoUp, "BurritoUp", "BurgerUp"},
    {&Upgrade::BurritoBunUp, "BurritoBunUp", "BurgerBunUp"},
    {&Upgrade::TacoUp, "TacoUp", "HotdogUp"},
    {&Upgrade::Cheese2Up, "Cheese2Up", "CheeseUp"},
    {&Upgrade::Meat2Up, "Meat2Up", "MeatUp"},
    {&Upgrade::SaladUp, "SaladUp", "LettuceUp"},
    {&Upgrade::GuacamoleUp, "GuacamoleUp", "TomatoUp"},
    {&Upgrade::ChilliUp, "ChilliUp", "KetchupUp"},
    {&Upgrade::YogurtUp, "YogurtUp", "SausageUp"},
    {&Upgrade::Soda2Up, "Soda2Up", "SodaUp"},
    {&Upgrade::CokeUp, "CokeUp", "CokeUp"},
    {&Upgrade::MachineNachoUp, "MachineNachoUp", "MachineUp"},
    {&Upgrade::NachoUp, "NachoUp", "FriedUp"},
    {&Upgrade::TimeBurrito, "TimeBurrito", "TimeMeat"},
    {&Upgrade::TimeTaco, "TimeTaco", "TimeSausage"},
    {&Upgrade::TimeMachineNacho, "TimeMachineNacho", "TimeFried"},
    {&Upgrade::Pan1Up, "Pan1Up", "Pan1"},
    {&Upgrade::Pan2Up, "Pan2Up", "Pan2"},
    {&Upgrade::Disk1Up, "Disk1Up", "Disk1"},
    {&Upgrade::Disk2Up, "Disk2Up", "Disk2"},
}};

// The key a restaurant keeps a field under. Restaurant 2's and the Easter restaurant's cola is their own
// Coke2Up, not restaurant 1's CokeUp.
std::string keyOf(int restaurant, const Field& f) {
    const KitchenRecord& k = kitchenRecord(restaurant);
    if (k.names == NameStyle::First) return std::string(f.first);
    if (k.upgrades.ownCola && f.member == &Upgrade::CokeUp)
        return keys::station(restaurant, keys::suffix::kCoke2Up);
    return keys::station(restaurant, f.name);
}

Upgrade recordOf(int kitchen) {
    const platform::Store& store = state::store();
    Upgrade u;
    u.index = kitchen;
    for (const Field& f : kFields) u.*f.member = store.getInt(keyOf(kitchen, f), 0);
    return u;
}

}  // namespace

std::vector<Upgrade> GameConstan::UpgradeRecordsForPlayfab() {
    std::vector<Upgrade> list;
    list.reserve(kRestaurantCount);
    for (int r = 1; r <= kRestaurantCount; ++r) list.push_back(recordOf(r));
    return list;
}

Upgrade GameConstan::EasterUpgradeRecordForPlayfab() {
    return recordOf(kKitchenEaster);
}

void GameConstan::SaveUpgradePlayfab() {
    if (!IsLoggedInPlayfab()) return;
    state::cloud().saveUpgrades(UpgradeRecordsForPlayfab());
    state::cloud().saveEasterUpgrade(EasterUpgradeRecordForPlayfab());
}

// Only values above 0: a field the copy never held leaves the device's level alone.
void GameConstan::ApplyUpgradeRecordFromPlayfab(int kitchen, const Upgrade& record) {
    platform::Store& store = state::store();
    for (const Field& f : kFields)
        if (record.*f.member > 0) store.setInt(keyOf(kitchen, f), record.*f.member);
}

}  // namespace game
