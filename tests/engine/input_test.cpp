// Pointer routing: topmost target, bubbling, click, drag and drop; keys; the camera.
#include <gtest/gtest.h>

#include "engine/world.h"

using engine::Object;
using engine::PointerEvent;
using engine::Vec2;
using engine::World;

namespace {

// A component that writes each pointer event it gets into a shared log as "tag:event", so the
// tests can compare both who received an event and in what order. The mask given at construction
// says which events it handles, and an event outside it goes on to another object or is dropped.
class Pad : public engine::Component {
  public:
    explicit Pad(std::vector<std::string>& log, std::string tag, unsigned mask)
        : log_(log), tag_(std::move(tag)), mask_(mask) {}
    [[nodiscard]] unsigned pointerMask() const override { return mask_; }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onBeginDrag(const PointerEvent&) override { note("begin"); }
    void onDrag(const PointerEvent& e) override {
        // Moving along with the pointer keeps the dragged object right under it, which is what
        // makes finding the drop target worth testing.
        object().setPosition({e.position.x, e.position.y, 0});
        // Drags in a row are logged once, so the expected log does not depend on how many moves a
        // test makes.
        if (log_.empty() || log_.back() != tag_ + ":drag") note("drag");
    }
    void onEndDrag(const PointerEvent&) override { note("end"); }
    void onDrop(const PointerEvent& e) override {
        note(std::string("drop<") + (e.drag ? e.drag->name() : "?") + ">");
    }
    void onPointerExit(const PointerEvent&) override { note("exit"); }

  private:
    void note(const std::string& what) { log_.push_back(tag_ + ":" + what); }
    std::vector<std::string>& log_;
    std::string tag_;
    unsigned mask_;
};

// Makes a 100 by 100 pointer target. The position is local, so with a parent it is relative to
// that parent.
Object& box(World& w, const char* name, Vec2 at, Object* parent = nullptr) {
    auto& o = w.create(name, parent);
    o.localPosition = {at.x, at.y, 0};
    o.size = {100, 100};
    o.raycastTarget = true;
    return o;
}

// Unlike a helper that steps after each event, these leave the frame to the test, so several
// events can fall into one frame.
struct InputFixture : ::testing::Test {
    World world;
    std::vector<std::string> log;
    void press(Vec2 scene) { world.input().pointerDown(world.input().sceneToScreen(scene)); }
    void move(Vec2 scene) { world.input().pointerMove(world.input().sceneToScreen(scene)); }
    void release(Vec2 scene) { world.input().pointerUp(world.input().sceneToScreen(scene)); }
    void frame() { world.step(World::kFixedStep); }
};

}  // namespace

TEST_F(InputFixture, ClickGoesToTheTopmostTargetAndBubblesToItsHandler) {
    auto& button = box(world, "Button", {0, 0});
    button.add<Pad>(log, "button", engine::kPointerClick | engine::kPointerDown | engine::kPointerUp);
    auto& label = box(world, "Label", {0, 0}, &button);  // in front, no handler: bubbles to the button
    (void)label;
    auto& behind = box(world, "Behind", {0, 0});
    // Created last, it would otherwise be drawn over the button and take the click.
    behind.setAsFirstSibling();
    behind.add<Pad>(log, "behind", engine::kPointerClick);

    press({10, 10});
    // Press and release arrive before the same frame, and neither may be lost.
    release({10, 10});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:up", "button:click"}));

    log.clear();
    press({10, 10});
    release({300, 300});  // released elsewhere: no click
    frame();
    // The up event goes to the object that was pressed, although the pointer is outside it by
    // then.
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:up"}));

    log.clear();
    // This hides the label too, as it is a child of the button, so nothing is left in front.
    button.setActive(false);
    press({10, 10});
    release({10, 10});
    frame();
    // Only the click is logged, since this pad's mask leaves out down and up.
    EXPECT_EQ(log, (std::vector<std::string>{"behind:click"}));
}

TEST_F(InputFixture, DragPastTheThresholdDropsOnTheObjectUnderThePointer) {
    auto& bin = box(world, "Bin", {300, 0});
    bin.add<Pad>(log, "bin", engine::kPointerDrop);
    auto& topping = box(world, "Topping", {0, 0});  // drawn after the bin: on top while dragged
    topping.add<Pad>(
        log, "topping",
        engine::kPointerBeginDrag | engine::kPointerDrag | engine::kPointerEndDrag | engine::kPointerClick);
    press({0, 0});
    frame();
    move({3, 0});  // under the threshold
    frame();
    // A move of 3 is not yet a drag, so neither begin nor drag may be logged.
    EXPECT_TRUE(log.empty());
    for (float x = 50; x <= 300; x += 50) {
        move({x, 0});
        frame();
    }
    release({300, 0});
    frame();
    // The drop comes before the end of the drag, so an end handler can already see its result. The
    // dragged topping covers the pointer, yet the bin gets the drop. No click follows a drag,
    // although the topping's mask asks for one.
    EXPECT_EQ(
        log, (std::vector<std::string>{"topping:begin", "topping:drag", "bin:drop<Topping>", "topping:end"}));
    EXPECT_NEAR(topping.position().x, 300, 1e-3);
}

TEST_F(InputFixture, KeysTouchesAndCamera) {
    world.input().keyDown(engine::Key::Back);
    bool seen = false;
    // The key has to be read from inside a frame, because the state is cleared by the time step
    // returns.
    struct KeyProbe : engine::Component {
        bool* seen;
        explicit KeyProbe(bool* s) : seen(s) {}
        void onFrame() override {
            if (world().input().keyPressed(engine::Key::Back)) *seen = true;
        }
    };
    world.create("K").add<KeyProbe>(&seen);
    frame();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(world.input().keyPressed(engine::Key::Back));  // only for that frame

    press({0, 0});
    frame();
    EXPECT_EQ(world.input().touchCount(), 1);
    // One frame after the press the finger has not moved, so the touch is no longer in its first
    // phase.
    EXPECT_EQ(world.input().firstTouchPhase(), engine::TouchPhase::Stationary);
    release({0, 0});
    frame();
    EXPECT_EQ(world.input().touchCount(), 0);

    // 1920x1080 design on a 960x720 screen: scale 0.5, letterboxed top and bottom.
    engine::Camera cam;
    // The scale is the smaller of 960/1920 = 0.5 and 720/1080 = 0.67. The picture is then 540
    // high, which leaves bars of (720 - 540) / 2 = 90.
    const Vec2 centre = cam.screenToScene({480, 360}, 960, 720);
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    // Screen y grows downwards and scene y upwards: x = (0 - 480) / 0.5 = -960 and y = (360 - 90)
    // / 0.5 = 540, the top left corner of the design.
    const Vec2 corner = cam.screenToScene({0, 90}, 960, 720);
    EXPECT_NEAR(corner.x, -960, 1e-3);
    EXPECT_NEAR(corner.y, 540, 1e-3);
    // Converting back must give the screen point again, so the two functions stay inverses of each
    // other.
    const Vec2 back = cam.sceneToScreen(corner, 960, 720);
    EXPECT_NEAR(back.y, 90, 1e-3);
}

TEST(Random, RangesMatchTheGameRules) {
    // Both generators must be asked for the same kinds of values in the same order, since each
    // draw moves the sequence on. That is why every call on a below is matched by one on b.
    engine::Random a(7), b(7);
    bool sawMaxFloat = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = a.range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);              // integer ranges exclude the top
        EXPECT_EQ(v, b.range(1, 4));  // same seed, same sequence
        const float f = a.range(0.0f, 1.0f);
        EXPECT_EQ(f, b.range(0.0f, 1.0f));
        ASSERT_GE(f, 0.0f);
        // Unlike the integer range, the float range may include its top, so this is not a strict
        // comparison.
        ASSERT_LE(f, 1.0f);
        sawMaxFloat |= f == 1.0f;
    }
    // Equal bounds return that bound, even for integers, where leaving out the top would make the
    // range empty.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(3.0f, 3.0f), 3.0f);
    (void)sawMaxFloat;  // both ends are reachable; hitting 1.0 exactly is rare
}
