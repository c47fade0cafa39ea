// How the dishes of a kitchen are made, read from the kitchen's own tables: what each station kind does
// (puts out plates, puts raw items on pans, takes cooked items off, adds a topping, starts the side
// machine), the plate states of each dish and which press takes a plate from one state to the next.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/customers/dish_ids.h"

namespace game {
struct KitchenRecord;
}
namespace game::burrito {
struct KitchenTable;
}

namespace autoplay {

// The two plate lines of a kitchen: main dish 1 and main dish 2.
inline constexpr int kRows = 2;

enum class Role : std::uint8_t {
    None,        // nothing to make with it (drink machines, bare trays)
    Plate,       // puts an empty plate on the first free slot of its line
    Raw,         // puts a raw item on the first free pan of its line
    Pan,         // a pan: takes its cooked item onto the first empty plate, or its burnt one to the bin
    Topping,     // adds to the first plate of its line that takes it
    Fryer,       // starts the side machine
    Bun,         // readies a set-out plate for the cooked item (a bun under it, a shell around it)
    PanTopping,  // tops the item on a pan between its two cooking stages
    Oven,        // a pre-oven slot: sends the dish assembled on it to a pan to bake
};

struct StationRole {
    Role role = Role::None;
    int row = 0;
};

// The station families: restaurant 1's kitchen, the burrito kitchen restaurants 2 to 6 share, and the
// later kitchen of restaurants 7 to 40, the seasonal restaurants and the endless mode.
enum class Family : std::uint8_t { First, Burrito, Later };

class Recipes {
  public:
    // The kitchen of a restaurant (1 to 40) or of a mode (41 to 46); nothing for one no family serves.
    [[nodiscard]] static std::optional<Recipes> of(int kitchen);

    [[nodiscard]] int kitchen() const noexcept { return kitchen_; }
    [[nodiscard]] Family family() const noexcept { return family_; }

    // What a station kind (its scene value) does.
    [[nodiscard]] StationRole role(int kind) const noexcept;
    // The state a topping station's press gives a plate of its line in `state` (in the kitchens that
    // bake, a dish on a pre-oven slot); nothing when the plate does not take it.
    [[nodiscard]] std::optional<int> after(int kind, int state) const;
    // The state any press of the station (in the later kitchen a plate, bun, pan pick-up or topping;
    // elsewhere a topping) gives a plate in `state`: the first plate of its line for which this has a
    // value takes the press.
    [[nodiscard]] std::optional<int> takes(int kind, int state) const;
    // A set-out plate in `state` takes the line's cooked item.
    [[nodiscard]] bool takesCooked(int row, int state) const;
    // The plate in `state` holds a dish that is made (not a plate still waiting for its cooked item).
    [[nodiscard]] bool holdsDish(int row, int state) const;
    // The plate states a line passes through before its cooked item, from no plate on: the plate press and,
    // where a bun or shell goes on first, the press that readies it.
    [[nodiscard]] std::vector<int> setOut(int row) const;
    // Dishes are assembled on pre-oven slots and baked on the pans.
    [[nodiscard]] bool bakes() const noexcept { return bakes_; }
    // The line whose dishes bake: main dish 1 of a kitchen that bakes.
    [[nodiscard]] bool bakesOn(int row) const noexcept { return bakes_ && row == 0; }
    // A pre-oven dish in `state` may go in to bake.
    [[nodiscard]] bool bakeable(int state) const;

    // The presses that make a main dish from an empty kitchen, station kinds in order: a pan's kind is
    // its pick-up once its item is cooked (the raw item goes on before it), a pan topping waits for the
    // pan's first stage, the pre-oven slot bakes. Nothing for a dish the kitchen cannot make.
    [[nodiscard]] std::optional<std::vector<int>> plan(int dishId) const;

    // The plate line of a main dish, and the plate state that shows it; nothing for drinks, sides and
    // ids of another kitchen.
    [[nodiscard]] std::optional<int> rowOf(int dishId) const noexcept;
    [[nodiscard]] std::optional<int> stateOf(int dishId) const noexcept;
    [[nodiscard]] bool isDrink(int dishId) const noexcept;
    [[nodiscard]] bool isSide(int dishId) const noexcept;

    // Plate states: none, an empty plate, and from here on a dish with its cooked item.
    static constexpr int kNoPlate = 0;
    static constexpr int kEmptyPlate = 1;
    static constexpr int kFirstDish = 2;

    // Presses of topping stations from `state` to every state they reach, counting the presses; only the
    // kinds in `shown` are pressed.
    [[nodiscard]] std::map<int, int> reach(int row, int state, std::uint32_t shownKinds) const;

    // A press of a later kitchen's station and the plate state it leads from and to; `code` the dish
    // code the plate holds after it (-1: the one it held).
    struct Edge {
        int kind, from, to, code;
    };

  private:
    Recipes(int kitchen, Family family, const game::burrito::KitchenTable* table)
        : kitchen_(kitchen), family_(family), table_(table) {}
    [[nodiscard]] std::optional<game::DishRef> decode(int dishId) const noexcept;
    void buildLater(const game::KitchenRecord& record);
    [[nodiscard]] const Edge* edge(int row, int kind, int state) const;
    [[nodiscard]] std::optional<std::vector<int>> path(int row, int from, int to, bool oven) const;

    int kitchen_;
    Family family_;
    const game::burrito::KitchenTable* table_;
    // The later kitchen's moves by line (the pre-oven slots' moves apart), its station roles by kind, the
    // plate state that shows each dish code, and the pre-oven states that may bake.
    std::array<std::vector<Edge>, kRows> edges_;
    std::vector<Edge> ovenEdges_;
    std::array<StationRole, 19> laterRoles_{};
    std::array<std::map<int, int>, kRows> stateOfCode_;
    std::vector<int> bakeable_;
    bool bakes_ = false;
};

}  // namespace autoplay
