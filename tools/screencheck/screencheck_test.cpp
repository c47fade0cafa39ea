// The screen check's own judgement: hit-area geometry and the badge rule, text fitting, word pictures,
// the known-list comparison, and the checks of one small screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dishes.h"
#include "engine/button.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "findings.h"
#include "frontend/art.h"
#include "frontend/paths.h"
#include "look.h"

namespace {

using screencheck::Box;

// The cases fix three rules: an overlap two pixels wide counts as none, a box inside another is no
// overlap, and one pixel of overhang still counts as inside. The badge at 85 to 115 sticks out by
// 15 on the right and 10 at the top, so its shared 15 x 20 is reported.
TEST(ScreenCheckGeometry, OverlapsOnlyWhereNeitherLiesInsideTheOther) {
    struct Case {
        const char* what;
        Box a, b;
        float width, height;  // of the overlap; 0 for none
    };
    const Case cases[] = {
        {"apart", {0, 0, 10, 10}, {20, 0, 30, 10}, 0, 0},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, 0, 0},
        {"a sliver of two pixels", {0, 0, 10, 10}, {8, 0, 20, 10}, 0, 0},
        {"side by side, sharing a strip", {0, 0, 100, 40}, {90, 10, 190, 50}, 10, 30},
        {"a badge on its button", {0, 0, 100, 40}, {80, 0, 100, 20}, 0, 0},
        {"a badge one pixel past its button", {0, 0, 100, 40}, {80, -1, 101, 20}, 0, 0},
        {"a badge sticking out", {0, 0, 100, 40}, {85, -10, 115, 20}, 15, 20},
        {"the same box", {0, 0, 50, 50}, {0, 0, 50, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        const Box both = screencheck::overlapOf(c.a, c.b);
        EXPECT_FLOAT_EQ(both.width(), c.width) << c.what;
        EXPECT_FLOAT_EQ(both.height(), c.height) << c.what;
        // Which box comes first depends on the caller, so swapping them must not change the
        // result.
        const Box back = screencheck::overlapOf(c.b, c.a);
        EXPECT_FLOAT_EQ(back.width(), c.width) << c.what << " (the other way round)";
    }
}

// The height cases turn on half a line, here 14 of 28 pixels. A text 44 high passes in a box of
// 32, whose limit is 46, while one of 56 fails in a box of 30, whose limit is 44. The broken word
// fails although the text is 95 wide in a box of 100, because its widest word needs 130.
TEST(ScreenCheckText, FitsItsBoxByWidthWordsAndHeight) {
    struct Case {
        const char* what;
        screencheck::TextSize size;
        float boxW, boxH;
        bool fits;
    };
    const Case cases[] = {
        {"inside", {90, 28, 28, 60}, 100, 40, true},
        {"no box either way", {900, 280, 28, 300}, 0, 0, true},
        {"wider than its box", {120, 28, 28, 60}, 100, 40, false},
        {"a word broken inside it", {95, 56, 28, 130}, 100, 0, false},
        {"a little taller than its box", {90, 44, 28, 60}, 100, 32, true},
        {"a second line below its box", {90, 56, 28, 60}, 100, 30, false},
    };
    for (const Case& c : cases) EXPECT_EQ(screencheck::fits(c.size, c.boxW, c.boxH), c.fits) << c.what;
}

TEST(ScreenCheckKnown, ListsOnlyShrinkAndOtherToolsLinesAreLeftAlone) {
    // The input mixes what a shared list may hold: a comment, an empty line, a Windows line end,
    // blanks around a line, and a line of another tool. Three entries must remain, trimmed so that
    // they match findings exactly.
    const auto known = screencheck::readKnown(
        "# what the check finds today\n"
        "\n"
        "overlap map-world1: A ~ B\r\n"
        "  word title: X \"Gift\"  \n"
        "sight level 12: cannot win\n"
        "dish r21 main1 210001: banner empty\n");
    EXPECT_EQ(known.size(), 3u);
    EXPECT_FALSE(known.count("sight level 12: cannot win"));
    EXPECT_TRUE(known.count("word title: X \"Gift\""));

    const std::set<std::string> found = {"overlap map-world1: A ~ B", "text settings [de]: T does not fit"};
    // The set names the checks that ran. The overlap line is in both lists and cancels out, the
    // text line is new, and the word line is gone.
    const auto c = screencheck::compare(found, known, {"overlap", "text", "word"});
    EXPECT_EQ(c.added, std::vector<std::string>{"text settings [de]: T does not fit"});
    // The dish check did not run: its line is neither found nor gone.
    EXPECT_EQ(c.gone, std::vector<std::string>{"word title: X \"Gift\""});
    EXPECT_FALSE(c.passed());
    // A list compared with itself has nothing added and nothing gone, which is what passing needs.
    EXPECT_TRUE(screencheck::compare(known, known, {"overlap", "word", "dish"}).passed());
}

TEST(ScreenCheckDishes, TwoDishesOnTheSamePicturesAreNamedOnceEach) {
    // The layers are a multiset: order does not matter but repeats do, so dish 4 with its second
    // Patty matches none of the others.
    const std::map<int, std::multiset<std::string>> drawn = {
        {1, {"Bun", "Patty"}},          {2, {"Bun", "Patty", "Tomato"}},
        {3, {"Patty", "Bun"}},  // the same layers in another order
        {4, {"Bun", "Patty", "Patty"}}, {5, {"Bun", "Patty"}},
    };
    // Dishes 1, 3 and 5 are alike. The later ones are each paired with the first, so there is no
    // third pair {3, 5}.
    EXPECT_EQ(screencheck::samePictures(drawn), (std::vector<std::pair<int, int>>{{1, 3}, {1, 5}}));
}

TEST(ScreenCheckWords, AssetNamesAreNotWordsForAPerson) {
    // One loop holds both answers: the comparison expects true for each name except "Tips.007x",
    // where a letter follows the digits. Wrapping the name in std::string compares the characters
    // rather than the pointers.
    for (const char* name : {"RoundPans1", "SodaMachine1", "Tips.007x", "Map/Level/Open", "BurgerBuns"})
        EXPECT_EQ(screencheck::looksLikeAssetName(name), std::string(name) != "Tips.007x") << name;
    // These come close to asset names without being any: a digit after a letter, digits alone, a
    // capital inside a word, and a word followed by a number after a space.
    for (const char* text : {"Play", "Level 12", "x2", "OK", "12000", "Booster shop", "iPhone"})
        EXPECT_FALSE(screencheck::looksLikeAssetName(text)) << text;
}

// Builds a small art folder and asks for the word of each picture. A label or text shape counts
// when it is a word, as with "Chest" and "Salsa", while "!" and "$" do not. The "*" label and a
// picture without a recipe both give the last part of the picture's name: "Ladle" and "Pan".
TEST(ScreenCheckWords, APictureIsAWordWhenItsLabelOrOneOfItsShapesWritesOne) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kitchora_words_" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes running at the same time apart.
    std::filesystem::create_directories(dir / "art");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Art is built from the folder.
    std::ofstream(dir / "art" / "recipes.csv") << "prefix,shape,fill,outline,ink,label,width,height\n"
                                                  "Sign,rounded,#ffffff,#000000,#000000,Chest,60,60\n"
                                                  "Mark,rounded,#ffffff,#000000,#000000,!,60,60\n"
                                                  "Own,rounded,#ffffff,#000000,#000000,*,60,60\n"
                                                  "Bowl,,,,,,60,60\nCoin,,,,,,60,60\nKey,,,,,,60,60\n";
    std::ofstream(dir / "art" / "shapes.csv") << "prefix,shape,fill,line,thick,at,text\n"
                                                 "Bowl,ellipse,#ff0000,,,30 30 50 30,\n"
                                                 "Bowl,text,#ffffff,,,30 50 12,Salsa\n"
                                                 "Coin,circle,#ffd000,,,30 30 28,\n"
                                                 "Coin,text,#000000,,,30 30 30,$\n"
                                                 "Key,emoji,,,,30 30 50 50,\xF0\x9F\x94\x91\n";
    {
        frontend::Fonts fonts(dir);
        // No renderer is passed: the question is answered from the recipes and shapes, without
        // drawing.
        const frontend::Art art(nullptr, fonts, dir);
        for (const auto& [picture, word] :
             std::vector<std::pair<std::string, std::string>>{{"Sign", "Chest"},
                                                              {"Mark", ""},
                                                              {"Own/Ladle", "Ladle"},
                                                              {"Nobody/Pan", "Pan"},
                                                              {"Bowl", "Salsa"},
                                                              {"Coin", ""},
                                                              {"Key", ""}})
            EXPECT_EQ(screencheck::wordOf(art, dir / "art", picture), word) << picture;
    }
    std::filesystem::remove_all(dir);
}

// Gives each test a fresh world with one empty scene and an Eye on the game's real data folder.
// Tests add objects and then call look(), which judges the world as it stands at that moment.
class ScreenCheckLook : public ::testing::Test {
  protected:
    // The device takes the window's size, so the screen boxes are in the same pixels that the
    // checks use.
    void SetUp() override {
        auto device = std::make_unique<engine::FixedDevice>();
        device->width = screencheck::kWindowWidth;
        device->height = screencheck::kWindowHeight;
        world.setDevice(std::move(device));
        world.scenes().add(0, "Test", [](engine::Object&) {});
        world.loadSceneNow(0);
    }
    // Makes an object that can be pressed: it has a picture, takes raycasts and carries a Button.
    // The order of the calls matters to the modal test, where a button made after the popup lies
    // above it.
    engine::Object& button(const char* name, engine::Vec2 at, engine::Vec2 size,
                           engine::Object* parent = nullptr) {
        engine::Object& o = world.create(name, parent);
        o.localPosition = {at.x, at.y, 0};
        o.size = size;
        o.add<engine::Image>("Button/OK");
        o.raycastTarget = true;
        o.add<engine::Button>();
        return o;
    }
    // Checks left out of the braces default to true, so the tests spell out all four. "test" and
    // "en" reappear in the expected lines, as in "text test [en]: ...".
    std::vector<screencheck::Finding> look(screencheck::Eye::Checks checks) {
        std::vector<screencheck::Finding> out;
        eye.look(world, "test", "en", checks, out);
        return out;
    }
    engine::World world;
    screencheck::Eye eye{frontend::dataDir()};
};

TEST_F(ScreenCheckLook, ButtonsThatShareAStripOverlapAndABadgeDoesNot) {
    engine::Object& play = button("Play", {0, 0}, {300, 120});
    // With boxes centred on their positions, Play spans x -150 to 150 and Shop 100 to 400, so they
    // share a strip 50 wide. Badge spans 110 to 150 and lies inside both, so neither pair with it
    // is reported.
    button("Badge", {130, 40}, {40, 40}, &play);
    button("Shop", {250, 0}, {300, 120});
    const auto found = look({.overlap = true, .text = false, .word = false, .modal = false});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, "overlap test: Play ~ Shop");
    // The figures belong in the detail and not in the line, so a known line still matches when the
    // measured pixels change.
    EXPECT_NE(found[0].detail.find("px"), std::string::npos);
}

TEST_F(ScreenCheckLook, AModalPopupLetsNoPressThroughAndHidesWhatItCovers) {
    button("Under", {-600, 300}, {200, 100});
    engine::Object& popup = world.create("Popup");
    popup.size = {1920, 1080};
    popup.add<engine::Image>("Popup/Shade");
    popup.raycastTarget = true;
    // Close is a child of the popup, so a press that reaches it has not got past the popup and is
    // no finding.
    button("Close", {0, 0}, {200, 100}, &popup);
    button("OnTop", {600, 300}, {200, 100});
    // One finding a grid point; the lines say it once. The covered button neither leaks nor overlaps.
    std::set<std::string> lines;
    for (const auto& f : look({.overlap = true, .text = false, .word = false, .modal = true}))
        lines.insert(f.line);
    EXPECT_EQ(lines, std::set<std::string>{"modal test: OnTop reached"});
}

TEST_F(ScreenCheckLook, TextsAreMeasuredWithTheWindowsFontAndWordPicturesNamed) {
    engine::Object& label = world.create("Label");
    label.size = {120, 40};
    label.add<engine::Text>("Collectibles and more", 36.0f);
    engine::Object& edge = world.create("Edge");
    // Edge is given no box size here, so what is expected for it concerns the window's edge and
    // not a box.
    edge.localPosition = {950, 0, 0};
    edge.add<engine::Text>("Settings", 36.0f);
    engine::Object& plate = world.create("Plate");
    plate.size = {100, 100};
    plate.add<engine::Image>("Station/PizzaPlate1");  // drawn from shapes: a picture
    engine::Object& ladle = world.create("Ladle");
    ladle.size = {100, 100};
    ladle.add<engine::Image>("Sketch/Ladle");  // nothing draws it: a box with its name
    const auto found = look({.overlap = false, .text = true, .word = true, .modal = false});
    std::set<std::string> lines;
    for (const auto& f : found) lines.insert(f.line);
    EXPECT_EQ(lines, (std::set<std::string>{"text test [en]: Label does not fit",
                                            "text test [en]: Edge cut at the window's edge",
                                            "word test: Ladle \"Ladle\""}));
}

}  // namespace
