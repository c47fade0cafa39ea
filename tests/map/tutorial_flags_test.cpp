// Tutorial flags and step requests: steps record and run by the overlay's table, finishes store their
// key, the statics are the ones the level code reads, and they outlive a scene.
#include "game/map/tutorial_flags.h"

#include <vector>

#include "game/level/level_flags.h"
#include "shell_fixture.h"

namespace {

using shell_test::Shell;
using namespace game;

// An overlay whose table knows steps 1 and 4.
class LessonOne : public TutorialController {
  public:
    std::vector<int> ran;

  protected:
    void runStep(int step) override {
        if (step == 1 || step == 4) ran.push_back(step);
    }
};

class Tutorials : public Shell {
  protected:
    void SetUp() override {
        w.scenes().add(70, "Lesson", [](engine::Object& root) {
            root.createChild("Tutorial").add<LessonOne>();
            root.createChild("Res3").add<TutorialRes3>();
            root.createChild("MapTutorial").add<TutorialMap>();
        });
        ASSERT_TRUE(w.loadSceneNow(70));
    }
    LessonOne& lesson() { return static_cast<LessonOne&>(*TutorialController::instance); }
};

TEST_F(Tutorials, StepsRecordAndOnlyKnownStepsRun) {
    ASSERT_TRUE(TutorialController::instance);
    lesson().SetStep(4);
    lesson().SetStep(77);
    EXPECT_EQ(TutorialController::CurrentStep, 77);
    EXPECT_EQ(lesson().ran, (std::vector<int>{4}));
}

TEST_F(Tutorials, StaticsAreTheLevelsSharedFlagsAndEachClassKeepsItsOwn) {
    TutorialController::isTutorial = true;
    TutorialController::CurrentStep = 6;
    TutorialRes2::isTutorial = true;
    const auto& f = LevelFlags::data();
    EXPECT_TRUE(f.tutorialRunning);
    EXPECT_EQ(f.tutorialStep, 6);
    EXPECT_TRUE(f.tutorialRes2Running);
    EXPECT_FALSE(TutorialRes3::isTutorial);

    TutorialRes3::instance->SetStep(2);
    EXPECT_EQ(TutorialRes3::CurrentStep, 2);
    EXPECT_EQ(TutorialRes4::CurrentStep, 0);
    EXPECT_EQ(TutorialController::CurrentStep, 6);
}

TEST_F(Tutorials, FinishingHidesTheOverlayAndStoresItsKey) {
    TutorialController::isTutorial = true;
    EXPECT_TRUE(TutorialController::TutorialNotFinished("TutorialDay1"));
    lesson().FinishTutorialDay1();
    EXPECT_FALSE(TutorialController::isTutorial);
    EXPECT_FALSE(w.find("Tutorial")->activeSelf());
    EXPECT_EQ(store.getInt("TutorialDay1", 0), 1);
    EXPECT_FALSE(TutorialController::TutorialNotFinished("TutorialDay1"));
    EXPECT_TRUE(TutorialRes2::HasTutorial("TutorialRes2Day1"));

    // The map's booster tip keeps its overlay; a map step marks the map tutorial as running.
    TutorialMap::instance->SetStep(5);
    EXPECT_TRUE(TutorialMap::isTutorialMap);
    EXPECT_EQ(TutorialMap::currentStep, 5);
    TutorialMap::instance->FinishTutorialBoost("TutorialBoost1");
    EXPECT_FALSE(TutorialMap::isTutorialMap);
    EXPECT_TRUE(w.find("MapTutorial")->activeSelf());
    EXPECT_EQ(store.getInt("TutorialBoost1", 0), 1);
}

TEST_F(Tutorials, FlagsOutliveTheSceneAndTheInstanceDoesNot) {
    TutorialController::isTutorial = true;
    TutorialRes3::isTutorial = true;
    lesson().SetStep(9);
    ASSERT_TRUE(w.loadSceneNow(1));
    EXPECT_FALSE(TutorialController::instance);
    EXPECT_FALSE(TutorialRes3::instance);
    EXPECT_TRUE(TutorialController::isTutorial);
    EXPECT_TRUE(TutorialRes3::isTutorial);
    EXPECT_EQ(TutorialController::CurrentStep, 9);

    // A new game starts every tutorial from the top.
    game::App fresh(platform::makeMemoryStore());
    EXPECT_FALSE(TutorialController::isTutorial);
    EXPECT_FALSE(TutorialRes3::isTutorial);
    EXPECT_EQ(TutorialController::CurrentStep, 0);
}

}  // namespace
