// Later kitchen factories: station kinds by value name, object fields by "@path".
#include "game/kitchen/later/later_layout.h"

#include "game/kitchen/burrito_layout.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/serving/later_tile.h"

namespace game {

void registerLaterKitchenComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("DragButton7", [](engine::Object& o, const layout::Params& p) {
        auto& b = o.add<DragButton7>();
        b.FoodID = burrito::stationFunction(p);
        b.PanMeatID = p.integer("PanMeatID");
        b.PanSucsageID = p.integer("PanSucsageID");
        b.PreOvenID = p.integer("PreOvenID");
        b.meat = p.ref("meat");
        b.burrito = p.ref("burrito");
    });
    registry.registerComponent("DragOderFood7", [](engine::Object& o, const layout::Params& p) {
        auto& t = o.add<DragOderFood7>();
        t.burger = p.ref("burger");
    });
    registry.registerComponent("TimeCooking7", [](engine::Object& o, const layout::Params& p) {
        o.add<TimeCooking7>()._timeNum = p.number("_timeNum");
    });
}

}  // namespace game
