// The sync popup: when a better cloud copy waits, it shows the device's and the cloud's coins, gems, level
// and keys with the copy's date, and lets the player load the cloud copy or keep this device's progress.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/text.h"
#include "game/state/services.h"

namespace game {

class SyncProgress : public engine::Component, public SyncPopupHook {
  public:
    engine::Ref<engine::Text> coins1, gems1, level1, key1, coins2, gems2, level2, key2, date2;

    void onCreate() override;
    void onShow() override;
    void onDestroy() override;
    [[nodiscard]] std::shared_ptr<const engine::LifeToken> hookLife() const override { return lifeToken(); }
    // Makes the popup object visible; its panel opens 0.1 s later while a copy waits.
    void showPopup() override;

    void ButLoadFromCloud();
    void ButKeepLocal();
    [[nodiscard]] const char* typeName() const override { return "SyncProgress"; }

  private:
    void fill();
    [[nodiscard]] engine::Object* panel() const { return object().firstChild(); }
};

// The popup object under parent, hidden, with its panel, nine texts and two buttons.
engine::Object& buildSyncPopup(engine::Object& parent);

}  // namespace game
