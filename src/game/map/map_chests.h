// Treasure chests between the level buttons: level chests that open once a level is unlocked,
// restaurant gates that open their restaurant with keys, and event chests opened by event progress.
// Each keeps its opened flag under "_MapChestBoxId_" and its id, and re-checks itself every 0.3 s while
// shown.
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/object.h"
#include "game/map/map_controller_hook.h"

namespace game {

// What every chest kind shares: its id, picture, popups and the periodic check.
class MapChest : public engine::Component {
  public:
    // ---- Scene values ----
    // A decimal level number for a level chest, so its flag travels with the cloud's level records.
    int idPlayerPref = 0;
    engine::Ref<engine::Object> actualChest;  // the chest picture, with its animation
    engine::Ref<engine::Object> rewardPopup, rewardNotReadyPopup;
    engine::Ref<MapControllerHook> loadData;  // empty: the scene's

    static constexpr float kCheckPeriod = 0.3f;
    static constexpr int kLowMemoryMB = 3072;
    static constexpr float kNotReadyScale = 0.5f, kNotReadyAlpha = 0.5f;

    [[nodiscard]] bool opened() const;
    void markOpened();

    void onStart() override;
    [[nodiscard]] std::string describe() const override;

  protected:
    virtual void check() = 0;
    // The chest's own button, bound to its tap.
    [[nodiscard]] engine::Button* ownButton() const { return object().get<engine::Button>(); }
    void drawReady(bool ready);
    // Level mode of the not-ready popup, with the level to reach.
    void openNotReady(int level);
    void showReward();
    [[nodiscard]] MapControllerHook* map() const { return mapControllerOf(loadData, world()); }

  private:
    void runCheck();
    [[nodiscard]] const std::string& openedKey() const;
    mutable std::string key_;
    mutable int keyId_ = 0;
};

class MyMapChestBox : public MapChest {
  public:
    // ---- Scene values ----
    int unlockLvl = 0;
    int unlockRestaurant = 0;
    std::string chestOpen, chestClosed;              // pictures
    engine::Ref<engine::Object> openSuccessfulAnim;  // optional
    bool isUnlockRestaurant = false;
    // A gate's base gems in the gift box it opens; 0: the box's own value.
    int giftGemValue = 0;

    static constexpr const char* kOpenAnimation = "ChestOpenAnimation";

    void OpenChest();
    void CheckIfCanUnlockRestaurant();

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "MyMapChestBox"; }

  protected:
    void check() override;

  private:
    void setPicture(const std::string& sprite);
    // A gate whose restaurant is open is hidden and counts as opened.
    void hideOpenGate();
};

class MyMapEventChestBox : public MapChest {
  public:
    // ---- Scene values ----
    int unlockEventLvl = 0;

    void OpenChest();
    // The map's event has reached unlockEventLvl.
    [[nodiscard]] bool ready() const;

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "MyMapEventChestBox"; }

  protected:
    void check() override;
};

}  // namespace game
