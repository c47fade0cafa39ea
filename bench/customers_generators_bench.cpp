// Cost of one customer's order slot through the generator engine, layered and whole-picture, and of
// the orderable-dish query a kitchen runs at level start.
#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "game/customers/generators.h"

namespace {

// Takes the generator's output without drawing. Reading the layer count keeps the compiler from
// dropping the picture, and the last id is kept for the benches to consume.
struct NullSink final : game::OrderSink {
    int last = 0;
    void drawDish(int, const game::DishPicture& picture) override {
        benchmark::DoNotOptimize(picture.layerCount);
    }
    void writeDish(int, int dishId) override { last = dishId; }
};

// The fixed seed makes each run draw the same sequence. The source is built on the random
// generator and the dish generators on the source, so the declaration order matters.
void runKitchen(benchmark::State& state, int kitchen) {
    engine::Random random(3);
    game::EngineIntSource source(random);
    game::DishGenerators gen(source);
    NullSink sink;
    for (auto _ : state) {
        gen.generate(kitchen, game::DishKind::Main1, 4, sink, 0);
        benchmark::DoNotOptimize(sink.last);
    }
}

void BM_LayeredMainDish(benchmark::State& state) {
    runKitchen(state, 38);
}
void BM_WholePictureMainDish(benchmark::State& state) {
    runKitchen(state, game::kKitchenInfinity);
}

void BM_FullPatternOrder(benchmark::State& state) {
    engine::Random random(5);
    game::EngineIntSource source(random);
    game::DishGenerators gen(source);
    NullSink sink;
    // The row is looked up outside the timed loop, and the pair 13, 13 must have one because the
    // pointer is dereferenced at once.
    const game::PatternRow& row = *game::patternRow(13, 13);
    for (auto _ : state) {
        gen.fillPattern(13, row, 4, 4, sink);
        benchmark::DoNotOptimize(sink.last);
    }
}

// One iteration sweeps kitchens 1 to kKitchenCount inclusive, so the reported time is for the
// whole sweep, not for one query.
void BM_OrderableDishesOfEveryKitchen(benchmark::State& state) {
    for (auto _ : state)
        for (int k = 1; k <= game::kKitchenCount; ++k)
            benchmark::DoNotOptimize(game::orderableDishIds(k).size());
}

BENCHMARK(BM_LayeredMainDish);
BENCHMARK(BM_WholePictureMainDish);
BENCHMARK(BM_FullPatternOrder);
BENCHMARK(BM_OrderableDishesOfEveryKitchen);

}  // namespace
