// Tablet layout by screen shape and build, the folded-phone rule, and the colour themes per restaurant.
#include "game/level/hud/tablet_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/image.h"
#include "engine/world.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace {

using game::GameConstan;
using Build = game::GameConstan::BuildType;

// Runs the layout against a device of fixed size. The build type, the tablet flag and the bound
// services are global, so they are reset around each test. A test sets the flags first and then
// calls load, because the layout is applied while the scene comes up.
class TabletLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameConstan::reset();
        store = platform::makeMemoryStore();
        world = std::make_unique<engine::World>();
        game::StateServices services;
        // The services take plain pointers, while the fixture keeps ownership of the store and the
        // world.
        services.store = store.get();
        services.world = world.get();
        game::state::bind(services);
    }
    void TearDown() override {
        // The world goes first, while the services are still bound, so its objects can still reach
        // them as they are destroyed. The empty bind then drops the pointers to the world and the
        // store.
        world.reset();
        GameConstan::reset();
        game::state::bind({});
    }
    // A scene with the layout: the background starts at scale 1, position (10, 20); the gameplay root at
    // scale 1, position 0; the tablet values scale the background to 2 and move the gameplay to (100, 0).
    game::IpadGameplay& load(int width, int height) {
        // The device is handed to the world before the scene loads, because the layout depends on
        // the screen size at that moment.
        auto device = std::make_unique<engine::FixedDevice>();
        device->width = width;
        device->height = height;
        world->setDevice(std::move(device));
        world->scenes().add(9, "level", [this](engine::Object& root) {
            engine::Object& level = root.createChild("Level");
            auto& layout = level.add<game::IpadGameplay>();
            engine::Object& bg = level.createChild("Bg");
            bg.localPosition = {10, 20, 0};
            bg.add<engine::Image>("bg");
            layout.bg = engine::Ref<engine::Object>(bg);
            layout.table = engine::Ref<engine::Object>(level.createChild("Table"));
            layout.table->add<engine::Image>("table");
            layout.gameplay = engine::Ref<engine::Object>(level.createChild("Gameplay"));
            layout.hideThisOnIpads = engine::Ref<engine::Object>(level.createChild("PhoneOnly"));
            // The background has a tablet scale but no tablet position. That vector stays zero,
            // which leaves the scene's (10, 20) in place.
            layout.bgScale = {2, 2, 1};
            layout.gameplayPosition = {100, 0, 0};
            layout.colorTypes = {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}};
            // The layout is created inside the scene callback, so this reference is how load gets
            // it out to the caller.
            layout_ = engine::Ref<game::IpadGameplay>(layout);
        });
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(world->loadSceneNow(9));
        return *layout_;
    }

    // Declared before the world, so that it is destroyed after it.
    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    engine::Ref<game::IpadGameplay> layout_;
};

TEST_F(TabletLayoutTest, ScreenShapesOnATabletOfANonPhoneBuild) {
    struct Case {
        Build build;
        bool tablet;
        int w, h;
        float bgScale, gameplayX;
        bool hidden;
    };
    // Midway is halfway from the scene's value to the tablet's: scale 1 + (2 - 1) / 2 = 1.5 and
    // position 0 + (100 - 0) / 2 = 50. On the Google Play build the same 2160x1440 screen ends at
    // the full 2 and 100.
    const Case cases[] = {
        {Build::IOS, true, 1024, 768, 2, 100, true},           // 1.333: full tablet values
        {Build::IOS, true, 2160, 1440, 1.5f, 50, true},        // 1.5: midway
        {Build::IOS, true, 2560, 1600, 1, 0, false},           // 1.6: untouched
        {Build::IOS, false, 1024, 768, 1, 0, false},           // not a tablet
        {Build::Mac, true, 1024, 768, 1, 0, false},            // never on the Mac build
        {Build::GooglePlay, true, 2160, 1440, 2, 100, true},   // midway, then the folded-phone rule
        {Build::GooglePlay, false, 1920, 1080, 2, 100, true},  // folded-phone rule alone
        {Build::GooglePlay, false, 2400, 1080, 1, 0, false},   // side ratio 2: no layout
    };
    for (const Case& c : cases) {
        // A new world and store for each row. The test framework also runs SetUp and TearDown
        // around the whole body, so both have to tolerate being run twice in a row.
        SetUp();
        // Set after SetUp, which resets the constants, and before load, which applies the layout.
        GameConstan::buildType = c.build;
        GameConstan::isTablet = c.tablet;
        game::IpadGameplay& layout = load(c.w, c.h);
        const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + " build " +
                                  std::to_string(static_cast<int>(c.build));
        EXPECT_FLOAT_EQ(layout.bg->localScale.x, c.bgScale) << where;
        EXPECT_FLOAT_EQ(layout.gameplay->localPosition.x, c.gameplayX) << where;
        EXPECT_EQ(layout.bg->localPosition, (engine::Vec3{10, 20, 0}))
            << where << ": a zero tablet vector keeps it";
        EXPECT_EQ(layout.hideThisOnIpads->activeSelf(), !c.hidden) << where;
        TearDown();
    }
}

TEST_F(TabletLayoutTest, TheMiddleLayoutAlwaysStartsFromTheScenesPlacement) {
    GameConstan::buildType = Build::IOS;
    GameConstan::isTablet = true;
    game::IpadGameplay& layout = load(2160, 1440);
    // Switching the object off and on applies the layout again. Starting from the current 1.5
    // instead of the scene's 1 would give 1.5 + (2 - 1.5) / 2 = 1.75.
    layout.object().setActive(false);
    layout.object().setActive(true);
    EXPECT_FLOAT_EQ(layout.bg->localScale.x, 1.5f) << "a second enable does not step further";
}

TEST_F(TabletLayoutTest, ThemeStepsNamesAndStoredThemesAreBounded) {
    int theme = 0;
    std::vector<int> seen;
    // Each result is the input of the next step, so the list shows the wrap from the last theme,
    // 2, back to 0.
    for (int i = 0; i < 3; ++i) seen.push_back(theme = game::changedColorNr(theme, "next"));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(game::changedColorNr(0, "prev"), 2);
    // A direction other than "next" or "prev" leaves the theme as it is.
    EXPECT_EQ(game::changedColorNr(1, "up"), 1);
    EXPECT_EQ(game::colorNameKey(0), "UI.Tag.Light");
    EXPECT_EQ(game::colorNameKey(1), "UI.Tag.Medium");
    EXPECT_EQ(game::colorNameKey(7), "UI.Tag.Dark");

    store->setInt("ColorBg_7", 2);
    // A stored number above the last theme reads back as 2, the highest, while a key that was
    // never stored reads as 0.
    store->setInt("ColorTable_7", 99);  // edited by hand
    EXPECT_EQ(game::storedBgTheme(7), 2);
    EXPECT_EQ(game::storedBgTheme(8), 0) << "restaurant 8 has its own key";
    EXPECT_EQ(game::storedTableTheme(7), 2);
}

TEST_F(TabletLayoutTest, InitialColoursTintBackgroundAndTable) {
    game::IpadGameplay& layout = load(1920, 1080);
    // Stored after the scene has loaded, so the colours are applied by the explicit call below.
    // Different themes for background and table show that the two keys are not mixed up.
    store->setInt("ColorBg_0", 1);
    store->setInt("ColorTable_0", 2);
    layout.SetInitialColors();
    EXPECT_EQ(layout.bg->get<engine::Image>()->color, layout.colorTypes[1]);
    EXPECT_EQ(layout.table->get<engine::Image>()->color, layout.colorTypes[2]);
    // With one colour left, index 2 is out of range and the background keeps its grey. The
    // expected value is written out because colorTypes[1] no longer exists.
    layout.colorTypes.resize(1);
    layout.ActualChangeColorBg(2);
    EXPECT_EQ(layout.bg->get<engine::Image>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}))
        << "no colour 2: kept";
}

}  // namespace
