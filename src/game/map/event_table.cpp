// Seasonal map rows, their collectibles and the end prize rule.
#include "game/map/event_table.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"
#include "platform/csv.h"

namespace game {
namespace {

// The file's text columns, turned into the row's kinds after reading.
struct EventFileRow {
    std::string event, ground, path, description, collectibles;
    // The yes/no column is read as a number; anything but 0 means yes.
    int world = 0, prizeNeedsAll = 0, noBurn = 0, doubleCoins = 0, fastCook = 0;
};

// The spellings the collectibles column may use; they are compared exactly, case included.
constexpr std::array<std::pair<std::string_view, CollectibleKind>, 3> kKinds{{
    {"snowflakes", CollectibleKind::Snowflakes},
    {"easter_eggs", CollectibleKind::EasterEggs},
    {"eggs", CollectibleKind::Eggs},
}};

// Indexed by the numeric value of CollectibleKind, so the rows must keep the enum's order.
constexpr std::array<CollectibleLoader, 3> kLoaders{{
    {keys::snowflakeUnlocked, keys::kNrCurrentSnowflake, true, true},
    {keys::eggsUnlocked, keys::kNrCurrentEggs, true, true},
    {keys::eventEggsUnlocked, keys::kNrCurrentEventEggs, false, false},
}};

// The collectible levels, won flags and count a kind fills.
struct Collected {
    // References to GameConstan's own data: what is written through them is the game's shared
    // state, not a copy.
    const std::vector<int>& levels;
    std::array<bool, 10>& won;
    int& count;
};
Collected collectedOf(CollectibleKind kind) {
    if (kind == CollectibleKind::Snowflakes)
        return {GameConstan::levelsSnowflake, GameConstan::unlockedSnowflake,
                GameConstan::nrCurrentSnowflake};
    // Both egg kinds share these levels, flags and count and differ only in their store keys, so
    // loading one kind replaces what the other had loaded.
    return {GameConstan::levelsEggs, GameConstan::unlockedEggs, GameConstan::nrCurrentEggs};
}

}  // namespace

// Compares the name exactly with each seasonal mode's name. When nothing matches, the output is
// left untouched.
bool modeNamed(std::string_view name, Mode& out) {
    for (int m = 1; m < kModeCount; ++m) {
        const auto mode = static_cast<Mode>(m);
        if (mode != Mode::Infinity && modeName(mode) == name) {
            out = mode;
            return true;
        }
    }
    return false;
}

WorldRow EventRow::road() const {
    WorldRow row;
    row.world = world;
    row.firstLevel = 1;
    row.lastLevel = kEventLevelCount;
    row.ground = ground;
    row.path = path;
    row.mapScene = mapScene;
    row.gates = false;
    return row;
}

// A file that fails to read yields no rows at all, while a bad row costs only itself.
std::vector<EventRow> loadEventRows(const std::filesystem::path& file) {
    static const platform::CsvSchema<EventFileRow> schema{
        {"event", &EventFileRow::event},
        {"world", &EventFileRow::world},
        {"ground", &EventFileRow::ground},
        {"path", &EventFileRow::path},
        {"description", &EventFileRow::description},
        {"collectibles", &EventFileRow::collectibles},
        {"prize_needs_all", &EventFileRow::prizeNeedsAll},
        {"no_burn", &EventFileRow::noBurn},
        {"double_coins", &EventFileRow::doubleCoins},
        {"fast_cook", &EventFileRow::fastCook},
    };
    auto result = platform::readCsvFile<EventFileRow>(file, schema);
    if (!result) {
        engine::log::error("event table rejected: ", result.describe());
        return {};
    }
    std::vector<EventRow> rows;
    for (auto& in : std::move(result).take()) {
        EventRow row;
        const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                       [&](const auto& k) { return k.first == in.collectibles; });
        // The order matters: modeNamed fills in the row's mode, and only then is that mode used to
        // look up the scene number. An unknown event name skips the lookup and leaves the scene
        // empty.
        const auto scene = modeNamed(in.event, row.mode) ? scenes::eventMap(row.mode) : std::nullopt;
        if (!scene || kind == kKinds.end()) {
            engine::log::error("event table: row \"", in.event, "\" with collectibles \"", in.collectibles,
                               "\" names no event or kind; that map is not built");
            continue;
        }
        row.world = in.world;
        // The texts are moved out of the file row, so nothing below may read them from there
        // again.
        row.ground = std::move(in.ground);
        row.path = std::move(in.path);
        row.description = std::move(in.description);
        row.collectibles = kind->second;
        row.prizeNeedsAll = in.prizeNeedsAll != 0;
        // Negative booster amounts become zero: -3 in the file pays nothing.
        row.noBurn = std::max(0, in.noBurn);
        row.doubleCoins = std::max(0, in.doubleCoins);
        row.fastCook = std::max(0, in.fastCook);
        row.mapScene = *scene;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::filesystem::path defaultEventTable() {
    return std::filesystem::path(KITCHORA_DATA_DIR) / "layouts" / "maps" / "events.csv";
}

const std::vector<EventRow>& eventRows() {
    // The file is read on the first call only and the rows live until the program ends, so
    // pointers from eventRow stay valid, and later changes to the file are not seen.
    static const std::vector<EventRow> rows = loadEventRows(defaultEventTable());
    return rows;
}

const EventRow* eventRow(Mode mode) {
    // If an event has two rows, the first one counts.
    for (const auto& row : eventRows())
        if (row.mode == mode) return &row;
    return nullptr;
}

const CollectibleLoader& collectibleLoader(CollectibleKind kind) noexcept {
    return kLoaders[static_cast<std::size_t>(kind)];
}

void loadCollectibles(CollectibleKind kind) {
    platform::Store& store = state::store();
    const CollectibleLoader& loader = collectibleLoader(kind);
    const Collected c = collectedOf(kind);
    int won = 0;
    // Stops at the shorter of the two lists, so at most ten levels are read. Flags beyond a
    // shorter level list keep their old values.
    for (std::size_t i = 0; i < c.won.size() && i < c.levels.size(); ++i) {
        c.won[i] = store.getInt(loader.wonKey(c.levels[i]), 0) == 1;
        won += c.won[i] ? 1 : 0;
    }
    // A negative stored count is treated as zero.
    const int stored = std::max(0, store.getInt(loader.countKey, 0));
    // For these kinds the flags are filled but do not influence the count.
    if (!loader.onlyRises) {
        c.count = stored;
        return;
    }
    // With 4 stored and 6 won, the count becomes 6 and is written back; with 7 stored and 6 won,
    // it stays 7 and the store is not touched.
    c.count = std::max(stored, won);
    if (won > stored) store.setInt(loader.countKey, won);
}

void resetCollectibles(CollectibleKind kind) {
    const CollectibleLoader& loader = collectibleLoader(kind);
    // Kinds the prize does not take back leave here with their store and flags unchanged.
    if (!loader.resetByPrize) return;
    const Collected c = collectedOf(kind);
    state::store().deleteKey(loader.countKey);
    c.count = 0;
    c.won.fill(false);
}

// Counts levels with exactly three stars straight from the store, so it does not depend on
// loadCollectibles having run. Nine full levels are not enough; ten are.
bool eventHasAllMaxStars(const EventRow& row) {
    const Collected c = collectedOf(row.collectibles);
    int full = 0;
    for (int level : c.levels) full += state::store().getInt(keys::modeStar(row.mode, level), 0) == 3 ? 1 : 0;
    return full > 9;
}

bool eventPrizeDue(const EventRow& row) {
    platform::Store& store = state::store();
    if (store.hasKey(keys::seasonEnded(row.mode))) return false;
    // Progress 30 means the last level is still open; 31 means it has been passed.
    if (store.getInt(keys::modeLevels(row.mode), 0) <= kEventLevelCount) return false;
    if (!row.prizeNeedsAll) return true;
    // Reads the count from the store rather than from GameConstan, so a count raised by
    // loadCollectibles is seen here only because that function writes it back.
    return store.getInt(collectibleLoader(row.collectibles).countKey, 0) > 9 || eventHasAllMaxStars(row);
}

}  // namespace game
