// Station roles and plate moves of restaurant 1's kitchen, the burrito kitchens and the later kitchen.
#include "recipes.h"

#include <algorithm>
#include <deque>

#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/kitchen1_tables.h"
#include "game/kitchen/kitchen_tables_r2_6.h"
#include "game/kitchen/later/later_lattice.h"
#include "game/kitchens/kitchen_record.h"

namespace autoplay {
namespace {

using game::DishKind;
using F1 = game::DragButton::Function;
using FB = game::burrito::Function;

// Describes several families of kitchen in one model: each station kind has a role and a row, each
// plate is a numbered state, and a press moves a plate from one state to another. The first and
// burrito families use fixed role tables and ask the game's own rules for each move. The later
// family instead has its roles and moves built once, before the object is handed out, and lookups
// and searches then walk those lists. Dish ids are tied to plate states, so a caller can ask what
// a plate can still become, or which stations to press from nothing to a finished dish.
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

// A kind outside the table, negative ones included, counts as a station without a role, so callers
// need not check the range.
template <class Array>
StationRole at(const Array& roles, int kind) {
    return kind >= 0 && kind < static_cast<int>(roles.size()) ? roles[static_cast<std::size_t>(kind)] : kNone;
}

// Ketchup is left out on purpose: it belongs to the other row and after() handles it by itself.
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

// An empty answer for Taco and Guacamole is what sends after() on to the taco rules. buildLater()
// dereferences the result, so it may only ask for the four kinds listed here.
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

// The families are tried in a fixed order, and a kitchen found in none of them gives nothing. Only
// the burrito family carries a table; the others hold null there, so `table_` may be read only
// once the family is known. A later kitchen must go through buildLater() before use, since its
// roles and moves start out unfilled.
std::optional<Recipes> Recipes::of(int kitchen) {
    if (kitchen == 1) return Recipes(1, Family::First, nullptr);
    if (const auto* table = game::burrito::kitchenTable(kitchen))
        return Recipes(table->restaurant, Family::Burrito, table);
    if (const game::KitchenRecord* record = game::findKitchen(kitchen); record && record->later.present) {
        Recipes later(kitchen, Family::Later, nullptr);
        later.buildLater(*record);
        return later;
    }
    return std::nullopt;
}

// The whole-picture exceptions come before the table lookup because they override its entries for
// the same two kinds.
StationRole Recipes::role(int kind) const noexcept {
    if (family_ == Family::First) return at(kFirstRoles, kind);
    if (family_ == Family::Later) return at(laterRoles_, kind);
    if (table_->wholePictures) {
        if (kind == static_cast<int>(FB::Taco)) return on(Role::Plate, 1);
        if (kind == static_cast<int>(FB::Dish1)) return kNone;
    }
    return at(kBurritoRoles, kind);
}

// Covers topping stations alone; plates, buns and pans give nothing here even where the press
// would change the plate, and takes() answers for those in a later kitchen. Nothing also comes
// back when the topping does not fit the state.
std::optional<int> Recipes::after(int kind, int state) const {
    if (role(kind).role != Role::Topping) return std::nullopt;
    if (family_ == Family::Later) {
        const Edge* e = edge(role(kind).row, kind, state);
        return e ? std::optional<int>(e->to) : std::nullopt;
    }
    if (family_ == Family::First) {
        if (const auto t = firstTopping(kind)) return game::kitchen1::afterTopping(state, *t);
        // Ketchup goes on a hot dog that has its sausage and nothing else.
        if (static_cast<F1>(kind) == F1::Ketchup && state == game::kitchen1::kHotdogSausage)
            return game::kitchen1::kHotdogKetchup;
        return std::nullopt;
    }
    if (const auto t = burritoTopping(kind)) {
        // The rule answers with a dish code, which has to be turned back into a plate state before
        // it can be compared with other states.
        if (const auto code = game::burrito::burritoAfter(*table_, state, *t))
            return game::burrito::burritoState(*code);
        return std::nullopt;
    }
    // With the burrito toppings dealt with, Taco and Guacamole are the only topping kinds left in
    // this family, so a two-way choice is enough.
    const auto filling = static_cast<FB>(kind) == FB::Taco ? game::burrito::TacoFilling::Taco
                                                           : game::burrito::TacoFilling::Guacamole;
    return game::burrito::tacoAfter(*table_, state, filling);
}

std::optional<game::DishRef> Recipes::decode(int dishId) const noexcept {
    return game::decodeDish(kitchen_, dishId);
}

// Only the two main dishes are built on plates; a drink, a side or an id that does not decode has
// no row.
std::optional<int> Recipes::rowOf(int dishId) const noexcept {
    const auto dish = decode(dishId);
    if (!dish) return std::nullopt;
    if (dish->kind == DishKind::Main1) return 0;
    if (dish->kind == DishKind::Main2) return 1;
    return std::nullopt;
}

// A later kitchen looks the code up among the states its own moves reach, so a dish no move leads
// to gives nothing. The other families compute the state from the code.
std::optional<int> Recipes::stateOf(int dishId) const noexcept {
    const auto dish = decode(dishId);
    const auto row = rowOf(dishId);
    if (!dish || !row) return std::nullopt;
    if (family_ == Family::Later) {
        const auto& states = stateOfCode_[static_cast<std::size_t>(*row)];
        const auto it = states.find(dish->code);
        return it == states.end() ? std::nullopt : std::optional<int>(it->second);
    }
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

// A breadth-first walk over topping presses, so the count kept for each state is the fewest
// presses to it. The starting state is included with 0. If one topping leads from state A to B and
// another from B to C, the result is A 0, B 1, C 2.
std::map<int, int> Recipes::reach(int row, int state, std::uint32_t shownKinds) const {
    std::map<int, int> presses{{state, 0}};
    std::deque<int> next{state};
    while (!next.empty()) {
        const int s = next.front();
        next.pop_front();
        for (int kind = 0; kind < 32; ++kind) {
            // `shownKinds` has one bit per station kind, which limits kinds to 0 to 31; a station
            // not shown cannot contribute a press.
            if (!(shownKinds & (1u << kind)) || role(kind).row != row) continue;
            const auto to = after(kind, s);
            // A state already counted was reached in as few presses or fewer, and skipping it also
            // ends the walk if moves form a loop.
            if (!to || presses.count(*to)) continue;
            presses[*to] = presses[s] + 1;
            next.push_back(*to);
        }
    }
    return presses;
}

// Unlike after(), this covers every kind of move in a later kitchen, including plates, buns and
// pans. In the other families a plate below the first dish state takes nothing here.
std::optional<int> Recipes::takes(int kind, int state) const {
    if (family_ != Family::Later) return state >= kFirstDish ? after(kind, state) : std::nullopt;
    const Edge* e = edge(role(kind).row, kind, state);
    return e ? std::optional<int>(e->to) : std::nullopt;
}

// In a later kitchen the plate that accepts a cooked item need not be the empty one, so the pan
// moves themselves are searched. `row` must be a valid row, as it indexes the lists directly.
bool Recipes::takesCooked(int row, int state) const {
    if (family_ != Family::Later) return state == kEmptyPlate;
    for (const Edge& e : edges_[static_cast<std::size_t>(row)])
        if (e.from == state && role(e.kind).role == Role::Pan) return true;
    return false;
}

bool Recipes::holdsDish(int row, int state) const {
    if (family_ != Family::Later) return state >= kFirstDish;
    // Checked before the codes, so a plate still waiting for its pan item does not count as a dish
    // even if a code is recorded for its state.
    if (state == kNoPlate || takesCooked(row, state)) return false;
    // A plate holds a dish once a pan put its item there: every state past a pan pick-up.
    for (const auto& [code, s] : stateOfCode_[static_cast<std::size_t>(row)])
        if (s == state) return true;
    return false;
}

// Lists the states a plate passes through before it holds food, in order and starting with no
// plate. Where a bun goes on a separately set out plate, that is no plate, the plated state, then
// the empty-plate state that the pan serves.
std::vector<int> Recipes::setOut(int row) const {
    std::vector<int> states{kNoPlate};
    if (family_ != Family::Later || row < 0 || row >= kRows) {
        states.push_back(kEmptyPlate);
        return states;
    }
    // Each pass adds at most one state, reached from the last one, then starts over because the
    // last one has changed. The limit of four and the check for repeats keep the chain finite.
    for (bool more = true; more && states.size() < 4;) {
        more = false;
        for (const Edge& e : edges_[static_cast<std::size_t>(row)]) {
            const Role r = role(e.kind).role;
            if (e.from != states.back() || (r != Role::Plate && r != Role::Bun) || holdsDish(row, e.to) ||
                std::find(states.begin(), states.end(), e.to) != states.end())
                continue;
            states.push_back(e.to);
            more = true;
            break;
        }
    }
    return states;
}

// The list is filled only for kitchens that bake, so the answer is false elsewhere.
bool Recipes::bakeable(int state) const {
    return std::find(bakeable_.begin(), bakeable_.end(), state) != bakeable_.end();
}

// On a baking row the toppings go on the pre-oven slot rather than the plate, so they are looked
// up in the oven list while plates and pans still use the row's own. The pointer refers into this
// object's lists and lasts no longer than they do. The first matching move wins.
const Recipes::Edge* Recipes::edge(int row, int kind, int state) const {
    if (row < 0 || row >= kRows) return nullptr;
    const auto& list =
        bakesOn(row) && role(kind).role == Role::Topping ? ovenEdges_ : edges_[static_cast<std::size_t>(row)];
    for (const Edge& e : list)
        if (e.kind == kind && e.from == state) return &e;
    return nullptr;
}

// The later kitchen's moves, straight from its station tables: the plate lattice, the whole-picture
// steps, the taco moves and the pre-oven rules, with the roles its record gives each station.
void Recipes::buildLater(const game::KitchenRecord& k) {
    using game::later::Topping;
    const game::LaterStations& st = k.later;
    const auto kindOf = [](FB f) { return static_cast<int>(f); };
    // A later call for the same kind replaces the earlier role, so the general roles below must be
    // set before their exceptions.
    const auto set = [this, &kindOf](FB f, Role r, int row) {
        laterRoles_[static_cast<std::size_t>(kindOf(f))] = on(r, row);
    };
    const bool whole = st.toppings == game::LaterToppings::WholePicture;
    const bool wholeTaco = st.taco == game::TacoWay::WholePicture;
    bakes_ = st.toppings == game::LaterToppings::PreOven;
    set(FB::Dish2, Role::Plate, 0);
    set(FB::Burrito, Role::Raw, 0);
    set(FB::PanBurrito, Role::Pan, 0);
    for (const FB t : {FB::Cheese, FB::Chilli, FB::Salad, FB::Yogurt}) set(t, Role::Topping, 0);
    // Noodles take this topping in the pan, so the plain topping role just given is replaced and
    // after() no longer offers it for plates.
    if (st.noodles) set(FB::Cheese, Role::PanTopping, 0);
    if (whole) set(FB::Yogurt, st.plate == game::LaterPlate::WholeOnObject ? Role::Bun : Role::Plate, 0);
    if (bakes_) set(FB::PizzaPreOven, Role::Oven, 0);
    set(FB::Dish1, Role::Plate, 1);
    set(FB::Meat, Role::Raw, 1);
    set(FB::PanMeat, Role::Pan, 1);
    set(FB::Taco, st.taco == game::TacoWay::ShellFirst ? Role::Bun : Role::Topping, 1);
    set(FB::Guacamole, wholeTaco ? Role::Plate : Role::Topping, 1);
    set(FB::MachineNacho, Role::Fryer, 0);

    // Main dish 1: the layers a plate state shows, and what a topping makes of it.
    const auto layers = [](int state) -> game::LayerSet {
        // In this row a state is its dish code plus one, hence the subtraction. Layers that are
        // not toppings are masked off, and a state that does not decode shows none.
        const auto l = game::layersOfCode(game::CodeSpace::Toppings, state - 1);
        return l ? static_cast<game::LayerSet>(*l & game::kToppingLayers) : 0;
    };
    const auto toppingOf = [&kindOf](FB f) { return *burritoTopping(kindOf(f)); };
    // Tries one topping on one state: the oven or the plate rule must accept it, then its layer is
    // added to those shown and the sum must be a real dish. A resulting code of 5 is returned as
    // state 6.
    const auto layered = [&](FB f, int state, bool oven) -> std::optional<int> {
        const Topping t = toppingOf(f);
        const game::LayerSet shown = layers(state);
        const bool ok = oven ? game::later::preOvenTakes(k, t, state, true, shown)
                             : game::later::plateTakes(k, t, state, shown);
        if (!ok) return std::nullopt;
        const auto code = game::later::layerStep(state, shown | game::bit(game::later::layerOf(t)));
        return code ? std::optional<int>(*code + 1) : std::nullopt;
    };
    auto& burritos = edges_[0];
    const int plated = st.emptyPlateState();
    // Code 0 means the plate carries no dish yet; the walk at the end records only codes above 0.
    burritos.push_back({kindOf(FB::Dish2), kNoPlate, plated, 0});
    if (whole) {
        // The bun station sets the plate out itself, or puts the bun on one set out without it.
        burritos.push_back({kindOf(FB::Yogurt), plated == kEmptyPlate ? kNoPlate : plated, kEmptyPlate, 0});
        burritos.push_back({kindOf(FB::PanBurrito), kEmptyPlate, kFirstDish, 1});
        for (int s = kFirstDish; s <= 9; ++s)
            for (const FB f : {FB::Cheese, FB::Chilli, FB::Salad})
                if (const auto code = game::later::wholeStep(s, toppingOf(f)))
                    burritos.push_back({kindOf(f), s, *code + 1, *code});
    } else if (bakes_) {
        // The toppings are stored as oven moves because they happen before baking, while the pan
        // moves below go in the plate list.
        for (int s = kFirstDish; s <= 17; ++s) {
            for (const FB f : {FB::Cheese, FB::Chilli, FB::Salad, FB::Yogurt})
                if (const auto to = layered(f, s, true)) ovenEdges_.push_back({kindOf(f), s, *to, *to - 1});
            // Each state ready to bake gets its own pan move from the empty plate, so a search for
            // one baked dish goes straight to it without topping presses on the plate.
            if (game::later::readyToBake(k, layers(s))) {
                bakeable_.push_back(s);
                // The baked dish keeps the state and id it had on the pre-oven slot.
                burritos.push_back({kindOf(FB::PanBurrito), kEmptyPlate, s, s - 1});
            }
        }
    } else {
        // The state in which food comes off the pan. With noodles the cheese layer is already in
        // it, so the plate starts from the state that shows cheese; if that step is refused, the
        // first dish state stays.
        int cooked = kFirstDish;
        if (st.noodles)
            if (const auto code =
                    game::later::layerStep(kFirstDish, game::bit(game::later::layerOf(Topping::Cheese))))
                cooked = *code + 1;
        burritos.push_back({kindOf(FB::PanBurrito), kEmptyPlate, cooked, cooked - 1});
        for (int s = kFirstDish; s <= 16; ++s)
            for (const FB f : {FB::Cheese, FB::Chilli, FB::Salad, FB::Yogurt}) {
                // Cheese is already counted in the cooked state, so a plate move for it would
                // offer a press the station does not make.
                if (st.noodles && f == FB::Cheese) continue;
                if (const auto to = layered(f, s, false)) burritos.push_back({kindOf(f), s, *to, *to - 1});
            }
    }

    // Main dish 2: the taco moves over every state the taco row uses.
    auto& tacos = edges_[1];
    tacos.push_back({kindOf(FB::Dish1), kNoPlate, kEmptyPlate, 0});
    for (const int s : {0, 1, 2, 3, 4, 5, 100})
        for (const auto& [f, station] : {std::pair{FB::PanMeat, game::later::TacoStation::MeatPan},
                                         {FB::Taco, game::later::TacoStation::Taco},
                                         {FB::Guacamole, game::later::TacoStation::Guacamole}})
            if (const auto move = game::later::tacoMove(k, station, s))
                tacos.push_back({kindOf(f), s, move->state, move->keepsDish ? -1 : move->code});

    // The state that shows each dish code: the first reached from no plate.
    for (int row = 0; row < kRows; ++row) {
        // Codes are carried along the walk because a -1 move has none of its own; no plate starts
        // at 0.
        std::map<int, int> codeAt{{kNoPlate, 0}};
        std::deque<int> next{kNoPlate};
        while (!next.empty()) {
            const int s = next.front();
            next.pop_front();
            for (const Edge& e : edges_[static_cast<std::size_t>(row)]) {
                if (e.from != s || codeAt.count(e.to)) continue;
                const int code = e.code < 0 ? codeAt[s] : e.code;
                codeAt[e.to] = code;
                // The walk is breadth-first, so when several states show one code, the one fewest
                // moves from no plate is kept.
                if (code > 0 && !stateOfCode_[static_cast<std::size_t>(row)].count(code))
                    stateOfCode_[static_cast<std::size_t>(row)][code] = e.to;
                next.push_back(e.to);
            }
        }
    }
}

// Finds the fewest moves between two states and turns them into station kinds in pressing order.
// An unreachable target gives nothing, while equal states give an empty list. With `oven` set,
// `row` no longer chooses the list.
std::optional<std::vector<int>> Recipes::path(int row, int from, int to, bool oven) const {
    const auto& list = oven ? ovenEdges_ : edges_[static_cast<std::size_t>(row)];
    // Remembers the move that first reached each state; the null entry at the start marks where
    // the walk back ends.
    std::map<int, const Edge*> came{{from, nullptr}};
    std::deque<int> next{from};
    while (!next.empty() && !came.count(to)) {
        const int s = next.front();
        next.pop_front();
        for (const Edge& e : list)
            if (e.from == s && !came.count(e.to)) {
                came[e.to] = &e;
                next.push_back(e.to);
            }
    }
    if (!came.count(to)) return std::nullopt;
    std::vector<const Edge*> edges;
    // Collected from the target backwards, which is why the next loop runs in reverse.
    for (int s = to; came[s]; s = came[s]->from) edges.push_back(came[s]);
    std::vector<int> kinds;
    for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
        const int kind = (*it)->kind;
        // A pan move stands for cooking as well as taking off. With noodles, a plate move followed
        // by a pan move becomes Dish2, Burrito, Cheese, PanBurrito.
        if (role(kind).role == Role::Pan) {
            // The raw item goes on the pan first; noodles take their topping between the stages.
            for (int k = 0; k < static_cast<int>(laterRoles_.size()); ++k)
                if (role(k).row == row && role(k).role == Role::Raw) kinds.push_back(k);
            if (!bakes_)
                for (int k = 0; k < static_cast<int>(laterRoles_.size()); ++k)
                    if (role(k).row == row && role(k).role == Role::PanTopping) kinds.push_back(k);
        }
        kinds.push_back(kind);
    }
    return kinds;
}

// Gives the full list of stations from nothing to the finished dish, for later kitchens only. An
// id that is no main dish, or that no move reaches, has no plan.
std::optional<std::vector<int>> Recipes::plan(int dishId) const {
    if (family_ != Family::Later) return std::nullopt;
    const auto row = rowOf(dishId);
    const auto state = stateOf(dishId);
    if (!row || !state) return std::nullopt;
    if (!bakesOn(*row)) return path(*row, kNoPlate, *state, false);
    // Assembled on a pre-oven slot, baked, then taken off the pan onto a plate.
    auto toppings = path(0, kFirstDish, *state, true);
    if (!toppings) return std::nullopt;
    std::vector<int> kinds{static_cast<int>(FB::Burrito)};
    kinds.insert(kinds.end(), toppings->begin(), toppings->end());
    // The plate comes before the pan because baked items can only move onto an empty plate. A dish
    // with cheese as its one topping gives Burrito, Cheese, PizzaPreOven, Dish2, PanBurrito.
    for (const FB f : {FB::PizzaPreOven, FB::Dish2, FB::PanBurrito}) kinds.push_back(static_cast<int>(f));
    return kinds;
}

}  // namespace autoplay
