// Every lesson slide of the shipped scenes points its hand into the thing its text names, and its box
// leaves that thing in sight: walked slide by slide over the map lesson and each restaurant's lesson.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/map/lesson_hand.h"
#include "game/map/tutorial_flags.h"
#include "headless/driver.h"
#include "headless/sight.h"

namespace {

using tools::sight::Box;

// Sends the commands in order and stops at the first that fails, since the later ones build on it.
// The failure ends this helper only, not the test that called it.
void run(tools::Driver& driver, const std::vector<std::string>& commands) {
    for (const std::string& c : commands) {
        std::ostringstream out;
        driver.run(c, out);
        // rfind from position 0 tests whether the answer begins with "ok"; more text may follow
        // it.
        ASSERT_EQ(out.str().rfind("ok", 0), 0u) << c << ": " << out.str();
    }
}

// Points on the edge count as inside, so a fingertip exactly on the border of its target passes.
bool inside(const Box& b, engine::Vec2 p) {
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y;
}
// The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 2 and one
// starting at x = 2 are apart.
bool overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Shows one slide of an overlay as its step would, and checks its hand and box.
void checkSlide(tools::Driver& driver, engine::Object& overlay, int slide) {
    SCOPED_TRACE("slide " + std::to_string(slide));
    overlay.setActive(true);
    // Every slide and other child is hidden first, so that nothing from the slide checked before
    // stays on screen beside this one.
    for (std::size_t i = 0; i < overlay.childCount(); ++i) overlay.child(i)->setActive(false);
    engine::Object* shown = overlay.findChild("Slide" + std::to_string(slide));
    ASSERT_NE(shown, nullptr);
    shown->setActive(true);
    // Frames run between showing and measuring, so the hand is measured after its updates and not
    // where the scene file put it.
    driver.app().world().frames(2);
    game::PointAt* hand = nullptr;
    // Only the slide's direct children are searched; if several carry a hand, the last one is
    // checked.
    for (const auto& child : shown->children())
        if (auto* h = child->get<game::PointAt>()) hand = h;
    ASSERT_NE(hand, nullptr) << "the slide has no pointing hand";
    engine::Object* target = hand->pointedAt();
    ASSERT_NE(target, nullptr) << hand->target << " is not shown";
    const auto targetBox = tools::sight::drawnBox(*target);
    const auto handBox = tools::sight::drawnBox(hand->object());
    // A drawn box may be missing, so both are checked before they are read below.
    ASSERT_TRUE(targetBox && handBox);
    // The fingertip is the hand picture's lower left corner.
    EXPECT_TRUE(inside(*targetBox, handBox->min)) << "the hand points beside " << target->path();
    // A slide without a panel has no box that could cover anything, and only its hand is checked.
    if (engine::Object* panel = shown->findChild("Panel")) {
        const auto panelBox = tools::sight::drawnBox(*panel);
        // Walks up from the target to see whether it is part of the slide itself. Such a target
        // may lie within the slide's own panel, so the overlap check is left out for it.
        const bool inSlide = [&] {
            for (const engine::Object* o = target; o; o = o->parent())
                if (o == shown) return true;
            return false;
        }();
        if (panelBox && !inSlide) {
            EXPECT_FALSE(overlap(*panelBox, *targetBox)) << "the slide's box covers " << target->path();
        }
    }
}

TEST(LessonHands, EachRestaurantLessonSlidePointsIntoItsSubjectAndLeavesItInSight) {
    // The range from..to includes both ends.
    struct Day {
        int restaurant, level, from, to;
    };
    // A lesson spread over two days takes two rows: restaurant 2 shows slides 0 to 7 on level 16
    // and 8 to 13 on level 17.
    const Day days[] = {{2, 16, 0, 7},  {2, 17, 8, 13}, {4, 71, 0, 7},  {4, 72, 8, 13},
                        {5, 111, 0, 7}, {6, 151, 0, 7}, {7, 191, 0, 7}, {7, 192, 8, 13}};
    for (const Day& d : days) {
        SCOPED_TRACE("restaurant " + std::to_string(d.restaurant) + " level " + std::to_string(d.level));
        // The flags are reset before each driver is made, so a lesson seen in one row does not
        // count as seen in the next.
        game::resetTutorialFlags();
        tools::Driver driver;
        driver.app().boot();
        std::vector<std::string> setUp{"seed 1", "set TutorialMap1 int 1", "set TutorialMap2 int 1"};
        // Opens every restaurant up to the one under test; for restaurant 4 that sets the keys of
        // 2, 3 and 4.
        for (int k = 2; k <= d.restaurant; ++k)
            setUp.push_back("set KeyRestaurant_" + std::to_string(k) + " int 1");
        setUp.push_back("set Levels int " + std::to_string(d.level));
        setUp.push_back("play " + std::to_string(d.level));
        setUp.push_back("wait 5");
        run(driver, setUp);
        engine::Object* overlay =
            driver.app().world().find("Restaurant" + std::to_string(d.restaurant) + "/Lesson");
        ASSERT_NE(overlay, nullptr);
        // A failed assertion inside checkSlide leaves only that slide, so the remaining slides are
        // still checked.
        for (int s = d.from; s <= d.to; ++s) checkSlide(driver, *overlay, s);
    }
}

TEST(LessonHands, RestaurantOnesLessonsAndTipsPointIntoTheirSubjects) {
    // The slides are listed one by one because a level's slides need not follow each other: level
    // 1 has 2, 3 and 4, then 7 and 8.
    const struct {
        int level;
        std::vector<int> slides;
    } levels[] = {{1, {2, 3, 4, 7, 8}},
                  {2, {10, 11, 12, 13}},
                  {4, {14}},
                  {5, {20}},
                  {7, {22}},
                  {9, {23}},
                  {11, {24}},
                  {12, {18}},
                  {15, {19}}};
    // Level 6's ketchup tip is left out: the food table brings the ketchup station only on level 7, so
    // that tip's hand has nothing to point at (it hides).
    for (const auto& l : levels) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        game::resetTutorialFlags();
        tools::Driver driver;
        driver.app().boot();
        // The level is both saved as the progress and played, so the lesson meets a player who has
        // just reached it.
        run(driver, {"seed 1", "set Levels int " + std::to_string(l.level), "play " + std::to_string(l.level),
                     "wait 14"});
        engine::Object* overlay = driver.app().world().find("Restaurant1/Tutorial");
        ASSERT_NE(overlay, nullptr);
        for (int s : l.slides) checkSlide(driver, *overlay, s);
    }
}

TEST(LessonHands, TheMapLessonPointsAtTheLevelsAndTheLevelScreensButtons) {
    // Slides 1 and 2 belong to a map at level 2, slides 3 to 7 to one at level 5.
    const struct {
        int level;
        std::vector<int> slides;
    } maps[] = {{2, {1, 2}}, {5, {3, 4, 5, 6, 7}}};
    for (const auto& m : maps) {
        SCOPED_TRACE("level " + std::to_string(m.level));
        game::resetTutorialFlags();
        tools::Driver driver;
        driver.app().boot();
        const std::string level = std::to_string(m.level);
        // The lessons of the first days and the first map lesson are marked as done, and level 1
        // gets its three stars, before the map is loaded.
        run(driver, {"seed 1", "set Levels int " + level, "set TutorialDay1 int 1", "set TutorialDay2 int 1",
                     "set TutorialMap1 int 1", "set numberStar1 int 3", "load 2", "wait 1"});
        // A welcome back may greet the player first.
        if (engine::Object* welcome = driver.app().world().findShown("WelcomeBack"))
            run(driver, {"tap " + welcome->path() + "/Panel/OK", "wait 0.5"});
        engine::Object* overlay = driver.app().world().find("WorldMap/MapTutorial");
        ASSERT_NE(overlay, nullptr);
        // The level screen's slides talk about its buttons.
        if (m.slides.front() >= 3) run(driver, {"tap Level" + level, "wait 1", "expect shown LevelScreen"});
        for (int s : m.slides) checkSlide(driver, *overlay, s);
    }
}

}  // namespace
