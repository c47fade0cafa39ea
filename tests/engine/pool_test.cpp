// Object pool: reuse keeps fields, show runs inside spawn, despawn parks once.
#include <gtest/gtest.h>

#include "engine/world.h"

using engine::Object;
using engine::World;

namespace {

class Coin : public engine::Component {
  public:
    int shows = 0;
    int value = 0;    // set by the caller after spawn, kept on reuse
    int resetMe = 0;  // reset by the show handler
    int ticks = 0;
    void onShow() override {
        ++shows;
        resetMe = 0;
    }
};

}  // namespace

TEST(Pool, SpawnReusesParkedCopiesKeepingWhatShowDoesNotReset) {
    World world;
    auto& counter = world.create("Counter");
    counter.localPosition = {100, 0, 0};
    world.pool().registerTemplate("Coin", [](Object& o) { o.add<Coin>(); });

    Object* first = world.pool().spawn("Coin", &counter, {10, 20, 0});
    ASSERT_NE(first, nullptr);
    auto* coin = first->get<Coin>();
    EXPECT_EQ(coin->shows, 1);  // shown inside spawn
    EXPECT_EQ(first->parent(), &counter);
    EXPECT_NEAR(first->position().x, 10, 1e-4);
    coin->value = 7;
    coin->resetMe = 9;
    coin->invoke("Tick", 1, [coin] { ++coin->ticks; });

    world.pool().despawn(*first);
    EXPECT_FALSE(first->activeInHierarchy());
    world.pool().despawn(*first);  // ignored
    EXPECT_EQ(world.pool().parkedCount("Coin"), 1);
    world.advance(2);
    EXPECT_EQ(coin->ticks, 0);  // despawn cancelled its delayed call

    Object* again = world.pool().spawn("Coin", &counter, {0, 0, 0});
    EXPECT_EQ(again, first);
    EXPECT_EQ(coin->shows, 2);
    EXPECT_EQ(coin->value, 7);
    EXPECT_EQ(coin->resetMe, 0);
    EXPECT_EQ(world.pool().parkedCount("Coin"), 0);

    Object* second = world.pool().spawn("Coin", &counter);
    EXPECT_NE(second, first);
}

// Prepared copies wait parked and unshown; spawns hand them out without building more, and preparing
// again counts what was made, spawned or not.
TEST(Pool, PreparedCopiesAreHandedOutWithoutBuildingMore) {
    World world;
    int built = 0;
    world.pool().registerTemplate("Coin", [&built](Object& o) {
        ++built;
        o.add<Coin>();
    });
    world.pool().prepare("Coin", 3);
    world.pool().prepare("Nothing", 3);  // no such template: nothing happens
    EXPECT_EQ(built, 3);
    EXPECT_EQ(world.pool().parkedCount("Coin"), 3);
    Object* a = world.pool().spawn("Coin", nullptr);
    Object* b = world.pool().spawn("Coin", nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->get<Coin>()->shows, 1);
    EXPECT_EQ(built, 3);
    world.pool().prepare("Coin", 3);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(world.pool().parkedCount("Coin"), 1);
    world.pool().despawn(*a);
    EXPECT_EQ(world.pool().parkedCount("Coin"), 2);
}

TEST(Pool, DespawningAForeignObjectDestroysItAndUnknownTemplatesLog) {
    World world;
    auto& stray = world.create("Stray");
    engine::Ref<Object> ref(stray);
    world.pool().despawn(stray);
    world.step(World::kFixedStep);
    EXPECT_FALSE(ref);
    engine::log::Capture log;
    EXPECT_EQ(world.pool().spawn("Nothing", nullptr), nullptr);
    EXPECT_TRUE(log.contains("no template Nothing"));
}

TEST(Pool, CopiesUnderADestroyedSceneAreNotHandedOutAgain) {
    World world;
    world.scenes().add(1, "A", [](Object& root) { root.createChild("Slot"); });
    world.pool().registerTemplate("Coin", [](Object& o) { o.add<Coin>(); });
    world.loadSceneNow(1);
    Object* a = world.pool().spawn("Coin", world.find("Slot"));
    world.pool().despawn(*a);
    Object* b = world.pool().spawn("Coin", world.find("Slot"));  // the parked one, now in the scene
    EXPECT_EQ(a, b);
    world.loadSceneNow(1);  // gone with the scene
    Object* c = world.pool().spawn("Coin", world.find("Slot"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->get<Coin>()->shows, 1);
}
