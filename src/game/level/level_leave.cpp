// Restart scene and the level number the map opens on.
#include "game/level/level_leave.h"

#include "game/kitchens/mode_rows.h"
#include "game/level/end/game_lost.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/services.h"

namespace game {

int restartScene(Mode mode, int mainLevel) {
    // Outside the main map the scene depends on the mode alone and mainLevel is ignored.
    if (mode != Mode::Main) return GameConstan::id_scene_event_gameplay(mode);
    // Tested before the band lookup, so restaurantOfLevel never sees a level past the end;
    // kLevelCount itself still passes.
    if (mainLevel > kLevelCount) return -1;
    return GameConstan::id_scene_gameplay(restaurantOfLevel(mainLevel));
}

void levelNumberForMap(Mode mode) {
    auto& store = state::store();
    switch (modeRecord(mode).mapReturn) {
        case MapReturn::ResumeOrRestart: {
            const auto key = keys::modeLevels(mode);
            // A saved run resumes at its stored level; without the key, resetEventRun starts the
            // run over.
            if (store.hasKey(key))
                GameSetting::levelNumber(mode) = store.getInt(key, 1);
            else
                resetEventRun(mode);
            return;
        }
        case MapReturn::FromLevelOne: {
            const auto key = keys::modeLevels(mode);
            // Writes the 1 to the store too, so later readers find the key present.
            if (!store.hasKey(key)) store.setInt(key, 1);
            GameSetting::levelNumber(mode) = store.getInt(key, 1);
            return;
        }
        case MapReturn::MainMap:
            break;
    }
    // Only the MainMap case gets here, since the other two return inside the switch.
    if (store.hasKey(keys::kLevels)) {
        GameSetting::Num_Levels = store.getInt(keys::kLevels, 1);
    } else {
        GameConstan::SetCurrentLevelUnlocked(1);
        GameSetting::Num_Levels = 1;
    }
}

}  // namespace game
