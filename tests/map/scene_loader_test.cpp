// The delayed scene load and its overlay timing, the teleport buttons and the stand-in scenes.
#include "game/map/scene_loader.h"

#include "engine/log.h"
#include "engine/text.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "shell_fixture.h"

namespace {

using shell_test::Shell;

// A scene with one plain component to start loads from, under a canvas.
class Starter : public engine::Component {
  public:
    [[nodiscard]] const char* typeName() const override { return "Starter"; }
};

class SceneLoader : public Shell {
  protected:
    // Scene 60 must be registered before it can be loaded. Its builder runs again on a later load,
    // so a test that loads 60 a second time starts with a fresh canvas that has no overlay on it.
    void SetUp() override {
        w.scenes().add(60, "From", [](engine::Object& root) { root.createChild("Canvas").add<Starter>(); });
        ASSERT_TRUE(w.loadSceneNow(60));
    }
    // Looked up on each call, because a reload of scene 60 replaces the objects and a reference
    // kept from before it would dangle.
    Starter& starter() { return *w.findObjectOfType<Starter>(); }
    engine::Object& canvas() { return *w.find("Canvas"); }
    // Tests that the object exists at this path, so an overlay put under another parent would not
    // count.
    bool overlayShown() { return w.find("Canvas/LoadingAnimation") != nullptr; }
};

TEST_F(SceneLoader, OverlayAtOnceOrAfterAFifthAndTheSceneAfterTheWait) {
    for (auto timing : {game::OverlayTiming::AtOnce, game::OverlayTiming::Later}) {
        ASSERT_TRUE(w.loadSceneNow(60));
        game::loadingDay(starter(), canvas(), game::kSceneLoadDelay, 2, timing);
        const bool atOnce = timing == game::OverlayTiming::AtOnce;
        EXPECT_EQ(overlayShown(), atOnce);
        // The checks at 0.15 s and 0.25 s bracket the fifth of a second: the later overlay is
        // still missing at the first and there at the second.
        run(0.15);
        EXPECT_EQ(overlayShown(), atOnce);
        run(0.1);
        EXPECT_TRUE(overlayShown());
        EXPECT_EQ(w.find("Canvas/LoadingAnimation")->localScale.x, 1);
        // Time adds up over the runs: 0.15 + 0.1 + 0.3 = 0.55 s is still inside the wait, and 0.85
        // s is past it.
        run(0.3);
        EXPECT_EQ(w.activeSceneNumber(), 60);
        run(0.3);
        EXPECT_EQ(w.activeSceneNumber(), 2);
    }
}

TEST_F(SceneLoader, TheWaitIsGameTimeSoAPausedGameHoldsTheLoad) {
    // Stopped before the load starts, so none of the wait can pass. The two seconds run below
    // would otherwise be more than enough for it.
    w.time().timeScale = 0;
    game::loadingDay(starter(), canvas(), game::kSceneLoadDelay, 2, game::OverlayTiming::AtOnce);
    run(2);
    EXPECT_EQ(w.activeSceneNumber(), 60);
    w.time().timeScale = 1;
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
}

TEST_F(SceneLoader, AnUnknownSceneLeavesThePlayerWhereTheyAreWithoutAnOverlay) {
    engine::log::Capture log;
    const auto handle =
        game::loadingDay(starter(), canvas(), game::kSceneLoadDelay, 555, game::OverlayTiming::AtOnce);
    // The load is refused within the call itself, so the handle comes back already stopped. The
    // run below then shows that nothing was queued for later either.
    EXPECT_FALSE(handle.running());
    EXPECT_FALSE(overlayShown());
    run(1);
    EXPECT_EQ(w.activeSceneNumber(), 60);
    EXPECT_TRUE(log.contains("555"));
}

TEST_F(SceneLoader, TeleportButtons) {
    auto& tp = canvas().add<game::MyTeleport>();
    tp.loadingDay(game::kSceneLoadDelay, 3);
    run(0.25);
    EXPECT_TRUE(overlayShown());  // no canvas set: under its own object
    run(0.5);
    EXPECT_EQ(w.activeSceneNumber(), 3);

    ASSERT_TRUE(w.loadSceneNow(60));
    canvas().add<game::TeleportWorld>().NextScene();
    // One fixed step is enough here: this button changes scene without the delay that the loads
    // above go through.
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(w.activeSceneNumber(), 11);
}

TEST_F(SceneLoader, WorldBackButtonWorksOnceItsRestaurantIsOpen) {
    struct Row {
        int restaurant;
        bool unlocked;
        bool interactable;
    };
    for (const Row& r :
         {Row{0, false, true}, Row{5, false, false}, Row{5, true, true}, Row{99, false, false}}) {
        // The unlock flags are static and survive a scene load, so each row clears what the row
        // before it set.
        game::GameConstan::reset();
        if (r.unlocked) game::GameConstan::unlockedRestaurant[static_cast<std::size_t>(r.restaurant)] = true;
        ASSERT_TRUE(w.loadSceneNow(60));
        auto& back = w.create("Back", &canvas());
        // Kept inactive while the button and the restaurant number are filled in, because the lock
        // is decided on activation. The result is checked right after setActive(true), with no
        // step between.
        back.setActive(false);
        auto& button = back.add<engine::Button>();
        auto& tp = back.add<game::TeleportWorldBack>();
        tp.butGoObj = engine::Ref<engine::Button>(button);
        tp.unlocksAtRestaurantNr = r.restaurant;
        back.setActive(true);
        EXPECT_EQ(button.interactable, r.interactable) << "restaurant " << r.restaurant;
    }
    // This is the component of the last row, restaurant 99, whose button is disabled. Calling
    // NextScene directly bypasses the button, so the load still happens.
    auto& tp = *w.findObjectOfType<game::TeleportWorldBack>();
    tp.NextScene();  // "Map1" by default
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(w.activeSceneNumber(), 2);
}

TEST(Placeholders, OnlyFillNumbersNothingElseTookAndLeadBackToTheTitle) {
    engine::World w;
    w.scenes().add(1, "Title", [](engine::Object& root) { root.createChild("TitleMark"); });
    w.scenes().add(11, "RealMap2", [](engine::Object& root) { root.createChild("RealMap"); });
    // Has to come after the two real scenes, since it fills only the numbers still free: 11 keeps
    // its own name.
    game::registerPlaceholderScenes(w);
    EXPECT_EQ(w.scenes().byNumber(11)->name, "RealMap2");
    for (int n : {2, 3, 18, 90, 97, 105}) EXPECT_NE(w.scenes().byNumber(n), nullptr) << n;
    EXPECT_EQ(w.scenes().byName("Map1")->number, 2);
    EXPECT_EQ(w.scenes().byNumber(50), nullptr);  // a number the table does not hold

    ASSERT_TRUE(w.loadSceneNow(18));
    EXPECT_EQ(w.find("Canvas/SceneName")->get<engine::Text>()->text, "Map3");
    w.findShown("Back")->get<engine::Button>()->click();
    // The click only starts a delayed load, so time must pass before the active scene changes.
    w.advance(1);
    EXPECT_EQ(w.activeSceneNumber(), 1);

    // An upgrade scene and the mini game lead back to the current world's map, saying where from.
    game::GameSetting::Num_Levels = 5;
    for (const auto& [scene, from] : {std::pair{4, "Upgrades"}, std::pair{23, "DevoDezer"}}) {
        ASSERT_TRUE(w.loadSceneNow(scene));
        w.findShown("Back")->get<engine::Button>()->click();
        w.advance(1);
        EXPECT_EQ(w.activeSceneNumber(), 2) << scene;
        EXPECT_EQ(game::GameConstan::comingToMapFrom, from);
    }
    // Escape is the same Back on the desktop.
    game::GameConstan::buildType = game::GameConstan::BuildType::Windows;
    ASSERT_TRUE(w.loadSceneNow(5));
    w.input().keyDown(engine::Key::Back);
    w.advance(1);
    EXPECT_EQ(w.activeSceneNumber(), 2);
}

}  // namespace
