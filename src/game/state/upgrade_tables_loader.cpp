// The map controller's upgrade loaders over the game's own lists.
#include <algorithm>
#include <vector>

#include "game/state/upgrade_tables.h"

namespace game {

// Ties table loading to one folder and to GameConstan's shared lists, so a kitchen already read by
// another loader object is not read again. Restaurant 1 also hands back a value, through
// tempTimer.
bool UpgradeTableLoader::LoadDataUpgrade(int kitchen) {
    return loadUpgradeTable(folder_, kitchen, GameConstan::upgrades(kitchen));
}

int UpgradeTableLoader::LoadDataUpgrade1(int id, int index) {
    UpgradeLists& lists = GameConstan::upgrades(1);
    std::optional<UpgradeEntry> entry;
    if (loadUpgradeTable(folder_, 1, lists)) entry = upgradeEntry(lists, 1, id, index);
    // A failed load and a missed row both end here as 5 seconds.
    tempTimer = entry ? entry->Index : kFallbackCookSeconds;
    return tempTimer;
}

void UpgradeTableLoader::CheckDatabaseToLoad(std::span<const int> restaurants) {
    std::vector<int> order(restaurants.begin(), restaurants.end());
    std::sort(order.begin(), order.end());
    for (int r : order) {
        if (r == 1) {
            // Restaurant 1's check also sets tempTimer, from row 1.
            LoadDataUpgrade1(1, 1);
        } else if (r >= 2 && r <= kRestaurantCount) {
            LoadDataUpgrade(r);
        }
    }
}

}  // namespace game
