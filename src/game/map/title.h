// The title scene: counts app starts, carries the developer toggle that opens every level, reads the
// saved progress the Play button needs, and holds the Play button (SetData).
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

// The title's stand-in for the map controller's arrival work: unlocked restaurants, won keys and
// the saved station levels, so Play picks the right world.
class TitleProgressLoad : public engine::Component {
public:
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "TitleProgressLoad"; }
};

// Copies the unlocked restaurants and the won keys from the store into GameConstan.
void loadSavedProgress();

void registerTitleScene(engine::World& world);

}  // namespace game
