// Reads the upgrade tables into GameConstan's lists once, and the checked row lookup.
#include "game/state/upgrade_tables.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/log.h"
#include "game/kitchens/kitchen_record.h"
#include "game/state/records.h"

namespace game {
namespace {

// Turns a kitchen number into its table's file name, loads that CSV into five parallel lists and
// reads single station levels back out. A non-empty Upgrades_Index marks a table as loaded, so the
// lists must be filled together and a failed read must leave them untouched. upgradeEntry loads
// nothing itself: loadUpgradeTable has to succeed first, or the lookup logs a miss and returns no
// entry.
std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The kitchen's word: the event's name, or the restaurant number.
std::string kitchenWord(int kitchen) {
    const KitchenRecord& k = kitchenRecord(kitchen);
    return k.names == NameStyle::Event ? std::string(modeName(k.mode)) : std::to_string(kitchen);
}

std::string joined(std::string_view head, const std::string& word, std::string_view tail = {}) {
    std::string out;
    out.reserve(head.size() + word.size() + tail.size());
    out.append(head).append(word).append(tail);
    return out;
}

}  // namespace

std::string upgradeFileName(int kitchen) {
    return joined(isEventKitchen(kitchen) ? "upgrade_" : "upgrade_r", lowerCase(kitchenWord(kitchen)),
                  ".csv");
}

std::string upgradeRecordName(int kitchen) {
    // A name set in the kitchen record wins, since not every record name is UpgradeRestaurant plus
    // the kitchen's word.
    if (const auto name = kitchenRecord(kitchen).upgrades.recordName; !name.empty()) return std::string(name);
    return joined("UpgradeRestaurant", kitchenWord(kitchen));
}

std::string upgradeListPrefix(int kitchen) {
    return joined("R", kitchenWord(kitchen));
}

bool loadUpgradeTable(const std::filesystem::path& folder, int kitchen, UpgradeLists& lists) {
    if (!lists.Upgrades_Index.empty()) return true;
    if (!findKitchen(kitchen)) {
        engine::log::error("no upgrade table for kitchen ", kitchen);
        return false;
    }
    std::vector<UpgradeRecord> rows;
    if (!readTableFile(folder / upgradeFileName(kitchen), UpgradeRecord::schema(), rows)) return false;
    // One more than the rows read, to hold the placeholder: 60 rows need 61 places.
    const std::size_t n = rows.size() + 1;
    lists.Upgrades_Index.reserve(n);
    lists.Upgrades_Price.reserve(n);
    lists.Upgrades_PriceGem.reserve(n);
    lists.Upgrades_LvlUnlock.reserve(n);
    lists.Upgrades_NameItem.reserve(n);
    // Element 0 is the placeholder, so an upgrade row index reads its entry directly.
    lists.Upgrades_Index.push_back(0);
    lists.Upgrades_Price.push_back(0);
    lists.Upgrades_PriceGem.push_back(0);
    lists.Upgrades_LvlUnlock.push_back(0);
    lists.Upgrades_NameItem.emplace_back();
    // The first row read lands at position 1, the second at 2 and so on. The file must therefore
    // be ordered by station and then by level; Index is copied as data and does not decide the
    // position.
    for (UpgradeRecord& r : rows) {
        lists.Upgrades_Index.push_back(r.Index);
        lists.Upgrades_Price.push_back(r.Price);
        lists.Upgrades_PriceGem.push_back(r.PriceGem);
        lists.Upgrades_LvlUnlock.push_back(r.levelUnlock);
        lists.Upgrades_NameItem.push_back(std::move(r.NameItem));
    }
    return true;
}

std::optional<UpgradeEntry> upgradeEntry(const UpgradeLists& lists, int kitchen, int stationId, int level) {
    // Station 3 at level 2 is row (3 - 1) * 3 + 2 = 8. Station 2 at level 4 would give row 7,
    // which is station 3 at level 1, so the row alone cannot show a bad level.
    const int row = upgradeRow(stationId, level);
    // A level outside 1 to 3 reads a neighbouring station's row, station 0 the placeholder: misses both.
    if (stationId < 1 || level < 1 || level > 3) {
        tables_detail::logMiss(upgradeFileName(kitchen), row, lists.Upgrades_Index.size());
        return std::nullopt;
    }
    if (!checkedRow(lists.Upgrades_Index, row, [kitchen] { return upgradeFileName(kitchen); }))
        return std::nullopt;
    const auto i = static_cast<std::size_t>(row);
    // NameItem is a string_view, so the entry is good only while the lists keep that string in
    // place.
    return UpgradeEntry{lists.Upgrades_Index[i], lists.Upgrades_Price[i], lists.Upgrades_PriceGem[i],
                        lists.Upgrades_LvlUnlock[i], lists.Upgrades_NameItem[i]};
}

}  // namespace game
