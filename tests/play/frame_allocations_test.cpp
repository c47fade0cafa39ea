// Frames take nothing from the heap once a level runs: whole levels of restaurant 1, a burrito kitchen,
// the busiest later kitchen and an event, world 13's map scrolling, and restaurant 1 at its busiest.
// Every global operator new of this test executable is counted while a counter is switched on.
#include <gtest/gtest.h>

#include "engine/arena.h"
#include "engine/tween.h"
#include "play/busy_level.h"
#include "play/whole_levels.h"

namespace {

using counting_new::printTraces;

long countFrames(engine::World& world, int frames) {
    counting_new::allocations = 0;
    counting_new::counting = true;
    world.frames(frames);
    counting_new::counting = false;
    return counting_new::allocations.load();
}

TEST(FrameAllocations, CounterSeesAnAllocation) {
    counting_new::counting = true;
    counting_new::allocations = 0;
    auto* p = new int(3);
    counting_new::counting = false;
    delete p;
    EXPECT_EQ(counting_new::allocations.load(), 1);
}

// A routine's frame and state come back for the next routine: once one has run, starting and ending
// another of its kind takes nothing from the heap.
engine::Routine waitAFrame() {
    co_await engine::nextFrame();
}
class Holder : public engine::Component {};

TEST(FrameAllocations, RoutinesReuseTheBlocksOfEndedOnes) {
    engine::World world;
    auto& holder = world.create("Holder").add<Holder>();
    world.step(engine::World::kFixedStep);
    (void)holder.startRoutine(waitAFrame());
    world.frames(2);
    counting_new::allocations = 0;
    counting_new::counting = true;
    for (int i = 0; i < 10; ++i) {
        (void)holder.startRoutine(waitAFrame());
        world.frames(2);
    }
    counting_new::counting = false;
    if (counting_new::allocations) printTraces(counting_new::allocations);
    EXPECT_EQ(counting_new::allocations.load(), 0);
}

// A scene that prepares its tweens starts, chains and ends as many as it prepared without the heap, and
// again once they have ended.
TEST(FrameAllocations, PreparedTweensStartAndChainWithoutTheHeap) {
    engine::World world;
    engine::Object& target = world.create("Target");
    world.tweens().prepare(8);
    world.step(engine::World::kFixedStep);
    counting_new::allocations = 0;
    counting_new::counting = true;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i)
            (void)engine::sequence({world.tweens().moveLocalX(target, 10, 0.1f),
                                    world.tweens().scaleTo(target, {2, 2, 1}, 0.1f)});
        world.frames(30);
    }
    counting_new::counting = false;
    EXPECT_EQ(world.tweens().count(), 0);
    if (counting_new::allocations) printTraces(counting_new::allocations);
    EXPECT_EQ(counting_new::allocations.load(), 0);
}

// Shared blocks reserved before play come without the heap, also of a size no block had before (the
// first chunk of the largest size holds four).
TEST(FrameAllocations, ReservedSharedBlocksComeWithoutTheHeap) {
    constexpr std::size_t kSize = 1000;
    engine::reserveShared(4);
    counting_new::allocations = 0;
    counting_new::counting = true;
    void* blocks[4];
    for (void*& b : blocks) b = engine::allocateShared(kSize);
    counting_new::counting = false;
    for (void* b : blocks) engine::releaseShared(b, kSize);
    if (counting_new::allocations) printTraces(counting_new::allocations);
    EXPECT_EQ(counting_new::allocations.load(), 0);
}

class WholeLevel : public ::testing::TestWithParam<whole_levels::Case> {};

// Whole levels, customers coming and dishes flying, take no more than what is known (none) from the heap
// once their first second is over.
TEST_P(WholeLevel, FramesAfterTheFirstSecondTakeNoMoreFromTheHeapThanKnown) {
    const whole_levels::Counted c = whole_levels::play(GetParam());
    ASSERT_TRUE(c.played) << "the level did not reach its result screen";
    if (c.allocations > GetParam().known) printTraces(c.allocations);
    EXPECT_LE(c.allocations, GetParam().known)
        << "in " << c.framesWithAllocations << " of " << c.frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Kitchens, WholeLevel, ::testing::ValuesIn(whole_levels::kCases),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(FrameAllocations, ScrollingWorld13MapTakesNothingFromTheHeap) {
    const whole_levels::Counted c = whole_levels::scrollWorld13(600);
    ASSERT_TRUE(c.played);
    if (c.allocations) printTraces(c.allocations);
    EXPECT_EQ(c.allocations, 0) << "in " << c.framesWithAllocations << " of " << c.frames << " frames";
}

TEST(FrameAllocations, BusyLevelFramesTakeNothingFromTheHeap) {
    busy_level::BusyLevel level;
    // Two rounds in the same scene let every object go through what the frames do to it once (the
    // pool fills, strings and lists reach their size); the third is measured.
    ASSERT_TRUE(level.start());
    level.world.frames(busy_level::BusyLevel::kRoundFrames);
    ASSERT_TRUE(level.busyRound());
    level.world.frames(busy_level::BusyLevel::kRoundFrames);
    ASSERT_TRUE(level.busyRound());
    const long counted = countFrames(level.world, 600);
    ASSERT_EQ(level.waitingCustomers(), 4) << "the busy moment did not last the measured frames";
    if (counted) printTraces(counted);
    EXPECT_EQ(counted, 0);
}

}  // namespace
