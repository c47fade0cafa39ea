// Scroll view culling: what lies outside the view is left out of pointer hits and frame updates but
// stays shown, and follows the view as it scrolls.
#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"

using engine::Object;
using engine::Vec2;
using engine::World;

namespace {

class Ticks : public engine::Component {
  public:
    int frames = 0, shows = 0, hides = 0;
    void onShow() override { ++shows; }
    void onHide() override { ++hides; }
    void onFrame() override { ++frames; }
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerClick; }
};

struct Culling : ::testing::Test {
    World world;
    Object& view = world.create("View");
    Object* content = nullptr;
    engine::ScrollView* scroll = nullptr;

    void SetUp() override {
        view.size = {1000, 600};
        scroll = &view.add<engine::ScrollView>();
        scroll->cullContent = true;
        content = &world.create("Content", &view);
    }

    Object& item(const char* name, Vec2 at, Object* parent = nullptr) {
        auto& o = world.create(name, parent ? parent : content);
        o.localPosition = {at.x, at.y, 0};
        o.size = {100, 100};
        o.raycastTarget = true;
        o.add<Ticks>();
        return o;
    }
    int frames(const Object& o) { return o.get<Ticks>()->frames; }
};

// Notes the order in which the frame steps run.
class Step : public engine::Component {
  public:
    explicit Step(std::string* log) : log_(log) {}
    void onFrame() override { *log_ += object().name(); }
    [[nodiscard]] const char* typeName() const override { return "Step"; }

  private:
    std::string* log_;
};

}  // namespace

TEST_F(Culling, OnlyWhatTheViewShowsIsHitAndUpdated) {
    auto& inside = item("Inside", {0, 0});
    auto& edge = item("Edge", {540, 0});  // half of it reaches into the view
    auto& beyond = item("Beyond", {2000, 0});
    auto& holder = world.create("Holder", content);  // no size: its children are judged one by one
    auto& held = item("Held", {2400, 0}, &holder);
    scroll->setContent(*content);

    EXPECT_FALSE(inside.culled());
    EXPECT_FALSE(edge.culled());
    EXPECT_TRUE(beyond.culled());
    EXPECT_FALSE(holder.culled());
    EXPECT_TRUE(held.culled());
    world.step(World::kFixedStep);
    EXPECT_EQ(frames(inside), 1);
    EXPECT_EQ(frames(beyond), 0);
    EXPECT_EQ(frames(held), 0);
    EXPECT_EQ(world.input().raycast({2000, 0}), nullptr);
    // Culled is not hidden: no hide handler ran and the object counts as shown.
    EXPECT_EQ(beyond.get<Ticks>()->hides, 0);
    EXPECT_TRUE(beyond.activeInHierarchy());

    // Scrolling right by 2000 brings the far item to the centre and leaves the first one behind.
    scroll->setOffset({2000, 0});
    EXPECT_TRUE(inside.culled());
    EXPECT_FALSE(beyond.culled());
    EXPECT_FALSE(held.culled());
    EXPECT_EQ(world.input().raycast({0, 0}), &beyond);
    world.step(World::kFixedStep);
    EXPECT_EQ(frames(inside), 1);
    EXPECT_EQ(frames(beyond), 1);
    EXPECT_EQ(beyond.get<Ticks>()->shows, 1);
}

TEST_F(Culling, AMarginKeepsNeighboursAndChangedContentIsJudgedOnRequest) {
    scroll->cullMargin = 200;
    auto& near = item("Near", {640, 0});  // its left edge is 90 units past the view's edge
    scroll->setContent(*content);
    EXPECT_FALSE(near.culled());

    auto& late = item("Late", {5000, 0});  // added after the view looked
    EXPECT_FALSE(late.culled());
    scroll->cull();
    EXPECT_TRUE(late.culled());

    // Without the switch nothing is ever marked.
    scroll->cullContent = false;
    near.setCulled(false);
    scroll->setOffset({4000, 0});
    EXPECT_FALSE(near.culled());
}

TEST_F(Culling, CuttingTheEdgeCullsWhatTheEdgeCuts) {
    scroll->cullCut = true;
    auto& inside = item("Inside", {440, 0});  // its right edge on the view's edge
    auto& edge = item("Edge", {460, 0});      // ten units past it
    auto& low = item("Low", {0, -260});       // past the bottom edge
    scroll->setContent(*content);
    EXPECT_FALSE(inside.culled());
    EXPECT_TRUE(edge.culled());
    EXPECT_TRUE(low.culled());
    scroll->setOffset({20, 0});
    EXPECT_FALSE(edge.culled());
    EXPECT_EQ(world.input().raycast({440, 0}), &edge);
}

TEST_F(Culling, StepsLeaveWithTheViewAndComeBackInTreeOrder) {
    std::string log;
    for (auto [name, x] : {std::pair{"A", -300.0f}, {"B", 0.0f}, {"C", 300.0f}})
        item(name, {x, 0}).add<Step>(&log);
    scroll->setContent(*content);
    world.step(World::kFixedStep);
    EXPECT_EQ(log, "ABC");
    // A goes out of view: its step stops from this frame on.
    scroll->setOffset({300, 0});
    log.clear();
    world.step(World::kFixedStep);
    EXPECT_EQ(log, "BC");
    // Back in view, it steps before the others again, as the tree has it.
    scroll->setOffset({0, 0});
    log.clear();
    world.step(World::kFixedStep);
    EXPECT_EQ(log, "ABC");
}

// The view judges only what lies near it, from an index of places: wherever it scrolls, every child must
// end as judging each one would leave it, and the steps of those shown run in tree order.
TEST_F(Culling, ALongListScrolledAnywhereEndsAsJudgingEveryChild) {
    scroll->cullMargin = 50;
    std::string log;
    std::vector<Object*> items;
    std::vector<Object*> holders{&world.create("H0", content), &world.create("H1", content)};
    holders[1]->localPosition = {100, 0, 0};
    for (int i = 0; i < 300; ++i) {
        // Places out of tree order, three widths, two holders and the content itself.
        const float x = static_cast<float>((i * 977) % 12000) - 2000;
        Object* parent = i % 3 == 2 ? content : holders[static_cast<std::size_t>(i % 3)];
        std::string name = std::to_string(i);
        name += ',';
        Object& o = item(name.c_str(), {x, static_cast<float>(i % 5) * 60.0f - 120}, parent);
        o.size.x = 60.0f + static_cast<float>(i % 3) * 170;
        o.add<Step>(&log);
        items.push_back(&o);
    }
    scroll->setContent(*content);
    const auto expectJudged = [&](float offset) {
        std::string inTreeOrder;
        world.visit([&](Object& o, int) {
            if (o.size.x > 0 && &o != &view) {
                const float at = o.position().x;
                const bool out = at + o.size.x / 2 < -550 || at - o.size.x / 2 > 550;
                EXPECT_EQ(o.culled(), out) << o.name() << " at offset " << offset;
                if (!out) inTreeOrder += o.name();
            }
            return true;
        });
        log.clear();
        world.step(World::kFixedStep);
        EXPECT_EQ(log, inTreeOrder) << "at offset " << offset;
    };
    for (float offset : {0.0f, 40.0f, 900.0f, 880.0f, 5000.0f, -1500.0f, 3333.0f, 3200.0f, 9000.0f, 0.0f}) {
        scroll->setOffset({offset, 0});
        expectJudged(offset);
    }
    // A child gone and one added come into the index without a call to cull.
    items[0]->destroy();
    world.step(World::kFixedStep);
    item("New,", {30, 0}, holders[1]).add<Step>(&log);
    scroll->setOffset({-20, 0});
    expectJudged(-20);
}
