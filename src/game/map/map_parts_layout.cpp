// Layout factories of the map's parts. Fields take "@path" references and keep the names of the fields
// they fill; a level chest's id defaults to its level number.
#include "game/map/map_parts_layout.h"

#include "game/map/map_top_bar.h"

namespace game {
namespace {

using layout::Params;

void addTopBar(engine::Object& o, const Params& p) {
    auto& bar = o.add<TopBarMap>();
    bar.txtCoins = p.component<engine::Text>("txtCoins");
    bar.txtGems = p.component<engine::Text>("txtGems");
    bar.buyHeartButton = p.ref("buyHeartButton");
    bar.shopButton = p.ref("shopButton");
    bar.settingsButton = p.ref("settingsButton");
    bar.shopPopup = p.ref("shopPopup");
    bar.settingsPopup = p.ref("settingsPopup");
}

}  // namespace

void registerMapPartComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("TopBarMap", addTopBar);
}

}  // namespace game
