// Cost of the map's parts: building the top bar, three gates, three chests, the reward popups and the
// world menu from their shared layouts; one frame with the life refill timer running; one showing of
// the world menu, which reads the stars of every level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/world.h"
#include "game/layout/layout_build.h"
#include "game/state/keys.h"
#include "map/map_parts_scene.h"
#include "platform/store.h"

namespace {

// Assembles a scene layout as JSON text, parses it once and times three uses of the result: a full
// scene build, a single frame, and switching the world menu on and off. Each benchmark makes its
// own MapParts, whose constructor seeds a memory store, registers the components and adds scene 3;
// loading that scene then runs buildLayout on the stored layout, so parsing is not in the measured
// time. The pieces of text for gates and chests end in a comma, so another child must follow them
// in the list.
std::string gate(int n) {
    return R"({"include": "shared/map_gate.json", "name": "Gate)" + std::to_string(n) +
           R"(", "components": [{"type": "MyMapChestBox", "params": {"isUnlockRestaurant": true, "unlockRestaurant": ")" +
           std::to_string(n) +
           R"(", "giftGemValue": "10", "rewardPopup": "@MapPopups/GiftBox", "rewardNotReadyPopup": "@MapPopups/NotReadyKeys"}}]},)";
}

// The level goes in as quoted text: chest(120) gives the name Chest120 and an unlockLvl of "120".
std::string chest(int level) {
    return R"({"include": "shared/map_chest.json", "name": "Chest)" + std::to_string(level) +
           R"(", "components": [{"type": "MyMapChestBox", "params": {"unlockLvl": ")" +
           std::to_string(level) +
           R"(", "rewardPopup": "@MapPopups/GiftBox", "rewardNotReadyPopup": "@MapPopups/NotReadyLevel"}}]},)";
}

// The scene callback keeps a pointer to this object, so it must stay in place while the world can
// load scenes. The store and clock are declared before the world and so outlive it on destruction.
struct MapParts {
    std::unique_ptr<platform::Store> store = platform::makeMemoryStore();
    map_parts_test::SetClock clock;
    game::layout::ComponentRegistry registry;
    game::layout::Layout layout;
    engine::World world;

    MapParts() {
        map_parts_test::startMapPartsGame(*store, clock);
        // Odd levels from 1 to 1549 get three stars, 775 in all; even levels have no entry, so a
        // walk over the stars meets both cases.
        for (int level = 1; level <= 1550; level += 2) store->setInt(game::keys::numberStar(level), 3);
        store->setInt(game::keys::kLevels, 200);
        map_parts_test::registerMapPartsForTests(registry);
        std::string children =
            R"({"name": "Map", "components": [{"type": "FakeMapController", "params": {"number": "2"}}]},
            {"include": "shared/map_top_bar.json"},)";
        for (int n : {5, 6, 7}) children += gate(n);
        for (int level : {120, 150, 190}) children += chest(level);
        // Comes last and has no trailing comma, which closes the list that the earlier pieces left
        // open.
        children += R"({"include": "shared/map_popups.json"}, {"include": "shared/map_world_menu.json"})";
        layout = *game::layout::LayoutLoader()
                      .parse("bench.json",
                             R"({"name": "Root", "size": [1920, 1080], "children": [)" + children + "]}")
                      .layout;
        world.scenes().add(3, "MapParts", [this](engine::Object& root) {
            game::layout::buildLayout(layout, root, registry);
        });
    }
    // Runs before the members are destroyed, so the store and clock given to startMapPartsGame
    // still exist here.
    ~MapParts() { map_parts_test::endMapPartsGame(); }
};

void BM_MapParts_Build(benchmark::State& state) {
    MapParts parts;
    for (auto _ : state) {
        parts.world.loadSceneNow(3);
        benchmark::DoNotOptimize(parts.world.sceneRoot().childCount());
    }
}
BENCHMARK(BM_MapParts_Build)->Unit(benchmark::kMicrosecond);

// Two lives left, so the refill timer reads its two stored moments every frame.
void BM_MapParts_FrameWithRefillTimer(benchmark::State& state) {
    MapParts parts;
    parts.store->setInt(game::keys::kPlayerHeart, 2);
    parts.world.loadSceneNow(3);
    // Two frames pass untimed, so work done only in the first frames after a load stays out of the
    // measurement.
    parts.world.frames(2);
    for (auto _ : state) parts.world.step(engine::World::kFixedStep);
}
BENCHMARK(BM_MapParts_FrameWithRefillTimer)->Unit(benchmark::kMicrosecond);

void BM_MapParts_WorldMenuShow(benchmark::State& state) {
    MapParts parts;
    parts.world.loadSceneNow(3);
    // Looked up after the load and kept for the whole loop, which holds because no scene is loaded
    // inside it.
    engine::Object* menu = parts.world.find("Root/WorldMenu");
    for (auto _ : state) {
        menu->setActive(true);
        // Switching off again lets the next pass show the menu anew; one measured pass is
        // therefore a show and a hide.
        menu->setActive(false);
    }
}
BENCHMARK(BM_MapParts_WorldMenuShow)->Unit(benchmark::kMicrosecond);

}  // namespace
