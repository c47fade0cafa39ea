// The map controller's level loaders over the game's own lists and GameSetting.
#include "engine/log.h"
#include "game/state/level_tables.h"

namespace game {

// Fills GameSetting for one level by running the row loaders over the mode's lists in GameConstan,
// which serve as the cache between levels.
bool LevelTableLoader::LoadInfoGameplay(Mode mode, int idLevels) {
    return loadGameplayRow(folder_, mode, idLevels, GameConstan::levelTables(mode), GameSetting::data());
}

bool LevelTableLoader::LoadTimeCharacterRandom(Mode mode, int idLevels) {
    return loadArrivalRow(folder_, mode, idLevels, GameConstan::levelTables(mode), GameSetting::data());
}

bool LevelTableLoader::LoadFood(Mode mode, int idLevels) {
    return loadFoodRow(folder_, mode, idLevels, GameConstan::levelTables(mode), GameSetting::data());
}

bool LevelTableLoader::LoadLevel(Mode mode, int idLevels) {
    // Short-circuiting keeps the order and skips the later loads after a failure. Nothing is
    // rolled back: if the arrival row is missing, the gameplay values already copied stay in
    // GameSetting.
    if (LoadInfoGameplay(mode, idLevels) && LoadTimeCharacterRandom(mode, idLevels) &&
        LoadFood(mode, idLevels))
        return true;
    engine::log::error("level ", idLevels, modeName(mode).empty() ? "" : " of ", modeName(mode),
                       " does not open: its table rows are not available");
    return false;
}

}  // namespace game
