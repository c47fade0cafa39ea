// The collectibles screen and the cook book.
#include "game/meta/collectibles/collectibles.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/meta/window_parts.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/sound.h"
#include "platform/csv.h"
#include "platform/numbers.h"

namespace game {
namespace {

using meta::setPressable;
using meta::show;
constexpr auto click = meta::clickSound;

// Highest id that CheckRestacks merges, so a new collectible with a higher id would keep its
// duplicate stacks until this is raised.
constexpr int kHighestId = 13;

}  // namespace

// The set number is the index: set 5 takes one each of ids 7, 8 and 11 and pays 5 gems. No id
// appears in two sets, so selling one set can't use up a piece of another.
const std::array<Collectibles::SetRow, 7>& Collectibles::sets() {
    static const std::array<SetRow, 7> kSets{{
        {},
        {{1, 2}, 250, 0},
        {{3, 4}, 0, 1},
        {{12}, 800, 0},
        {{13}, 0, 30},
        {{7, 8, 11}, 0, 5},
        {{6, 10}, 0, 3},
    }};
    return kSets;
}

// Also run by OpenWindow, hence the clearing of the old slot views. The store is read into
// inventory, merged there, written back and drawn. Save has to come before the buttons are set,
// because SetAvailable looks in the store and not in inventory.
void Collectibles::onStart() {
    collectibleButs.clear();
    if (engine::Object* holder = collectibleHolder.get())
        for (std::size_t i = 0; i < holder->childCount(); ++i) collectibleButs.emplace_back(holder->child(i));
    Load();
    CheckRestacks();
    Save();
    UiRefresh();
    for (int nr = 1; nr <= 6; ++nr)
        if (static_cast<std::size_t>(nr - 1) < sellBut.size())
            setPressable(sellBut[static_cast<std::size_t>(nr - 1)], SetAvailable(nr));
}

void Collectibles::Load() {
    platform::Store& store = state::store();
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        const int slot = static_cast<int>(i);
        const int id = store.getInt(keys::collectibleId(slot), 0);
        // An id below 1 gives a fully empty slot, whatever amount is stored beside it.
        inventory[i] = id < 1 ? Inventory{} : Inventory{id, store.getInt(keys::collectibleAmount(slot), 0)};
    }
}

// Adds later stacks of an id to its first slot and empties theirs: 3x2, 5x1, 3x4 becomes 3x6, 5x1,
// empty. Gaps stay, so the other stacks keep their positions on screen.
void Collectibles::CheckRestacks() {
    for (int c = 1; c <= kHighestId; ++c) {
        Inventory* first = nullptr;
        for (Inventory& slot : inventory) {
            if (slot.id != c) continue;
            if (!first) {
                first = &slot;
                continue;
            }
            // A plain + on two large stacks could overflow an int, which is undefined behaviour.
            first->amount = state::saturatingAdd(first->amount, slot.amount);
            slot = {};
        }
    }
}

// Writes empty slots too, as zeros; otherwise a stack that was merged away would come back at the
// next Load and be counted twice.
void Collectibles::Save() {
    platform::Store& store = state::store();
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        store.setInt(keys::collectibleId(static_cast<int>(i)), inventory[i].id);
        store.setInt(keys::collectibleAmount(static_cast<int>(i)), inventory[i].amount);
    }
}

void Collectibles::UiRefresh() {
    for (std::size_t j = 0; j < collectibleButs.size() && j < inventory.size(); ++j) {
        engine::Object* view = collectibleButs[j].get();
        if (!view) continue;
        const Inventory& slot = inventory[j];
        engine::Object* icon = view->findChild("Icon");
        engine::Object* amount = view->findChild("Amount");
        engine::Object* name = view->findChild("Name");
        const bool empty = slot.id < 1;
        // An id beyond collectibleData still shows its amount, but with the general "Collectible"
        // picture and no name.
        const bool known = !empty && static_cast<std::size_t>(slot.id) < collectibleData.size();
        if (icon) {
            icon->setActive(!empty);
            if (auto* image = icon->get<engine::Image>(); image && !empty)
                image->sprite =
                    known ? collectibleData[static_cast<std::size_t>(slot.id)].icon : "Collectible";
        }
        if (name) {
            name->setActive(known);
            if (auto* text = name->get<engine::Text>(); text && known)
                text->text = engine::Text::localized(collectibleData[static_cast<std::size_t>(slot.id)].name);
        }
        if (amount) {
            amount->setActive(!empty);
            if (auto* text = amount->get<engine::Text>(); text && !empty)
                text->text = std::to_string(slot.amount);
        }
    }
}

// Looks for a single stored slot with at least the amount; stacks are not added up, so two slots
// of 1 don't satisfy 2.
bool Collectibles::HasCollectibleId(int id, int amount) const {
    const platform::Store& store = state::store();
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        const int slot = static_cast<int>(i);
        if (store.getInt(keys::collectibleId(slot), 0) == id &&
            store.getInt(keys::collectibleAmount(slot), 0) >= amount)
            return true;
    }
    return false;
}

bool Collectibles::SetAvailable(int nr) const {
    // Entry 0 has no ids, and all_of is true for an empty list, so without this check set 0 would
    // count as available.
    if (nr < 1 || nr > 6) return false;
    const auto& ids = sets()[static_cast<std::size_t>(nr)].ids;
    return std::all_of(ids.begin(), ids.end(), [this](int id) { return HasCollectibleId(id, 1); });
}

// Checks the store again before paying, so a press without the full set gives nothing.
void Collectibles::SellCombo(int nr) {
    if (SetAvailable(nr)) {
        const SetRow& set = sets()[static_cast<std::size_t>(nr)];
        if (static_cast<std::size_t>(nr - 1) < sellBut.size())
            setPressable(sellBut[static_cast<std::size_t>(nr - 1)], false);
        for (int id : set.ids) GameConstan::SubstractCollectible(id);
        if (set.coins > 0) GameConstan::AddCoin(set.coins);
        if (set.gems > 0) GameConstan::AddGem(set.gems);
        // Load has to precede Save here: writing the inventory from before the sale would put the
        // sold pieces back in the store.
        Load();
        CheckRestacks();
        Save();
        UiRefresh();
    }
    // The sold set's button was switched off above and comes back only if another complete set
    // remains.
    enableAvailable();
}

// Only switches buttons on; onStart is where unavailable sets are switched off.
void Collectibles::enableAvailable() {
    for (int nr = 1; nr <= 6; ++nr)
        if (static_cast<std::size_t>(nr - 1) < sellBut.size() && SetAvailable(nr))
            setPressable(sellBut[static_cast<std::size_t>(nr - 1)], true);
}

void Collectibles::OpenWindow() {
    click();
    onStart();
    meta::openWindow(window);
}

void Collectibles::CloseWindow() {
    meta::closeSound();
    meta::closeWindow(window);
}

// Gives slot:id x amount for filled slots, such as "0:3x6 1:5x1".
std::string Collectibles::describe() const {
    std::string line;
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        if (inventory[i].id < 1) continue;
        if (!line.empty()) line += ' ';
        line.append(std::to_string(i)).append(1, ':').append(std::to_string(inventory[i].id));
        line.append(1, 'x').append(std::to_string(inventory[i].amount));
    }
    return line.empty() ? "empty" : line;
}

// Searches from the last tab down: level 240 fails 591, 471 and 351, passes 231 and gives tab 3.
// Levels below 111, negative ones included, give tab 1.
int CookBookInventory::TabForLevel(int level) {
    for (int t = static_cast<int>(kTabs.size()); t > 1; --t)
        if (level >= kTabs[static_cast<std::size_t>(t - 1)].firstLevel) return t;
    return 1;
}

// The opening tab follows Num_Levels, while the locks follow the stored kLevels value.
void CookBookInventory::onStart() {
    openTab(TabForLevel(GameSetting::Num_Levels));
    const int reached = state::store().getInt(keys::kLevels, 0);
    for (std::size_t n = 1; n < itemsData.size(); ++n) {
        engine::Object* but = itemsData[n].hideBut.get();
        engine::Object* lock = but ? but->findChild("Lock") : nullptr;
        if (!lock) continue;
        // The unlock level itself opens the dish: with unlockAtLvl 12, reaching 11 leaves it
        // locked and 12 unlocks it.
        lock->setActive(reached < itemsData[n].unlockAtLvl);
        // A locked dish says from which level it opens.
        if (engine::Object* level = lock->findChild("Level"))
            if (auto* text = level->get<engine::Text>())
                text->text = std::to_string(itemsData[n].unlockAtLvl);
    }
}

// Expects 1 to 6, since nr indexes kTabs unchecked; ChangeWorld tests it first and TabForLevel
// returns nothing else. Tab 3 opens on dish 28.
void CookBookInventory::openTab(int nr) {
    for (std::size_t t = 0; t < worldTabs.size(); ++t) show(worldTabs[t], static_cast<int>(t) + 1 == nr);
    shownTab = nr;
    ShowItemDescription(kTabs[static_cast<std::size_t>(nr - 1)].firstDish);
}

void CookBookInventory::ChangeWorld(int nr) {
    if (nr < 1 || nr > static_cast<int>(kTabs.size())) return;
    openTab(nr);
    // Has to follow openTab, which shows the description. At level 200, tab 3 starts at 231, so
    // its panel appears without a description; tab 1 is exempt.
    if (nr >= 2 && GameSetting::Num_Levels < kTabs[static_cast<std::size_t>(nr - 1)].firstLevel)
        show(descriptionContent, false);
}

// The number builds the names: dish 28 uses the picture "CookBook/Dish28" (with the default
// dishPicture) and the text key "Dishes.Title.28".
void CookBookInventory::ShowItemDescription(int nr) {
    click();
    shownDish = nr;
    if (descripIcon) descripIcon->sprite = dishPicture + std::to_string(nr);
    if (titleObj) titleObj->text = engine::Text::localized("Dishes.Title." + std::to_string(nr));
    if (descriptionObj)
        descriptionObj->text = engine::Text::localized("Dishes.Description." + std::to_string(nr));
    show(descriptionContent, true);
}

void CookBookInventory::OpenWindow() {
    click();
    meta::openWindow(window);
}

void CookBookInventory::CloseWindow() {
    meta::closeSound();
    meta::closeWindow(window);
}

// Reads like "tab=3 dish=28 described"; the last word is there only while the description is
// active.
std::string CookBookInventory::describe() const {
    return "tab=" + std::to_string(shownTab) + " dish=" + std::to_string(shownDish) +
           (descriptionContent && descriptionContent->activeSelf() ? " described" : "");
}

// The result's index is the dish number, so rows must run 1, 2, 3 without gaps. An unreadable file
// gives just the unused entry 0.
std::vector<int> loadCookBookLevels() {
    const auto file = std::filesystem::path(KITCHORA_DATA_DIR) / "meta" / "cookbook.csv";
    auto read = platform::readCsvTableFile(file);
    std::vector<int> levels(1, 0);
    if (!read) {
        engine::log::warn("cook book: ", read.describe());
        return levels;
    }
    const platform::CsvTable& table = read.value();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        const auto dish = row.size() > 1 ? platform::parseInt(row[0]) : std::nullopt;
        const auto level = row.size() > 1 ? platform::parseInt(row[1]) : std::nullopt;
        // With levels.size() at 3, only a row for dish 3 is accepted; a repeated, missing or
        // unparsable number ends the reading.
        if (!dish || !level || *dish != static_cast<int>(levels.size())) {
            engine::log::warn("cook book ", file.filename().string(), " line ",
                              r < table.lines.size() ? table.lines[r] : 0,
                              ": not the next dish number with its level; the rest is skipped");
            // Once a dish is missing, the in-order rows after it would fail the same test, so
            // stopping gives one warning instead of many.
            break;
        }
        levels.push_back(*level);
    }
    return levels;
}

}  // namespace game
