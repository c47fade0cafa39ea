// Dragging a topping station: it follows the pointer, lets the drop reach the plate and returns home.
#include <gtest/gtest.h>

#include "kitchen/kitchen_scene.h"

namespace kitchen_test {
namespace {

// Drags the tomato station through the real input path and checks where it ends up and what
// receives the drop. DragTest::drag() presses, moves and releases with world frames in between,
// and DropProbe, added to a burger tile, counts the drops that reach it.
class DropProbe : public engine::Component {
  public:
    int drops = 0;
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDrop; }
    void onDrop(const engine::PointerEvent&) override { ++drops; }
};

struct DragTest : ::testing::Test {
    KitchenWorld k;
    void SetUp() override { k.load(); }
    // Presses on `from`, moves to `to` over ten frames and releases, as the driver's drag does.
    void drag(engine::Vec2 from, engine::Vec2 to, const std::function<void()>& midway = {}) {
        engine::Input& in = k.world->input();
        in.pointerDown(in.sceneToScreen(from));
        // A frame runs after each input step, so the press is handled before the first move.
        k.world->frames(1);
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10;
            in.pointerMove(in.sceneToScreen(from + (to - from) * t));
            k.world->frames(1);
            // After five of ten moves the pointer is halfway, so a test can look at the station
            // while it is still held.
            if (i == 5 && midway) midway();
        }
        in.pointerUp(in.sceneToScreen(to));
        k.world->frames(1);
    }
};

TEST_F(DragTest, AReleaseOverNothingPutsTheStationBackExactly) {
    engine::Object& tomato = k.object("Kitchen/Stations/Tomato");
    const engine::Vec3 home = tomato.position();
    bool followed = false;
    drag(home.xy(), {0, 450}, [&] { followed = (tomato.position() - home).length() > 100; });
    EXPECT_TRUE(followed) << "the station follows the pointer while dragged";
    EXPECT_EQ(tomato.position(), home);
    // The station must accept the pointer again, or it could not be picked up a second time.
    EXPECT_TRUE(tomato.raycastTarget);
    EXPECT_FALSE(tomato.get<game::DragFood>()->dragging());
}

TEST_F(DragTest, APlateUnderTheDraggedStationTakesTheDrop) {
    engine::Object& tomato = k.object("Kitchen/Stations/Tomato");
    engine::Object& plate = k.burgerTile(0).object();
    auto& probe = plate.add<DropProbe>();
    const engine::Vec3 home = tomato.position();
    drag(home.xy(), plate.position().xy());
    // The station hangs under the pointer at release, yet the tile must get the drop, exactly
    // once.
    EXPECT_EQ(probe.drops, 1);
    EXPECT_EQ(tomato.position(), home);
}

}  // namespace
}  // namespace kitchen_test
