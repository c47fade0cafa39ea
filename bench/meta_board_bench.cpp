// Cost of the mini game board's rules: a settle with its refill after a bomb cleared the middle of the
// board (each run starts from a copy of the same board), a touched group, and the move check.
#include <benchmark/benchmark.h>

#include "game/meta/minigame/board.h"

namespace {

using game::minigame::Board;
using game::minigame::PieceKind;

Board filled(std::uint64_t seed) {
    Board board;
    engine::Random random(seed);
    board.fill(random);
    return board;
}

void BM_Board_SettleAndRefillAfterABomb(benchmark::State& state) {
    Board start = filled(5);
    start.place({4, 4}, PieceKind::Bomb);
    engine::Random random(9);
    (void)start.touch({4, 4}, random);
    int passes = 0;
    for (auto _ : state) {
        Board board = start;
        board.startSettle();
        while (!board.settlePass(random).done) ++passes;
        board.checkAfterSettle();
        benchmark::DoNotOptimize(board);
    }
    state.counters["passes"] = benchmark::Counter(passes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Board_SettleAndRefillAfterABomb);

void BM_Board_TouchABigGroup(benchmark::State& state) {
    Board start;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) start.place({x, y}, PieceKind::Brick, game::minigame::BrickColor::Red);
    engine::Random random(2);
    for (auto _ : state) {
        Board board = start;
        benchmark::DoNotOptimize(board.touch({4, 4}, random));
    }
}
BENCHMARK(BM_Board_TouchABigGroup);

void BM_Board_MoveCheck(benchmark::State& state) {
    const Board board = filled(5);
    for (auto _ : state) benchmark::DoNotOptimize(board.hasMove());
}
BENCHMARK(BM_Board_MoveCheck);

}  // namespace
