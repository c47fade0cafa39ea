// A fresh game on a memory store with a settable clock, and small map scenes written as layout text
// that place the shared map parts next to a stand-in map controller.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/world.h"
#include "game/layout/layout_build.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "map/map_parts_scene.h"
#include "platform/store.h"
#include "support/scene_lookup.h"
#include "support/text_scene.h"

namespace map_parts_test {

inline constexpr int kMapScene = 3;  // a number no map part opens

class MapPartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = platform::makeMemoryStore();
        startMapPartsGame(*store, clock);
        world = std::make_unique<engine::World>();
        world->random().seed(3);
        registerMapPartsForTests(registry);
    }
    void TearDown() override {
        world.reset();
        endMapPartsGame();
    }

    // Loads a map scene from layout text (children of the root, as one JSON list body); includes come
    // from the game's layout folder. The stand-in controller is the child "Map".
    void load(const std::string& children, int mapNumber = 1, const std::string& mode = {}) {
        const std::string map =
            R"({"name": "Map", "components": [{"type": "FakeMapController", "params": {"number": ")" +
            std::to_string(mapNumber) + R"(", "mode": ")" + mode + R"("}}]},
            )";
        scene.load(*world, registry, kMapScene, "MapTest", "map_test.json", map + children);
    }
    // A plain scene to change to.
    void addScene(int number) {
        world->scenes().add(number, "Scene" + std::to_string(number), [](engine::Object&) {});
    }

    [[nodiscard]] engine::Object& find(const std::string& path) const {
        return testing_support::objectAt(*world, "Root/" + path);
    }
    template <class T>
    [[nodiscard]] T& part(const std::string& path) const {
        return testing_support::componentAt<T>(*world, "Root/" + path);
    }
    void press(const std::string& path) {
        auto& button = part<engine::Button>(path);
        ASSERT_TRUE(button.interactable) << path;
        button.click();
    }
    [[nodiscard]] bool shown(const std::string& path) const { return find(path).activeInHierarchy(); }
    [[nodiscard]] FakeMapController& map() const { return part<FakeMapController>("Map"); }
    [[nodiscard]] std::string textOf(const std::string& path) const { return part<engine::Text>(path).text; }
    void minutes(double m) {
        clock.at += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::ratio<60>>(m));
    }

    std::unique_ptr<platform::Store> store;
    SetClock clock;
    std::unique_ptr<engine::World> world;
    game::layout::ComponentRegistry registry;
    testing_support::TextScene scene;
};

}  // namespace map_parts_test
