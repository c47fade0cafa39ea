// The world selection popup of the maps: one entry per world with its button (locked until the world
// before it is played through), the current world marked, and the share of three-star levels of each.
#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scroll_view.h"
#include "game/map/back_key_popup.h"
#include "game/map/map_controller_hook.h"

namespace game {

class WorldMenu : public engine::Component, public BackKeyPopup {
  public:
    // ---- Scene values ----
    // Children are the world entries, child i for world i + 1, and one entry more than there are worlds.
    // An entry's children by position: 0 highlight, 1 button (an image), 2 name text, 4 progress bar
    // (its first child the fill), 5 percentage text, and optionally 6 a lock picture shown while locked.
    engine::Ref<engine::Object> butsHolder;
    engine::Color selectedTextCol{0.55f, 0.08f, 0.02f, 1};
    engine::Color unselectedbgCol{0.75f, 0.75f, 0.75f, 1};
    engine::Ref<engine::Object> scrolledContainer;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::Object> canvas;       // parent of the loading overlay; empty: this object
    engine::Ref<engine::Object> closeButton;  // carries a button
    engine::Ref<MapControllerHook> loadData;  // empty: the scene's

    // Collected when the menu is shown.
    std::vector<engine::Ref<engine::Button>> worldsButs;

    static constexpr float kUnselectedScale = 0.9f;

    // Share (0 to 1) of the world's levels that hold three stars; another number reads world 1.
    [[nodiscard]] static float GetProgressForWorld(int index);
    // "50.0%".
    [[nodiscard]] static std::string progressText(float share);
    void WorldTeleport(int newID);
    void Close();
    bool backKey() override {
        Close();
        return true;
    }

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "WorldMenu"; }

  private:
    void prepare();
    void markCurrent(int world);
    void scrollTo(engine::Object& entry);
    // Shows only the entries whose centre lies inside the view (the window does not clip).
    void cull();
    [[nodiscard]] engine::Object* entry(int world) const;
    std::vector<bool> bound_;
    bool scrollBound_ = false, closeBound_ = false;
};

}  // namespace game
