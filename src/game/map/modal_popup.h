// Modal popups of the map: a popup whose full-window shade shows is drawn over everything else and the
// shade takes every press outside it; the back key leaves the top one as its own close button would.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/world.h"

namespace game {

// On a popup's shade. While shown, the popup and every holder above it stand last among their
// siblings, so the shade lies over the rest of the screen; hidden, each goes back in front of the
// neighbour it stood before.
class ModalShade : public engine::Component {
  public:
    void onShow() override;
    void onHide() override;

    // The object that is the popup: the shade itself, or where the shade is a bare backdrop, its holder.
    [[nodiscard]] engine::Object& popup() const;
    // Leaves the popup as its own way out would (its back-key handling, else its close button, else it
    // hides); false when it is already on its way out.
    bool leave();

    [[nodiscard]] const char* typeName() const override { return "ModalShade"; }

    // The holder the popup is raised within: the map's root, whose own place stays.
    engine::Ref<engine::Object> within;

  private:
    struct Moved {
        engine::Ref<engine::Object> object, before;  // before: the sibling it stood in front of
    };
    std::vector<Moved> moved_;
};

// A part that stays over raised popups: the map lesson points into the level screen. With `over` set,
// only over the popups below that object; any other popup (a sync question) rises over it.
class KeepOnTop : public engine::Component {
  public:
    engine::Ref<engine::Object> over;

    [[nodiscard]] bool keepsOver(const engine::Object& popup) const;
    [[nodiscard]] const char* typeName() const override { return "KeepOnTop"; }
};

// Puts a ModalShade on every full-window shade below root.
void makeShadesModal(engine::Object& root);

// The top shown modal popup below root that is not already leaving is left its own way; false when
// none is open.
bool leaveTopModal(engine::Object& root);

}  // namespace game
