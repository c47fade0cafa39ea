// Order values from the kitchens' price lists.
#include "prices.h"

#include <map>

#include "game/customers/kitchen_menus.h"
#include "game/kitchen/kitchen1_tables.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/kitchens/kitchen_record.h"
#include "game/serving/later_prices.h"

namespace datagen {
namespace {

// The sum of a dish's ingredient prices, each at the price of the station that publishes it (a station
// of 0 publishes a fixed price).
std::optional<int> dishPrice(int kitchen, int dishId, int rank, const StationPrice& price) {
    // The first restaurant has its own ingredient tables; a part is matched to the first station
    // with a nonzero row that publishes it, and a part without one adds nothing.
    if (kitchen == 1) {
        const auto parts = game::kitchen1::dishIngredients(dishId);
        if (parts.empty()) return std::nullopt;
        int sum = 0;
        for (const auto member : parts)
            for (int kind = 0; kind < game::kitchen1::kStationKinds; ++kind) {
                const auto& s = game::kitchen1::stationPrice(kind);
                if (s.row != 0 && s.price == member) {
                    sum += price(s.row, rank);
                    break;
                }
            }
        return sum;
    }
    namespace burrito = game::burrito;
    // Kitchens without a burrito table take their ingredients from the kitchen record instead;
    // both ways end in the same ingredient type, so the pricing below is shared.
    const burrito::KitchenTable* table = burrito::kitchenTable(kitchen);
    const auto parts = table ? burrito::ingredientsOf(*table, dishId)
                             : game::laterDishIngredients(game::kitchenRecord(kitchen), dishId);
    // Which station publishes which ingredient does not hang on the station levels.
    std::map<burrito::Ingredient, int> stationOf;
    // Relies on the Function values running without gaps from 0 to Dish2. If two stations publish
    // one ingredient, the later one is kept.
    for (int f = 0; f <= static_cast<int>(burrito::Function::Dish2); ++f)
        if (const auto s = burrito::stationPrice(game::KitchenSettings{}, static_cast<burrito::Function>(f),
                                                 table && table->wholePictures))
            stationOf[s->field] = s->productId;
    if (!parts) return std::nullopt;
    int sum = 0;
    for (const auto ingredient : *parts) {
        const int station = stationOf.count(ingredient) ? stationOf.at(ingredient) : 0;
        sum += station == 0 ? burrito::kSaladPrice : price(station, rank);
    }
    return sum;
}

}  // namespace

// Averages what an order pays over patterns 1 to numFood, each weighing the same. An empty result
// means no value could be worked out, and paceLevel then keeps to its shares.
std::optional<double> orderValue(int kitchen, const Menu& m, int rank, const StationPrice& price) {
    const game::KitchenMenu* menu = game::kitchenMenu(kitchen);
    if (!menu || m.numFood < 1) return std::nullopt;
    double total = 0;
    for (int pattern = 1; pattern <= m.numFood; ++pattern) {
        const game::PatternRow* row = game::patternRow(kitchen, pattern);
        if (!row) continue;
        for (const auto& kind : row->slots) {
            if (!kind) continue;
            // Only the two main dishes have a variant chosen by the menu; other kinds look up
            // variant 0.
            const int variant = *kind == game::DishKind::Main1   ? m.food1
                                : *kind == game::DishKind::Main2 ? m.food2
                                                                 : 0;
            const game::VariantRow* drawn = game::findRow(menu->dish(*kind).rows, variant);
            if (!drawn || drawn->codes.empty()) continue;
            // A row that draws counts as the mean of its codes, otherwise only the first code
            // counts: dishes worth 10 and 14 give 12 when drawn, 10 when not.
            const std::size_t count = drawn->draws ? drawn->codes.size() : 1;
            double sum = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const auto p = dishPrice(kitchen, menu->base + drawn->codes[i], rank, price);
                // One dish without a price gives up the whole value, so a partial sum is not taken
                // for the full pay.
                if (!p) return std::nullopt;
                sum += *p;
            }
            total += sum / static_cast<double>(count);
        }
    }
    return total / m.numFood;
}

}  // namespace datagen
