// The later kitchen's plate lattices.
#include "game/kitchen/later/later_lattice.h"

#include <array>
#include <utility>

namespace game::later {
namespace {

using L = Layer;

// Per plate state 2 to 16: the missing topping layers, in the order they are counted, with the new code.
struct StepRow {
    // Only the first count pairs of a row are read. The rest of the array is value-initialised, so
    // a count larger than the pairs listed could return code 0 as if it were a dish.
    int count;
    std::array<std::pair<Layer, int>, 4> next;
};
// Each order of toppings meets at the same code: sauce then sauce2 goes 2, state 3, 6, and sauce2
// then sauce goes 3, state 4, 6. Code 16 has all four layers, and its state 17 needs no row.
constexpr std::array<StepRow, 15> kLayerSteps{{
    {4, {{{L::sauce, 2}, {L::sauce2, 3}, {L::tomato, 4}, {L::salad, 5}}}},  // 2: main item alone
    {3, {{{L::sauce2, 6}, {L::tomato, 7}, {L::salad, 8}}}},
    {3, {{{L::sauce, 6}, {L::tomato, 9}, {L::salad, 10}}}},
    {3, {{{L::sauce, 7}, {L::sauce2, 9}, {L::salad, 11}}}},
    {3, {{{L::sauce, 8}, {L::sauce2, 10}, {L::tomato, 11}}}},
    {2, {{{L::salad, 12}, {L::tomato, 13}}}},
    {2, {{{L::salad, 14}, {L::sauce2, 13}}}},
    {2, {{{L::tomato, 14}, {L::sauce2, 12}}}},
    {2, {{{L::sauce, 13}, {L::salad, 15}}}},
    {2, {{{L::sauce, 12}, {L::tomato, 15}}}},
    {2, {{{L::sauce, 14}, {L::sauce2, 15}}}},
    {1, {{{L::tomato, 16}}}},
    {1, {{{L::salad, 16}}}},
    {1, {{{L::sauce2, 16}}}},
    {1, {{{L::sauce, 16}}}},
}};

// Whole-picture codes by plate state 2 to 9: cheese, chilli, salad (0: not taken).
constexpr std::array<std::array<int, 3>, 8> kWholeSteps{{
    {6, 2, 7},  // 2: main item alone
    {4, 0, 3},  // 3: chilli
    {5, 0, 0},  // 4: chilli, salad
    {0, 0, 5},  // 5: chilli, cheese
    {0, 0, 0},  // 6: all three
    {0, 4, 8},  // 7: cheese
    {8, 3, 0},  // 8: salad
    {0, 5, 0},  // 9: cheese, salad
}};

bool stateIn(int state, std::initializer_list<int> states) {
    for (const int s : states)
        if (s == state) return true;
    return false;
}

}  // namespace

// Counts one layer per call, and layers the state already includes are not in its row. State 4
// with sauce2 and tomato shown gives 9; called again with state 10 it finds neither sauce nor
// salad and gives nothing.
std::optional<int> layerStep(int state, LayerSet shown) noexcept {
    if (state < 2 || state > 16) return std::nullopt;
    const StepRow& row = kLayerSteps[static_cast<std::size_t>(state - 2)];
    for (int i = 0; i < row.count; ++i) {
        const auto [layer, code] = row.next[static_cast<std::size_t>(i)];
        if (has(shown, layer)) return code;
    }
    return std::nullopt;
}

std::optional<int> wholeStep(int state, Topping topping) noexcept {
    // Yogurt has no column in the table and must be turned away here, or the column choice below
    // would read it as salad.
    if (state < 2 || state > 9 || topping == Topping::Yogurt) return std::nullopt;
    const int column = topping == Topping::Cheese ? 0 : topping == Topping::Chilli ? 1 : 2;
    const int code = kWholeSteps[static_cast<std::size_t>(state - 2)][static_cast<std::size_t>(column)];
    if (code == 0) return std::nullopt;
    return code;
}

bool plateTakes(const KitchenRecord& kitchen, Topping topping, int state, LayerSet shown) noexcept {
    if (state < 2 || has(shown, layerOf(topping))) return false;
    // Only dishes that carry neither yogurt nor salad take one of them.
    if (kitchen.later.pair == ToppingPair::SaladOrYogurt &&
        (topping == Topping::Salad || topping == Topping::Yogurt))
        return stateIn(state, {2, 3, 4, 7});
    return true;
}

bool preOvenTakes(const KitchenRecord& kitchen, Topping topping, int state, bool dishShown,
                  LayerSet shown) noexcept {
    // For this pair the shown picture decides, not the state, and either topping shuts out the
    // other as well as itself. Chilli and salad still go by the state rule below.
    if (kitchen.later.pair == ToppingPair::CheeseOrYogurt &&
        (topping == Topping::Cheese || topping == Topping::Yogurt))
        return dishShown && !has(shown, layerOf(Topping::Cheese)) && !has(shown, L::tomato);
    return state >= 2 && !has(shown, layerOf(topping));
}

bool readyToBake(const KitchenRecord& kitchen, LayerSet shown) noexcept {
    if (has(shown, L::tomato)) return true;
    return kitchen.later.pair == ToppingPair::CheeseOrYogurt && has(shown, layerOf(Topping::Cheese));
}

// Codes do not follow state + 1 here: 31 goes with state 2, 33 with 3, 32 with 4 and 34 with 5.
std::optional<TacoMove> tacoMove(const KitchenRecord& kitchen, TacoStation station, int state) noexcept {
    using W = TacoWay;
    const W way = kitchen.later.taco;
    switch (station) {
        case TacoStation::MeatPan:
            if (way == W::ShellFirst) {
                if (state == 2) return TacoMove{3, 33};
                return std::nullopt;
            }
            if (state == 1) return TacoMove{2, 31};
            // State 100 is a plate whose topping came before its meat. The meat brings it to the
            // same state 3 and code 33 as meat first and topping second.
            if (way == W::ToppingBeforeMeat && state == 100) return TacoMove{3, 33};
            return std::nullopt;
        case TacoStation::Taco:
            if (way == W::WholePicture) {
                if (state == 2) return TacoMove{4, 32};
                return std::nullopt;
            }
            if (way == W::ShellFirst) {
                if (state == 1) return TacoMove{2, 31};
                return std::nullopt;
            }
            // Code 0 would clear the tile, so keepsDish must be set for the plate to hold its dish
            // id while it waits for meat.
            if (way == W::ToppingBeforeMeat && state == 1) return TacoMove{100, 0, true};
            if (state == 2) return TacoMove{3, 33};
            if (state == 4) return TacoMove{5, 34};
            return std::nullopt;
        case TacoStation::Guacamole:
            // An empty shell holds no dish until its meat comes: the pan writes the meat taco's id.
            if (way == W::WholePicture) {
                if (state == 0) return TacoMove{1, 0};
                return std::nullopt;
            }
            // Both orders end alike: taco then guacamole goes 2, 3, 5 and guacamole then taco goes
            // 2, 4, 5, each with code 34.
            if (state == 3) return TacoMove{5, 34};
            if (state == 2 && way != W::ShellFirst && way != W::GuacamoleLast) return TacoMove{4, 32};
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace game::later
