// The upgrade tile of one station: its level by markers, the next level's price in coins or in coins and
// gems, or the maximum marker, the lock while the next level is not yet open, the recommended badge,
// and a tap that fills the purchase popup and opens it. One implementation; DragProductUpgrade,
// DragProductUpgrade1 and DragProductUpgrade3 to DragProductUpgrade7 differ only by the kitchen's tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/state/keys.h"
#include "game/upgrades/per_family.h"
#include "game/upgrades/station_types.h"

namespace game::upgrades {

class PurchasePopup;

// Seconds of game time between a tile showing and its level load in the kitchens that wait.
inline constexpr float kTileLoadDelay = 0.1f;
// The level a missing level key is saved with.
inline constexpr int kFirstLevel = 1;
// Index of the child whose showing keeps taps away (the maximum marker in the shipped tile).
inline constexpr std::size_t kGuardChild = 5;

class UpgradeTile : public engine::Component {
  public:
    // ---- Scene values ----
    int Restaurant_NR = 0;
    bool easterEvent = false;
    int stationType = 0;  // a number of the kitchen's enumeration (_type, _type1, _type3 ... _type7)
    int idProduct = 0;
    std::vector<engine::Ref<engine::Object>> markers;  // the three level markers
    engine::Ref<engine::Object> maxMarker, iconLock, reco, popupInfo, objPrice, objPriceAll;
    engine::Ref<engine::Text> txtPrice, txtPriceCoin, txtPriceGem, nameText;
    engine::Ref<engine::Image> icon;  // the station's picture at its level
    std::string enalbe = "Upgrade/PriceOn", disable = "Upgrade/PriceOff";
    // The popup's four value texts, which the tap fills.
    engine::Ref<engine::Text> txt1, txt2, txt3, txt4;

    // ---- Loaded with the next level's row ----
    int price = 0;
    int priceGem = 0;
    int levelUnlock = 0;
    std::string _nameItem;

    [[nodiscard]] int kitchen() const noexcept { return easterEvent ? kKitchenEaster : Restaurant_NR; }
    // The station of this tile's kitchen and number; none outside the enumeration.
    [[nodiscard]] std::optional<StationInfo> stationInfo() const { return station(kitchen(), stationType); }
    // The station's level as the game holds it now; none without a station.
    [[nodiscard]] std::optional<int> level() const;
    // True once the level of the last showing has been loaded; taps wait for it.
    [[nodiscard]] bool loaded() const noexcept { return loaded_; }
    // The family of the class: 0 (restaurant 1), 1 (restaurant 2), 3 to 7.
    [[nodiscard]] int classSuffix() const noexcept { return suffix_; }

    void onShow() override { updateState(); }
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDown; }
    void onPointerDown(const engine::PointerEvent&) override { tap(false); }

    // Loads the level again (after a purchase): at once or 0.1 s later, as the kitchen does.
    void updateState();
    void HideShowReco(bool show);
    // The tap of a button bound to the tile: the nacho machine's texts then take index values.
    void ClickItem() { tap(true); }

    // The level cell: the level key into the level static (a missing key is saved with the first
    // level), markers, the maximum marker or the next price, then the lock test.
    void LoadLevel();

    [[nodiscard]] std::string describe() const override;

  protected:
    explicit UpgradeTile(int suffix) : suffix_(suffix) {}

  private:
    engine::Routine DelayKeys(float time);
    // The next level's row into price, levelUnlock, _nameItem and priceGem; false for a missing row.
    bool LoadInfo(int id, int index);
    void lockTest();
    void showMarkers(MarkerRule rule, int level);
    void tap(bool fromButton);
    // Writes the popup's texts and cook time for level L; false (logged) when a row is missing.
    bool fillPopup(PurchasePopup& popup, const StationInfo& st, int level, bool fromButton);
    void PrepareNewStuff(PurchasePopup& popup, int curRank);
    static void EstablishInfoStars(PurchasePopup& popup, int curRank);

    int suffix_;
    bool loaded_ = false;
};

inline constexpr FamilyNames kTileNames{"DragProductUpgrade",  "DragProductUpgrade1", "",
                                        "DragProductUpgrade3", "DragProductUpgrade4", "DragProductUpgrade5",
                                        "DragProductUpgrade6", "DragProductUpgrade7"};
template <int Suffix>
using TileOf = PerFamily<UpgradeTile, Suffix, kTileNames>;

inline UpgradeTile& addTile(engine::Object& object, int suffix) {
    return addForFamily<TileOf, UpgradeTile>(object, suffix);
}

}  // namespace game::upgrades

namespace game {

using DragProductUpgrade = upgrades::TileOf<0>;
using DragProductUpgrade1 = upgrades::TileOf<1>;
using DragProductUpgrade3 = upgrades::TileOf<3>;
using DragProductUpgrade4 = upgrades::TileOf<4>;
using DragProductUpgrade5 = upgrades::TileOf<5>;
using DragProductUpgrade6 = upgrades::TileOf<6>;
using DragProductUpgrade7 = upgrades::TileOf<7>;

}  // namespace game
