// Objects and components live side by side in the world's arena, and freed blocks are reused.
#include "engine/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/world.h"

using engine::Arena;
using engine::Object;
using engine::World;

namespace {

class Small : public engine::Component {
  public:
    void onFrame() override { ++frames; }
    int frames = 0;
};

class Refuses : public engine::Component {
  public:
    Refuses() { throw std::runtime_error("no"); }
    int frames = 0;
};

class Large : public engine::Component {
  public:
    char bytes[3000] = {};
};

std::uintptr_t at(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

TEST(Arena, SameSizedBlocksSitInOrderAndFreedOnesComeBackFirst) {
    Arena arena;
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i) blocks.push_back(Arena::allocate(&arena, 100));
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        EXPECT_EQ(at(blocks[i]) - at(blocks[i - 1]), 128u);
        EXPECT_EQ(at(blocks[i]) % Arena::kLine, 0u);
    }
    Arena::release(blocks[3], 100);
    EXPECT_EQ(Arena::allocate(&arena, 100), blocks[3]);
    // Another size keeps its own run; one past the largest class and one without an arena use the heap.
    const std::size_t chunks = arena.chunkCount();
    void* other = Arena::allocate(&arena, 8);
    EXPECT_EQ(arena.chunkCount(), chunks + 1);
    void* big = Arena::allocate(&arena, Arena::kLargest);
    void* loose = Arena::allocate(nullptr, 100);
    EXPECT_EQ(arena.chunkCount(), chunks + 1);
    for (void* p : {other, big, loose}) ASSERT_NE(p, nullptr);
    Arena::release(other, 8);
    Arena::release(big, Arena::kLargest);
    Arena::release(loose, 100);
    Arena::release(nullptr, 100);
    for (void* p : blocks) Arena::release(p, 100);
}

TEST(Arena, AWorldLaysOutWhatItMakesInOrderAndReusesItAfterDestruction) {
    World world;
    std::vector<Object*> made;
    std::vector<Small*> parts;
    auto build = [&] {
        made.clear();
        parts.clear();
        auto& row = world.create("Row");
        for (int i = 0; i < 200; ++i) {
            made.push_back(&row.createChild("Item"));
            parts.push_back(&made.back()->add<Small>());
        }
    };
    build();
    // One stride between neighbours in the tree (chunk boundaries aside): the frame walks memory in order.
    int steady = 0;
    for (std::size_t i = 2; i < made.size(); ++i) {
        steady += at(made[i]) - at(made[i - 1]) == at(made[i - 1]) - at(made[i - 2]);
        steady += at(parts[i]) - at(parts[i - 1]) == at(parts[i - 1]) - at(parts[i - 2]);
    }
    EXPECT_GT(steady, 2 * 190);
    world.step(World::kFixedStep);
    EXPECT_EQ(parts.back()->frames, 1);

    // Scene after scene of the same shape: the arena does not grow.
    const std::size_t chunks = world.arena().chunkCount();
    for (int round = 0; round < 5; ++round) {
        world.sceneRoot().child(0)->destroy();
        world.step(World::kFixedStep);
        build();
        world.step(World::kFixedStep);
        EXPECT_EQ(parts.front()->frames, 1);
    }
    EXPECT_EQ(world.arena().chunkCount(), chunks);
}

TEST(Arena, AComponentThatFailsToConstructGivesItsBlockBackAndLargeOnesWorkToo) {
    World world;
    static_assert(sizeof(Refuses) == sizeof(Small));
    auto& o = world.create("O");
    auto& p = world.create("P");
    void* top = Arena::allocate(&world.arena(), sizeof(Small));
    Arena::release(top, sizeof(Small));
    EXPECT_THROW(o.add<Refuses>(), std::runtime_error);
    EXPECT_TRUE(o.components().empty());
    // The failed block is the next one handed out for that size.
    auto& next = p.add<Small>();
    EXPECT_EQ(static_cast<void*>(&next), top);
    auto& large = o.add<Large>();
    world.step(World::kFixedStep);
    EXPECT_EQ(next.frames, 1);
    EXPECT_EQ(&large.object(), &o);
}
