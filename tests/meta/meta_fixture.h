// The mini game's fresh game and world, with a settable device, a recording cloud and game services, and
// the map's meta windows (the shipped fragment, or layout text of a test's own).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/device.h"
#include "game/map/map_scenes.h"
#include "game/meta/achievements/achievements.h"
#include "game/meta/meta_layout.h"
#include "meta/minigame_fixture.h"
#include "platform/game_services.h"

namespace meta_test {

struct RecordingCloud : game::CloudSync {
    int achievementUploads = 0;
    [[nodiscard]] bool signedIn() const override { return true; }
    void saveAchievements(const std::vector<game::Achieve>&) override { ++achievementUploads; }
};

// The map's popup holder comes with the meta windows: the new-achievement banner stands first in it.
inline constexpr const char* kMeta =
    R"({"include": "shared/map_popups.json"}, {"include": "shared/map_meta.json"})";

class MetaTest : public minigame_test::MiniGameTest {
  protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        game::StateServices services;
        services.store = store.get();
        services.clock = &clock;
        services.notifications = &notifications;
        services.device = &device;
        services.cloud = &cloud;
        game::state::bind(services);
        game::meta::bindGameServices(&gameServices);
        game::registerMapComponents(registry);
        game::meta::registerMetaComponents(registry);
        game::meta::registerMetaTemplates(*world);
    }
    void TearDown() override {
        game::meta::bindGameServices(nullptr);
        game::meta::setAchievementTable({});
        MiniGameTest::TearDown();
    }
    void load(const std::string& children = kMeta) { MiniGameTest::load(children); }

    engine::FixedDevice device;
    RecordingCloud cloud;
    platform::RecordingGameServices gameServices;
};

}  // namespace meta_test
