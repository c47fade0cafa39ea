// Small scene parts the hand-built test scenes share.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"

namespace testing_support {

// A new object under `parent`, hidden.
inline engine::Object& hiddenChild(const std::string& name, engine::Object& parent) {
    engine::Object& o = parent.world().create(name, &parent);
    o.setActive(false);
    return o;
}

// The level's core with its lose and win screens, both hidden.
inline void addResultScreens(engine::Object& level, game::GameManage& gm) {
    engine::Object& core = level.world().create("Core", &level);
    auto& rc = core.add<game::RestaurantCore>();
    rc._gameLose = engine::Ref<engine::Object>(hiddenChild("Lose", core));
    rc._gameWin = engine::Ref<engine::Object>(hiddenChild("Win", core));
    gm.restaurantCore = engine::Ref<game::RestaurantCore>(rc);
}

}  // namespace testing_support
