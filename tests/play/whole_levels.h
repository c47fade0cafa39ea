// Whole levels played by the automated player, and world 13's map scrolled, with what their frames
// take from the heap counted: every allocation inside a frame after the level's first second. Shared
// by the allocation test and bench; include it in one source file of an executable (it replaces the
// global operator new).
#pragma once

#include <memory>

#include "autoplay/pointer.h"
#include "autoplay/session.h"
#include "engine/audio.h"
#include "engine/world.h"
#include "game/app.h"
#include "game/kitchens/level_bands.h"
#include "game/map/scene_numbers.h"
#include "game/state/keys.h"
#include "platform/store.h"
#include "play/counting_new.h"

namespace whole_levels {

struct Case {
    const char* name;
    autoplay::LevelRef level;
    // What the level's frames may take from the heap, as the player by sight plays them: none since levels
    // prepare what their frames use; only ever lowered.
    long known;
};
// Restaurant 1, a burrito kitchen, the busiest later kitchen (most stations and dishes) and an event's.
inline constexpr Case kCases[] = {
    {"restaurant 1", {game::Mode::Main, game::lastLevelOf(1)}, 0},
    {"burrito kitchen", {game::Mode::Main, game::lastLevelOf(4)}, 0},
    {"busiest later kitchen", {game::Mode::Main, game::lastLevelOf(38)}, 0},
    {"event kitchen", {game::Mode::Christmas, 30}, 0},
};

struct Counted {
    long allocations = 0;
    long framesWithAllocations = 0;
    long frames = 0;  // frames counted in
    bool played = false;
};

namespace detail {
inline const engine::World* world = nullptr;
inline double from = 0;
inline std::uint64_t lastFrame = 0;
inline long framesWith = 0;
// Counted: inside a frame of the measured world, after its first second.
inline bool inMeasuredFrame() {
    if (!world || !world->inFrame() || world->time().time < from) return false;
    if (world->time().frameCount != lastFrame) {
        lastFrame = world->time().frameCount;
        ++framesWith;
    }
    return true;
}
inline void begin(const engine::World& w, double after) {
    world = &w;
    from = w.time().time + after;
    lastFrame = 0;
    framesWith = 0;
    counting_new::allocations = 0;
    counting_new::only = inMeasuredFrame;
    counting_new::counting = true;
}
inline Counted end(std::uint64_t firstFrame) {
    counting_new::counting = false;
    counting_new::only = nullptr;
    Counted c;
    c.allocations = counting_new::allocations.load();
    c.framesWithAllocations = framesWith;
    c.frames = static_cast<long>(world->time().frameCount - firstFrame);
    c.played = true;
    world = nullptr;
    return c;
}
}  // namespace detail

// Plays a level from its start to its result screen with every station at its top level.
inline Counted play(const Case& c) {
    game::App app(platform::makeMemoryStore());
    engine::World& world = app.world();
    // The window plays through SDL; the recording backend of headless runs keeps every sound.
    world.audio().setBackend(std::make_unique<engine::SilentAudio>());
    world.random().seed(1);
    app.boot();
    if (!autoplay::applyStations(app.store(), autoplay::kitchenOfLevel(c.level), autoplay::Stations::Full))
        return {};
    autoplay::Session session;
    if (!session.start(world, c.level)) return {};
    const std::uint64_t first = world.time().frameCount + std::uint64_t(1 / engine::World::kFixedStep);
    detail::begin(world, 1.0);
    while (session.step()) {
    }
    Counted counted = detail::end(first);
    counted.played = session.finish().ended;
    return counted;
}

// World 13's map late in the game (1,400 levels played), dragged to and fro for `frames` frames after
// its first second.
inline Counted scrollWorld13(int frames) {
    game::App app(platform::makeMemoryStore());
    engine::World& world = app.world();
    world.audio().setBackend(std::make_unique<engine::SilentAudio>());
    platform::Store& store = app.store();
    store.setInt(game::keys::kLevels, 1400);
    for (int r = 2; r <= game::kRestaurantCount; ++r) store.setInt(game::keys::keyRestaurant(r), 1);
    for (int level = 1; level < 1400; ++level) store.setInt(game::keys::numberStar(level), 1 + level % 3);
    if (!world.loadSceneNow(game::scenes::worldMap(13))) return {};
    world.advance(1);
    engine::Input& in = world.input();
    const engine::Vec2 at = in.sceneToScreen({0, -400});
    in.pointerDown(at);
    const std::uint64_t first = world.time().frameCount;
    detail::begin(world, 0);
    for (int i = 0; i < frames; ++i) {
        // Across a second and back, as a finger drags the map.
        const float phase = float(i % 120) / 60.0f;
        in.pointerMove({at.x - 300 * (phase < 1 ? phase : 2 - phase), at.y});
        world.step(engine::World::kFixedStep);
    }
    Counted counted = detail::end(first);
    in.pointerUp(at);
    return counted;
}

}  // namespace whole_levels
