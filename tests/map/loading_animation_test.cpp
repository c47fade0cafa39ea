// The loading overlay: what it hides when shown, the fading word, the bar, the drop-in timeline and
// that a parked overlay goes quiet.
#include "game/map/loading_animation.h"

#include <cmath>

#include "engine/tween.h"
#include "game/level/game_manage.h"
#include "game/map/scene_loader.h"
#include "shell_fixture.h"

namespace {

using game::LoadingAnimation;
using shell_test::Shell;

class Overlay : public Shell {
  protected:
    void SetUp() override {
        w.scenes().add(80, "Host", [](engine::Object& root) {
            auto& canvas = root.createChild("Canvas");
            canvas.createChild("Firework");
            canvas.createChild("Other");
        });
        ASSERT_TRUE(w.loadSceneNow(80));
    }
    void TearDown() override { game::GameManage::instance.reset(); }

    LoadingAnimation& spawn(bool animate) {
        engine::Object* o = w.pool().spawn(game::kLoadingOverlayTemplate, w.find("Canvas"));
        auto* anim = o->get<LoadingAnimation>();
        if (!animate) {
            anim->cancelInvoke("Animation");
            w.tweens().cancel(*o, true);  // the bar would write its percentage over the word
        }
        return *anim;
    }
};

TEST_F(Overlay, ShowingHidesTheFireworkAndTheLevelsFirstTenChildren) {
    spawn(true);
    EXPECT_FALSE(w.find("Canvas/Firework")->activeSelf());
    EXPECT_TRUE(w.find("Canvas/Other")->activeSelf());
    EXPECT_EQ(plays("Sounds/sound_button_click"), 1);

    // A level controller that never started: only its object's children matter here.
    auto& level = w.create("Level");
    level.setActive(false);
    for (int i = 0; i < 12; ++i) level.createChild("Child" + std::to_string(i));
    game::GameManage::instance = engine::Ref<game::GameManage>(&level.add<game::GameManage>());
    spawn(true);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(level.child(static_cast<std::size_t>(i))->activeSelf(), i >= 10) << i;
}

// Hiding a part can move other parts out of the level (a check mark parked back in its pool): the
// overlay must neither read past the shrunken list nor hide what has left the level.
struct LeavesOnHide : engine::Component {
    engine::Object* destination = nullptr;
    std::vector<engine::Object*> leaving;
    void onHide() override {
        for (engine::Object* o : leaving) o->setParent(destination);
    }
};

TEST_F(Overlay, HidingTheLevelSurvivesPartsLeavingMidWalk) {
    auto& level = w.create("Level");
    auto& elsewhere = w.create("Elsewhere");
    for (int i = 0; i < 12; ++i) level.createChild("Child" + std::to_string(i));
    auto& leaves = level.child(0)->add<LeavesOnHide>();
    leaves.destination = &elsewhere;
    for (std::size_t i = 1; i < 9; ++i) leaves.leaving.push_back(level.child(i));  // 12 children become 4
    game::GameManage::instance = engine::Ref<game::GameManage>(&level.add<game::GameManage>());
    spawn(false);
    ASSERT_EQ(level.childCount(), 4u);
    // The first ten as they stood when the overlay showed: Child0 and Child9 stayed in the level.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(level.child(i)->activeSelf(), i >= 2) << level.child(i)->name();
    for (std::size_t i = 0; i < elsewhere.childCount(); ++i) EXPECT_TRUE(elsewhere.child(i)->activeSelf());
}

TEST_F(Overlay, TheWordFadesInAndOutOverTwoSeconds) {
    auto& anim = spawn(false);
    auto text = [&] { return anim.sliderText->get<engine::Text>(); };
    for (int i = 0; i < 4; ++i) {
        run(0.55);
        const double phase = std::fmod(w.time().time, 2.0);
        EXPECT_EQ(text()->text, "Loading...");
        EXPECT_NEAR(text()->color.a, phase <= 1 ? phase : 2 - phase, 1e-4) << w.time().time;
    }
}

TEST_F(Overlay, BarFillsTo97AndPicturesDropInOneAfterAnother) {
    auto& anim = spawn(true);
    ASSERT_EQ(anim.item.size(), 3u);
    const float home0 = 120, diskHome = 0;
    EXPECT_EQ(anim.disk->localPosition.x, LoadingAnimation::kDiskStartX);
    run(0.6);
    EXPECT_NEAR(anim.disk->localPosition.x, diskHome, 1e-3);
    EXPECT_LT(anim.item[0]->localPosition.y, 600);  // dropping from 0.5 s
    EXPECT_EQ(anim.item[1]->localPosition.y, 600);  // waits until 0.7 s
    // While the bar fills, its own element shows the percentage and the word stays the word.
    const std::string& shown = anim.percentText->get<engine::Text>()->text;
    EXPECT_EQ(shown, std::to_string(static_cast<int>(anim.slider->fill() * 100)) + "%");
    EXPECT_EQ(anim.sliderText->get<engine::Text>()->text, "Loading...");
    run(0.8);
    for (const auto& it : anim.item) EXPECT_NEAR(it->localPosition.y, home0, 1e-3);
    EXPECT_NEAR(anim.slider->fill(), 0.97f, 1e-4);
    EXPECT_EQ(plays(LoadingAnimation::kSound), 1);
    run(3);
    EXPECT_EQ(plays(LoadingAnimation::kSound), 2);
}

TEST_F(Overlay, AParkedOverlayStopsItsRepeatingAnimation) {
    auto& anim = spawn(true);
    run(0.1);
    w.pool().despawn(anim.object());
    run(7);
    EXPECT_EQ(plays(LoadingAnimation::kSound), 1);
    // Reused, it starts again from its resting places.
    auto& again = spawn(true);
    run(1.5);
    EXPECT_NEAR(again.item[2]->localPosition.y, 120, 1e-3);
    EXPECT_NEAR(again.disk->localPosition.x, 0, 1e-3);
}

}  // namespace
