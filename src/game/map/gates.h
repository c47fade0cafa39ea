// Restaurant keys on the map: the keys held (memory or store, whichever is larger), whether a restaurant
// is open, and the label under a locked restaurant that shows keys held over keys needed.
#pragma once

#include "engine/object.h"
#include "engine/text.h"

namespace game {

// The larger of the keys in memory and in "NrCurrentKeys", written back into memory.
int syncKeysHeld();
// Open by its flag in memory or by its "KeyRestaurant_" key; false outside the table.
[[nodiscard]] bool restaurantOpen(int restaurant);

class KeysNeededRestaurant : public engine::Component {
  public:
    // ---- Scene values ----
    int unlockRestaurant = 0;
    engine::Ref<engine::Object> numbersTxt;  // carries a text

    // Hides the label, or writes "held/needed" ("2/3").
    void refresh();

    void onStart() override { refresh(); }
    [[nodiscard]] const char* typeName() const override { return "KeysNeededRestaurant"; }
};

}  // namespace game
