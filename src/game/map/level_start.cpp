// Level start of the level screen.
#include "game/map/level_start.h"

#include <array>

#include "engine/log.h"
#include "game/map/level_screen.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/services.h"
#include "game/state/station_levels.h"
#include "game/state/upgrade_tables.h"

namespace game {

// Fills the globals a level scene plays from and hands back the scene to load. prepareModeLevel
// passes main-map levels to prepareLevel and sets up event and endless levels itself; openLevel
// loads the scene only if one came back. In prepareLevel the mode, level and scene checks come
// before Num_Levels is written, so those refusals change nothing, while a table failure leaves the
// new number in place. prepareLevelRestaurant runs last because it reads the level number from
// GameSetting.
std::optional<int> prepareLevel(Mode mode, int level, const std::filesystem::path& tables) {
    if (mode != Mode::Main) {
        engine::log::error("level start: only main-map levels can be started here");
        return std::nullopt;
    }
    if (level < 1 || level > kLevelCount) {
        engine::log::error("level start: no level ", level);
        return std::nullopt;
    }
    const int restaurant = restaurantOfLevel(level);
    const auto scene = scenes::levelScene(restaurant);
    if (!scene) return std::nullopt;
    GameSetting::Num_Levels = level;
    if (!LevelTableLoader(tables).LoadLevel(mode, level)) {
        engine::log::error("level start: level ", level, " could not be set up from ", tables.string());
        return std::nullopt;
    }
    // The map of the restaurant's world loads these on arrival; the level screen relies on that. Dish
    // prices come from the upgrade table, so a kitchen without it would pay nothing.
    SavedStations::InitValue(worldOfRestaurant(restaurant));
    const int restaurants[] = {restaurant};
    UpgradeTableLoader(tables).CheckDatabaseToLoad(restaurants);
    prepareLevelRestaurant(mode);
    return scene;
}

std::optional<int> prepareModeLevel(Mode mode, int level, const std::filesystem::path& tables) {
    if (mode == Mode::Main) return prepareLevel(mode, level, tables);
    const auto scene = scenes::eventLevel(mode);
    if (!scene || level < 1) {
        engine::log::error("level start: no level ", level, " in mode ", modeName(mode));
        return std::nullopt;
    }
    if (mode == Mode::Infinity) {
        SavedStations::InitValueInfinity();
        GameSetting::Num_Levels_Infinity = level;
    } else {
        // Writes through the reference levelNumber returns; prepareLevelRestaurant later reads
        // this same number to pick the forced levels.
        GameSetting::levelNumber(mode) = level;
        SavedStations::InitValueEvent(mode);
    }
    UpgradeTableLoader(tables).LoadDataUpgrade(kitchenOf(mode));
    if (!LevelTableLoader(tables).LoadLevel(mode, level)) {
        engine::log::error("level start: ", modeName(mode), " level ", level, " could not be set up from ",
                           tables.string());
        return std::nullopt;
    }
    // Has to follow the station setup above, so that an event's forced levels are the ones left
    // standing. For endless levels it returns at once.
    prepareLevelRestaurant(mode);
    return scene;
}

namespace {

// Station ids of restaurant 1's two pans in its upgrade table.
constexpr int kBurgerPanStation = 1;
constexpr int kHotdogPanStation = 2;

// A stored 0 counts as missing. When the store already holds a time, neither the store nor the
// setting is touched, so this does not load a saved time into GameSetting.
void ensureCookTime(std::string_view key, int& setting, UpgradeTableLoader& upgrades, int station) {
    if (state::store().getInt(key, 0) != 0) return;
    setting = upgrades.LoadDataUpgrade1(station, 1);
    state::store().setInt(key, setting);
}

}  // namespace

void setCookTimeDefaults(const std::filesystem::path& tables) {
    UpgradeTableLoader upgrades(tables);
    ensureCookTime(keys::kTimeHotdog, GameSetting::TimeHotdog, upgrades, kHotdogPanStation);
    ensureCookTime(keys::kTimeBurger, GameSetting::TimeBurger, upgrades, kBurgerPanStation);
}

bool openLevel(engine::World& world, Mode mode, int level, const std::filesystem::path& tables) {
    const auto scene = prepareModeLevel(mode, level, tables);
    // The scene is opened only after a successful preparation; otherwise the current scene stays.
    return scene && world.loadSceneNow(*scene);
}

}  // namespace game
