// Cost of one frame over many objects that each have a frame handler.
#include <benchmark/benchmark.h>

#include "engine/world.h"

namespace {

class Spinner : public engine::Component {
  public:
    void onFrame() override { object().localRotation += 90.0f * world().time().deltaTime; }
};

void BM_FrameWithHandlers(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    // A realistic shape: rows of ten under a few hundred parents.
    for (int i = 0; i < count / 10; ++i) {
        auto& row = world.create("Row" + std::to_string(i));
        for (int j = 0; j < 10; ++j) row.createChild("Item").add<Spinner>();
    }
    world.step(engine::World::kFixedStep);
    for (auto _ : state) world.step(engine::World::kFixedStep);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithHandlers)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
