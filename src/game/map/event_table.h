// The five seasonal maps as rows of one table (data/layouts/maps/events.csv): each event's map number,
// ground and road bend, its description text, which collectibles it counts, what its end prize needs and
// the boosters the prize pays; with the three collectible loaders the rows name.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/map/world_table.h"
#include "game/state/keys.h"

namespace game {

// How an event map reads its collectibles.
enum class CollectibleKind {
    Snowflakes,  // Christmas: raised to the number won, never lowered
    EasterEggs,  // Easter: the same over its own keys
    Eggs,        // the other events: the stored count as it stands
};

struct EventRow {
    Mode mode = Mode::Main;
    int world = 0;  // 101 to 105
    std::string ground, path;
    std::string description;  // localization key of the first-visit popup
    CollectibleKind collectibles = CollectibleKind::Eggs;
    bool prizeNeedsAll = false;  // the end prize also needs all ten collectibles
    int noBurn = 0, doubleCoins = 0, fastCook = 0;
    int mapScene = 0;  // from the scene-number table, not from the file

    // The row as a map road: 30 levels, no restaurants, gates or chests.
    [[nodiscard]] WorldRow road() const;
};

inline constexpr int kEventLevelCount = 30;

// The event a file names ("Christmas", ...; neither the main map nor the endless mode) into `out`.
[[nodiscard]] bool modeNamed(std::string_view name, Mode& out);

// The rows of a table file; empty (logged) when it does not read. A row naming an unknown event or
// collectible kind is left out (logged).
[[nodiscard]] std::vector<EventRow> loadEventRows(const std::filesystem::path& file);
[[nodiscard]] std::filesystem::path defaultEventTable();
[[nodiscard]] const std::vector<EventRow>& eventRows();
// The row of an event; null for the main map, the endless mode or a table that did not read.
[[nodiscard]] const EventRow* eventRow(Mode mode);

// The collectibles of a kind: their won keys by collectible level, count key and rule.
struct CollectibleLoader {
    std::string (*wonKey)(int eventLevel);
    std::string_view countKey;
    bool onlyRises;
    bool resetByPrize;  // the end prize takes them back
};
[[nodiscard]] const CollectibleLoader& collectibleLoader(CollectibleKind kind) noexcept;

// Fills GameConstan's won flags and count of a kind from the store (LoadUnlockedSnowflakes,
// LoadUnlockedEggsEaster, LoadUnlockedEggs).
void loadCollectibles(CollectibleKind kind);
inline void LoadUnlockedSnowflakes() {
    loadCollectibles(CollectibleKind::Snowflakes);
}
inline void LoadUnlockedEggsEaster() {
    loadCollectibles(CollectibleKind::EasterEggs);
}
inline void LoadUnlockedEggs() {
    loadCollectibles(CollectibleKind::Eggs);
}

// The end prize's reset of a kind that it takes back: count key deleted, count 0, nothing won.
void resetCollectibles(CollectibleKind kind);

// True when every collectible level of the event holds three stars under the event's star keys.
[[nodiscard]] bool eventHasAllMaxStars(const EventRow& row);

// The end prize shows at arrival: the ended key absent, the progress above 30, and for the events
// whose prize needs all collectibles, more than nine held or every collectible level at three stars.
[[nodiscard]] bool eventPrizeDue(const EventRow& row);

}  // namespace game
