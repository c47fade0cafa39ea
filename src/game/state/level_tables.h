// Level table loading: each mode's gameplay, arrival and food tables are read once into their lists, and
// every level start copies that level's row into GameSetting.
#pragma once

#include <filesystem>
#include <string>

#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/tables.h"

namespace game {

[[nodiscard]] std::string gameplayFileName(Mode mode);  // "gameplay.csv", "gameplay_easter.csv"
[[nodiscard]] std::string arrivalFileName(Mode mode);   // "time_init_cus.csv" ...
[[nodiscard]] std::string foodFileName(Mode mode);      // "food.csv" ...

// The reads and copies over explicit lists and settings. A table is read when its first list is empty;
// a table that cannot be read leaves its lists empty (and logs), so the next call reads it again.
// A level without a row copies nothing. Each returns false when the level cannot be set up.
bool loadGameplayRow(const std::filesystem::path& folder, Mode mode, int idLevels, LevelTableLists& lists,
                     GameSettingData& setting);
bool loadArrivalRow(const std::filesystem::path& folder, Mode mode, int idLevels, LevelTableLists& lists,
                    GameSettingData& setting);
bool loadFoodRow(const std::filesystem::path& folder, Mode mode, int idLevels, LevelTableLists& lists,
                 GameSettingData& setting);

// The loaders of the map controller, over GameConstan's lists and GameSetting.
class LevelTableLoader {
  public:
    explicit LevelTableLoader(std::filesystem::path folder = defaultTablesFolder())
        : folder_(std::move(folder)) {}

    bool LoadInfoGameplay(Mode mode, int idLevels);
    bool LoadTimeCharacterRandom(Mode mode, int idLevels);
    bool LoadFood(Mode mode, int idLevels);
    // The three in order, stopping at the first that fails; a level opens only on true.
    bool LoadLevel(Mode mode, int idLevels);

    [[nodiscard]] const std::filesystem::path& folder() const noexcept { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace game
