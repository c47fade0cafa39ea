// Delayed calls, repeating calls and routines on scaled and real time.
#include <gtest/gtest.h>

#include "engine/world.h"

using engine::Object;
using engine::Routine;
using engine::World;

namespace {

// Steps a world through frames and checks when delayed calls and coroutine routines run and what
// ends them. Both are started on a component, here the Probe on obj that the fixture builds anew
// for each test. Both follow scaled time, except a routine that waits on real seconds. Several
// tests advance slightly past a whole second, such as 1.05 for one, so the result does not hang on
// which frame crosses the mark.
class Probe : public engine::Component {};

// Members are built in this order: obj needs world and probe needs obj, so reordering them would
// use an object before it exists.
struct Fixture : ::testing::Test {
    World world;
    Object& obj = world.create("Obj");
    Probe& probe = obj.add<Probe>();
};

// Loops for good, so it ends only when its owner or a test stops it. The coroutine keeps ticks as
// a reference, so the counter must outlive every resume.
Routine countSeconds(int& ticks, bool real) {
    for (;;) {
        if (real) {
            co_await engine::waitRealSeconds(1);
        } else {
            co_await engine::waitSeconds(1);
        }
        ++ticks;
    }
}

}  // namespace

using DelayedCalls = Fixture;
using Routines = Fixture;

TEST_F(DelayedCalls, RunOnScaledTimeAndKeepRunningWhileHidden) {
    int once = 0, ticks = 0;
    probe.invoke("Spawn", 5, [&] { ++once; });
    probe.invokeRepeating("Countdown", 0, 1, [&] { ++ticks; });
    world.step(World::kFixedStep);
    EXPECT_EQ(ticks, 1);  // first call at 0 runs in the first frame
    obj.setActive(false);
    // One frame of 1/60 s has already passed, so this stops near 4.92 s, short of the call at 5,
    // and the next 0.2 s crosses it. Countdown has by then run at 0, 1, 2, 3, 4 and 5: six times.
    world.advance(4.9);
    EXPECT_EQ(once, 0);
    world.advance(0.2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks, 6);
    EXPECT_FALSE(probe.isInvoking("Spawn"));
    EXPECT_TRUE(probe.isInvoking("Countdown"));
}

TEST_F(DelayedCalls, CancelByNameOrAllAndDieWithTheirComponent) {
    int a = 0, b = 0;
    probe.invoke("A", 1, [&] { ++a; });
    probe.invoke("B", 1, [&] { ++b; });
    probe.cancelInvoke("A");
    world.advance(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    probe.invokeRepeating("A", 0, 0.5f, [&] { ++a; });
    // No frame runs between these two calls, so even a repeating call due at 0 is still only
    // queued and can be cancelled before its first run.
    probe.cancelInvokes();
    world.advance(2);
    EXPECT_EQ(a, 0);

    auto& other = world.create("Other").add<Probe>();
    other.invoke("Late", 1, [&] { ++b; });
    other.object().destroy();
    world.advance(2);
    EXPECT_EQ(b, 1);
}

TEST_F(DelayedCalls, TimeScaleZeroFreezesCallsAndRoutinesButNotRealTime) {
    int calls = 0, scaled = 0, real = 0;
    probe.invoke("Later", 1, [&] { ++calls; });
    probe.startRoutine(countSeconds(scaled, false));
    probe.startRoutine(countSeconds(real, true));
    world.time().timeScale = 0;
    // Frames still run at scale 0 and advance counts real seconds, so the real routine ticks three
    // times while the scaled clock stays at 0. Both scaled waits still have their whole second
    // ahead afterwards.
    world.advance(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 3);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    world.time().timeScale = 1;
    world.advance(1.05);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(DelayedCalls, AThrowingCallEndsOnlyItself) {
    int after = 0;
    engine::log::Capture log;
    probe.invoke("Bad", 0, [] { throw std::runtime_error("bad call"); });
    probe.invoke("Good", 0, [&] { ++after; });
    // Both calls are due in this frame and Bad was queued first, so its exception has to be caught
    // around that one call for Good to run.
    world.step(World::kFixedStep);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("delayed call failed on Obj: bad call"));
}

TEST_F(Routines, RunToTheFirstWaitAtOnceAndResumeInOrder) {
    std::vector<std::string> steps;
    // A coroutine lambda's captures live in the lambda object, not in the coroutine frame, so body
    // must stay a named local while the routine can still resume.
    auto body = [&]() -> Routine {
        steps.push_back("start");
        co_await engine::nextFrame();
        steps.push_back("frame");
        co_await engine::waitSeconds(0.5f);
        steps.push_back("half");
        bool flag = false;
        // flag is a local of the coroutine and lives in its frame across the wait, so the delayed
        // call may write to it by reference.
        probe.invoke("Flag", 1, [&flag] { flag = true; });
        co_await engine::waitUntil([&flag] { return flag; });
        steps.push_back("flag");
    };
    auto handle = probe.startRoutine(body());
    // startRoutine runs the body up to its first co_await before it returns, so no frame is needed
    // for this entry.
    EXPECT_EQ(steps, std::vector<std::string>{"start"});
    world.step(World::kFixedStep);
    EXPECT_EQ(steps.size(), 2u);
    world.advance(0.5);
    EXPECT_EQ(steps.size(), 3u);
    world.advance(1.1);
    EXPECT_EQ(steps.back(), "flag");
    EXPECT_FALSE(handle.running());
}

TEST_F(Routines, SeveralRunAtOnceAndAwaitedRoutinesFinishFirst) {
    std::vector<int> order;
    auto child = [&]() -> Routine {
        co_await engine::waitSeconds(1);
        order.push_back(1);
    };
    auto parent = [&]() -> Routine {
        co_await child();
        order.push_back(2);
    };
    int ticks = 0;
    probe.startRoutine(parent());
    probe.startRoutine(countSeconds(ticks, false));
    // The two routines wait side by side. Run one after the other, the counter would start only
    // after the child's second and reach 1 here, not 2.
    world.advance(2.05);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, StopWhenHiddenOrDestroyedAndOnRequest) {
    int a = 0, b = 0;
    auto ra = probe.startRoutine(countSeconds(a, false));
    obj.setActive(false);
    // Hiding ends the routine inside setActive, without waiting for a frame. Delayed calls differ:
    // they go on while their object is hidden.
    EXPECT_FALSE(ra.running());
    obj.setActive(true);
    world.advance(2.05);
    EXPECT_EQ(a, 0);  // a hidden owner ends its routines for good

    auto rb = probe.startRoutine(countSeconds(b, false));
    world.advance(1.05);
    probe.stopRoutine(rb);
    world.advance(2);
    EXPECT_EQ(b, 1);

    probe.startRoutine(countSeconds(a, false));
    probe.startRoutine(countSeconds(b, false));
    probe.stopAllRoutines();
    world.advance(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    probe.startRoutine(countSeconds(a, false));
    obj.destroy();
    world.advance(2);
    EXPECT_EQ(a, 0);
}

TEST_F(Routines, ARoutineCanStopItselfAndAThrowIsContained) {
    int after = 0;
    engine::log::Capture log;
    auto selfStop = [&]() -> Routine {
        co_await engine::nextFrame();
        probe.stopAllRoutines();
        ++after;  // runs on to its next wait, then ends
        co_await engine::nextFrame();
        ++after;
    };
    auto thrower = [&]() -> Routine {
        co_await engine::nextFrame();
        throw std::runtime_error("routine broke");
    };
    probe.startRoutine(selfStop());
    // The thrower sits on another component because stopAllRoutines on probe would also end a
    // routine started there.
    auto& other = world.create("Other").add<Probe>();
    other.startRoutine(thrower());
    // Frame 1 counts once. A routine that survived its own stop would count again in frame 2, so
    // three frames are enough to tell.
    world.frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("routine failed on Other: routine broke"));
}

TEST_F(Routines, WaitForAnAsyncSceneLoad) {
    world.scenes().add(5, "Next", [](Object& root) { root.createChild("NextThing"); });
    world.scenes().add(4, "Here", [](Object& root) { root.createChild("Loader").add<Probe>(); });
    world.loadSceneNow(4);
    auto* loader = world.find("Loader")->get<Probe>();
    auto op = world.loadSceneAsync(5);
    bool seenDone = false;
    auto wait = [&]() -> Routine {
        // This runs inside startRoutine, before any frame, so the load cannot activate ahead of
        // the hold. Progress must reach 0.8 while held, or the routine never lets the load finish.
        op->allowActivation = false;
        co_await engine::waitUntil([&] { return op->progress() >= 0.8f; });
        op->allowActivation = true;
    };
    loader->startRoutine(wait());
    world.frames(20);
    seenDone = op->isDone();
    EXPECT_TRUE(seenDone);
    EXPECT_EQ(world.activeSceneNumber(), 5);
}

TEST_F(Routines, APredicateThatOwnsStateIsReleasedOnceWhetherTheRoutineEndsOrIsStopped) {
    auto shared = std::make_shared<int>(0);
    // The pointer comes in as a parameter, not a capture, so the coroutine frame owns its own copy
    // and frees it when the frame is destroyed.
    auto body = [](std::shared_ptr<int> value) -> Routine {
        auto ready = [value] { return *value > 5; };
        co_await engine::waitUntil(ready);
    };
    probe.startRoutine(body(shared));
    auto& other = world.create("Other").add<Probe>();
    other.startRoutine(body(shared));
    world.frames(2);
    EXPECT_EQ(shared.use_count(), 7);  // ours, and per routine its parameter, its lambda and the wait's copy
    other.object().destroy();          // stopped while waiting
    world.frames(1);
    // Stopping one routine gives back its three copies: 7 - 3 = 4. Setting the value to 9 passes
    // the > 5 test, so the other returns its three and only the test's own is left.
    EXPECT_EQ(shared.use_count(), 4);
    *shared = 9;  // the other one ends
    world.frames(2);
    EXPECT_EQ(shared.use_count(), 1);
}
