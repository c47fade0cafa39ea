// A fresh game on a memory store with a settable clock and a recording notification scheduler, a world
// with the mini game's components and templates, and scenes written as layout text (or the shipped ones).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/globals.h"
#include "game/layout/layout_build.h"
#include "game/map/scene_numbers.h"
#include "game/meta/minigame/minigame_scenes.h"
#include "game/state/services.h"
#include "map/map_parts_scene.h"
#include "platform/clock.h"
#include "platform/store.h"
#include "support/scene_lookup.h"
#include "support/text_scene.h"

namespace minigame_test {

using map_parts_test::SetClock;

struct RecordingNotifications : game::ReadyNotifications {
    std::vector<platform::LocalDateTime> scheduled;
    std::vector<int> cancelled;
    int DevoDezerReadyPushNotiff(const platform::LocalDateTime& at) override {
        scheduled.push_back(at);
        return static_cast<int>(scheduled.size()) + 100;
    }
    void cancelNotification(int id) override { cancelled.push_back(id); }
};

inline constexpr int kTestScene = 3;  // a number the mini game never opens

class MiniGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = platform::makeMemoryStore();
        game::StateServices services;
        services.store = store.get();
        services.clock = &clock;
        services.notifications = &notifications;
        game::state::bind(services);
        game::resetGlobals();
        world = std::make_unique<engine::World>();
        world->random().seed(4);
        game::layout::registerEngineComponents(registry);
        game::registerMiniGameComponents(registry);
        game::registerMiniGameTemplates(*world);
        // The places a scene change may lead.
        for (int number : {game::scenes::kMiniGame, game::scenes::worldMap(1), game::scenes::worldMap(2)})
            world->scenes().add(number, "Plain" + std::to_string(number), [](engine::Object&) {});
    }
    void TearDown() override {
        world.reset();
        game::resetGlobals();
        game::state::bind({});
    }

    // Loads a scene from layout text: the children of a root named "Root", as one JSON list body.
    void load(const std::string& children) {
        scene.load(*world, registry, kTestScene, "MiniGameTest", "minigame_test.json", children);
    }
    // The scene again, as a new visit.
    void reload() {
        ASSERT_TRUE(world->loadSceneNow(kTestScene));
        world->frames(1);
    }

    [[nodiscard]] engine::Object& find(const std::string& path) const {
        return testing_support::objectAt(*world, path);
    }
    template <class T>
    [[nodiscard]] T& part(const std::string& path) const {
        return testing_support::componentAt<T>(*world, path);
    }
    void press(const std::string& path) { part<engine::Button>(path).click(); }
    [[nodiscard]] bool shown(const std::string& path) const { return find(path).activeInHierarchy(); }
    [[nodiscard]] std::string textOf(const std::string& path) const { return part<engine::Text>(path).text; }
    void seconds(double s) {
        clock.at +=
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(s));
    }

    std::unique_ptr<platform::Store> store;
    SetClock clock;
    RecordingNotifications notifications;
    std::unique_ptr<engine::World> world;
    game::layout::ComponentRegistry registry;
    testing_support::TextScene scene;
};

}  // namespace minigame_test
