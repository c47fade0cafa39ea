// How the dishes of a kitchen are made, read from the kitchen's own tables: what each station kind does
// (puts out plates, puts raw items on pans, takes cooked items off, adds a topping, starts the side
// machine), the plate states of each dish and which topping takes a plate from one state to the next.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "game/customers/dish_ids.h"

namespace game::burrito {
struct KitchenTable;
}

namespace autoplay {

// The two plate lines of a kitchen: main dish 1 and main dish 2.
inline constexpr int kRows = 2;

enum class Role : std::uint8_t {
    None,     // nothing to make with it (drink machines, bare trays)
    Plate,    // puts an empty plate on the first free slot of its line
    Raw,      // puts a raw item on the first free pan of its line
    Pan,      // a pan: takes its cooked item onto the first empty plate, or its burnt one to the bin
    Topping,  // adds to the first plate of its line that takes it
    Fryer,    // starts the side machine
};

struct StationRole {
    Role role = Role::None;
    int row = 0;
};

// The station families: restaurant 1's kitchen, and the burrito kitchen restaurants 2 to 6 share.
enum class Family : std::uint8_t { First, Burrito };

class Recipes {
  public:
    // The kitchen of a restaurant; nothing for one no family serves.
    [[nodiscard]] static std::optional<Recipes> of(int restaurant);

    [[nodiscard]] int kitchen() const noexcept { return kitchen_; }
    [[nodiscard]] Family family() const noexcept { return family_; }

    // What a station kind (its scene value) does.
    [[nodiscard]] StationRole role(int kind) const noexcept;
    // The state a topping station's press gives a plate of its line in `state`; nothing when the plate
    // does not take it.
    [[nodiscard]] std::optional<int> after(int kind, int state) const;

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

  private:
    Recipes(int kitchen, Family family, const game::burrito::KitchenTable* table)
        : kitchen_(kitchen), family_(family), table_(table) {}
    [[nodiscard]] std::optional<game::DishRef> decode(int dishId) const noexcept;

    int kitchen_;
    Family family_;
    const game::burrito::KitchenTable* table_;
};

}  // namespace autoplay
