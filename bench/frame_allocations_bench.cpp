// What whole levels' frames take from the heap after their first second (restaurant 1, a burrito
// kitchen, the busiest later kitchen, an event) and what world 13's map takes while it scrolls: this
// executable replaces the global operator new and counts. The figures are counts, not times.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "play/whole_levels.h"

namespace {

void report(benchmark::State& state, const whole_levels::Counted& c) {
    state.counters["allocations"] = double(c.allocations);
    state.counters["frames allocating"] = double(c.framesWithAllocations);
    state.counters["frames"] = double(c.frames);
}

void WholeLevel(benchmark::State& state) {
    // Like the window's own sink: debug and info lines dropped before they are formatted.
    engine::log::setSink([](engine::log::Level, std::string_view) {}, engine::log::Level::Warn);
    const whole_levels::Case& c = whole_levels::kCases[state.range(0)];
    state.SetLabel(c.name);
    whole_levels::Counted counted;
    for (auto _ : state) counted = whole_levels::play(c);
    if (!counted.played) state.SkipWithError("the level did not reach its result screen");
    report(state, counted);
}
BENCHMARK(WholeLevel)
    ->DenseRange(0, std::size(whole_levels::kCases) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void ScrollWorld13(benchmark::State& state) {
    whole_levels::Counted counted;
    for (auto _ : state) counted = whole_levels::scrollWorld13(600);
    report(state, counted);
}
BENCHMARK(ScrollWorld13)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
