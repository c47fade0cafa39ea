// Station roles and plate moves of restaurant 1's kitchen and of the burrito kitchens.
#include "recipes.h"

#include <deque>

#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/kitchen1_tables.h"
#include "game/kitchen/kitchen_tables_r2_6.h"

namespace autoplay {
namespace {

using game::DishKind;
using F1 = game::DragButton::Function;
using FB = game::burrito::Function;

constexpr StationRole kNone{};
constexpr StationRole on(Role role, int row) {
    return {role, row};
}

// Restaurant 1, by station kind.
constexpr std::array<StationRole, game::kitchen1::kStationKinds> kFirstRoles{{
    on(Role::Topping, 0),  // Lettuce
    on(Role::Topping, 0),  // Tomato
    on(Role::Topping, 1),  // Ketchup
    on(Role::Raw, 1),      // Sausage
    on(Role::Topping, 0),  // Cheese
    on(Role::Raw, 0),      // Meat
    on(Role::Plate, 0),    // Bun1
    on(Role::Plate, 1),    // Bun2
    kNone,                 // FoodOder
    on(Role::Pan, 1),      // PanSausage
    on(Role::Pan, 0),      // PanMeat
    on(Role::Fryer, 0),    // Potato
    kNone,                 // Coke
    kNone,                 // Machine
}};

// The burrito kitchens, by station kind. Where the kitchen draws whole pictures its taco station puts
// out the shells and its first plate station does nothing (see roleOf below).
constexpr std::array<StationRole, 18> kBurritoRoles{{
    kNone,                 // FoodOder
    kNone,                 // Potato
    kNone,                 // Coke
    on(Role::Fryer, 0),    // MachineNacho
    on(Role::Raw, 0),      // Burrito
    on(Role::Topping, 1),  // Taco
    on(Role::Topping, 0),  // Cheese
    on(Role::Raw, 1),      // Meat
    kNone,                 // Soda
    on(Role::Topping, 1),  // Guacamole
    on(Role::Topping, 0),  // Chilli
    on(Role::Topping, 0),  // Yogurt
    on(Role::Topping, 0),  // Salad
    kNone,                 // Nacho
    on(Role::Pan, 1),      // PanMeat
    on(Role::Pan, 0),      // PanBurrito
    on(Role::Plate, 1),    // Dish1
    on(Role::Plate, 0),    // Dish2
}};

template <class Array>
StationRole at(const Array& roles, int kind) {
    return kind >= 0 && kind < static_cast<int>(roles.size()) ? roles[static_cast<std::size_t>(kind)] : kNone;
}

std::optional<game::kitchen1::Topping> firstTopping(int kind) {
    switch (static_cast<F1>(kind)) {
        case F1::Tomato:
            return game::kitchen1::Topping::Tomato;
        case F1::Lettuce:
            return game::kitchen1::Topping::Lettuce;
        case F1::Cheese:
            return game::kitchen1::Topping::Cheese;
        default:
            return std::nullopt;
    }
}

std::optional<game::burrito::Topping> burritoTopping(int kind) {
    switch (static_cast<FB>(kind)) {
        case FB::Cheese:
            return game::burrito::Topping::Cheese;
        case FB::Chilli:
            return game::burrito::Topping::Chilli;
        case FB::Yogurt:
            return game::burrito::Topping::Yogurt;
        case FB::Salad:
            return game::burrito::Topping::Salad;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Recipes> Recipes::of(int restaurant) {
    if (restaurant == 1) return Recipes(1, Family::First, nullptr);
    if (const auto* table = game::burrito::kitchenTable(restaurant))
        return Recipes(table->restaurant, Family::Burrito, table);
    return std::nullopt;
}

StationRole Recipes::role(int kind) const noexcept {
    if (family_ == Family::First) return at(kFirstRoles, kind);
    if (table_->wholePictures) {
        if (kind == static_cast<int>(FB::Taco)) return on(Role::Plate, 1);
        if (kind == static_cast<int>(FB::Dish1)) return kNone;
    }
    return at(kBurritoRoles, kind);
}

std::optional<int> Recipes::after(int kind, int state) const {
    if (role(kind).role != Role::Topping) return std::nullopt;
    if (family_ == Family::First) {
        if (const auto t = firstTopping(kind)) return game::kitchen1::afterTopping(state, *t);
        // Ketchup goes on a hot dog that has its sausage and nothing else.
        if (static_cast<F1>(kind) == F1::Ketchup && state == game::kitchen1::kHotdogSausage)
            return game::kitchen1::kHotdogKetchup;
        return std::nullopt;
    }
    if (const auto t = burritoTopping(kind)) {
        if (const auto code = game::burrito::burritoAfter(*table_, state, *t))
            return game::burrito::burritoState(*code);
        return std::nullopt;
    }
    const auto filling = static_cast<FB>(kind) == FB::Taco ? game::burrito::TacoFilling::Taco
                                                           : game::burrito::TacoFilling::Guacamole;
    return game::burrito::tacoAfter(*table_, state, filling);
}

std::optional<game::DishRef> Recipes::decode(int dishId) const noexcept {
    return game::decodeDish(kitchen_, dishId);
}

std::optional<int> Recipes::rowOf(int dishId) const noexcept {
    const auto dish = decode(dishId);
    if (!dish) return std::nullopt;
    if (dish->kind == DishKind::Main1) return 0;
    if (dish->kind == DishKind::Main2) return 1;
    return std::nullopt;
}

std::optional<int> Recipes::stateOf(int dishId) const noexcept {
    const auto dish = decode(dishId);
    if (!dish || !rowOf(dishId)) return std::nullopt;
    return game::plateState(game::codeSpace(kitchen_, dish->kind), dish->code);
}

bool Recipes::isDrink(int dishId) const noexcept {
    const auto dish = decode(dishId);
    return dish && dish->kind == DishKind::Drink;
}

bool Recipes::isSide(int dishId) const noexcept {
    const auto dish = decode(dishId);
    return dish && dish->kind == DishKind::Side;
}

std::map<int, int> Recipes::reach(int row, int state, std::uint32_t shownKinds) const {
    std::map<int, int> presses{{state, 0}};
    std::deque<int> next{state};
    while (!next.empty()) {
        const int s = next.front();
        next.pop_front();
        for (int kind = 0; kind < 32; ++kind) {
            if (!(shownKinds & (1u << kind)) || role(kind).row != row) continue;
            const auto to = after(kind, s);
            if (!to || presses.count(*to)) continue;
            presses[*to] = presses[s] + 1;
            next.push_back(*to);
        }
    }
    return presses;
}

}  // namespace autoplay
