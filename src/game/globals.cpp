// Resets the statics of every area. Weak `instance` handles empty themselves when their scene goes,
// so only plain values are listed here.
#include "game/globals.h"

#include "game/customers/player_controller.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/map/map_controller.h"
#include "game/map/map_top_bar.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"
#include "game/upgrades/upgrade_manage.h"

namespace game {

void resetGlobals() {
    GameConstan::reset();
    GameSetting::reset();
    LevelFlags::reset();
    GameManage::resetStatics();
    PlayerController::resetStatics();
    resetTutorialFlags();
    resetSoundStatics();
    LevelScreen::numberStar = 0;
    TopBarMap::resetStatics();
    UpgradeVisit::fromUgrade = false;
}

}  // namespace game
