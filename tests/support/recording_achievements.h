// An achievements service that keeps the id of every update it is sent, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/state/services.h"

namespace testing_support {

struct RecordingAchievements : game::AchievementsHook {
    std::vector<std::string> ids;
    void AchievementsUpdate(std::string_view id, float) override { ids.emplace_back(id); }
};

}  // namespace testing_support
