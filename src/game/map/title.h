// The title scene: counts app starts, carries the developer toggle that opens every level, a map
// controller of world 0 whose arrival reads the saved progress and the upgrade tables before Play, and
// the Play button (SetData).
#pragma once

#include "engine/text.h"
#include "engine/world.h"

namespace game {

class MenuController : public engine::Component {
  public:
    bool statusBtnUnlockAllLevel = true;
    engine::Ref<engine::Text> nameBtnUnlockAll;  // the toggle's label

    // Developer toggle.
    void ClickUnlock();
    void cancelButton();

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "MenuController"; }
};

void registerTitleScene(engine::World& world);

}  // namespace game
