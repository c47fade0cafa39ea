// Button, slider, input field and scroll view, driven through the input routing where it matters.
#include "engine/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_field.h"
#include "engine/log.h"
#include "engine/scroll_view.h"
#include "engine/slider.h"
#include "engine/world.h"

namespace {

// Widgets are driven here as a player would, with pointer events given in scene coordinates and
// turned into screen ones. The helpers run a frame after each event so that its effect can be
// checked right away. Boxes sit at the scene centre unless a test moves them.
class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
    }
    engine::Object& box(const char* name, engine::Vec2 size) {
        auto& o = world.create(name);
        o.size = size;
        return o;
    }
    void press(engine::Vec2 scene) {
        world.input().pointerDown(world.input().sceneToScreen(scene));
        world.step(engine::World::kFixedStep);
    }
    void release(engine::Vec2 scene) {
        world.input().pointerUp(world.input().sceneToScreen(scene));
        world.step(engine::World::kFixedStep);
    }
    void move(engine::Vec2 scene) {
        world.input().pointerMove(world.input().sceneToScreen(scene));
        world.step(engine::World::kFixedStep);
    }
    // Press and release fall in separate frames, so the click comes from two steps.
    void tap(engine::Vec2 scene) {
        press(scene);
        release(scene);
    }
    engine::World world;
};

TEST_F(WidgetTest, ButtonRunsItsBindingsWithTheirArgumentsInOrder) {
    auto& o = box("Level", {200, 100});
    auto& b = o.add<engine::Button>();
    // Adding a button makes its object a pointer target, without which the taps below would not
    // reach it.
    EXPECT_TRUE(o.raycastTarget);
    std::vector<std::string> log;
    b.addListener([&] { log.push_back("plain"); });
    b.addListener([&](int n) { log.push_back("level " + std::to_string(n)); }, 17);
    b.addListener([&](const std::string& s) { log.push_back("scene " + s); }, "Map2");
    // Arguments are looked up by the listener's place in the list, where 0 is the plain one
    // without an argument.
    EXPECT_EQ(std::get<int>(b.argument(1)), 17);
    EXPECT_EQ(std::get<std::string>(b.argument(2)), "Map2");
    tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "level 17", "scene Map2"}));

    b.interactable = false;
    tap({0, 0});
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(b.describe(), "button [off]");
}

TEST_F(WidgetTest, AFailingOrSelfRemovingHandlerLeavesTheOthersRunning) {
    auto& o = box("Buy", {200, 100});
    auto& b = o.add<engine::Button>();
    int later = 0;
    b.addListener([] { throw std::runtime_error("no coins"); });
    int selfId = 0;
    // The lambda reads selfId by reference, because the id is known only after addListener
    // returns.
    selfId = b.addListener([&] {
        b.removeListener(selfId);
        // The listener removes itself and destroys the button's object while the click is still
        // going through the list. The one after it must run all the same.
        o.destroy();
    });
    b.addListener([&] { ++later; });
    engine::log::Capture capture;
    b.click();
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(capture.contains("no coins"));
    // The button can still be read here, since the destroyed object goes with the next frame. Of
    // three listeners, one removed itself.
    EXPECT_EQ(b.listenerCount(), 2u);
    world.frames(1);
    EXPECT_EQ(world.find("Buy"), nullptr);
}

TEST_F(WidgetTest, SliderClampsNotifiesOnRealChangesAndFollowsThePointer) {
    auto& o = box("Volume", {400, 40});
    auto& s = o.add<engine::Slider>();
    std::vector<float> seen;
    s.onValueChanged([&](float v) { seen.push_back(v); });
    s.setValue(0.5f);
    s.setValue(0.5f);
    s.setValue(7);
    s.setValueWithoutNotify(0.2f);
    // The repeated 0.5 is no change, 7 is clamped to 1, and setValueWithoutNotify stays silent,
    // which leaves two calls.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(s.value(), 0.2f);

    press({-100, 0});
    // The 400 wide slider spans -200 to 200, so a press at -100 gives (-100 + 200) / 400 = 0.25.
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    move({100, 0});
    // This is beyond the right edge at 200: the drag still belongs to the slider and the value
    // stops at 1.
    move({300, 0});
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_EQ(s.describe(), "slider=1.00");
}

TEST_F(WidgetTest, InputFieldTakesTypingOnlyWithFocusAndWhenEditable) {
    auto& a = box("Name", {300, 60}).add<engine::InputField>();
    auto& b = box("Mail", {300, 60});
    // Moved 200 up, so that the two 60 high fields do not overlap and each tap reaches just one.
    b.localPosition = {0, 200, 0};
    auto& mail = b.add<engine::InputField>();
    std::vector<std::string> changes;
    a.onValueChanged([&](const std::string& t) { changes.push_back(t); });

    a.type("x");
    EXPECT_EQ(a.text(), "");
    tap({0, 0});
    EXPECT_TRUE(a.focused());
    a.type("Zoë");
    a.backspace();  // the whole two-byte letter goes
    EXPECT_EQ(a.text(), "Zo");
    tap({0, 200});
    EXPECT_TRUE(mail.focused());
    EXPECT_FALSE(a.focused());
    EXPECT_EQ(engine::InputField::focusedField(world), &mail);

    mail.characterLimit = 4;
    mail.type("abcdef");
    // Typing past the limit keeps the part that fits instead of refusing the whole text.
    EXPECT_EQ(mail.text(), "abcd");
    mail.editable = false;
    mail.type("z");
    EXPECT_EQ(mail.text(), "abcd");
    b.setActive(false);
    EXPECT_FALSE(mail.focused());
    // One call for each edit that took effect: the whole typed string counts once, and the "x"
    // typed without focus not at all.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zo"}));
}

TEST_F(WidgetTest, ScrollViewMovesItsContentWithinLimits) {
    auto& view = box("Map", {1920, 1080});
    view.raycastTarget = true;
    auto& content = view.createChild("Content");
    content.localPosition = {0, 100, 0};
    auto& sv = view.add<engine::ScrollView>();
    sv.setContent(content);
    sv.horizontal = false;
    // These bound the offset, which is measured from where the content stood when it was set:
    // position y = 100 + offset y.
    sv.setLimits({0, -2000}, {0, 3000});

    sv.scrollTo({0, 500});  // a point 500 up in the content comes to the centre
    // Content y becomes -500, an offset of -600, well inside the limits.
    EXPECT_FLOAT_EQ(content.localPosition.y + 500, 0);
    sv.setOffset({400, 5000});
    // x stays 0 because horizontal scrolling is off, and 5000 is cut to the upper limit of 3000.
    EXPECT_EQ(sv.offset(), (engine::Vec2{0, 3000}));
    EXPECT_FLOAT_EQ(content.localPosition.y, 3100);

    sv.setOffset({0, 0});
    press({0, 0});
    move({0, -100});
    move({0, -300});
    release({0, -300});
    // The offset follows the whole drag, from 0 to -300, including the part before the first move
    // was seen.
    EXPECT_FLOAT_EQ(sv.offset().y, -300);
    EXPECT_FLOAT_EQ(content.localPosition.x, 0);
}

}  // namespace
