// Restaurant 7's lesson against its kitchen: the days by level, the slides' plates primed with the
// kitchen record's dishes while the kitchen's first plate and pan let go of theirs, and the serve's end.
#include <gtest/gtest.h>

#include <string>

#include "game/map/tutorial_flags.h"
#include "game/state/services.h"
#include "kitchen/later_scene.h"
#include "platform/store.h"
#include "support/scene_parts.h"

namespace {

using game::TutorialRes7;

class LessonSeven : public later_test::LaterTest {
  protected:
    // The kitchen of restaurant 7 on `level`, with a lesson overlay of fourteen slides; slides 7 and 13
    // hold a plate with its hint.
    TutorialRes7& open(int level) {
        build(7);
        EXPECT_TRUE(loaded);
        game::GameSetting::Num_Levels = level;
        engine::Object* scene = gm->object().parent();
        engine::Object& root = testing_support::hiddenChild("Lesson", *scene);
        auto& lesson = root.add<TutorialRes7>();
        for (int i = 0; i < 14; ++i) {
            engine::Object& slide = testing_support::hiddenChild("Slide" + std::to_string(i), root);
            lesson.Tutorial.emplace_back(slide);
            if (i != 7 && i != 13) continue;
            engine::Object& plate = world->create(i == 7 ? "btnDish1" : "btnDish2", &slide);
            plate.add<game::DragOderFood7>();
            engine::Object& hint = world->create(i == 7 ? "Burrito" : "Taco", &plate);
            (i == 7 ? lesson.special1 : lesson.special2) = engine::Ref<engine::Object>(hint);
        }
        root.setActive(true);
        world->frames(1);
        return lesson;
    }
    static bool shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
    static int slideDish(TutorialRes7& t, int slide) {
        engine::Object* plate = t.Tutorial[static_cast<std::size_t>(slide)]->firstChild();
        return plate->get<game::DragOderFood7>()->idFood;
    }
};

TEST_F(LessonSeven, DayOnePrimesTheBurritoPlateAndEndsOnAServe) {
    TutorialRes7& t = open(191);
    ASSERT_EQ(TutorialRes7::instance.get(), &t);
    EXPECT_TRUE(TutorialRes7::isTutorial);
    EXPECT_TRUE(shown(t.Tutorial[0]));

    // What the kitchen held when the lesson got to its plate.
    tile(true, 0).idFood = 50001;
    setBurrito(0, 3);
    pan(true, 0).BurritoComplete = true;
    t.SetStep(5);
    EXPECT_EQ(TutorialRes7::CurrentStep, 5);
    EXPECT_TRUE(shown(t.Tutorial[0])) << "step 5 changes no slide";
    t.SetStep(7);
    EXPECT_TRUE(shown(t.Tutorial[7]));
    EXPECT_FALSE(shown(t.Tutorial[0]));
    EXPECT_EQ(slideDish(t, 7), 50008);
    EXPECT_EQ(tile(true, 0).idFood, 0);
    EXPECT_EQ(burritoState(0), 0);
    EXPECT_FALSE(pan(true, 0).BurritoComplete);
    EXPECT_FALSE(gm->Bugger[0]->activeSelf());

    t.FinishLesson("TutorialRes7Day1");
    EXPECT_FALSE(TutorialRes7::isTutorial);
    EXPECT_FALSE(t.special1->activeSelf());
    EXPECT_TRUE(t.special2->activeSelf());
    EXPECT_FALSE(t.object().activeSelf());
    EXPECT_TRUE(game::state::store().hasKey("TutorialRes7Day1"));
    EXPECT_FALSE(game::state::store().hasKey("TutorialRes7Day2"));
}

TEST_F(LessonSeven, DayTwoPrimesTheTacoPlate) {
    game::state::store().setInt("TutorialRes7Day1", 1);
    TutorialRes7& t = open(192);
    EXPECT_TRUE(TutorialRes7::isTutorial);
    EXPECT_EQ(TutorialRes7::CurrentStep, 8);
    EXPECT_TRUE(shown(t.Tutorial[8]));
    pan(false, 0).MeatComplete = true;
    t.SetStep(13);
    EXPECT_EQ(slideDish(t, 13), 50033);
    EXPECT_FALSE(pan(false, 0).MeatComplete);
    EXPECT_EQ(tacoState(0), 0);
    t.FinishLesson("TutorialRes7Day2");
    EXPECT_FALSE(t.special2->activeSelf());
    EXPECT_TRUE(game::state::store().hasKey("TutorialRes7Day2"));
}

TEST_F(LessonSeven, LaterOrFinishedDaysShowNothing) {
    // A later level hides the overlay and clears a flag left up.
    TutorialRes7::isTutorial = true;
    TutorialRes7& later = open(193);
    EXPECT_FALSE(TutorialRes7::isTutorial);
    EXPECT_FALSE(later.object().activeSelf());
    restart();
    // Both days done: the first level keeps the overlay but shows no slide and requests nothing.
    game::state::store().setInt("TutorialRes7Day1", 1);
    game::state::store().setInt("TutorialRes7Day2", 1);
    TutorialRes7& done = open(191);
    EXPECT_FALSE(TutorialRes7::isTutorial);
    for (const auto& slide : done.Tutorial) EXPECT_FALSE(shown(slide));
}

}  // namespace
