// A fresh game over a memory store with a settable clock, recording notification and link services,
// seeded outreach draws, and small scenes written as layout text that place the outreach fragments.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/world.h"
#include "game/globals.h"
#include "game/layout/component_registry.h"
#include "game/layout/layout_build.h"
#include "game/services/outreach_layout.h"
#include "game/services/outreach_services.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"
#include "platform/clock.h"
#include "platform/links.h"
#include "platform/notifications.h"
#include "platform/store.h"
#include "support/scene_lookup.h"
#include "support/text_scene.h"

namespace outreach_test {

using BuildType = game::GameConstan::BuildType;
inline constexpr std::array kBuilds{BuildType::GooglePlay, BuildType::Amazon, BuildType::IOS, BuildType::Mac,
                                    BuildType::Windows};

// The state's clock and the notification service's clock read the same settable moment.
struct SharedClock final : game::Clock {
    platform::FakeClock* fake = nullptr;
    [[nodiscard]] std::chrono::system_clock::time_point now() const override { return fake->now(); }
};

class OutreachTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock.fake = &fake;
        bindAll();
        world = std::make_unique<engine::World>();
        game::layout::registerEngineComponents(registry);
        game::registerOutreachComponents(registry);
    }
    void TearDown() override {
        world.reset();
        game::resetGlobals();
        game::state::bind({});
        game::outreach::bind({});
    }
    void bindAll() {
        game::StateServices services;
        services.store = store.get();
        services.clock = &clock;
        game::state::bind(services);
        game::resetGlobals();
        game::outreach::bind({&notifications, &links, {}, &random});
    }

    // Loads a scene from layout text (the children of the root); each call is one more start of it.
    void load(const std::string& children) {
        scene.load(*world, registry, kScene, "OutreachTest", "outreach_test.json", children);
    }

    [[nodiscard]] engine::Object& find(const std::string& path) const {
        return testing_support::objectAt(*world, "Root/" + path);
    }
    template <class T>
    [[nodiscard]] T& part(const std::string& path) const {
        return testing_support::componentAt<T>(*world, "Root/" + path);
    }
    void press(const std::string& path) { part<engine::Button>(path).click(); }
    [[nodiscard]] bool shown(const std::string& path) const { return find(path).activeInHierarchy(); }

    static constexpr int kScene = 3;
    std::unique_ptr<platform::Store> store = platform::makeMemoryStore();
    platform::FakeClock fake{platform::LocalDateTime{2026, 4, 6, 10, 0, 0, 0, 1}};
    SharedClock clock;
    platform::RecordingNotifications notifications{&fake};
    platform::RecordingLinks links;
    engine::Random random{1};
    std::unique_ptr<engine::World> world;
    game::layout::ComponentRegistry registry;
    testing_support::TextScene scene;
};

}  // namespace outreach_test
