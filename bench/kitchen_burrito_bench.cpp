// Burrito kitchen costs: one playing frame with every pan, the nacho machine and the cup cooking, and
// one dish from plain burrito to served customer by taps, with the frame that follows it.
#include <benchmark/benchmark.h>

#include "kitchen/r2_6_kitchen.h"

namespace {

using kitchen_test::BurritoKitchen;
using kitchen_test::Function;

void BM_BurritoKitchenFrameAllClocks(benchmark::State& state) {
    BurritoKitchen k;
    k.start();
    k.build(4);
    for (int i = 0; i < 3; ++i) {
        k.tap(Function::Burrito);
        k.tap(Function::Meat);
    }
    k.tap(Function::MachineNacho);
    // Long stages so every clock keeps running through the measured frames.
    for (int i = 0; i < 3; ++i) {
        k.clock(true, i)._timeNum = 1e9f;
        k.clock(false, i)._timeNum = 1e9f;
    }
    for (auto _ : state) k.world->step(engine::World::kFixedStep);
    k.stop();
}
BENCHMARK(BM_BurritoKitchenFrameAllClocks);

void BM_BurritoDishTapsAndServe(benchmark::State& state) {
    BurritoKitchen k;
    k.start();
    k.build(5);
    k.tap(Function::Dish2);
    k.tap(Function::Burrito);
    k.world->advance(7.1);
    k.pan(true, 0).Tap();
    auto& guest = k.customer({0, 0, 0});
    const int id = 30012;
    for (auto _ : state) {
        // The plate goes back to a plain burrito each round, then takes three toppings and is served.
        game::burrito::setPlateState(*k.gm, game::burrito::Row::Burrito, 0, 2);
        k.tile(true, 0).idFood = 30001;
        for (const Function f : {Function::Cheese, Function::Chilli, Function::Salad}) k.tap(f);
        guest.idFood = {id, 0, 0};
        k.tile(true, 0).Tap();
        k.world->step(engine::World::kFixedStep);
        benchmark::DoNotOptimize(guest.idFood[0]);
    }
    k.stop();
}
BENCHMARK(BM_BurritoDishTapsAndServe);

}  // namespace
