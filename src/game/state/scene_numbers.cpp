// Scene number table.
#include "game/state/scene_numbers.h"

#include <array>
#include <cstddef>

#include "game/kitchens/kitchen_record.h"
#include "game/state/game_constan.h"
#include "game/state/level_bands.h"

namespace game::scenes {
namespace {

// Assigns a scene number to each world, restaurant and event, and builds the listing from the same
// constants, so a number changed here moves both the lookups and the table. Arrays are indexed
// from 0 while worlds and restaurants count from 1, hence the subtraction at each access. Lookups
// without a scene return nothing, except worldMap, which falls back to world 1.
constexpr std::array<int, kWorldCount> kWorldMaps{2, 11, 18, 26, 33, 40, 47, 54, 61, 68, 75, 83, 90};

// Entry i belongs to restaurant i + 1. A list with too few numbers would still compile and end in
// zeros, which is the boot scene's number.
constexpr std::array<int, kRestaurantCount> kLevelScenes{
    3,  6,  8,  10, 12, 14, 16, 19, 21, 24, 27, 29, 31, 34, 36, 38, 41, 43, 45, 48,
    50, 52, 55, 57, 59, 62, 64, 66, 69, 71, 73, 76, 78, 81, 84, 86, 88, 91, 93, 95};

// Not always the level scene plus one: restaurants 2 to 4 have 5, 7 and 9, just before their level
// scenes 6, 8 and 10. Look the number up instead of computing it.
constexpr std::array<int, kRestaurantCount> kUpgradeScenes{
    4,  5,  7,  9,  13, 15, 17, 20, 22, 25, 28, 30, 32, 35, 37, 39, 42, 44, 46, 49,
    51, 53, 56, 58, 60, 63, 65, 67, 70, 72, 74, 77, 79, 82, 85, 87, 89, 92, 94, 96};

struct EventScenes {
    Mode mode;
    int map, level, upgrade;  // upgrade 0: none
};
constexpr std::array<EventScenes, 5> kEvents{{
    {Mode::Christmas, 97, 98, 107},
    {Mode::Thanksgiving, 99, 100, 0},
    {Mode::Easter, 101, 102, 108},
    {Mode::Halloween, 103, 104, 0},
    {Mode::Spring, 105, 106, 0},
}};

// Null for Main and Infinity, which have no row in kEvents.
const EventScenes* eventOf(Mode mode) noexcept {
    for (const auto& e : kEvents)
        if (e.mode == mode) return &e;
    return nullptr;
}

std::vector<SceneEntry> buildTable() {
    std::vector<SceneEntry> out;
    out.push_back({kBoot, SceneKind::Boot, 0, Mode::Main, "Boot"});
    out.push_back({kTitle, SceneKind::Title, 0, Mode::Main, "Title"});
    out.push_back({kMiniGame, SceneKind::MiniGame, 0, Mode::Main, "DevoDezer"});
    out.push_back({kEndless, SceneKind::Endless, 0, Mode::Infinity, "Infinity"});
    for (int w = 1; w <= kWorldCount; ++w)
        out.push_back({worldMap(w), SceneKind::WorldMap, w, Mode::Main, "Map" + std::to_string(w)});
    for (int r = 1; r <= kRestaurantCount; ++r) {
        const std::string n = std::to_string(r);
        out.push_back({kLevelScenes[static_cast<std::size_t>(r - 1)], SceneKind::Level, r, Mode::Main,
                       "Restaurant" + n});
        out.push_back({kUpgradeScenes[static_cast<std::size_t>(r - 1)], SceneKind::Upgrade, r, Mode::Main,
                       "Upgrade" + n});
    }
    for (const auto& e : kEvents) {
        const std::string n{modeName(e.mode)};
        out.push_back({e.map, SceneKind::EventMap, 0, e.mode, "Map" + n});
        out.push_back({e.level, SceneKind::EventLevel, 0, e.mode, "Restaurant" + n});
        // Skipping 0 keeps an event without an upgrade scene from adding a second row under the
        // boot scene's number.
        if (e.upgrade) out.push_back({e.upgrade, SceneKind::EventUpgrade, 0, e.mode, "Upgrade" + n});
    }
    return out;
}

}  // namespace

int worldMap(int world) noexcept {
    if (world < 1 || world > kWorldCount) world = 1;
    return kWorldMaps[static_cast<std::size_t>(world - 1)];
}

std::optional<int> levelScene(int restaurant) noexcept {
    // This check is what keeps the array index in range, so it must hold for restaurants 1 to 40
    // only.
    if (!kitchenRecord(restaurant).restaurant()) return std::nullopt;
    return kLevelScenes[static_cast<std::size_t>(restaurant - 1)];
}

std::optional<int> upgradeScene(int restaurant) noexcept {
    if (!kitchenRecord(restaurant).restaurant()) return std::nullopt;
    return kUpgradeScenes[static_cast<std::size_t>(restaurant - 1)];
}

std::optional<int> eventMap(Mode mode) noexcept {
    if (const auto* e = eventOf(mode)) return e->map;
    return std::nullopt;
}

std::optional<int> eventLevel(Mode mode) noexcept {
    // The endless mode has no event row, so it is answered before the lookup.
    if (mode == Mode::Infinity) return kEndless;
    if (const auto* e = eventOf(mode)) return e->level;
    return std::nullopt;
}

std::optional<int> eventUpgrade(Mode mode) noexcept {
    if (const auto* e = eventOf(mode); e && e->upgrade) return e->upgrade;
    return std::nullopt;
}

int currentWorldMap() {
    return worldMap(GameConstan::CurrentWorld());
}

// Only the upper end is checked here; low levels are left to restaurantOfLevel.
std::optional<int> upgradeSceneForLevel(int level) noexcept {
    if (level > kLevelCount) return std::nullopt;
    return upgradeScene(restaurantOfLevel(level));
}

// For a band of 16 to 30, a highest level of 20 gives 20 and 45 gives 30, but 10 gives 1, not the
// band's first level.
int upgradeButtonLevel(int highestUnlocked, int first, int last) noexcept {
    if (highestUnlocked >= first && highestUnlocked <= last) return highestUnlocked;
    return highestUnlocked > last ? last : 1;
}

// Built on the first call and not changed afterwards, so pointers handed out by entry() stay
// valid.
const std::vector<SceneEntry>& table() {
    static const std::vector<SceneEntry> rows = buildTable();
    return rows;
}

// Searches row by row and returns null for an unused number, so callers must test the result.
const SceneEntry* entry(int number) {
    for (const auto& e : table())
        if (e.number == number) return &e;
    return nullptr;
}

}  // namespace game::scenes
