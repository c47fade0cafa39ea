// Booster indicator fly-in, the served dish's flight, the device class and the touch effect's scale.
#include "game/level/effects/level_effects.h"

#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/device.h"
#include "engine/tween.h"
#include "game/state/keys.h"
#include "game/state/sound.h"
#include "level/level_fixture.h"

namespace {

using game::GameConstan;
using Build = game::GameConstan::BuildType;

class EffectsTest : public level_test::LevelTest {
  protected:
    // Filled while the level is being built, so it is usable only after startWithIndicator() has
    // returned.
    engine::Ref<game::NotFireAnimation> indicator;
    engine::Ref<engine::Object> parent;

    // Builds the indicator inside the start callback, so that it is part of the scene when the
    // level begins. The effect's template is registered first and is empty, since the tests only
    // ask whether something was spawned.
    game::GameManage& startWithIndicator() {
        world->pool().registerTemplate("Sparkle", [](engine::Object&) {});
        return start([this](game::GameManage& gm) {
            engine::Object& holder = gm.object().createChild("Boosters");
            engine::Object& o = holder.createChild("NoFire");
            // This is the resting place that every flight must end on; the expected positions in
            // the tests repeat it.
            o.localPosition = {100, 200, 0};
            auto& anim = o.add<game::NotFireAnimation>();
            anim.arrivalEffect = "Sparkle";
            indicator = engine::Ref<game::NotFireAnimation>(anim);
            parent = engine::Ref<engine::Object>(holder);
            // The manager switches its no-fire indicators through this list, which is how the
            // manual activation reaches the object.
            gm.boosterNoFire.emplace_back(o);
        });
    }
};

TEST_F(EffectsTest, IndicatorHidesWhenOffAndFliesInAfterManualActivation) {
    game::GameManage& gm = startWithIndicator();
    // A few frames have to pass before the indicator's state at level start can be judged.
    wait(0.1);
    engine::Object& o = indicator->object();
    EXPECT_FALSE(o.activeSelf()) << "booster off at level start";

    gm.ManualActivateBoosterNoFire();
    ASSERT_TRUE(o.activeSelf());
    EXPECT_EQ(o.localScale, engine::Vec3{}) << "from scale 0";
    // The samples at 2.9 and 3.05 s enclose the 3 s wait, after which the scale jumps from 0 to 1
    // and the flight begins.
    wait(2.9);
    EXPECT_EQ(o.localScale, engine::Vec3{}) << "still waiting";
    wait(0.15);
    EXPECT_EQ(o.localScale, engine::Vec3::one());
    // At most 0.05 s of flight has passed, or 20 units at 400 a second. From (-50, 595) that leads
    // to about (-43, 576), well inside both bounds.
    EXPECT_LT(o.localPosition.x, 0) << "starts 150 units left of its place";
    EXPECT_GT(o.localPosition.y, 500) << "near local height 595";
    // The distance from (-50, 595) is about 422.5 units: 1.06 s at 400 units a second.
    wait(0.9);
    // About 0.95 s of flight covers 380 of the 422.5 units. The effect is created on arrival, so
    // there is no child yet.
    EXPECT_EQ(o.childCount(), 0u) << "not arrived yet";
    // This brings the flight to about 1.2 s, past the 1.06 s it needs.
    wait(0.25);
    EXPECT_EQ(o.localPosition, (engine::Vec3{100, 200, 0}));
    ASSERT_EQ(o.childCount(), 1u);
    EXPECT_TRUE(world->pool().isSpawned(*o.child(0))) << "the arrival effect";
}

TEST_F(EffectsTest, AFlightStandsStillWhileTheGameIsPausedAndRestartsFromItsPlace) {
    // With the booster on before the start, the indicator flies in by itself and needs no manual
    // activation.
    GameConstan::notFire = true;
    startWithIndicator();
    engine::Object& o = indicator->object();
    // After the 3 s wait this leaves half a second of flight, about 200 of the 422.5 units.
    wait(3.5);  // mid-flight
    ASSERT_NE(o.localPosition, (engine::Vec3{100, 200, 0}));
    world->time().timeScale = 0;
    const engine::Vec3 at = o.localPosition;
    // The wait still runs frames, but with the time scale at 0 the flight must not advance.
    wait(2);
    EXPECT_EQ(o.localPosition, at);
    world->time().timeScale = 1;
    // Starting over includes the 3 s wait, so arrival comes after about 4.06 s and the 5 s below
    // are enough.
    indicator->Initialize();
    wait(5);
    EXPECT_EQ(o.localPosition, (engine::Vec3{100, 200, 0}))
        << "the resting place is the scene's, not the mid-flight one";
}

TEST_F(EffectsTest, ServedDishFliesToItsCustomerAndGoesBackToThePool) {
    world->pool().registerTemplate("Dish", [](engine::Object& o) { o.add<game::MoveOrder>(); });
    game::GameManage& gm = start();
    engine::Object& customer = gm.Background->createChild("Customer");
    customer.localPosition = {300, -100, 0};
    // The second round changes the tutorial flag and also shows that a dish which has already
    // flown can fly again.
    for (bool tutorial : {false, true}) {
        // The flag is set before the dish is spawned, because it decides where the carrier is
        // placed among its siblings.
        game::LevelFlags::data().tutorialRunning = tutorial;
        engine::Object* dish = world->pool().spawn("Dish", gm.Background.get(), {-200, 0, 0});
        ASSERT_NE(dish, nullptr);
        // The target is given after spawning, so the flight can only begin with the frames that
        // follow.
        dish->get<game::MoveOrder>()->_target = engine::Ref<engine::Object>(customer);
        wait(0.05);
        // For the flight the dish is moved under a carrier object, so its parent is no longer the
        // background.
        engine::Object* carrier = dish->parent();
        ASSERT_EQ(carrier->name(), "Parent");
        // One comparison covers both rounds: the carrier must be first among its siblings in the
        // tutorial and must not be first otherwise.
        EXPECT_EQ(carrier->siblingIndex() == 0, tutorial) << "behind the others during a tutorial";
        wait(0.3);
        // The dish's position is relative to the carrier here, so a height above 0 is the hop
        // itself and not the carrier's path to the customer.
        EXPECT_GT(dish->localPosition.y, 0) << "hops on the way";
        wait(0.3);
        EXPECT_FALSE(world->pool().isSpawned(*dish));
        const engine::Object* left = gm.object().findChild("Parent");
        EXPECT_TRUE(!left || !left->activeSelf()) << "the carrier waits hidden for the next flight";
    }
    // Two rounds leave a single parked dish, so the second took the first one's object from the
    // pool instead of making another.
    EXPECT_EQ(world->pool().parkedCount("Dish"), 1) << "the same picture served twice";
}

TEST(DeviceClassTest, TabletsAndFoldedPhones) {
    struct Case {
        int w, h;
        float dpi;
        const char* model;
        Build build;
        bool tablet, folded;
    };
    // The inches are the pixel diagonal over the dpi: 2048 by 1536 gives 2560, and 2560 / 264 is
    // about 9.7. The two 1334 by 750 rows differ only in the model name, which alone makes the
    // first a tablet. A screen of size 0 must end up in neither class.
    const Case cases[] = {
        {2048, 1536, 264, "Tab", Build::Windows, true, false},        // 9.7 in, 4:3
        {1920, 1080, 450, "Phone", Build::GooglePlay, false, true},   // 4.9 in; 16:9 reads as ratio 1
        {2400, 1080, 300, "Phone", Build::GooglePlay, false, false},  // 8.8 in but ratio 2
        {2400, 1080, 300, "Phone", Build::Amazon, false, false},
        {1334, 750, 326, "iPad7,1", Build::IOS, true, false},  // small, but an iPad model
        {1334, 750, 326, "iPhone10,1", Build::IOS, false, false},
        {1920, 1080, 96, "Desktop", Build::Amazon, true, false},  // 23 in, folded only on GooglePlay
        {0, 0, 96, "Headless", Build::GooglePlay, false, false},
    };
    for (const Case& c : cases) {
        const game::DeviceClass d = game::classifyDevice(c.w, c.h, c.dpi, c.model, static_cast<int>(c.build));
        EXPECT_EQ(d.tablet, c.tablet) << c.w << "x" << c.h << " " << c.model;
        EXPECT_EQ(d.folded, c.folded) << c.w << "x" << c.h << " " << c.model;
    }
}

TEST_F(EffectsTest, TouchEffectScaleInALevel) {
    struct Case {
        Build build;
        bool tablet;
        float scale;
    };
    // The Windows case expects 0.3 * 0.15 = 0.045, the tablet case the full 0.15.
    for (const Case& c : {Case{Build::Windows, false, 0.3f * 0.15f}, Case{Build::GooglePlay, true, 0.15f}}) {
        restart();
        world->pool().registerTemplate("Touch", [](engine::Object&) {});
        GameConstan::buildType = c.build;
        engine::Ref<game::MyTouchScreenSpawner> spawner;
        start([&](game::GameManage& gm) {
            auto& s = gm.object().createChild("Touches").add<game::MyTouchScreenSpawner>();
            s.spawnThis = "Touch";
            spawner = engine::Ref<game::MyTouchScreenSpawner>(s);
        });
        wait(0.05);
        // Set after the start and just before the touch, so this value is in force whatever the
        // start made of the machine that runs the test.
        GameConstan::isTablet = c.tablet;
        world->input().pointerDown({400, 300});
        // A single frame must be enough for the spawner to answer the touch.
        world->frames(1);
        engine::Object& holder = spawner->object();
        ASSERT_EQ(holder.childCount(), 1u);
        EXPECT_FLOAT_EQ(holder.child(0)->localScale.x, c.scale);
        EXPECT_FLOAT_EQ(holder.child(0)->localPosition.z, 10);
    }
}

}  // namespace

namespace {

TEST_F(EffectsTest, TimedEffectsEndAfterEveryShow) {
    // The effects volume as the settings slider leaves it: in use and saved (the level's sound service
    // reads the saved one when it starts).
    game::SettingSoundMusic::volumeSound = 0.25f;
    store->setFloat(game::keys::kSoundVolume, 0.25f);
    // Two different components are given the same half second, so one loop can hold both to the
    // same behaviour.
    world->pool().registerTemplate("Puff", [](engine::Object& o) { o.add<game::MyDestroy>().time = 0.5f; });
    world->pool().registerTemplate("Hit", [](engine::Object& o) {
        o.add<engine::AudioSource>();
        o.add<game::SelfDestroyEnable>().time = 0.5f;
    });
    game::GameManage& gm = start();
    for (const char* name : {"Puff", "Hit"}) {
        engine::Object* first = world->pool().spawn(name, gm.Background.get());
        wait(0.6);
        EXPECT_FALSE(world->pool().isSpawned(*first)) << name;
        engine::Object* again = world->pool().spawn(name, gm.Background.get());
        // The pool must hand back the same object, or the checks below would time a new one and
        // say nothing about a restarted timer.
        ASSERT_EQ(again, first) << name;
        // At 0.3 s the effect is still shown and at 0.6 s it is gone. A timer that kept the 0.5 s
        // of the first show would have ended it at once.
        wait(0.3);
        EXPECT_TRUE(world->pool().isSpawned(*again)) << name << ": the timer starts again with each show";
        wait(0.3);
        EXPECT_FALSE(world->pool().isSpawned(*again)) << name;
    }
    // The template sets no volume, so the 0.25 can only come from the effects setting, applied
    // when the object is shown.
    EXPECT_FLOAT_EQ(world->pool().spawn("Hit", gm.Background.get())->get<engine::AudioSource>()->volume(),
                    0.25f);

    engine::Object& flash = gm.Background->createChild("Flash");
    flash.add<game::StopEffect>();
    // The effect ends between 1.0 and 1.2 s by hiding itself, not by being removed, which is why
    // the same reference can be shown a second time.
    for (int i = 0; i < 2; ++i) {
        flash.setActive(true);
        wait(1.0);
        EXPECT_TRUE(flash.activeSelf());
        wait(0.2);
        EXPECT_FALSE(flash.activeSelf());
    }

    engine::Object& boom = gm.Background->createChild("Boom");
    auto& animator = boom.add<engine::Animator>();
    animator.addClip("Explode", 0.4f);
    boom.add<game::destoryanim>().state = "Explode";
    // The object is removed during the test, so its end is checked through this handle, which
    // turns false; the plain reference must not be used after that.
    engine::Ref<engine::Object> boomRef(boom);
    animator.play("Idle");
    // This is longer than the 0.4 s clip, yet the object must survive, because only the named
    // state starts the countdown.
    wait(0.5);
    ASSERT_TRUE(boomRef);
    animator.play("Explode");
    wait(0.5);
    EXPECT_FALSE(boomRef) << "removed after the state's length";
}

}  // namespace
