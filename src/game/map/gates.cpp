// Keys held, open restaurants and the keys label.
#include "game/map/gates.h"

#include <algorithm>
#include <cstddef>

#include "game/state/game_constan.h"

namespace game {

// Memory never goes down here: with 3 keys held and 2 stored, the result stays 3.
int syncKeysHeld() {
    auto& held = GameConstan::nrCurrentKeys;
    held = std::max(held, state::store().getInt(keys::kNrCurrentKeys, 0));
    return held;
}

bool restaurantOpen(int restaurant) {
    const auto& open = GameConstan::unlockedRestaurant;
    // The range test comes before both lookups, so a number outside the table counts as closed
    // whatever its store key says.
    if (restaurant < 0 || static_cast<std::size_t>(restaurant) >= open.size()) return false;
    return open[static_cast<std::size_t>(restaurant)] ||
           state::store().getInt(keys::keyRestaurant(restaurant), 0) == 1;
}

void KeysNeededRestaurant::refresh() {
    const int held = GameConstan::nrCurrentKeys;
    const int needed = GameConstan::keysForRestaurant(unlockRestaurant);
    // An open restaurant hides the label even when fewer keys are held than it needed.
    if (held >= needed || restaurantOpen(unlockRestaurant)) {
        object().setActive(false);
        return;
    }
    // Without numbersTxt, the text on the label's own object is used.
    engine::Object* holder = numbersTxt ? numbersTxt.get() : &object();
    if (auto* t = holder->get<engine::Text>()) t->text = std::to_string(held) + "/" + std::to_string(needed);
}

}  // namespace game
