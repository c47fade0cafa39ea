// Dish-id bases, code spaces, code-to-layer tables and plate states of every kitchen.
#include "game/customers/dish_ids.h"

#include <array>
#include <utility>

#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/state/keys.h"

namespace game {
namespace {

// Turns dish codes into topping layers, plate states and dish ids, and back again. codeSpace picks
// the numbering for one dish kind of a kitchen, and the lookups then search that space's constant
// table, so code 31 means a set of layers in Taco but a whole picture in WholeTaco. makeDishId
// adds the kitchen's base to a code that codesOf lists, and decodeDish subtracts it and searches
// the same lists. The lookups keep no state between calls. A code or state without an entry comes
// back as an empty optional.
constexpr LayerSet L(Layer a) {
    return bit(a);
}
constexpr LayerSet L(Layer a, Layer b) {
    return bit(a) | bit(b);
}
constexpr LayerSet L(Layer a, Layer b, Layer c) {
    return bit(a) | bit(b) | bit(c);
}

using enum Layer;

// The set holds toppings only. Plate and meat are left out here because layersOfCode adds them and
// codeOfLayers masks them off before comparing.
struct CodeLayers {
    int code;
    LayerSet toppings;
};

// Main dish 1 by topping layer set. 12 and 13 break the pair order: 12 lacks tomato, 13 lacks salad.
constexpr std::array<CodeLayers, 16> kToppingCodes{{
    {1, 0},
    {2, L(sauce)},
    {3, L(sauce2)},
    {4, L(tomato)},
    {5, L(salad)},
    {6, L(sauce, sauce2)},
    {7, L(sauce, tomato)},
    {8, L(sauce, salad)},
    {9, L(sauce2, tomato)},
    {10, L(sauce2, salad)},
    {11, L(tomato, salad)},
    {12, L(sauce, sauce2, salad)},
    {13, L(sauce, sauce2, tomato)},
    {14, L(sauce, tomato, salad)},
    {15, L(sauce2, tomato, salad)},
    {16, static_cast<LayerSet>(L(sauce, sauce2) | L(tomato, salad))},
}};

constexpr std::array<CodeLayers, 4> kTacoCodes{
    {{31, 0}, {32, L(tomato)}, {33, L(sauce)}, {34, L(sauce, tomato)}}};

// Restaurant 1: tomato, lettuce on salad, cheese on sauce; 22 to 24 are made with cheese or lettuce first.
constexpr std::array<CodeLayers, 8> kBurgerCodes{{
    {1, 0},
    {2, L(tomato)},
    {3, L(tomato, salad)},
    {4, L(tomato, sauce)},
    {5, L(tomato, salad, sauce)},
    {22, L(sauce)},
    {23, L(salad)},
    {24, L(sauce, salad)},
}};

// Codes 6 and 7 fall in the gap between burger codes 5 and 22, so burgers and hot dogs can share
// one base without two dishes getting the same id.
constexpr std::array<CodeLayers, 2> kHotdogCodes{{{6, 0}, {7, L(sauce)}}};

// Spaces without layers give an empty span, so the loops in layersOfCode and codeOfLayers run zero
// times and report nothing.
std::span<const CodeLayers> layeredTable(CodeSpace space) noexcept {
    switch (space) {
        case CodeSpace::Toppings:
            return kToppingCodes;
        case CodeSpace::Taco:
            return kTacoCodes;
        case CodeSpace::Burger:
            return kBurgerCodes;
        case CodeSpace::Hotdog:
            return kHotdogCodes;
        default:
            return {};
    }
}

// Plate states beside the code: main dish 2 runs of its own.
constexpr std::array<std::pair<int, int>, 4> kTacoStates{{{31, 2}, {33, 3}, {32, 4}, {34, 5}}};
constexpr std::array<std::pair<int, int>, 2> kTaco2States{{{21, 2}, {22, 3}}};
constexpr std::array<std::pair<int, int>, 2> kHotdogStates{{{6, 2}, {7, 3}}};

// Pairs are {code, state}. The taco run does not follow code order: 33 has state 3 and 32 has
// state 4, so a state must be looked up here and not computed from the code.
std::span<const std::pair<int, int>> stateRun(CodeSpace space) noexcept {
    switch (space) {
        case CodeSpace::Taco:
            return kTacoStates;
        case CodeSpace::WholeTaco2:
            return kTaco2States;
        case CodeSpace::Hotdog:
            return kHotdogStates;
        default:
            return {};
    }
}

// These spaces need no table of pairs, but plateState still checks that the code exists before
// adding one.
bool codeStatePlusOne(CodeSpace space) noexcept {
    return space == CodeSpace::Toppings || space == CodeSpace::Burger || space == CodeSpace::WholeBurrito;
}

// The lists named Made feed codesOf, which hands them out as spans; they have static storage, so
// the spans stay valid. A code added to a layer table must be added here too, or makeDishId and
// decodeDish will not accept it.
constexpr std::array kBurgerMade{1, 2, 3, 4, 5, 22, 23, 24};
constexpr std::array kHotdogMade{6, 7};
constexpr std::array kToppingsMade{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr std::array kTacoMade{31, 32, 33, 34};
constexpr std::array kWholeBurritoMade{1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array kWholeTaco2Made{21, 22};
constexpr std::array kWholeTacoMade{31, 32};

}  // namespace

std::string_view layerName(Layer layer) noexcept {
    switch (layer) {
        case Layer::plate:
            return "plate";
        case Layer::meat:
            return "meat";
        case Layer::tomato:
            return "tomato";
        case Layer::salad:
            return "salad";
        case Layer::sauce:
            return "sauce";
        case Layer::sauce2:
            return "sauce2";
    }
    return "";
}

std::optional<int> dishBase(int kitchen) noexcept {
    return kitchenRecord(kitchen).dishBase;
}

namespace {
// The order of the tests matters: a record with runTimeBaseByNumber keeps its own base even while
// a mode flag is set. Such a record without a base gives 0.
int curIdOf(const KitchenRecord& k, bool anyModeFlag) noexcept {
    if (k.runTimeBaseByNumber) return k.dishBase.value_or(0);
    if (anyModeFlag) return kEventDishBase;
    return 50000;
}
}  // namespace

int GetCurId(int restaurantNr, bool anyModeFlag) noexcept {
    return curIdOf(kitchenRecord(restaurantNr), anyModeFlag);
}

// A seasonal event and the endless mode count alike as the mode flag; the kitchen comes from the
// level's station and not from a number passed in.
int GetCurId(const GameManage& manage) noexcept {
    return curIdOf(manage.stationKitchen(), manage.seasonalEvent() || manage.infinityMode);
}

// Drink and side are settled before the record is read, so they have the same space in each
// kitchen.
CodeSpace codeSpace(int kitchen, DishKind kind) noexcept {
    if (kind == DishKind::Drink) return CodeSpace::Drink;
    if (kind == DishKind::Side) return CodeSpace::Side;
    const KitchenRecord& k = kitchenRecord(kitchen);
    return kind == DishKind::Main1 ? k.main1Space : k.main2Space;
}

std::span<const int> codesOf(int kitchen, DishKind kind) noexcept {
    const KitchenRecord* k = findKitchen(kitchen);
    if (!k) return {};
    // The record lives for the whole run, so its one drink and side code can be handed out as a span.
    if (kind == DishKind::Drink) return std::span<const int>(&k->drinkCode, 1);
    if (kind == DishKind::Side) return std::span<const int>(&k->sideCode, 1);
    switch (codeSpace(kitchen, kind)) {
        case CodeSpace::Burger:
            return kBurgerMade;
        case CodeSpace::Hotdog:
            return kHotdogMade;
        case CodeSpace::Toppings:
            return kToppingsMade;
        case CodeSpace::Taco:
            return kTacoMade;
        case CodeSpace::WholeBurrito:
            return kWholeBurritoMade;
        case CodeSpace::WholeTaco2:
            return kWholeTaco2Made;
        case CodeSpace::WholeTaco:
            return kWholeTacoMade;
        default:
            return {};
    }
}

// Drink and side ignore the code and show the meat layer alone. In a layered space the toppings
// join plate and meat: Toppings code 12 gives plate, meat, sauce, sauce2 and salad.
std::optional<LayerSet> layersOfCode(CodeSpace space, int code) noexcept {
    if (space == CodeSpace::Drink || space == CodeSpace::Side) return bit(Layer::meat);
    for (const auto& entry : layeredTable(space))
        if (entry.code == code) return static_cast<LayerSet>(kPlateAndMeat | entry.toppings);
    return std::nullopt;
}

// No two entries of a table share a topping set, so the first match is the only one. Meat is not
// checked: an empty set gives code 1 in Toppings, just as bare meat does, so a caller that cares
// must test for meat itself.
std::optional<int> codeOfLayers(CodeSpace space, LayerSet shown) noexcept {
    const auto toppings = static_cast<LayerSet>(shown & kToppingLayers);
    for (const auto& entry : layeredTable(space))
        if (entry.toppings == toppings) return entry.code;
    return std::nullopt;
}

// Entries count from 1: code 8 of WholeBurrito is entry 8, 22 of WholeTaco2 is entry 2 and 31 of
// WholeTaco is entry 1. That leaves 0 free to mean no entry.
std::optional<int> wholeEntry(CodeSpace space, int code) noexcept {
    if (space == CodeSpace::WholeBurrito && code >= 1 && code <= 8) return code;
    if (space == CodeSpace::WholeTaco2 && (code == 21 || code == 22)) return code - 20;
    if (space == CodeSpace::WholeTaco && (code == 31 || code == 32)) return code - 30;
    return std::nullopt;
}

// Burger code 22 gives state 23, while burger code 6 is not in the table and gives nothing. Taco
// code 33 gives 3 from its run.
std::optional<int> plateState(CodeSpace space, int code) noexcept {
    if (codeStatePlusOne(space)) {
        const bool known = space == CodeSpace::WholeBurrito ? wholeEntry(space, code).has_value()
                                                            : layersOfCode(space, code).has_value();
        return known ? std::optional<int>(code + 1) : std::nullopt;
    }
    for (const auto& [c, state] : stateRun(space))
        if (c == code) return state;
    return std::nullopt;
}

std::optional<int> codeOfPlateState(CodeSpace space, int state) noexcept {
    if (codeStatePlusOne(space)) {
        // Going back through plateState applies the same test for known codes in both directions:
        // Burger state 23 gives code 22, but state 1 would mean code 0, which no table has.
        if (const auto s = plateState(space, state - 1); s && *s == state) return state - 1;
        return std::nullopt;
    }
    for (const auto& [code, s] : stateRun(space))
        if (s == state) return code;
    return std::nullopt;
}

std::optional<int> makeDishId(int kitchen, DishKind kind, int code) noexcept {
    const auto base = dishBase(kitchen);
    if (!base) return std::nullopt;
    for (const int c : codesOf(kitchen, kind))
        if (c == code) return *base + code;
    return std::nullopt;
}

// The kinds are tried in a fixed order and the first that lists the code wins, so the codes of one
// kitchen's kinds must not overlap. An id at or below the base, such as 0 for no dish, is turned
// away before the search.
std::optional<DishRef> decodeDish(int kitchen, int dishId) noexcept {
    const auto base = dishBase(kitchen);
    if (!base || dishId <= *base) return std::nullopt;
    const int code = dishId - *base;
    for (const DishKind kind : {DishKind::Main1, DishKind::Main2, DishKind::Drink, DishKind::Side})
        for (const int c : codesOf(kitchen, kind))
            if (c == code) return DishRef{kind, code};
    return std::nullopt;
}

}  // namespace game
