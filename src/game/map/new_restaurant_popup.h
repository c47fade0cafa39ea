// The popup that announces a restaurant just opened behind its gate; for the first restaurant of a world
// its OK button opens that world's map.
#pragma once

#include <vector>

#include "engine/button.h"
#include "engine/object.h"
#include "game/map/back_key_popup.h"
#include "game/map/map_controller_hook.h"

namespace game {

class UnlockedNewRestaurant : public engine::Component, public BackKeyPopup {
  public:
    // ---- Scene values ----
    // Title objects by restaurant number; entries may be empty.
    std::vector<engine::Ref<engine::Object>> titles;
    engine::Ref<engine::Object> okBut;        // carries a button
    engine::Ref<MapControllerHook> loadData;  // empty: the scene's
    // The world whose first restaurant was shown last, or 0; kept between uses of the popup.
    int mapNr = 0;

    void OpenCorrectPopup(int nr);
    // The OK button. Opens world mapNr's map when the popup's object carries the title's SetData and
    // that world exists; otherwise, or when no load starts, hides and re-checks the level buttons.
    void Close();
    // As the OK button; once it has started the new world's map, nothing more.
    bool backKey() override;

    // World w (2 to 15) for restaurant 3w - 1; 0 for any other restaurant.
    [[nodiscard]] static int worldOpenedBy(int restaurant) noexcept;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "UnlockedNewRestaurant"; }

  private:
    [[nodiscard]] engine::Button* okButton() const { return okBut ? okBut->get<engine::Button>() : nullptr; }
    bool bound_ = false;
};

}  // namespace game
