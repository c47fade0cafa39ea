// The later kitchens' play rows: which of restaurants 7 to 40, the seasonal restaurants and the endless
// mode show machine portions, refill a served cup at once, and whose serves count for the dish families.
#pragma once

#include "game/kitchens/kitchen_record.h"
#include "game/kitchens/later_station_rows.h"

namespace game {

namespace later_play_rows {
using later_rows::List;
constexpr List kMachineRaw{12, 21, 36, 37, kKitchenInfinity};
constexpr List kMachineAsTheyAre{39};
constexpr List kQuickDrink{11, 13, 20, 22, 32, 35};
}  // namespace later_play_rows

constexpr void fillLaterPlay(KitchenRecord& k) {
    namespace r = later_play_rows;
    using later_rows::in;
    const int n = k.number;
    if (!k.later.present) return;
    LaterStations& l = k.later;
    l.machinePortions = in(r::kMachineRaw, n)         ? MachinePortions::RawOnStart
                        : in(r::kMachineAsTheyAre, n) ? MachinePortions::AsTheyAre
                                                      : MachinePortions::None;
    l.quickDrinkRefill = in(r::kQuickDrink, n);
    l.flight.familyAchievements = !k.seasonal();
}

}  // namespace game
