// What a served dish of the later kitchen pays and which achievements it advances. The serving tile asks;
// the prices come from the ingredient prices the kitchen's stations set when they are shown.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/kitchens/kitchen_vocabulary.h"

namespace game {

namespace burrito {
enum class Ingredient : std::uint8_t;
}

struct KitchenRecord;
class GameManage;

// The kitchen whose prices a level's stations set and its dishes pay: the first set flag of Easter,
// Halloween, Thanksgiving, Spring, the endless mode and Christmas (the endless mode before Christmas),
// else restaurant 7 to 40 by number; null for any other scene.
[[nodiscard]] const KitchenRecord* laterPriceKitchen(const GameManage& gm);

// The coins a dish pays in the kitchen in play: the sum of its ingredients' current prices; 0 for an id
// that is not one of this kitchen's dishes.
[[nodiscard]] int laterDishPrice(const KitchenRecord& kitchen, int dishId);

// The priced ingredients a dish of the kitchen holds, whatever its stations' prices; nothing for an id
// that is not one of its dishes. The level tables are priced from these too.
[[nodiscard]] std::optional<std::vector<burrito::Ingredient>> laterDishIngredients(
    const KitchenRecord& kitchen, int dishId);

// Advances the achievements of one served dish of a kind, by the bases of the restaurant it counts for.
void laterDishAchievements(const KitchenRecord& kitchen, DishKind kind);

}  // namespace game
