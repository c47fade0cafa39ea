// The lesson steps the burrito kitchens request of restaurants 2 and 4 to 6, and the serve that ends a day.
#include <gtest/gtest.h>

#include "game/kitchen/drag_food.h"
#include "game/kitchen/kitchen_tutorial_r2_6.h"
#include "game/kitchen/topping_drops.h"
#include "kitchen/r2_6_scene.h"

namespace {

using namespace kitchen_test;
using game::burrito::tutorialOn;
using game::burrito::tutorialStep;

// A test builds a kitchen, puts its lesson on a step with lessonAt, then taps a station, waits,
// drags or serves, and reads the step back through tutorialStep. The flag and the step are static
// members of the tutorial types, so lessonAt needs no lesson object in the scene.
class BurritoTutorialTest : public KitchenTest {
  protected:
    // Writes both the running flag and the step, since a test needs the lesson on and at a known
    // point. A number other than 2, 4, 5 or 6 changes nothing, so a caller testing restaurant 3
    // has to set that step itself.
    void lessonAt(int r, int step) {
        if (r == 2) {
            game::TutorialRes2::isTutorial = true;
            game::TutorialRes2::CurrentStep = step;
        } else if (r == 4) {
            game::TutorialRes4::isTutorial = true;
            game::TutorialRes4::CurrentStep = step;
        } else if (r == 5) {
            game::TutorialRes5::isTutorial = true;
            game::TutorialRes5::CurrentStep = step;
        } else if (r == 6) {
            game::TutorialRes6::isTutorial = true;
            game::TutorialRes6::CurrentStep = step;
        }
    }
};

TEST_F(BurritoTutorialTest, StationTapsMoveTheLessonOn) {
    struct Case {
        int restaurant;
        Function kind;
        // Equal values mean that the tap must leave the lesson where it is.
        int from, to;
        int burritoPlateAfter;  // state of burrito plate 0 after the tap
    };
    // Dish2 in restaurant 4 moves step 8 to 9 and leaves burrito plate 0 empty at 0, while at step
    // 0 it moves to 1 and the plate goes to 1. In restaurant 2 step 8 ignores Dish2 and answers to
    // Taco.
    for (const Case c : {Case{4, Function::Dish2, 8, 9, 0}, Case{4, Function::Dish2, 0, 1, 1},
                         Case{2, Function::Dish2, 8, 8, 0}, Case{2, Function::Dish2, 0, 1, 1},
                         Case{5, Function::Dish1, 8, 9, 0}, Case{2, Function::Taco, 8, 9, 0},
                         Case{6, Function::Taco, 9, 10, 0}, Case{5, Function::Cheese, 5, 6, 0},
                         Case{2, Function::Cheese, 3, 4, 0}, Case{6, Function::Salad, 6, 6, 0},
                         Case{4, Function::Burrito, 1, 2, 0}, Case{2, Function::Burrito, 1, 2, 0},
                         Case{5, Function::Meat, 10, 11, 0}}) {
        // The second row leaves plate 0 at state 1 and the third expects 0, so rows cannot share a
        // kitchen.
        restart();
        build(c.restaurant);
        lessonAt(c.restaurant, c.from);
        tap(c.kind);
        EXPECT_EQ(tutorialStep(c.restaurant), c.to) << c.restaurant << " kind " << int(c.kind);
        EXPECT_EQ(burritoState(0), c.burritoPlateAfter) << c.restaurant << " kind " << int(c.kind);
    }
}

TEST_F(BurritoTutorialTest, CookingMovesTheLessonAndNothingBurns) {
    build(4);
    // Tapped before the lesson is switched on: it readies a plate for the burrito without counting
    // as a step.
    tap(Function::Dish2);
    lessonAt(4, 2);
    tap(Function::Burrito);
    wait(7.1);
    EXPECT_EQ(tutorialStep(4), 5);  // the clock: burrito cooked
    pan(true, 0).Tap();
    // The step goes back from 5 to 3, so these events do not simply add one to the current step.
    EXPECT_EQ(tutorialStep(4), 3);  // the station: burrito onto a plate
    lessonAt(4, 6);
    tap(Function::Salad);
    EXPECT_EQ(tutorialStep(4), 7);  // salad added
    // Salad dropped on a burrito plate in restaurant 4 moves the lesson to 7 even when nothing changes.
    lessonAt(4, 6);
    // The step was put back to 6 first, so the 7 below can only come from this drop and not from
    // the tap above. Drop takes the name of the dragged object, so no real drag is needed.
    engine::Object& plate = world->create("btnDish3", &gm->object());
    plate.add<game::DropFood4>().Drop("btnSalad");
    EXPECT_EQ(tutorialStep(4), 7);
}

TEST_F(BurritoTutorialTest, MeatEndsRestaurantTwoAndAServeEndsTheDay) {
    build(2);
    // Step 12 is the last one here: the Meat tap switches the lesson off and stores the keys of
    // both days at once.
    lessonAt(2, 12);
    tap(Function::Meat);
    EXPECT_FALSE(tutorialOn(2));
    EXPECT_EQ(store->getInt("TutorialRes2Day1"), 1);
    EXPECT_EQ(store->getInt("TutorialRes2Day2"), 1);

    restart();
    prepare(4);
    // Set before the kitchen is built. On this level the serve stores the key of day two alone, as
    // the last two checks show.
    game::GameSetting::Num_Levels = 72;
    build(4);
    // Cooking comes before lessonAt because its taps and its clock would otherwise move the lesson
    // off step 7.
    cookBurrito();
    lessonAt(4, 7);
    customer({20001, 0, 0});
    tile(true, 0).Tap();
    EXPECT_FALSE(tutorialOn(4));
    EXPECT_TRUE(store->hasKey("TutorialRes4Day2"));
    EXPECT_FALSE(store->hasKey("TutorialRes4Day1"));
}

// The release of a dragged topping moves the lessons of restaurants 2, 4, 5 and 6 to step 7, over a plate
// or not; restaurant 3's drag moves none.
TEST_F(BurritoTutorialTest, ADragReleaseMovesTheRunningLessonToStepSeven) {
    struct Case {
        int restaurant;
        int step;  // after the release
    };
    for (const Case c : {Case{2, 7}, Case{4, 7}, Case{5, 7}, Case{6, 7}, Case{3, 3}}) {
        restart();
        build(c.restaurant);
        lessonAt(c.restaurant, 3);
        // lessonAt skips restaurant 3, so its step is set here, in every round, to give the
        // unchanged 3 a known start.
        game::TutorialRes3::CurrentStep = 3;
        engine::Object& salad = *stations.at(Function::Salad);
        const engine::Vec3 start = salad.position();
        auto& drag = salad.add<game::DragFood>();
        // Handing over the overlay from the kitchen's own record ties the drag to that
        // restaurant's lesson.
        drag.lesson = game::kitchenRecord(c.restaurant).lesson.overlay;
        world->frames(1);
        engine::PointerEvent e;
        drag.onBeginDrag(e);
        e.position = {900, 500};
        drag.onDrag(e);
        drag.onEndDrag(e);
        // The release puts the topping back where the drag began, although it was moved to 900,
        // 500.
        EXPECT_EQ(salad.position(), start);
        const int step = c.restaurant == 3 ? game::TutorialRes3::CurrentStep : tutorialStep(c.restaurant);
        EXPECT_EQ(step, c.step) << c.restaurant;
    }
}

}  // namespace
