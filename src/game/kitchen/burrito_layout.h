// Layout factories of the burrito and taco kitchens of restaurants 2 to 6.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/image.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/layout/component_registry.h"

namespace game {

// Registers "DragButton1", "DragButton3" ... "DragButton6" and their tiles, clocks, drop targets and
// highlights under their class names, the restaurant-neutral "BurritoStation", "BurritoTile",
// "BurritoClock", "BurritoDrop" and "BurritoHighlight" (the restaurant taken from the layout root's name,
// "Restaurant4", or a "restaurant" parameter), and "TryButtonAnimation" and "EffectUpgrade".
void registerBurritoKitchenComponents(layout::ComponentRegistry& registry);

namespace serving {
class CookingClock;
}

namespace burrito {
// A cooking clock's scene values: "_foodOption" by value name, "_timeNum", "idClock", the dial images,
// "img", "fastCook", the two sounds, the dials "cookFace", "burnFace" and "fastFace" (frame, empty, full)
// and "audio" (else the object's own source, added when missing).
void clockFromParams(engine::Object& o, serving::CookingClock& c, const layout::Params& p);
// A serving tile's scene values: "_listFoodOrder" by value name, the plate slots "PanMeatID" and
// "PanSucsageID", the dish pictures "burger" (or "burrito") and "hotdog" (or "taco"), "glass" and "clock".
template <class Tile, std::size_t N>
void tileFromParams(Tile& t, const layout::Params& p, const std::array<std::string_view, N>& kinds) {
    t._listFoodOrder = static_cast<typename Tile::ListFood>(p.choice("_listFoodOrder", kinds, 0));
    t.PanMeatID = p.integer("PanMeatID");
    t.PanSucsageID = p.integer("PanSucsageID");
    t.burger = p.ref(p.has("burrito") ? "burrito" : "burger");
    t.hotdog = p.ref(p.has("taco") ? "taco" : "hotdog");
    t.glass = p.component<engine::Image>("glass");
    t.clock = p.ref("clock");
}
class IngredientHighlight;
// An ingredient highlight's scene values: "starUpgrade" and the objects "taco" and "meat".
void highlightFromParams(IngredientHighlight& h, const layout::Params& p);
// A station's kind from its "FoodID" parameter, by value name ("Yorgurt" too).
[[nodiscard]] Function stationFunction(const layout::Params& p);
}  // namespace burrito

class FoodManageBurrito;
// A set-up's station objects from their parameters, named as the fields.
void readSetUpStations(FoodManageBurrito& f, const layout::Params& p);

}  // namespace game
