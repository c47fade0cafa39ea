// Tweens: curves, end values, fixed-step timing, real time under pause, sequences, kind conflicts, lifetimes.
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"

namespace {

using engine::Ease;
using engine::Vec3;

// Starts tweens on objects in a world, moves time on with frames(n) or advance(seconds), and
// compares the values and callbacks that result. The world tests share a fixture that loads an
// empty scene first, while the curve test calls engine::ease directly. A frame lasts 1/60 s, so
// 0.5 s is 30 frames and 0.1 s is 6, and the expected numbers are worked out from that. Callbacks
// write to locals of the test by reference, so those locals must live for as long as the tweens
// can run.
constexpr float kEps = 1e-4f;

// Compares each axis on its own, so a failure names the one that is off. Callers pass a wider eps
// where a rotation adds float error.
void expectVec(Vec3 actual, Vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Each test gets a new fixture and so a new world, with no tweens or frame count carried over.
// Loading the scene must not use up a frame, since the timing test expects a 0.5 s tween to
// complete at frame 30 exactly.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
    }
    engine::Object& make(const char* name = "Obj") { return world.create(name); }
    engine::TweenSystem& tweens() { return world.tweens(); }

    engine::World world;
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Row {
        Ease curve;
        float at;
        float expected;
    };
    // One point inside each curve tells its shape from the others. At 0.5 InCubic gives 0.5^3 =
    // 0.125 and OutQuart 1 - 0.5^4 = 0.9375. The Back and Elastic rows leave the 0 to 1 range on
    // purpose: InBack dips to -0.0877, and OutBack mirrors it at 1 + 0.0877. Code that uses eased
    // progress must therefore cope with values below 0 and above 1.
    const Row rows[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.785398f)},
        {Ease::OutSine, 0.5f, std::sin(0.785398f)},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.curve));
        EXPECT_FLOAT_EQ(engine::ease(r.curve, 0), 0);
        EXPECT_FLOAT_EQ(engine::ease(r.curve, 1), 1);
        EXPECT_NEAR(engine::ease(r.curve, r.at), r.expected, 1e-3f);
        // Out of range and NaN progress stay at the ends.
        EXPECT_FLOAT_EQ(engine::ease(r.curve, -0.5f), 0);
        EXPECT_FLOAT_EQ(engine::ease(r.curve, 2), 1);
        // NaN fails every ordinary comparison, so a plain clamp could let it through. It has to
        // come out as the start value and not spread into positions or colours.
        EXPECT_FLOAT_EQ(engine::ease(r.curve, std::nanf("")), 0);
    }
}

TEST_F(TweenTest, EveryKindReachesItsExactEndValue) {
    // start launches one tween on a new object and check reads the object after the tween's full
    // time. The lambdas take auto parameters, which std::function fills in with the real types.
    struct Row {
        const char* name;
        std::function<void(engine::TweenSystem&, engine::Object&)> start;
        std::function<void(engine::Object&)> check;
    };
    auto& dest = make("Dest");
    dest.localPosition = {300, 200, 0};
    const std::vector<Row> rows = {
        {"moveTo",
         [](auto& t, auto& o) {
             t.moveTo(o, Vec3{100, -50, 0}, 0.5f).ease(Ease::OutBack);
         },
         [](auto& o) {
             expectVec(o.position(), {100, -50, 0});
         }},
        {"moveToObject", [&](auto& t, auto& o) { t.moveTo(o, dest, 0.5f); },
         [](auto& o) {
             // The target here is another object, and the mover must end at that object's world
             // position.
             expectVec(o.position(), {300, 200, 0});
         }},
        {"moveLocal",
         [](auto& t, auto& o) {
             t.moveLocal(o, Vec3{10, 20, 0}, 0.5f);
         },
         [](auto& o) {
             expectVec(o.localPosition, {10, 20, 0});
         }},
        {"moveBy",
         [](auto& t, auto& o) {
             t.moveBy(o, Vec3{0, -40, 0}, 0.5f).ease(Ease::OutQuart);
         },
         [](auto& o) {
             // The move is relative: the object starts at (5, 5), so -40 on y ends at -35 and x
             // stays at 5. An absolute move would end at -40.
             expectVec(o.localPosition, {5, -35, 0});
         }},
        {"moveLocalX", [](auto& t, auto& o) { t.moveLocalX(o, -70, 0.5f); },
         [](auto& o) {
             // Only x is tweened, so y must keep the 5 it started with.
             expectVec(o.localPosition, {-70, 5, 0});
         }},
        {"moveLocalY", [](auto& t, auto& o) { t.moveLocalY(o, 400, 0.5f).ease(Ease::OutBack); },
         [](auto& o) {
             expectVec(o.localPosition, {5, 400, 0});
         }},
        {"scaleTo",
         [](auto& t, auto& o) {
             t.scaleTo(o, Vec3{1.2f, 1.1f, 1}, 0.5f).ease(Ease::InBack);
         },
         [](auto& o) {
             expectVec(o.localScale, {1.2f, 1.1f, 1});
         }},
        {"scaleFrom",
         [](auto& t, auto& o) {
             t.scaleFrom(o, Vec3{1.3f, 1.3f, 1.3f}, 0.5f).ease(Ease::OutExpo);
         },
         [](auto& o) {
             // scaleFrom is given the start, not the end: it plays from 1.3 back to the scale the
             // object had when the tween was made, here 1.
             expectVec(o.localScale, {1, 1, 1});
         }},
        {"rotateTo", [](auto& t, auto& o) { t.rotateTo(o, -10, 0.5f).ease(Ease::OutElastic); },
         [](auto& o) { EXPECT_NEAR(o.localRotation, -10, kEps); }},
        {"rotateTurns", [](auto& t, auto& o) { t.rotateTurns(o, -2, 0.5f); },
         [](auto& o) { EXPECT_NEAR(o.localRotation, -720, kEps); }},
        {"shakeRotation", [](auto& t, auto& o) { t.shakeRotation(o, 25, 0.5f); },
         [](auto& o) { EXPECT_NEAR(o.localRotation, 0, kEps); }},
        {"colorTo",
         [](auto& t, auto& o) {
             t.colorTo(o, engine::Color{0, 1, 0, 1}, 0.5f);
         },
         [](auto& o) {
             // Compared without tolerance, so the last step must land on the end colour exactly.
             // The template keyword is needed because o has a deduced type inside this generic
             // lambda.
             EXPECT_EQ(o.template get<engine::Image>()->color, (engine::Color{0, 1, 0, 1}));
         }},
        {"alphaTo", [](auto& t, auto& o) { t.alphaTo(o, 0, 0.5f); },
         [](auto& o) {
             EXPECT_EQ(o.template get<engine::Image>()->color, (engine::Color{1, 1, 1, 0}));
         }},
        {"fillTo", [](auto& t, auto& o) { t.fillTo(o, 0.25f, 0.5f); },
         [](auto& o) { EXPECT_FLOAT_EQ(o.template get<engine::Image>()->fill(), 0.25f); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new object per row keeps the kinds apart, since a second tween of a kind would end the
        // first. The start at (5, 5) shows up wrong axes and mixed-up relative moves, and the
        // Image gives the colour, alpha and fill rows something to change.
        auto& o = make(r.name);
        o.localPosition = {5, 5, 0};
        o.add<engine::Image>("Pic");
        r.start(tweens(), o);
        // Every row lasts 0.5 s, so this is exactly the full run, and the tween must already be
        // gone when its end value is in place.
        world.advance(0.5);
        r.check(o);
        EXPECT_FALSE(tweens().isTweening(o));
    }
}

TEST_F(TweenTest, TimingFollowsTheFixedStepWithDelayAndSpeed) {
    auto& a = make("A");
    auto& b = make("B");
    auto& c = make("C");
    std::vector<std::string> log;
    tweens().moveLocalX(a, 100, 0.5f).onComplete([&] {
        log.push_back("a@" + std::to_string(world.time().frameCount));
    });
    // The delay comes on top of the duration: 15 frames of waiting and 15 of moving, so b also
    // completes in frame 30.
    tweens().moveLocalX(b, 100, 0.25f).delay(0.25f).onComplete([&] {
        log.push_back("b@" + std::to_string(world.time().frameCount));
    });
    // 300 units at 600 units per second: half a second.
    tweens().moveLocalX(c, 300, 99).speed(600).onComplete([&] {
        log.push_back("c@" + std::to_string(world.time().frameCount));
    });

    world.frames(15);
    // Halfway through 30 frames a is at 50 of 100 and c at 150 of 300. Had speed not replaced the
    // duration of 99 s, c would have moved less than one unit.
    EXPECT_NEAR(a.localPosition.x, 50, kEps);
    EXPECT_NEAR(b.localPosition.x, 0, kEps);  // still in its delay
    EXPECT_NEAR(c.localPosition.x, 150, kEps);
    world.frames(14);
    // Frame 29 is one short of the end for all three, so a tween that finishes a frame early is
    // caught here.
    EXPECT_TRUE(log.empty());
    world.frames(1);
    // All three complete in the same frame, and their callbacks run in the order the tweens were
    // started.
    EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@30", "c@30"}));
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, TweenStartedInsideAFrameTakesItsFirstStepNextFrame) {
    auto& a = make("A");
    auto& b = make("B");
    // Started from a completion, in the middle of frame 6: six more frames make 0.1 s.
    tweens().moveLocalX(a, 10, 0.1f).onComplete([&] { tweens().moveLocalX(b, 60, 0.1f); });
    world.frames(7);
    // Frame 7 is the first step of b: 60 units over 6 frames is 10 a frame. Had b also moved in
    // frame 6, where it was started, it would be at 20.
    EXPECT_NEAR(b.localPosition.x, 10, kEps);
    world.frames(5);
    EXPECT_NEAR(b.localPosition.x, 60, kEps);
}

TEST_F(TweenTest, RealTimeTweensPlayWhilePausedScaledOnesStandStill) {
    auto& popup = make("Popup");
    auto& clock = make("Clock");
    popup.localScale = {0, 0, 0};
    bool grown = false;
    world.time().timeScale = 0;
    tweens().scaleTo(popup, Vec3::one(), 0.2f).ease(Ease::OutBack).realTime().onComplete([&] {
        grown = true;
    });
    tweens().moveLocalY(clock, 100, 0.2f);
    world.advance(0.2);
    EXPECT_TRUE(grown);
    expectVec(popup.localScale, Vec3::one());
    EXPECT_FLOAT_EQ(clock.localPosition.y, 0);
    // The paused tween is kept, not dropped. None of its time has passed, so it needs its full 0.2
    // s once the scale is back at 1.
    EXPECT_TRUE(tweens().isTweening(clock));

    world.time().timeScale = 1;
    world.advance(0.2);
    EXPECT_NEAR(clock.localPosition.y, 100, kEps);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderAndCancelsAsOne) {
    auto& station = make("Station");
    std::vector<std::string> log;
    // The press bounce: up in 0.15 s, back in 0.1 s.
    auto up = tweens().scaleTo(station, Vec3{1.15f, 1.1f, 1}, 0.15f).ease(Ease::InSine);
    auto down = tweens().scaleTo(station, Vec3::one(), 0.1f).ease(Ease::OutSine).onComplete([&] {
        log.push_back("down");
    });
    // Both steps scale the same object, so side by side the later one would end the earlier. The
    // sequence holds down back until up has finished, 9 frames in, and down then takes the next 6.
    engine::sequence({up, down});
    world.frames(9);
    expectVec(station.localScale, {1.15f, 1.1f, 1});
    EXPECT_TRUE(log.empty());
    world.frames(6);
    expectVec(station.localScale, Vec3::one());
    EXPECT_EQ(log, std::vector<std::string>{"down"});

    auto& other = make("Other");
    auto first = tweens().moveLocalX(other, 10, 0.1f);
    auto second = tweens().moveLocalX(other, 20, 0.1f).onComplete([&] { log.push_back("second"); });
    first.then(second);
    world.frames(2);
    // Two of 12 frames have run, so other stands at about 1.7. Cancelling the first tween takes
    // the chained one with it, though it never started, and the log keeps just the entry from the
    // first half.
    first.cancel();
    EXPECT_FALSE(second.running());
    world.advance(0.5);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_LT(other.localPosition.x, 10);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindEndsTheRunningOneMoveByStacks) {
    // One cycle with T = 1: sink by 0.5 along its own y, tilt 30 cut off by -10 at T/2, upright at 1.5 T,
    // and slide back to the rest position from T to 2T.
    auto& bg = make("Background");
    bg.localPosition = {0, 2, 0};
    // Read before any tween runs, because moveTo takes a world position and the sink is about to
    // change it.
    const Vec3 rest = bg.position();
    std::vector<std::string> done;
    // Each callback keeps the name as a bare pointer, which is valid only because string literals
    // live as long as the program.
    auto note = [&](const char* n) { return [&done, n] { done.push_back(n); }; };
    tweens().moveBy(bg, Vec3{0, -0.5f, 0}, 1).onComplete(note("sink"));
    tweens().rotateTo(bg, 30, 1).ease(Ease::OutQuart).onComplete(note("tilt30"));
    // A delayed tween ends the running one when its delay is over, not when it is created: tilt30
    // turns alone for 0.5 s and is then cut off without its completion.
    tweens().rotateTo(bg, -10, 0.5f).delay(0.5f).onComplete(note("tilt-10"));
    tweens().rotateTo(bg, 0, 0.5f).delay(1).onComplete(note("upright"));
    tweens().moveTo(bg, rest, 1).delay(1).ease(Ease::OutQuart).onComplete(note("back"));

    world.advance(1);
    // At 1 s the sink has taken y from 2 to 1.5. The move back starts only now, so the two moves
    // do not overlap.
    EXPECT_NEAR(bg.localPosition.y, 1.5f, kEps);
    EXPECT_NEAR(bg.localRotation, -10, kEps);
    world.advance(0.5);
    EXPECT_NEAR(bg.localRotation, 0, kEps);
    world.advance(0.5);
    expectVec(bg.position(), rest);
    // sink and tilt-10 both end at 1 s and report in start order, upright follows at 1.5 s and
    // back at 2 s. tilt30 is missing because a replaced tween does not count as completed.
    EXPECT_EQ(done, (std::vector<std::string>{"sink", "tilt-10", "upright", "back"}));
}

TEST_F(TweenTest, MoveByFollowsTheObjectsOwnAxes) {
    auto& o = make("Turned");
    o.localRotation = 90;
    tweens().moveBy(o, Vec3{0, -50, 0}, 0.2f);
    world.advance(0.2);
    // Turned by 90 degrees, the local offset (0, -50) becomes (50, 0) in the world.
    expectVec(o.position(), {50, 0, 0}, 1e-3f);
}

TEST_F(TweenTest, ScaleFromJumpsAtOnceAndMoveToObjectFollowsAMovingTarget) {
    auto& o = make("Dest");
    o.localScale = {2, 2, 1};
    tweens().scaleFrom(o, Vec3{1.3f, 1.3f, 1.3f}, 0.5f).delay(0.1f);
    // These 6 frames use up just the delay of 0.1 s, so the scale still shows the start value,
    // which was set when the tween was made. The end value (2, 2, 1) has to be read before that
    // jump.
    world.frames(6);
    expectVec(o.localScale, {1.3f, 1.3f, 1.3f});
    world.advance(0.5);
    expectVec(o.localScale, {2, 2, 1});

    auto& carrier = make("Carrier");
    auto& target = make("Target");
    tweens().moveTo(carrier, target, 0.5f);
    world.frames(10);
    // The target moves a third of the way in. An end position read once at the start would leave
    // the carrier where the target first stood.
    target.localPosition = {500, 0, 0};
    world.advance(0.5);
    expectVec(carrier.position(), {500, 0, 0});
}

TEST_F(TweenTest, ValueTweenStepsThroughEasedValues) {
    auto& owner = make("Owner");
    std::vector<float> seen;
    tweens().value(owner, 0, 120, 1, [&](float v) { seen.push_back(v); });
    world.advance(1);
    // One call per frame gives 60 values, with none for the start value 0. This has to be an
    // ASSERT because the index below would run past a shorter list. Entry 29 is the 30th step: 120
    // * 30 / 60 = 60.
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_NEAR(seen[29], 60, 1e-3f);
    EXPECT_FLOAT_EQ(seen.back(), 120);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensWithoutCallbacks) {
    auto& parent = make("Customer");
    auto& icon = parent.createChild("Icon");
    auto& keeper = make("Keeper");
    int completions = 0, steps = 0;
    tweens().scaleTo(icon, Vec3{1.2f, 1.2f, 1}, 0.4f).onComplete([&] { ++completions; });
    tweens().value(parent, 0, 1, 0.4f, [&](float) { ++steps; }).onComplete([&] { ++completions; });
    auto follow = tweens().moveLocalX(keeper, 10, 0.4f);
    auto chained = tweens().moveLocalX(icon, 10, 0.4f).onComplete([&] { ++completions; });
    // chained waits for a tween on keeper, which outlives icon. When follow completes, it must not
    // start a tween on the destroyed icon, and the count of 0 below shows that chained does not
    // linger either.
    follow.then(chained);
    world.frames(10);
    parent.destroy();
    world.frames(1);
    // Read after the frame that follows destroy, so the check covers the frames from there on.
    const int stepsAtDestroy = steps;
    world.advance(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(steps, stepsAtDestroy);
    EXPECT_EQ(tweens().count(), 0);
    EXPECT_NEAR(keeper.localPosition.x, 10, kEps);
}

TEST_F(TweenTest, DespawnEndsTweensOfTheSubtreeButHiddenObjectsKeepTweening) {
    world.pool().registerTemplate("Coin", [](engine::Object& o) { o.createChild("Shine"); });
    engine::Object* coin = world.pool().spawn("Coin", nullptr);
    ASSERT_NE(coin, nullptr);
    int completions = 0;
    // The tween runs on a child while the despawn below names only the root, so ending it depends
    // on the whole subtree being covered.
    tweens().moveLocalY(*coin->findChild("Shine"), 50, 0.2f).onComplete([&] { ++completions; });
    world.frames(3);
    world.pool().despawn(*coin);
    world.advance(0.5);
    EXPECT_EQ(completions, 0);

    auto& hidden = make("Hidden");
    hidden.setActive(false);
    tweens().moveLocalY(hidden, 50, 0.2f).onComplete([&] { ++completions; });
    world.advance(0.2);
    // The one completion comes from the hidden object: the despawned coin added none, although its
    // tween would long have been over.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(hidden.localPosition.y, 50, kEps);
}

TEST_F(TweenTest, CancelByIdOrTargetRunsNoCallback) {
    auto& parent = make("Parent");
    auto& child = parent.createChild("Child");
    int completions = 0;
    auto byId = tweens().moveLocalX(parent, 10, 0.2f).onComplete([&] { ++completions; });
    tweens().moveLocalY(parent, 10, 0.2f).onComplete([&] { ++completions; });
    tweens().moveLocalY(child, 10, 0.2f).onComplete([&] { ++completions; });
    world.frames(2);
    // Takes away only the x move. The y move on the same object goes on, which the next checks
    // rely on.
    tweens().cancel(byId.id());
    EXPECT_FALSE(byId.running());
    EXPECT_TRUE(tweens().isTweening(parent));
    tweens().cancel(parent);
    EXPECT_FALSE(tweens().isTweening(parent));
    EXPECT_TRUE(tweens().isTweening(child));
    // With true the cancel reaches the children as well. The call without it, just above, left the
    // child's tween running.
    tweens().cancel(parent, true);
    world.advance(0.5);
    EXPECT_EQ(completions, 0);
    // Options on a finished tween are harmless.
    byId.ease(Ease::OutBack).delay(1).onComplete([] {});
}

TEST_F(TweenTest, AFailingCallbackEndsOnlyItself) {
    auto& a = make("A");
    auto& b = make("B");
    int completions = 0;
    tweens().moveLocalX(a, 10, 0.1f).onComplete([] { throw std::runtime_error("boom"); });
    tweens()
        .value(a, 0, 1, 0.1f,
               [](float v) {
                   // Six steps give about 0.17, then 0.33, so the second step throws. The failure
                   // count of 2 below, one for each bad callback, shows that the tween ends there:
                   // four more steps would each have failed too. Its completion is never called.
                   if (v > 0.3f) throw std::runtime_error("step boom");
               })
        .onComplete([&] { ++completions; });
    tweens().moveLocalX(b, 10, 0.1f).onComplete([&] { ++completions; });
    world.advance(0.2);
    // Only b completes, although it was started after both failing tweens and shares their frames.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.failureCount(), 2);
    EXPECT_EQ(tweens().count(), 0);
}

TEST_F(TweenTest, ColourTweensReachTextsAndStillCompleteOnObjectsWithoutColour) {
    auto& label = make("Label");
    label.add<engine::Text>("+5");
    auto& bare = make("Bare");
    int completions = 0;
    // The label has a Text and no Image, so colorTo has to find the colour on either kind of
    // component.
    tweens().colorTo(label, engine::Color{0, 1, 0, 1}, 0.1f);
    tweens().alphaTo(bare, 0, 0.1f).onComplete([&] { ++completions; });
    tweens().fillTo(bare, 0, 0.1f).onComplete([&] { ++completions; });
    world.advance(0.1);
    EXPECT_EQ(label.get<engine::Text>()->color, (engine::Color{0, 1, 0, 1}));
    // Nothing to colour, but whoever waits on the completion still goes on.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tweens().count(), 0);
}

}  // namespace
