// The goal popup: its timeline at the fixed step, seen and unseen under the first tutorials, goal lines by
// finish type, the goal value with its star mark by saved stars and mode, and what the shipped popup draws.
#include <sstream>
#include <vector>

#include "headless/driver.h"
#include "headless/sight.h"
#include "level/top_bar_fixture.h"

namespace level_ui_test {
namespace {

using game::GameSetting;

// Counts the copies on their way by name among the siblings of the goal icon, so a carrier placed
// under another parent would not be seen here. The comparison adds 1 for each match.
int flights(const UiScene& s) {
    int n = 0;
    for (const auto& c : s.goal->imgGoal1->object().parent()->children()) n += c->name() == "GoalIconFlight";
    return n;
}

// The margin above 1 keeps rounding at the rest scale from passing as a spring. Only the width at
// this moment is read, so a sample taken while the spring dips to 1 or below gives false; callers
// must pick their times with care.
bool springing(const Ref<Object>& place) {
    return place->localScale.x > 1.01f;
}

TEST_F(LevelUiTest, GoalPopupTimelineAtTheFixedStep) {
    GameSetting::isFinish = 5;  // three icons: goal, limit and fail condition
    // The finish type has to be set before this call, because the popup picks its icons, lines and
    // sound from it at the start.
    UiScene& s = start();
    Object& popup = *s.goalObject;
    const std::string clip = game::GoalPopup::kSoundWithFail;

    // The two samples enclose the start of the sound: silent at 0.55 s, played exactly once by
    // 0.65 s.
    until(0.55);
    EXPECT_EQ(audio().count("play", clip), 0);
    until(0.65);
    EXPECT_EQ(audio().count("play", clip), 1);

    // The slide in is over by now. Position is compared exactly, so the movement has to end on its
    // target and not merely near it.
    until(1.02);
    EXPECT_EQ(popup.localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(popup.localRotation, 0.0f);

    // Each shown icon shakes half a second after the one before and its copy lands a second after its
    // shake began, making the top-bar place spring.
    struct Landing {
        Ref<Object> place;
        double at;
    };
    // The places follow the order of the popup's icons: goal, limit, fail condition. With landings
    // at 2.5, 3.0 and 3.5 s the shakes begin at 1.5, 2.0 and 2.5 s.
    const Landing landings[] = {{s.coinPlace, 2.5}, {s.finishPlace, 3.0}, {s.iconPlace, 3.5}};
    // The first copy appears between 1.98 and 2.1 s, half a second into its icon's shake, which
    // leaves about half a second for the flight to its landing at 2.5 s.
    until(1.98);
    EXPECT_EQ(flights(s), 0);
    until(2.1);
    EXPECT_EQ(flights(s), 1);
    // Each landing is enclosed by two samples, for the coin 2.44 and 2.58 s. The landings must
    // stay in rising order, since the clock only moves forward: the next sample, 2.94 s, comes
    // after the last one.
    for (const Landing& l : landings) {
        until(l.at - 0.06);
        EXPECT_FALSE(springing(l.place)) << l.place->name() << " before " << l.at;
        until(l.at + 0.08);
        EXPECT_TRUE(springing(l.place)) << l.place->name() << " after " << l.at;
    }
    until(3.6);
    EXPECT_EQ(flights(s), 0) << "carriers are removed on arrival";
    // The flight count goes by name alone. The full child count also catches anything left behind
    // under another name.
    EXPECT_EQ(s.goal->imgGoal1->object().parent()->childCount(), 4u);

    // Tilt at 3 s, slide out from 3.3 s, hidden at 3.8 s; no tutorial runs, so no step is shown.
    EXPECT_NEAR(popup.localRotation, 8.0f, 1e-3);
    // The popup is still active while it slides out, and goes inactive only once the half second
    // from 3.3 s has passed.
    until(3.76);
    EXPECT_TRUE(popup.activeSelf());
    until(3.86);
    EXPECT_FALSE(popup.activeSelf());
    // Hiding leaves the popup at the end of its slide, away from the centre it held at 1.02 s.
    EXPECT_EQ(popup.localPosition, (engine::Vec3{1024, 768, 0}));
    EXPECT_TRUE(s.tutorial->steps.empty());
    // Waiting well past the end shows that the timeline does not start over.
    until(8);
    EXPECT_FALSE(popup.activeSelf()) << "shown once per level scene";
    EXPECT_EQ(audio().count("play"), 1);
}

TEST_F(LevelUiTest, GoalPopupRunsUnseenInTheFirstTutorialLevelsAndShowsTheStepAfter) {
    // Level 1 counts as a first tutorial level only while this key is missing. With the key stored
    // the popup would be seen, as the third case of the level table below has it.
    store->deleteKey("TutorialDay1");
    GameSetting::Num_Levels = 1;
    UiScene& s = start();
    // The scene's lesson decides after the level start has put every lesson flag down.
    game::LevelFlags::data().tutorialRunning = true;
    // The number 4 is looked for again in the recorded step, which proves that the popup hands on
    // the current step and not a fixed one.
    game::LevelFlags::data().tutorialStep = 4;
    EXPECT_FALSE(s.goalObject->activeSelf());
    EXPECT_EQ(s.goal->goalTxt2->get<engine::Text>()->text, "UI.Goal08")
        << "goal lines are written all the same";
    // The hidden popup keeps to the same timeline: the step comes at 3.8 s, the moment at which a
    // visible popup would have gone.
    until(3.76);
    EXPECT_TRUE(s.tutorial->steps.empty());
    until(3.86);
    // The test must stop here if nothing was recorded, because the next lines read the first
    // entry. An entry holds the time first and the step number second.
    ASSERT_EQ(s.tutorial->steps.size(), 1u);
    EXPECT_EQ(s.tutorial->steps[0].second, 4);
    EXPECT_NEAR(s.tutorial->steps[0].first, 3.8, 0.04);
    EXPECT_EQ(audio().count("play"), 0) << "an unseen popup is not heard";
    // The step is shown once, so a longer wait must not add a second entry.
    until(6);
    EXPECT_EQ(s.tutorial->steps.size(), 1u);
}

TEST_F(LevelUiTest, GoalPopupHidesOnlyInTheListedTutorialLevels) {
    struct Case {
        int level;
        std::vector<std::string> keys;  // stored tutorial keys
        bool christmas, hidden;
    };
    const std::vector<std::string> all = {"TutorialDay1", "TutorialDay2", "TutorialRes2Day1",
                                          "TutorialRes2Day2"};
    // Levels 1, 2, 16 and 17 each hide the popup until their own key is stored. Level 2 with only
    // TutorialDay1 still lacks TutorialDay2 and hides it; level 17 with all four keys shows it.
    // Level 3 has no such key and shows it even with an empty store.
    const Case cases[] = {
        {1, {}, false, true},
        {2, {"TutorialDay1"}, false, true},
        {1, {"TutorialDay1"}, false, false},
        {3, {}, false, false},
        {16, {"TutorialDay1", "TutorialDay2"}, false, true},
        {17, {"TutorialRes2Day1"}, false, true},
        {17, all, false, false},
        {16, {}, true, false},
        // The event flag tests the main level number all the same, and shows the popup.
        {1, {}, true, false},
    };
    for (const Case& c : cases) {
        restart();
        // All four keys are cleared before the case's own are stored, so that a key from the
        // fixture or from the case before cannot change the result.
        for (const auto& k : all) store->deleteKey(k);
        for (const auto& k : c.keys) store->setInt(k, 1);
        GameSetting::Num_Levels = c.level;
        UiScene& s = start([&](game::GameManage& g) { g.christmasEvent = c.christmas; });
        EXPECT_EQ(!s.goalObject->activeSelf(), c.hidden) << "level " << c.level << " keys " << c.keys.size();
    }
}

// The table pairs icons and lines consistently: Coin, Heart and Dish go with Goal01, Goal03 and
// Goal04; People and Timer with Goal08 and Goal02; NoAngry, NoFire and NoTrash with Goal05, Goal06
// and Goal07. A new type should keep these pairs, and without a fail icon its third line stays
// empty.
TEST_F(LevelUiTest, GoalLinesAndIconsByFinishType) {
    struct Case {
        int type;
        const char *goalIcon, *limitIcon, *limit, *failIcon, *line1, *line2, *line3;
    };
    // limit "C" customers, "T" seconds; failIcon null: the limit icon stands alone.
    const Case cases[] = {
        {1, "Coin", "People", "C", nullptr, "UI.Goal01", "UI.Goal08", ""},
        {2, "Coin", "Timer", "T", nullptr, "UI.Goal01", "UI.Goal02", ""},
        {3, "Heart", "People", "C", nullptr, "UI.Goal03", "UI.Goal08", ""},
        {4, "Dish", "People", "C", nullptr, "UI.Goal04", "UI.Goal08", ""},
        {5, "Coin", "People", "C", "NoAngry", "UI.Goal01", "UI.Goal08", "UI.Goal05"},
        {6, "Coin", "Timer", "T", "NoFire", "UI.Goal01", "UI.Goal02", "UI.Goal06"},
        {7, "Coin", "Timer", "T", "NoTrash", "UI.Goal01", "UI.Goal02", "UI.Goal07"},
        {8, "Coin", "Timer", "T", "NoAngry", "UI.Goal01", "UI.Goal02", "UI.Goal05"},
        {9, "Coin", "People", "C", "NoTrash", "UI.Goal01", "UI.Goal08", "UI.Goal07"},
        {10, "Heart", "Timer", "T", nullptr, "UI.Goal03", "UI.Goal02", ""},
        {11, "Coin", "People", "C", "NoFire", "UI.Goal01", "UI.Goal08", "UI.Goal06"},
        {12, "Dish", "People", "C", "NoTrash", "UI.Goal04", "UI.Goal08", "UI.Goal07"},
        {13, "Heart", "People", "C", "NoAngry", "UI.Goal03", "UI.Goal08", "UI.Goal05"},
        {14, "Dish", "People", "C", "NoAngry", "UI.Goal04", "UI.Goal08", "UI.Goal05"},
        {15, "Heart", "People", "C", "NoTrash", "UI.Goal03", "UI.Goal08", "UI.Goal07"},
    };
    const auto line = [](const Ref<Object>& o) { return o->get<engine::Text>()->text; };
    for (const Case& c : cases) {
        restart();
        GameSetting::isFinish = c.type;
        // The two limits differ on purpose in value, so a popup that reads the wrong one shows 90
        // where 12 is expected, or the reverse.
        GameSetting::CUS_NUM = 12;
        GameSetting::TIME_LEVEL = 90;
        game::GoalPopup& g = *start().goal;
        EXPECT_EQ(g.imgGoal1->sprite, c.goalIcon) << c.type;
        EXPECT_EQ(g.imgFinish->sprite, c.limitIcon) << c.type;
        // The conversion to a string makes this compare characters; two plain C strings would be
        // compared by address.
        EXPECT_EQ(g.finish->text, std::string(c.limit) == "C" ? "12" : "90") << c.type;
        const bool alone = c.failIcon == nullptr;
        EXPECT_EQ(g.imgIcon->object().activeSelf(), !alone) << c.type;
        EXPECT_EQ(g.imgPlus->object().activeSelf(), !alone) << c.type;
        // A lone limit icon takes the centre. With a fail condition it moves to x 60 to share the
        // room with the plus sign and the fail icon.
        if (alone) {
            EXPECT_EQ(g.imgFinish->object().localPosition, game::GoalPopup::kCenter) << c.type;
        } else {
            EXPECT_EQ(g.imgIcon->sprite, c.failIcon) << c.type;
            EXPECT_EQ(g.imgFinish->object().localPosition, (engine::Vec3{60, 0, 0})) << c.type;
        }
        EXPECT_EQ(line(g.goalTxt1), c.line1) << c.type;
        EXPECT_EQ(line(g.goalTxt2), c.line2) << c.type;
        EXPECT_EQ(line(g.goalTxt3), c.line3) << c.type;
        // The visible text equals the key in this fixture, so the text alone would not show
        // whether the label keeps its key for a later change of language.
        EXPECT_EQ(g.goalTxt1->get<engine::Text>()->localizationKey(), c.line1) << "follows the language";
    }
    // Outside 1 to 15 the scene's lines and icons stay, and nothing is heard.
    restart();
    GameSetting::isFinish = 0;
    game::GoalPopup& g = *start().goal;
    EXPECT_EQ(g.goalTxt1->get<engine::Text>()->text, "scene");
    EXPECT_TRUE(g.imgIcon->object().activeSelf());
    // One second is past the 0.6 s or so at which a valid type would have been heard.
    until(1);
    EXPECT_EQ(audio().count("play"), 0);
}

TEST_F(LevelUiTest, GoalValueAndStarMarkBySavedStarsOfTheMode) {
    struct Case {
        int stars;
        const char* value;
        int mark;  // 0: the scene's marks stay
    };
    // The popup asks for one star more than is saved, with three as the cap: 1 saved star gives
    // the value 20 and the second mark, while 2 and 3 saved stars both give 30 and the third mark.
    const Case cases[] = {{0, "10", 1}, {1, "20", 2}, {2, "30", 3}, {3, "30", 3}};
    for (const Case& c : cases) {
        restart();
        GameSetting::Num_Levels_Easter = 7;
        store->setInt("numberStarEaster247", c.stars);
        // This other star count stays at 0. If the popup read it in place of the Easter one, the
        // cases with saved stars would show 10 and fail.
        store->setInt("numberStar20", 0);
        game::GoalPopup& g = *start([](game::GameManage& gm) { gm.easterEvent = true; }).goal;
        EXPECT_EQ(g.levelText->text, "Level 7");
        EXPECT_EQ(g.goldText->text, c.value) << c.stars;
        // The three checks together demand that exactly one mark is active, so the marks of the
        // other goals have to be switched off as well.
        EXPECT_EQ(g.star1Goal->activeSelf(), c.mark == 1) << c.stars;
        EXPECT_EQ(g.star2Goal->activeSelf(), c.mark == 2) << c.stars;
        EXPECT_EQ(g.star3Goal->activeSelf(), c.mark == 3) << c.stars;
    }
    // A negative count changes nothing.
    game::GoalPopup& g = *scene.goal;
    // The popup still shows the last case, 3 stars with the value 30, so a negative count treated
    // as 0 would be noticed as a change to 10.
    g.CorrectStarsNewGoals(-1);
    EXPECT_EQ(g.goldText->text, "30");
    EXPECT_TRUE(g.star3Goal->activeSelf());
}

// Type 2 has a time limit but no fail condition, which selects this clip in place of the one that
// type 5 plays.
TEST_F(LevelUiTest, TimedLevelsPlayThePlainGoalSound) {
    GameSetting::isFinish = 2;
    start();
    until(1);
    EXPECT_EQ(audio().count("play", game::GoalPopup::kSoundPlain), 1);
}

}  // namespace
}  // namespace level_ui_test

// What a player sees of the shipped popup a moment after it has slid in: the goal icon, the limit with
// its number, the fail condition where the level has one, and one drawn line a goal.
TEST(GoalPopupOnScreen, ShowsTheGoalTheLimitAndTheFailConditionInWords) {
    struct Case {
        int level;
        const char *scene, *goalIcon, *limitIcon, *limit, *failIcon;  // failIcon null: none drawn
        std::vector<std::string> lines;
    };
    // Between them the cases cover both kinds of limit, two kinds of goal, both restaurants and a
    // level with a fail condition. The limits are those of the shipped levels, so changing such a
    // level means changing its row.
    const Case cases[] = {
        {4,
         "Restaurant1",
         "Coin/Icon",
         "Icon/Customer",
         "7",
         nullptr,
         {"Earn coins", "Serve every customer"}},
        {7,
         "Restaurant1",
         "Coin/Icon",
         "Icon/Timer",
         "81",
         nullptr,
         {"Earn coins", "Before the time runs out"}},
        {5,
         "Restaurant1",
         "Icon/Heart",
         "Icon/Customer",
         "7",
         nullptr,
         {"Collect likes", "Serve every customer"}},
        {28,
         "Restaurant2",
         "Coin/Icon",
         "Icon/Timer",
         "120",
         "Icon/NoAngry",
         {"Earn coins", "Before the time runs out", "No customer leaves angry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new driver for each case keeps one level's state out of the next.
        tools::Driver driver;
        // The wait of 1.2 s falls after the slide in, which is over at about 1 s, and before the
        // first icon copy leaves at about 2 s, so the popup is at rest.
        const std::vector<std::string> setUp{"seed 1", "set Levels int " + std::to_string(c.level),
                                             "set KeyRestaurant_2 int 1", "play " + std::to_string(c.level),
                                             "wait 1.2"};
        for (const std::string& line : setUp) {
            std::ostringstream out;
            driver.run(line, out);
            // Searching backwards from position 0 can only match at the very start, so this
            // demands a reply that begins with ok. A failed command ends the test, as later checks
            // would look at the wrong scene.
            ASSERT_EQ(out.str().rfind("ok", 0), 0u) << line << ": " << out.str();
        }
        engine::World& w = driver.app().world();
        const std::string panel = std::string(c.scene) + "/Popups/GoalPopup/Panel/";
        // Finds a part of the panel and reports a failure if it is missing or not drawn. Both
        // cases return null, so callers test the result before reading from it.
        const auto drawn = [&](const std::string& part) -> const engine::Object* {
            const engine::Object* o = w.find(panel + part);
            if (!o) {
                ADD_FAILURE() << part << " missing";
                return nullptr;
            }
            // An empty reason means that the part is drawn; otherwise the reason itself appears in
            // the failure message.
            const std::string why = tools::sight::whyNotDrawn(w, *o);
            EXPECT_EQ(why, "") << part;
            return why.empty() ? o : nullptr;
        };
        // A null object gives an empty name, so a part that was not drawn fails the comparison
        // instead of crashing the test.
        const auto sprite = [](const engine::Object* o) { return o ? o->get<engine::Image>()->sprite : ""; };
        EXPECT_EQ(sprite(drawn("imgGoal1")), c.goalIcon);
        EXPECT_EQ(sprite(drawn("Limit/imgFinish")), c.limitIcon);
        if (const engine::Object* n = drawn("Limit/imgFinish/finish")) {
            EXPECT_EQ(n->get<engine::Text>()->text, c.limit);
        }
        if (c.failIcon) {
            EXPECT_EQ(sprite(drawn("Fail/imgIcon")), c.failIcon);
            // Called only for the checks inside it; the plus sign has nothing more to compare.
            drawn("Fail/imgPlus");
        } else {
            // The icon object remains in the panel of a level without a fail condition, so what is
            // tested is that it is not drawn, not that it is absent.
            EXPECT_NE(tools::sight::whyNotDrawn(w, *w.find(panel + "Fail/imgIcon")), "")
                << "no fail condition drawn";
        }
        // The panel has three line objects, numbered from 1. Level 4 has two lines, so goalTxt1
        // and goalTxt2 are compared and goalTxt3 must not be drawn.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string name = "goalTxt" + std::to_string(i + 1);
            if (i < c.lines.size()) {
                if (const engine::Object* l = drawn(name)) {
                    EXPECT_EQ(l->get<engine::Text>()->text, c.lines[i]);
                }
            } else {
                EXPECT_NE(tools::sight::whyNotDrawn(w, *w.find(panel + name)), "")
                    << "an empty line is not drawn";
            }
        }
    }
}
