// Cost of loading a localization table by its width: the time per column should stay flat from a
// thousand columns to fifty thousand.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log.h"
#include "platform/localization.h"

namespace {

std::string wideTexts(int languages, int keys) {
    std::string text = "key";
    for (int c = 0; c < languages; ++c) text += ",Language" + std::to_string(c);
    text += '\n';
    for (int r = 0; r < keys; ++r) {
        text += "UI.Key" + std::to_string(r);
        for (int c = 0; c < languages; ++c) text += ",text";
        text += '\n';
    }
    return text;
}

void LocalizationWideTable(benchmark::State& state) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    const int languages = static_cast<int>(state.range(0));
    const std::string text = wideTexts(languages, 3);
    for (auto _ : state) {
        platform::Localization loc;
        benchmark::DoNotOptimize(loc.loadText(text));
    }
    state.SetComplexityN(languages);
}
BENCHMARK(LocalizationWideTable)
    ->RangeMultiplier(7)
    ->Range(1000, 50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
