// Upgrade tile: level load, display and the tap that fills the purchase popup.
#include "game/upgrades/upgrade_tile.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchens/kitchen_record.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "game/state/station_levels.h"
#include "game/upgrades/item_imgs.h"
#include "game/upgrades/purchase_popup.h"

namespace game::upgrades {
namespace {

// Carries an upgrade tile from its showing to the opened purchase popup. Each showing reads the
// station's saved level into a level static that lives outside the tile, then sets markers,
// picture, price or maximum marker, and lock. The next level's row stays in the tile's fields, and
// a tap copies these to the popup, so taps are ignored until the load has run. Level and row must
// therefore be loaded again after a purchase, through updateState.
constexpr auto& show = engine::setShown;

// Checks the whole hierarchy, so an active object under a hidden parent does not count as on
// screen. Null counts as not on screen.
bool onScreen(const engine::Object* o) {
    return o && o->activeInHierarchy();
}

void setText(const engine::Ref<engine::Text>& t, std::string value) {
    if (engine::Text* p = t.get()) p->text = std::move(value);
}

// The image on the object that holds a price text: the panel's background.
void setBackground(const engine::Ref<engine::Text>& priceText, const std::string& sprite) {
    engine::Object* holder = priceText ? priceText->object().parent() : nullptr;
    if (auto* image = holder ? holder->get<engine::Image>() : nullptr) image->sprite = sprite;
}

std::string decimal(int value) {
    return std::to_string(value);
}

// The round pan of restaurant 1 is the one station whose free level says so.
bool saysFree(int kitchen, int type) {
    return kitchenRecord(kitchen).upgrades.roundPanSaysFree &&
           type == static_cast<int>(Product_Type::Round_Pan);
}

}  // namespace

std::optional<int> UpgradeTile::level() const {
    // Reads the level static and not the store, so before the first load it gives whatever the
    // static holds.
    const auto st = stationInfo();
    if (!st || !st->level) return std::nullopt;
    return *st->level;
}

void UpgradeTile::updateState() {
    // Cleared first so that taps are refused during the delay, while the tile may still show its
    // old level.
    loaded_ = false;
    if (loadsLater(kitchen()))
        startRoutine(DelayKeys(kTileLoadDelay));
    else
        LoadLevel();
}

engine::Routine UpgradeTile::DelayKeys(float time) {
    co_await engine::waitSeconds(time);
    LoadLevel();
    co_await engine::nextFrame();
}

void UpgradeTile::HideShowReco(bool on) {
    show(reco, on);
}

void UpgradeTile::LoadLevel() {
    const auto st = stationInfo();
    // Returns with loaded_ still false, so a tile without a station never reacts to taps.
    if (!st || !st->level) {
        engine::log::warn("upgrade tile ", object().path(), ": kitchen ", kitchen(), " has no station ",
                          stationType);
        return;
    }
    platform::Store& store = state::store();
    const int lowest = SavedStations::kLowestLevel, highest = SavedStations::kHighestLevel;
    // The key decides, not the static: a saved level overwrites whatever the static held.
    if (store.hasKey(st->levelKey)) {
        *st->level = state::readIndex(st->levelKey, kFirstLevel, lowest, highest);
    } else {
        // Saved with the first level, not with whatever the static holds: the shared pan and plate
        // counts may hold another restaurant's levels, and some statics are never loaded by a map.
        *st->level = kFirstLevel;
        store.setInt(st->levelKey, kFirstLevel);
        // The drink of restaurants 3 to 40 also saves a missing cola key.
        const bool laterDrink = kitchenRecord(kitchen()).upgrades.drinkSavesCola &&
                                stationType == static_cast<int>(Product_Type1::Soda);
        if (laterDrink && !store.hasKey(st->partnerKey)) store.setInt(st->partnerKey, kFirstLevel);
    }
    const int l = *st->level;
    // Cola tiles skip the markers, the price panels and the maximum marker, but still get picture,
    // name, row and lock test.
    if (!st->cola) showMarkers(st->markers, l);
    if (ItemImgs* imgs = ItemImgs::instance.get(); imgs && icon)
        if (const std::string* picture = imgs->GetIco(idProduct, l)) icon->sprite = *picture;
    // Set before the next row is looked up. A missing row ends the method early below, and the
    // recommendation walk, which waits for loaded(), would otherwise wait for this tile as long as
    // it is shown.
    loaded_ = true;
    if (l > 2) {
        if (!st->cola) {
            show(objPriceAll, false);
            show(objPrice, false);
            show(maxMarker, true);
        }
        // No next row is loaded at the top level, so the name comes from the current level's row
        // unless an earlier load has already set it.
        if (nameText && _nameItem.empty())
            if (const auto row = upgradeRowOf(kitchen(), idProduct, l))
                _nameItem = std::string(row->NameItem);
    } else {
        // The row belongs to the level on offer: a station at level 2 shows the price of row 3.
        if (!LoadInfo(idProduct, l + 1)) return;
        if (!st->cola) {
            show(maxMarker, false);
            // A gem price switches to the panel that shows coins and gems together; otherwise the
            // coin panel keeps the text LoadInfo wrote.
            if (priceGem > 0) {
                setText(txtPriceCoin, decimal(price));
                setText(txtPriceGem, decimal(priceGem));
                show(objPriceAll, true);
                show(objPrice, false);
            } else {
                show(objPriceAll, false);
                show(objPrice, true);
                // Must follow LoadInfo, which has just written "0" into the same text.
                if (price == 0 && saysFree(kitchen(), stationType)) setText(txtPrice, "Free");
            }
        }
    }
    if (engine::Text* t = nameText.get(); t && !_nameItem.empty()) t->setLocalizationKey(_nameItem);
    // Comes last because it compares against the levelUnlock that LoadInfo may have changed.
    lockTest();
}

// A missing row leaves the fields and the price text as they were.
bool UpgradeTile::LoadInfo(int id, int index) {
    const auto row = upgradeRowOf(kitchen(), id, index);
    if (!row) return false;
    price = row->Price;
    setText(txtPrice, decimal(price));
    levelUnlock = row->LvlUnlock;
    _nameItem = std::string(row->NameItem);
    priceGem = row->PriceGem;
    return true;
}

void UpgradeTile::lockTest() {
    // Reaching the unlock level is enough: with levelUnlock 5 the tile is locked at level number 4
    // and open at 5.
    const bool locked = levelNumberFor(kitchen()) < levelUnlock;
    show(iconLock, locked);
    const std::string& picture = locked ? disable : enalbe;
    setBackground(txtPrice, picture);
    setBackground(txtPriceCoin, picture);
}

void UpgradeTile::showMarkers(MarkerRule rule, int l) {
    for (std::size_t i = 0; i < markers.size() && i < 3; ++i) {
        const int n = static_cast<int>(i);
        // At level 2 the cumulative rule lights the first two markers and the single rule only the
        // second. Another rule lights none, and neither does level 0.
        const bool on = rule == MarkerRule::Cumulative ? n < l : rule == MarkerRule::Single && l == n + 1;
        show(markers[i], on);
    }
}

// The checks run before anything is changed. fillPopup then looks up its rows before writing, so a
// missing row leaves the popup shut, its texts untouched and the click sound unplayed.
void UpgradeTile::tap(bool fromButton) {
    if (!loaded_) return;
    if (onScreen(iconLock.get())) return;
    if (onScreen(object().child(kGuardChild))) return;
    const auto st = stationInfo();
    if (!st || !st->level || *st->level >= GameConstan::MaxUpgrade) return;
    engine::Object* holder = popupInfo.get();
    PurchasePopup* popup = holder ? holder->get<PurchasePopup>() : nullptr;
    if (!popup || popup->classSuffix() != classSuffix()) {
        engine::log::warn("upgrade tile ", object().path(), " has no purchase popup of its kitchen");
        return;
    }
    const int l = *st->level;
    if (!fillPopup(*popup, *st, l, fromButton)) return;
    SoundManager::instance(world()).SoundButtonClick();
    popup->_price = price;
    popup->_priceGem = priceGem;
    popup->idProductItem = idProduct;
    popup->levelUnlock = levelUnlock;
    popup->_typeName = stationType;
    if (engine::Text* name = popup->nameItem.get(); name && !_nameItem.empty())
        name->setLocalizationKey(_nameItem);
    PrepareNewStuff(*popup, l);
    // Shown last, so the popup opens with its values already in place.
    holder->setActive(true);
}

// Level 0 has no row of its own, so a default entry takes the place of the current one; the next
// level's row is still required.
bool UpgradeTile::fillPopup(PurchasePopup& popup, const StationInfo& st, int l, bool fromButton) {
    const auto current =
        l >= 1 ? upgradeRowOf(kitchen(), idProduct, l) : std::optional<UpgradeEntry>{UpgradeEntry{}};
    const auto next = upgradeRowOf(kitchen(), idProduct, l + 1);
    if (!current || !next) {
        engine::log::warn("upgrade tile ", object().path(), ": no rows for level ", l,
                          "; the popup stays shut");
        return false;
    }
    const std::string now = decimal(current->Index), then = decimal(next->Index);
    // Button and direct tap may follow different rules for the same station. At level 2 the Level
    // rule writes "2" and "3" and puts the rows' Index values in txt3 and txt4. Plate and Value
    // put Index values in txt1 and txt2 and leave the other two alone. Plate also leaves
    // popup.setNew as it was.
    switch (fromButton ? st.clickFill : st.tapFill) {
        case FillRule::Level:
            setText(txt1, decimal(l));
            setText(txt2, decimal(l + 1));
            setText(txt3, now);
            setText(txt4, then);
            popup.setNew = next->Index;
            break;
        case FillRule::Plate:
            setText(txt1, now);
            setText(txt2, then);
            break;
        case FillRule::Value:
            setText(txt1, l < 1 ? "0" : now);
            setText(txt2, then);
            popup.setNew = next->Index;
            break;
    }
    return true;
}

void UpgradeTile::PrepareNewStuff(PurchasePopup& popup, int curRank) {
    if (const ItemImgs* imgs = ItemImgs::instance.get()) {
        if (engine::Image* next = popup.icoItem.get()) {
            const std::string* picture = imgs->GetIco(idProduct, curRank + 1);
            // Unlike the tile's own icon, a missing picture empties the sprite, so the popup does
            // not keep one from another product.
            next->sprite = picture ? *picture : std::string();
        }
        if (engine::Image* current = popup.icoItemCurrent.get()) {
            const std::string* picture = imgs->GetIco(idProduct, curRank);
            current->sprite = picture ? *picture : std::string();
        }
    }
    EstablishInfoStars(popup, curRank);
}

void UpgradeTile::EstablishInfoStars(PurchasePopup& popup, int curRank) {
    const ItemImgs* imgs = ItemImgs::instance.get();
    // Only ranks 1 and 2 have a next rank to show; for others the stars stay as they are.
    if (!imgs || (curRank != 1 && curRank != 2)) return;
    const auto set = [&](const engine::Ref<engine::Object>& row, std::size_t child, bool on) {
        engine::Object* o = row ? row->child(child) : nullptr;
        if (auto* image = o ? o->get<engine::Image>() : nullptr)
            image->sprite = on ? imgs->iconStarOn : imgs->iconStarOff;
    };
    // Child 0 of each row is never touched. Rank 1 shows the current row's other two stars off and
    // the next row's second star on; rank 2 shows one more star on in both rows.
    const bool second = curRank == 2;
    set(popup.starHolderCurrent, 1, second);
    set(popup.starHolderCurrent, 2, false);
    set(popup.starHolderNext, 1, true);
    set(popup.starHolderNext, 2, second);
}

std::string UpgradeTile::describe() const {
    const auto l = level();
    std::string out = "product " + decimal(idProduct) + " level " + (l ? decimal(*l) : std::string("-"));
    if (!loaded_) out += " loading";
    return out;
}

}  // namespace game::upgrades
