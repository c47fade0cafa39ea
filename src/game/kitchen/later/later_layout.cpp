// Later kitchen factories: station kinds and tile and clock kinds by value name, object fields by "@path".
#include "game/kitchen/later/later_layout.h"

#include <array>
#include <string_view>

#include "game/kitchen/burrito_layout.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/ingredient_highlight.h"
#include "game/kitchen/kitchen_layout.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/kitchen/later/food_manage7.h"
#include "game/serving/later_tile.h"

namespace game {
namespace {
// The tile factory below uses this table without capturing it, whenever a tile is built, so it
// must keep static storage and not become a local of the registering function.
constexpr std::array<std::string_view, 5> kTiles{"BurritoOrder", "TacoOrder", "Coke", "Nacho",
                                                 "PizzaPreOvenOrder"};
}  // namespace

void registerLaterKitchenComponents(layout::ComponentRegistry& registry) {
    // The factory attaches the component first and then fills it in place. Fields not set here,
    // such as MeatComplete and Price, start from their in-class defaults.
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
        burrito::tileFromParams(o.add<DragOderFood7>(), p, kTiles);
    });
    // Unlike the other readers, the clock's also takes the object itself beside the new component.
    registry.registerComponent("TimeCooking7", [](engine::Object& o, const layout::Params& p) {
        burrito::clockFromParams(o, o.add<TimeCooking7>(), p);
    });
    // The layout need not choose the restaurant: FoodManage7::onShow overwrites it from the
    // level's kitchen, or from the level number when no GameManage exists.
    registry.registerComponent("FoodManage7", [](engine::Object& o, const layout::Params& p) {
        readSetUpStations(o.add<FoodManage7>(), p);
    });
    registry.registerComponent("DragFood7",
                               [](engine::Object& o, const layout::Params&) { o.add<DragFood7>(); });
    // No parameters are read, because DropFood7 takes nameDish from its object's name in onStart.
    // Renaming the object in the layout therefore changes nameDish.
    registry.registerComponent("DropFood7",
                               [](engine::Object& o, const layout::Params&) { o.add<DropFood7>(); });
    // taco and meat may be left out: the highlight then pops the set-up's two stations.
    registry.registerComponent("AnimationNewMaterial7", [](engine::Object& o, const layout::Params& p) {
        burrito::highlightFromParams(o.add<AnimationNewMaterial7>(), p);
    });
    registry.registerComponent("ItemLockDish7", [](engine::Object& o, const layout::Params& p) {
        readPlateLocks(o.add<ItemLockDish7>(), p);
    });
}

}  // namespace game
