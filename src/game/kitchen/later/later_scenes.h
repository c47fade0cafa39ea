// The level scenes of the later kitchens (restaurants 7 to 40, the seasonal restaurants, the endless mode):
// one shared layout, and one row per kitchen of data/layouts/later_kitchens.csv for its pictures.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/kitchens/kitchen_record.h"
#include "game/layout/component_registry.h"
#include "game/layout/layout.h"

namespace game {

// "LaterDish" (a dish picture whose topping layers follow the kitchen's record), "SeparationCooking2",
// "SeparationExtraCooking" and "LaterKitchenParts" (shows the pre-oven slots and the machine's lock
// overlays where the kitchen has them).
void registerLaterSceneComponents(layout::ComponentRegistry& registry);

namespace later {

// One row of the table: the values its kitchen writes into the shared layout, by column name.
struct SceneRow {
    int kitchen = 0;
    std::map<std::string, std::string, std::less<>> values;
};
// The rows of the table; a row of a kitchen without later stations, a repeated or broken one is logged and
// left out.
[[nodiscard]] std::vector<SceneRow> readSceneRows(
    const layout::LayoutLoader& loader = layout::LayoutLoader());
// The level scene a later kitchen plays in: its restaurant's or its mode's.
[[nodiscard]] std::optional<int> sceneOf(const KitchenRecord& kitchen) noexcept;
// The layout text of a kitchen's scene: the shared layout with the row's values and the mode's flag.
[[nodiscard]] std::string sceneText(const KitchenRecord& kitchen, const SceneRow& row);

}  // namespace later

// The level scenes of every later kitchen with a row. The registry must outlive the world.
void registerLaterRestaurantScenes(engine::World& world, const layout::ComponentRegistry& registry);

}  // namespace game
