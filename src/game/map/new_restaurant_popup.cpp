// New-restaurant popup.
#include "game/map/new_restaurant_popup.h"

#include <cstddef>

#include "game/map/popup_tween.h"
#include "game/map/set_data.h"
#include "game/map/world_table.h"

namespace game {

// Shows the title of a newly opened restaurant and, on OK or the back key, opens a new world's map
// or shrinks away. OpenCorrectPopup stores the world in mapNr, which Close reads later. Restaurant
// 5 gives world 2 and 44 gives 15; restaurant 2 would give 1, below the range, so 0.
int UnlockedNewRestaurant::worldOpenedBy(int restaurant) noexcept {
    constexpr int kFirstWorld = 2, kLastWorld = 15;
    if ((restaurant + 1) % 3 != 0) return 0;
    const int w = (restaurant + 1) / 3;
    return w >= kFirstWorld && w <= kLastWorld ? w : 0;
}

void UnlockedNewRestaurant::onShow() {
    // The popup is shown repeatedly; bound_ keeps one listener, so one press closes once.
    if (engine::Button* ok = okButton(); ok && !bound_) {
        bound_ = true;
        ok->addListener([self = engine::Ref<UnlockedNewRestaurant>(this)] {
            if (self) self->Close();
        });
    }
    growPopup(object(), engine::Vec3::one());
}

void UnlockedNewRestaurant::OpenCorrectPopup(int nr) {
    // All titles go first, so a number outside the list leaves none showing.
    for (auto& title : titles)
        if (title) title->setActive(false);
    if (nr >= 0 && static_cast<std::size_t>(nr) < titles.size())
        if (engine::Object* title = titles[static_cast<std::size_t>(nr)].get()) title->setActive(true);
    if (const int w = worldOpenedBy(nr)) mapNr = w;
}

bool UnlockedNewRestaurant::backKey() {
    if (const engine::Button* ok = okButton(); !ok || ok->interactable) Close();
    return true;
}

void UnlockedNewRestaurant::Close() {
    // Past the last world (the endless gate) there is no map to open: world 1's would be wrong.
    SetData* setData = object().get<SetData>();
    if (setData && mapNr != 0 && worldRow(mapNr)) {
        setData->NewMapUnlocked(mapNr);
        // While the map loads the popup stays up, and the disabled button also stops backKey().
        if (setData->loading()) {
            if (engine::Button* ok = okButton()) ok->interactable = false;
            return;
        }
    }
    shrinkPopup(object());
    if (MapControllerHook* map = mapControllerOf(loadData, world())) map->CheckUnlockedRestaurantsLevels();
}

}  // namespace game
