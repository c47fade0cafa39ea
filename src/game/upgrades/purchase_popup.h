// The upgrade purchase popup: a tile fills it with one station's next level and shows it; it shows the
// price in coins, or all coins plus gems for the rest, and Buy raises the station one level, writes its
// keys, pays, adds to the score, refreshes and pulses the tile, moves the recommended badge and uploads
// the upgrades. One implementation; SetInfoProduct, SetInfoProduct1 and SetInfoProduct3 to
// SetInfoProduct7 differ only by the kitchen's purchase cells.
#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/state/keys.h"
#include "game/upgrades/per_family.h"
#include "game/upgrades/station_types.h"

namespace game {
namespace upgrades {

class UpgradeTile;

// What Buy takes: the whole price in coins, or every coin the player has and max(1, shortfall / 30)
// gems for the rest.
struct Charge {
    int coins = 0;
    int gems = 0;
    bool withGems = false;
    bool operator==(const Charge&) const = default;
};
[[nodiscard]] Charge chargeFor(int price, int coins) noexcept;

// One purchase cell: with the station below level 3 and the wallet holding the charge, raises the level,
// writes its key, the new cook time (pans, nacho machine) and the partner drink's key, then pays. The
// new level, or none when nothing was bought.
[[nodiscard]] std::optional<int> buyStation(const StationInfo& st, int setNew, const Charge& charge);

// Local y of the full price: lifted above the offer panel when the coins fall short.
inline constexpr float kPriceShortY = -126;
inline constexpr float kPriceFullY = -198;
// Where the hidden popup is parked.
inline constexpr float kParkedX = -1024;

class PurchasePopup : public engine::Component {
  public:
    // ---- Scene values ----
    int Restaurant_NR = 0;
    bool easterEvent = false;
    engine::Ref<engine::Object> bgBlack, upgradeCostMenu, starHolderNext, starHolderCurrent;
    engine::Ref<engine::Image> icoItem, icoItemCurrent;
    engine::Ref<engine::Text> nameItem;
    std::string starEffect = "StarUpgrade";
    engine::Color colorGreen{0.25f, 0.7f, 0.25f, 1}, colorRed{0.85f, 0.2f, 0.2f, 1};
    // Found below upgradeCostMenu on the first showing when the scene leaves them empty.
    engine::Ref<engine::Text> fullPrice, currentCoins, gemsCost;
    engine::Ref<engine::Object> orMenu;
    // The buy button's words: they name the coins and gems a press spends once gems pay for the rest.
    engine::Ref<engine::Text> buyLabel;
    static constexpr float kSpendSize = 30;

    // ---- Filled by the tile ----
    int _typeName = 0;
    int setNew = 0;
    int _price = 0;
    int _priceGem = 0;  // shown on the tile; Buy charges by _price alone
    int idProductItem = 0;
    int levelUnlock = 0;

    // ---- Computed when shown ----
    int requiredNrGems = 0;
    int requiredNrCoins = 0;
    bool buySuccessful = false;

    [[nodiscard]] int kitchen() const noexcept { return easterEvent ? kKitchenEaster : Restaurant_NR; }
    [[nodiscard]] int classSuffix() const noexcept { return suffix_; }

    void onShow() override;
    [[nodiscard]] std::string describe() const override;

    void ShowUpgradePrices();
    void Upgrade();
    void Closed();
    void AnalStuff(int val);

  protected:
    explicit PurchasePopup(int suffix) : suffix_(suffix) {}

  private:
    std::string buyKey_;  // the button's own words, back once coins alone pay
    float buySize_ = 0;
    void findPriceParts();
    void closeOver(float seconds);
    void park();
    // The first tile of this popup's class in the scene with the bought product.
    [[nodiscard]] UpgradeTile* boughtTile() const;
    static void pulse(UpgradeTile& tile, const std::string& effect, int newLevel);

    int suffix_;
};

inline constexpr FamilyNames kPopupNames{"SetInfoProduct",  "SetInfoProduct1", "",
                                         "SetInfoProduct3", "SetInfoProduct4", "SetInfoProduct5",
                                         "SetInfoProduct6", "SetInfoProduct7"};
template <int Suffix>
using PopupOf = PerFamily<PurchasePopup, Suffix, kPopupNames>;

inline PurchasePopup& addPopup(engine::Object& object, int suffix) {
    return addForFamily<PopupOf, PurchasePopup>(object, suffix);
}

}  // namespace upgrades

using PurchasePopup = upgrades::PurchasePopup;
using SetInfoProduct = upgrades::PopupOf<0>;
using SetInfoProduct1 = upgrades::PopupOf<1>;
using SetInfoProduct3 = upgrades::PopupOf<3>;
using SetInfoProduct4 = upgrades::PopupOf<4>;
using SetInfoProduct5 = upgrades::PopupOf<5>;
using SetInfoProduct6 = upgrades::PopupOf<6>;
using SetInfoProduct7 = upgrades::PopupOf<7>;

}  // namespace game
