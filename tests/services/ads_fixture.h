// A fresh game with a recording advert service, a settable clock, a device of a chosen memory size, the
// advert controller on an object kept across scenes, and scenes written as layout text.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/device.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/globals.h"
#include "game/layout/layout_build.h"
#include "game/restaurant_scenes.h"
#include "game/services/ads_c.h"
#include "game/state/services.h"
#include "map/map_parts_scene.h"
#include "platform/adverts.h"
#include "platform/store.h"
#include "support/scene_lookup.h"
#include "support/text_scene.h"

namespace ads_test {

using map_parts_test::SetClock;

struct Notices : game::ReadyNotifications {};

// The services and the advert binding are handed plain pointers to members of this fixture, so
// TearDown unbinds them before the members die. The store, clock, device and adverts are declared
// ahead of the world, so they also outlive it when a fixture is destroyed.
class AdsTest : public ::testing::Test {
  protected:
    static constexpr int kScene = 3;

    void SetUp() override {
        // Each call makes an empty store, so a test that runs TearDown and SetUp again starts
        // without saved keys. The clock, device and adverts are not recreated here.
        store = platform::makeMemoryStore();
        game::StateServices services;
        services.store = store.get();
        services.clock = &clock;
        services.device = &device;
        game::state::bind(services);
        game::resetGlobals();
        // A static that would otherwise carry the kind chosen by one test into the next.
        game::AdsC::adsFree.clear();
        game::ads::bind(&adverts);
        world = std::make_unique<engine::World>();
        world->random().seed(3);
        game::layout::registerEngineComponents(registry);
        game::registerAllLayoutComponents(registry);
        for (int n : {2, 11, 101})
            world->scenes().add(n, "Plain" + std::to_string(n), [](engine::Object&) {});
    }
    void TearDown() override {
        // The world goes first, while the store and adverts are still bound for whatever its
        // objects do as they are destroyed.
        world.reset();
        game::ads::bind(nullptr);
        game::resetGlobals();
        game::state::bind({});
    }

    // Store and device values that the start-up gate reads must be set before this call, because
    // the frame run here starts the component. The reference stays valid only while the world
    // keeps the object.
    game::AdsC& controller() {
        engine::Object& holder = world->create("Adverts");
        world->keepAcrossScenes(holder);
        auto& ads = holder.add<game::AdsC>();
        world->frames(1);
        return ads;
    }

    // The children of a root named "Root", as one JSON list body.
    void load(const std::string& children) {
        scene.load(*world, registry, kScene, "AdsTest", "ads_test.json", children);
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
    // Moves the clock only; a test must run a frame afterwards to see the effect. Fractions count:
    // 3.01 minutes is 180.6 seconds.
    void minutes(double m) {
        clock.at += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(m * 60));
    }

    std::unique_ptr<platform::Store> store;
    SetClock clock;
    engine::FixedDevice device;
    platform::RecordingAdverts adverts;
    std::unique_ptr<engine::World> world;
    game::layout::ComponentRegistry registry;
    testing_support::TextScene scene;
};

}  // namespace ads_test
