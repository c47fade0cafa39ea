// What the map-part tests and the benchmark share: a settable clock, a stand-in map controller, the
// state bound over a store with the map's refill starter, and a registry with the map parts. No gtest
// here, so the benchmark builds the same scenes.
#pragma once

#include <chrono>
#include <vector>

#include "game/globals.h"
#include "game/layout/component_registry.h"
#include "game/map/map_controller_hook.h"
#include "game/map/map_parts_layout.h"
#include "game/map/map_top_bar.h"
#include "game/state/services.h"
#include "platform/clock.h"
#include "platform/store.h"

namespace map_parts_test {

// Stands still until a test moves it.
struct SetClock : game::Clock {
    std::chrono::system_clock::time_point at =
        platform::FakeClock(platform::LocalDateTime{2026, 1, 15, 12, 0, 0, 0, 4}).now();
    [[nodiscard]] std::chrono::system_clock::time_point now() const override { return at; }
};

// Layout type "FakeMapController", params number (the map's number) and mode ("Spring", "Christmas").
class FakeMapController : public game::MapControllerHook {
  public:
    int number = 1;
    game::Mode mode = game::Mode::Main;
    int checks = 0;
    std::vector<int> taps;

    [[nodiscard]] int mapNumber() const override { return number; }
    [[nodiscard]] game::Mode mapMode() const override { return mode; }
    void CheckUnlockedRestaurantsLevels() override { ++checks; }
    void ClickLevelButton(int level) override { taps.push_back(level); }
};

// A new game over the store and clock; undo with endMapPartsGame.
inline void startMapPartsGame(platform::Store& store, const game::Clock& clock) {
    game::StateServices services;
    services.store = &store;
    services.clock = &clock;
    services.heartRefill = &game::mapHeartRefill();
    game::state::bind(services);
    game::resetGlobals();
}
inline void endMapPartsGame() {
    game::resetGlobals();
    game::state::bind({});
}

inline void registerMapPartsForTests(game::layout::ComponentRegistry& registry) {
    game::layout::registerEngineComponents(registry);
    game::registerMapPartComponents(registry);
    registry.registerComponent("FakeMapController", [](engine::Object& o, const game::layout::Params& p) {
        auto& map = o.add<FakeMapController>();
        map.number = p.integer("number", 1);
        if (p.string("mode") == "Spring") map.mode = game::Mode::Spring;
        if (p.string("mode") == "Christmas") map.mode = game::Mode::Christmas;
    });
}

}  // namespace map_parts_test
