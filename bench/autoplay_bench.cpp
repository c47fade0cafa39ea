// Cost of the automated player: a busy level played whole, reported as game seconds per wall second,
// and one look at the level with the judgement of a press, as the player makes them three times a second.
#include <benchmark/benchmark.h>

#include "autoplay/session.h"
#include "engine/log.h"
#include "game/app.h"
#include "game/state/level_bands.h"

namespace {

void quiet() {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
}

// The last level of restaurant 6 with every station upgraded: 31 customers in 150 seconds, three pans and
// plates a line, the side machine and three drink cups.
constexpr int kBusyLevel = 190;

void AutoplayBusyLevel(benchmark::State& state) {
    quiet();
    double gameSeconds = 0;
    for (auto _ : state) {
        game::App app(platform::makeMemoryStore());
        app.world().random().seed(1);
        app.boot();
        autoplay::applyStations(app.store(), game::restaurantOfLevel(kBusyLevel), autoplay::Stations::Full);
        const double before = app.world().time().time;
        const autoplay::Outcome o = autoplay::playLevel(app.world(), {game::Mode::Main, kBusyLevel});
        benchmark::DoNotOptimize(o.stars);
        gameSeconds += app.world().time().time - before;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(AutoplayBusyLevel)->Unit(benchmark::kMillisecond);

void AutoplayLookAndDecide(benchmark::State& state) {
    quiet();
    game::App app(platform::makeMemoryStore());
    app.world().random().seed(1);
    app.boot();
    autoplay::applyStations(app.store(), game::restaurantOfLevel(kBusyLevel), autoplay::Stations::Full);
    autoplay::Session session;
    if (!session.start(app.world(), {game::Mode::Main, kBusyLevel})) {
        state.SkipWithError("the level did not start");
        return;
    }
    // Forty seconds in: customers wait at the counter and every line is busy.
    while (app.world().time().time < 40 && session.step()) {
    }
    for (auto _ : state) {
        const autoplay::Screen screen = session.eyes()->look();
        benchmark::DoNotOptimize(session.player()->decide(screen));
    }
}
BENCHMARK(AutoplayLookAndDecide)->Unit(benchmark::kMicrosecond);

}  // namespace
