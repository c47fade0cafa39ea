// Image and Text: fill, pointer flag, native size, localized texts, tree lines; particle effects.
#include "engine/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/particles.h"
#include "engine/text.h"
#include "engine/world.h"

namespace {

// Tests for what an object shows: images, texts and particles in a small world with one empty
// scene.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
    }
    void TearDown() override {
        // The lookup and the localizer are static and outlast a test. The localizer set below also
        // refers to a local map, so leaving it in place would let a later test call into a dead
        // object.
        engine::Image::setNativeSizeLookup({});
        engine::Text::setLocalizer({});
    }
    engine::World world;
};

TEST_F(ScreenTest, FillIsClampedAndShownInTheTreeLine) {
    auto& o = world.create("Bar");
    auto& img = o.add<engine::Image>("Bar/Patience");
    // NaN must come out as 0, which a plain clamp would not do, as comparisons with NaN are false.
    const std::pair<float, float> cases[] = {{-1, 0}, {0.3f, 0.3f}, {2, 1}, {std::nanf(""), 0}, {1, 1}};
    for (auto [in, out] : cases) {
        img.setFill(in);
        EXPECT_FLOAT_EQ(img.fill(), out) << in;
    }
    img.setFill(0.25f);
    img.color.a = 0.5f;
    EXPECT_EQ(img.describe(), "image=Bar/Patience fill=0.25 alpha=0.50");
    img.setEnabled(false);
    // Disabling the image hides only this component, and its object stays active.
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_FALSE(img.isShown());
    EXPECT_EQ(img.typeName(), std::string("Image"));
}

TEST_F(ScreenTest, RaycastFlagDecidesWhetherPointerInputStopsHere) {
    auto& back = world.create("Back");
    back.size = {400, 400};
    back.raycastTarget = true;
    auto& front = world.create("Front");
    front.size = {200, 200};
    auto& img = front.add<engine::Image>("Icon");
    // The front object lies on top but is not a pointer target yet, so the ray goes through it to
    // the back.
    EXPECT_EQ(world.input().raycast({0, 0}), &back);
    img.setRaycastTarget(true);
    // The image's flag is the object's flag, which is the one input routing reads.
    EXPECT_TRUE(front.raycastTarget);
    EXPECT_EQ(world.input().raycast({0, 0}), &front);
}

TEST_F(ScreenTest, NativeSizeComesFromTheLookupOrTheDefault) {
    auto& o = world.create("Icon");
    auto& img = o.add<engine::Image>("Food/Burger");
    img.setNativeSize();
    EXPECT_EQ(o.size, engine::Image::kDefaultNativeSize);
    engine::Image::setNativeSizeLookup([](std::string_view name) -> std::optional<engine::Vec2> {
        if (name == "Food/Burger") return engine::Vec2{220, 180};
        return std::nullopt;
    });
    img.setNativeSize();
    EXPECT_EQ(img.size(), (engine::Vec2{220, 180}));
    img.sprite = "Unknown";
    img.setNativeSize();
    // A lookup that knows no such sprite falls back to the same default as having no lookup at
    // all.
    EXPECT_EQ(img.size(), engine::Image::kDefaultNativeSize);
}

TEST_F(ScreenTest, KeyedTextsFollowTheLanguageAndPlainOnesStayAsSet) {
    auto& shown = world.create("Title").add<engine::Text>("Loading");
    auto& hiddenObj = world.create("Popup");
    hiddenObj.setActive(false);
    auto& hidden = hiddenObj.add<engine::Text>();
    auto& plain = world.create("Score").add<engine::Text>("85/120");

    // No localizer yet: a key leaves the text alone.
    shown.setLocalizationKey("title");
    EXPECT_EQ(shown.text, "Loading");

    std::map<std::string, std::string> lang = {{"title", "Start"}, {"close", "Close"}};
    // The map is captured by reference, so replacing its contents later changes the language
    // without setting a new localizer.
    engine::Text::setLocalizer([&](std::string_view key) { return lang.at(std::string(key)); });
    hidden.setLocalizationKey("close");
    // The text is looked up when the key is set, even though its object is hidden.
    EXPECT_EQ(hidden.text, "Close");
    hiddenObj.setActive(true);  // shown again: looked up again
    lang = {{"title", "Starten"}, {"close", "Schliessen"}};
    hiddenObj.setActive(false);
    // The popup is hidden again just before this, so its new text must come from the refresh and
    // not from being shown.
    engine::Text::refreshAll(world);
    EXPECT_EQ(shown.text, "Starten");
    EXPECT_EQ(hidden.text, "Schliessen");
    EXPECT_EQ(plain.text, "85/120");
    EXPECT_EQ(shown.describe(), "\"Starten\"");
    plain.text = "Level\r\n12";  // the tree stays one line an object
    EXPECT_EQ(plain.describe(), "\"Level\\n12\"");
}

TEST_F(ScreenTest, ParticlesEmitOnGameTimeAndStopWithTheirObject) {
    auto& o = world.create("Burst");
    auto& fx = o.add<engine::ParticleEffect>();
    fx.rate = 60;
    // Longer than the whole test, so no particle expires and the counts below equal what was
    // emitted.
    fx.lifetime = 10;
    fx.loop = false;
    fx.duration = 0.5f;
    EXPECT_TRUE(fx.isPlaying());  // plays on show
    const float before = world.random().value();
    world.advance(0.25);
    // 60 a second for 0.25 seconds makes 15.
    EXPECT_EQ(fx.particles().size(), 15u);
    world.time().timeScale = 0;
    world.advance(1);
    EXPECT_EQ(fx.particles().size(), 15u);
    world.time().timeScale = 1;
    world.advance(0.5);
    // The effect has now run for 0.25 + 0.5 = 0.75 seconds of game time, past its duration of 0.5.
    // The second at time scale 0 did not count.
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.describe(), "particles stopped");
    // Effects keep their own random numbers: the game's sequence is untouched.
    engine::World fresh;
    EXPECT_FLOAT_EQ(fresh.random().value(), before);

    fx.play();
    world.advance(0.1);
    EXPECT_FALSE(fx.particles().empty());
    o.setActive(false);
    // Hiding drops the particles still in the air as well as stopping new ones.
    EXPECT_FALSE(fx.isAlive());
}

}  // namespace
