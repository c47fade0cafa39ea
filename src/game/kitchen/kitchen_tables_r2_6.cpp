// Tables of the burrito and taco kitchens of restaurants 2 to 6.
#include "game/kitchen/kitchen_tables_r2_6.h"

#include <algorithm>
#include <array>

#include "game/kitchens/kitchen_record.h"
#include "game/state/game_constan.h"

namespace game::burrito {
namespace {

// The station tables are the burrito kitchens' records, copied out once.
KitchenTable fromRecord(const KitchenRecord& r) {
    // Flattens one record into the form the functions below read. Some values come from the record
    // itself and others from its burrito part, so a new table field has to be copied here or it
    // keeps its default.
    const BurritoStations& b = r.burrito;
    KitchenTable k;
    k.restaurant = r.number;
    k.stationClass = r.stationClass;
    // Without a base the dish ids are the codes themselves, because a code is the dish id minus
    // the base.
    k.base = r.dishBase.value_or(0);
    k.wholePictures = b.wholePictures;
    k.cheeseLayer = b.cheeseLayer;
    k.chilliLayer = b.chilliLayer;
    k.popGrow = b.popGrow;
    k.popKeepsGrow = b.popKeepsGrow;
    k.clockFromZero = b.clockFromZero;
    k.burnSmokePosition = r.burnSmokePosition;
    k.drinkCode = r.drinkCode;
    k.sideCode = r.sideCode;
    k.priceDelay = b.priceDelay;
    k.takesDrops = b.takesDrops;
    k.achievementBase = b.achievementBase;
    // The table keeps a pointer to its record, and tables() keeps the table until the program
    // ends, so the record must live as long.
    k.record = &r;
    return k;
}

const std::array<KitchenTable, kBurritoKitchenCount>& tables() {
    // Built on the first call and constant from then on; later changes to a record do not reach
    // the copied fields.
    static const auto built = [] {
        std::array<KitchenTable, kBurritoKitchenCount> t{};
        // Slot i must hold the record whose burrito.index is i, because kitchenTable looks its
        // table up by that index.
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = fromRecord(burritoKitchenAt(i));
        return t;
    }();
    return built;
}

// Restaurant 2's burrito taps by dish code 1 to 8: cheese, chilli, salad (0: no change).
constexpr std::array<std::array<int, 3>, 9> kWholeBurritoTaps{{
    {0, 0, 0},
    {6, 2, 7},  // 1 burrito
    {4, 0, 3},  // 2 chilli
    {5, 0, 0},  // 3 chilli, salad
    {0, 0, 5},  // 4 cheese, chilli
    {0, 0, 0},  // 5 cheese, chilli, salad
    {0, 4, 8},  // 6 cheese
    {8, 3, 0},  // 7 salad
    {0, 5, 0},  // 8 cheese, salad
}};

// Restaurant 2's burrito toppings by dish code, as cheese, chilli, salad bits.
constexpr std::array<std::uint8_t, 9> kWholeBurritoToppings{0,     0,     0b010, 0b110, 0b011,
                                                            0b111, 0b001, 0b100, 0b101};

}  // namespace

// Cheese and chilli lie on a layer that each kitchen chooses, yogurt and salad on fixed ones. Taps
// and prices both go through this mapping, so a plate is priced by the same layers it was built
// with.
Layer KitchenTable::layerOf(Topping topping) const noexcept {
    switch (topping) {
        case Topping::Cheese:
            return cheeseLayer;
        case Topping::Chilli:
            return chilliLayer;
        case Topping::Yogurt:
            return Layer::tomato;
        case Topping::Salad:
            return Layer::salad;
    }
    return Layer::salad;
}

const KitchenTable* kitchenTable(int restaurant) noexcept {
    const KitchenRecord& k = kitchenRecord(restaurant);
    // The test must come before the index is used: only a kitchen with burrito stations has a
    // place in the table array.
    if (!k.burritoStations()) return nullptr;
    return &tables()[static_cast<std::size_t>(k.burrito.index)];
}

// For callers that need a table in any case: a kitchen without burrito stations gets the first
// burrito kitchen's.
const KitchenTable& kitchenTableOrFirst(int restaurant) noexcept {
    const KitchenTable* t = kitchenTable(restaurant);
    return t ? *t : tables()[0];
}

// Upgrade lists hold three values per product, so a level of 0 counts as 1 and a level of 5 as 3.
int clampLevel(int level) noexcept {
    return std::clamp(level, 1, 3);
}

// Takes a plate state, which is the dish code + 1, but answers with a dish code. In restaurant 2
// state 2 is code 1, the plain burrito; chilli gives code 2. The next tap passes state 3, and
// salad then gives code 3. Nothing means the plate refuses the topping.
std::optional<int> burritoAfter(const KitchenTable& table, int state, Topping topping) {
    const int code = state - 1;
    if (table.wholePictures) {
        if (code < 1 || code > 8 || topping == Topping::Yogurt) return std::nullopt;
        // The columns of the tap table are cheese, chilli, salad; yogurt was turned away above and
        // would otherwise land in the salad column.
        const int column = topping == Topping::Cheese ? 0 : topping == Topping::Chilli ? 1 : 2;
        const int next = kWholeBurritoTaps[static_cast<std::size_t>(code)][static_cast<std::size_t>(column)];
        return next ? std::optional<int>(next) : std::nullopt;
    }
    const auto layers = layersOfCode(CodeSpace::Toppings, code);
    if (!layers) return std::nullopt;
    const Layer layer = table.layerOf(topping);
    // A layer can be filled once. Toppings that share a layer in some kitchen would therefore
    // exclude each other.
    if (has(*layers, layer)) return std::nullopt;
    // Adding a bit to the layer set makes the result independent of the tap order, which the
    // whole-picture kitchen has to spell out in its table.
    return codeOfLayers(CodeSpace::Toppings, static_cast<LayerSet>(*layers | bit(layer)));
}

// Unlike burritoAfter, this returns a plate state, which tacoCode turns into a code. In the
// layered kitchens the two fillings may come in either order: 2, 3, 5 with the taco filling first,
// 2, 4, 5 with the guacamole first. A filling already on the plate finds no matching state and is
// refused.
std::optional<int> tacoAfter(const KitchenTable& table, int state, TacoFilling filling) {
    if (table.wholePictures) {
        // Restaurant 2: meat, then guacamole; its taco station puts out shells instead.
        if (filling == TacoFilling::Guacamole && state == 2) return 3;
        return std::nullopt;
    }
    if (filling == TacoFilling::Taco) {
        if (state == 2) return 3;
        if (state == 4) return 5;
    } else {
        if (state == 2) return 4;
        if (state == 3) return 5;
    }
    return std::nullopt;
}

// Only states that hold a taco have a code: restaurant 2 knows 2 and 3, the other kitchens ask the
// shared code table. The result lacks the kitchen's base, so it is not yet a dish id.
std::optional<int> tacoCode(const KitchenTable& table, int state) {
    if (table.wholePictures) {
        if (state == 2) return 21;
        if (state == 3) return 22;
        return std::nullopt;
    }
    if (const auto code = codeOfPlateState(CodeSpace::Taco, state)) return code;
    return std::nullopt;
}

int plainTacoCode(const KitchenTable& table) noexcept {
    return table.wholePictures ? 21 : 31;
}

Ingredient toppingIngredient(Topping topping) noexcept {
    switch (topping) {
        case Topping::Cheese:
            return Ingredient::Cheese;
        case Topping::Chilli:
            return Ingredient::Chilli;
        case Topping::Yogurt:
            return Ingredient::Yogurt;
        case Topping::Salad:
            return Ingredient::Salad;
    }
    return Ingredient::Salad;
}

// The order is fixed as cheese, chilli, salad, whatever the order of the taps: code 3 holds bits
// 0b110 and gives chilli, then salad. The plain burrito, code 1, gives an empty list, which is
// different from nothing for an unknown code.
std::optional<std::vector<Topping>> wholeBurritoToppings(int code) {
    if (code < 1 || code > 8) return std::nullopt;
    const std::uint8_t bits = kWholeBurritoToppings[static_cast<std::size_t>(code)];
    std::vector<Topping> out;
    if (bits & 0b001) out.push_back(Topping::Cheese);
    if (bits & 0b010) out.push_back(Topping::Chilli);
    if (bits & 0b100) out.push_back(Topping::Salad);
    return out;
}

namespace {

// The ingredients of a layered taco, each handed to `add`.
template <class F>
void eachTacoIngredient(LayerSet layers, F&& add) {
    // Meat is in every layered taco. The other two depend on layers whose names differ from the
    // ingredient: sauce stands for the taco filling, tomato for the guacamole.
    add(Ingredient::Meat2);
    if (has(layers, Layer::sauce)) add(Ingredient::Taco);
    if (has(layers, Layer::tomato)) add(Ingredient::Guacamole);
}

// The ingredients a dish id holds, each handed to `add`, so a price is summed without making a list;
// false for an id the kitchen does not price.
template <class F>
bool eachIngredient(const KitchenTable& table, int dishId, F&& add) {
    using I = Ingredient;
    // Codes are relative to the kitchen. Drink and side are compared first, so their codes never
    // reach the burrito and taco rules below.
    const int code = dishId - table.base;
    if (code == table.drinkCode) {
        add(I::Soda2);
        return true;
    }
    if (code == table.sideCode) {
        add(I::Nacho);
        return true;
    }
    if (table.wholePictures) {
        // In restaurant 2 the taco shell is part of both tacos, 21 and 22, and guacamole is the
        // only extra. In the layered kitchens the Taco ingredient counts only when its layer is
        // there.
        if (code == 21 || code == 22) {
            add(I::Meat2);
            add(I::Taco);
            if (code == 22) add(I::Guacamole);
            return true;
        }
        // Guards the bit table. Code 0 has an entry, but it is only padding and must not be priced
        // as a plain burrito.
        if (code < 1 || code > 8) return false;
        const std::uint8_t bits = kWholeBurritoToppings[static_cast<std::size_t>(code)];
        // Bun and filling are separate ingredients here, while the layered kitchens below count
        // only the Burrito: code 4 adds BurritoBuns, Burrito, Cheese and Chilli.
        add(I::BurritoBuns);
        add(I::Burrito);
        if (bits & 0b001) add(toppingIngredient(Topping::Cheese));
        if (bits & 0b010) add(toppingIngredient(Topping::Chilli));
        if (bits & 0b100) add(toppingIngredient(Topping::Salad));
        return true;
    }
    // The taco codes are tried before the topping codes; whichever space recognises the code
    // decides the ingredients.
    if (const auto layers = layersOfCode(CodeSpace::Taco, code)) {
        eachTacoIngredient(*layers, add);
        return true;
    }
    const auto layers = layersOfCode(CodeSpace::Toppings, code);
    // As at every other refusal in this function, nothing has been handed to `add` yet, so callers
    // never see half a dish.
    if (!layers) return false;
    add(I::Burrito);
    // Goes through toppings instead of layers, because the same layer can mean a different
    // ingredient in another kitchen.
    for (const Topping t : {Topping::Cheese, Topping::Chilli, Topping::Yogurt, Topping::Salad})
        if (has(*layers, table.layerOf(t))) add(toppingIngredient(t));
    return true;
}

}  // namespace

TacoIngredients tacoIngredients(LayerSet layers) {
    TacoIngredients out;
    // At most three ingredients arrive, meat first, so `items` needs room for three and `count`
    // says how many are valid.
    eachTacoIngredient(layers, [&](Ingredient i) { out.items[out.count++] = i; });
    return out;
}

std::optional<std::vector<Ingredient>> ingredientsOf(const KitchenTable& table, int dishId) {
    std::vector<Ingredient> out;
    if (!eachIngredient(table, dishId, [&](Ingredient i) { out.push_back(i); })) return std::nullopt;
    return out;
}

// A dish the kitchen does not price holds no ingredient, so the answer is false and not an error.
bool holdsIngredient(const KitchenTable& table, int dishId, Ingredient ingredient) {
    bool held = false;
    (void)eachIngredient(table, dishId, [&](Ingredient i) { held = held || i == ingredient; });
    return held;
}

// Returns the settings field itself, not a copy: assigning through it changes the price that
// dishPrice sums next.
int& priceField(const KitchenTable& table, Ingredient ingredient) {
    return priceField(table.settings(), ingredient);
}

int& priceField(KitchenSettings& s, Ingredient ingredient) {
    switch (ingredient) {
        case Ingredient::BurritoBuns:
            return s.PriceBurritoBuns;
        case Ingredient::Burrito:
            return s.PriceBurrito;
        case Ingredient::Taco:
            return s.PriceTaco;
        case Ingredient::Cheese:
            return s.PriceCheese;
        case Ingredient::Meat2:
            return s.PriceMeat2;
        case Ingredient::Guacamole:
            return s.PriceGuacamole;
        case Ingredient::Chilli:
            return s.PriceChilli;
        case Ingredient::Yogurt:
            return s.PriceYogurt;
        case Ingredient::Salad:
            return s.PriceSalad;
        case Ingredient::Soda2:
            return s.PriceSoda2;
        case Ingredient::Nacho:
            return s.PriceNacho;
    }
    return s.PriceBurrito;
}

int priceOf(const KitchenTable& table, Ingredient ingredient) {
    return priceField(table, ingredient);
}

std::optional<int> dishPrice(const KitchenTable& table, int dishId) {
    int sum = 0;
    // The prices are read during the walk, so the sum follows the current settings. An unpriced id
    // gives nothing, not 0.
    if (!eachIngredient(table, dishId, [&](Ingredient i) { sum += priceOf(table, i); })) return std::nullopt;
    return sum;
}

std::optional<StationPrice> stationPrice(const KitchenTable& table, Function kind) {
    // The whole-picture flag doubles as `bunPlates`: only the kitchen that counts the bun as an
    // ingredient has a price for its plates.
    return stationPrice(table.settings(), kind, table.wholePictures);
}

std::optional<StationPrice> stationPrice(const KitchenSettings& s, Function kind, bool bunPlates) {
    // Clamps here once for every row, so a station whose stored level is 0 still reads the first
    // column.
    const auto row = [](int id, int level, Ingredient field) {
        return std::optional<StationPrice>(StationPrice{id, clampLevel(level), field});
    };
    switch (kind) {
        // Two station kinds can sell one product, as with Coke and Soda or the nacho machine and
        // the nachos; they share the row, the level and the price field.
        case Function::Coke:
        case Function::Soda:
            return row(13, s.Soda2Up, Ingredient::Soda2);
        case Function::MachineNacho:
        case Function::Nacho:
            return row(14, s.NachoUp, Ingredient::Nacho);
        case Function::Burrito:
            return row(5, s.BurritoUp, Ingredient::Burrito);
        case Function::Taco:
            return row(6, s.TacoUp, Ingredient::Taco);
        case Function::Cheese:
            return row(7, s.Cheese2Up, Ingredient::Cheese);
        case Function::Meat:
            return row(8, s.Meat2Up, Ingredient::Meat2);
        case Function::Guacamole:
            return row(10, s.GuacamoleUp, Ingredient::Guacamole);
        case Function::Chilli:
            return row(11, s.ChilliUp, Ingredient::Chilli);
        case Function::Yogurt:
            return row(12, s.YogurtUp, Ingredient::Yogurt);
        case Function::Salad:
            // Salad has no upgrade level. With row 0 and level 1 upgradeValue computes index -2
            // and finds nothing, so loadPrice falls back on the previous price.
            return StationPrice{0, 1, Ingredient::Salad};
        case Function::Dish2:
            // Restaurant 2's plates read the yogurt group of its table.
            if (bunPlates) return row(12, s.BurritoBunUp, Ingredient::BurritoBuns);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<int> upgradeValue(int kitchen, int productId, int level) {
    const std::vector<int>& list = GameConstan::upgrades(kitchen).Upgrades_Index;
    // Products count from 1 and levels from 1, so product 5 at level 2 reads index 4 * 3 + 2 = 14.
    // Product 1 starts at index 1, not 0.
    const long k = static_cast<long>(productId - 1) * 3 + clampLevel(level);
    // Checked as a signed number before the cast; a negative index would turn into a huge unsigned
    // one.
    if (k < 0 || k >= static_cast<long>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(k)];
}

int loadPrice(const KitchenTable& table, int productId, int level, int previous) {
    int price = upgradeValue(table.restaurant, productId, level).value_or(previous);
    // Doubling comes after the lookup, so the upgrade list keeps the plain prices: a listed 4
    // becomes 8 while double coins are on.
    if (GameConstan::doubleCoin) price *= 2;
    return price;
}

}  // namespace game::burrito
