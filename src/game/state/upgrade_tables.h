// Upgrade table loading: each kitchen's table is read once into five parallel lists, and every consumer
// reads a station's level at upgrade row (station id - 1) * 3 + level.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/state/game_constan.h"
#include "game/state/tables.h"

namespace game {

[[nodiscard]] std::string upgradeFileName(int kitchen);    // "upgrade_r7.csv", "upgrade_christmas.csv"
[[nodiscard]] std::string upgradeRecordName(int kitchen);  // "UpgradeRestaurant7", "UpgradeRestaurantChri"
[[nodiscard]] std::string upgradeListPrefix(int kitchen);  // "R7", "RChristmas", "RInfinity"

[[nodiscard]] constexpr int upgradeRow(int stationId, int level) noexcept {
    return (stationId - 1) * 3 + level;
}

// One station level of a loaded table.
struct UpgradeEntry {
    int Index = 0;
    int Price = 0;
    int PriceGem = 0;
    int LvlUnlock = 0;
    std::string_view NameItem;
};

// Reads a kitchen's table into its lists unless they hold entries. A table that cannot be read leaves
// them empty (and logs), so the next call reads it again. False when the table is not available.
bool loadUpgradeTable(const std::filesystem::path& folder, int kitchen, UpgradeLists& lists);

// The entry of a station level; none (logged) when the table is not loaded or the row lies beyond it.
[[nodiscard]] std::optional<UpgradeEntry> upgradeEntry(const UpgradeLists& lists, int kitchen, int stationId,
                                                       int level);

// The map controller's loaders, over GameConstan's lists.
class UpgradeTableLoader {
  public:
    // Cook time the restaurant-1 lookup gives when its row is missing: the game's default pan time.
    static constexpr int kFallbackCookSeconds = 5;

    explicit UpgradeTableLoader(std::filesystem::path folder = defaultTablesFolder())
        : folder_(std::move(folder)) {}

    // Restaurants 2 to 40, the seasonal restaurants and the endless mode by kitchen number.
    bool LoadDataUpgrade(int kitchen);
    // Restaurant 1: loads its table if needed, then tempTimer = the Index of station id at level index.
    int LoadDataUpgrade1(int id, int index);
    // The map's check: loads the tables of the given restaurants, in restaurant order.
    void CheckDatabaseToLoad(std::span<const int> restaurants);

    int tempTimer = 0;

  private:
    std::filesystem::path folder_;
};

}  // namespace game
