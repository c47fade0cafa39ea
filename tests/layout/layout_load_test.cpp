// Layout loading: syntax and shape errors with their positions, includes and their failures, repeats.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/world.h"
#include "game/layout/layout.h"
#include "game/layout/layout_build.h"
#include "layout/layout_files.h"

namespace {

using game::layout::LayoutLoader;
using game::layout::LoadResult;
using layout_test::LayoutFolder;

// Feeds JSON text to LayoutLoader, either directly through parse() or from a temporary folder
// through load(), and checks the file, place and message of the error or the expanded node tree.
// Two tests also go through buildLayoutFile(), to see that a rejected layout leaves the scene
// empty and its error in the log. The builders nested(), nestedRepeats() and pointerOfChain() make
// texts too large to write out and the places expected in them. Each test has its own loader, so
// no layout kept by one reaches another.
TEST(LayoutLoad, SyntaxErrorGivesLineAndColumnAndBuildsNothing) {
    LayoutFolder folder;
    folder.write("broken.json", "{\n  \"name\": \"Root\",\n  \"children\": [ {\"name\": \"A\",, } ]\n}\n");
    const LayoutLoader loader(folder.path());

    const LoadResult r = loader.load("broken.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->file, "broken.json");
    // Both numbers count from 1. On the third line the first comma after "A" is at column 29, and
    // the second, which cannot follow it, is at column 30.
    EXPECT_EQ(r.error->where, "line 3, column 30");

    engine::World world;
    // The capture has to exist before the build, since the error is looked up in what was logged
    // during that call.
    engine::log::Capture log;
    const auto stats = game::layout::buildLayoutFile(loader, "broken.json", world.sceneRoot(), {});
    EXPECT_EQ(stats.root, nullptr);
    EXPECT_EQ(world.sceneRoot().childCount(), 0u);
    EXPECT_TRUE(log.contains("broken.json: line 3, column 30"));
}

// The place is a path of keys and array indices from the top of the file, with "/" standing for
// the top object itself. Messages are matched by a fragment, so their wording can change around
// it.
TEST(LayoutLoad, ShapeErrorsNameTheirJsonPointer) {
    struct Case {
        const char* text;
        const char* where;
        const char* message;
    };
    // The place is as deep as the error allows: [1] has the wrong length and names /position,
    // while [1, "2"] has one wrong element and names /position/1. Two children with the same name
    // are reported on the /children array that holds both. A repeat whose name lacks {i} would
    // give its copies one name, and is reported on the repeat.
    const Case cases[] = {
        {R"({"name": "R", "children": [{"name": "A", "positon": [1, 2]}]})", "/children/0/positon",
         "unknown field"},
        {R"({"name": "R", "position": [1]})", "/position", "[x, y]"},
        {R"({"name": "R", "position": [1, "2"]})", "/position/1", "number"},
        {R"({"name": "R", "image": {"sprite": "A", "color": "red"}})", "/image/color", "colour"},
        {R"({"name": "R", "image": {"fillMethod": "spiral"}})", "/image/fillMethod", "radial"},
        {R"({"name": "R", "text": {"align": "middle"}})", "/text/align", "left"},
        {R"({"name": "R", "shown": "yes"})", "/shown", "true or false"},
        {R"({"children": []})", "/", "needs a name"},
        {R"({"name": "A/B"})", "/name", "'/'"},
        {R"({"name": "R", "children": [{"name": "A"}, {"name": "A"}]})", "/children",
         "two children named \"A\""},
        {R"({"name": "R", "components": [{"params": {}}]})", "/components/0", "needs a type"},
        {R"({"name": "R", "components": [{"type": "X", "params": {"k": {"a": 1}}}]})",
         "/components/0/params/k", "string, number"},
        {R"({"name": "R", "children": [{"name": "A", "repeat": {"count": 2}}]})", "/children/0/repeat",
         "{i}"},
        {R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"count": 0}}]})",
         "/children/0/repeat/count", "count"},
        {R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"count": 2, "from": -1}}]})",
         "/children/0/repeat/from", "whole number"},
        {R"([1, 2])", "/", "expected an object"},
    };
    // None of these texts includes another file, so no folder has to be written.
    const LayoutLoader loader;
    for (const Case& c : cases) {
        const LoadResult r = loader.parse("case.json", c.text);
        // Has to stop the test, because the lines below read r.error, which is set only when
        // loading failed.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error->where, c.where) << c.text;
        EXPECT_NE(r.error->message.find(c.message), std::string::npos)
            << c.text << " -> " << r.error->message;
    }
}

// An error is reported in the file that holds the faulty text, which need not be the file that was
// asked for. top.json is never written: parse() gets its text directly and uses the name for
// reporting.
TEST(LayoutLoad, IncludeFailures) {
    LayoutFolder folder;
    // These two parts include each other. Starting from top.json the loader enters a.json, then
    // b.json, whose include leads back to a.json; the error therefore belongs to b.json.
    folder.write("shared/a.json", R"({"name": "A", "children": [{"include": "shared/b.json"}]})");
    folder.write("shared/b.json", R"({"name": "B", "children": [{"include": "shared/a.json"}]})");
    folder.write("shared/bad.json", R"({"name": "Bad", "size": [1, 2, 3, 4]})");
    const LayoutLoader loader(folder.path());

    struct Case {
        const char* include;
        const char* file;  // where the error is reported
        const char* where;
        const char* message;
    };
    // A path that climbs out of the folder and an absolute path are refused for where they lead,
    // with another message than the one for a missing file. The bad part is reported under its own
    // name with a place counted from its own top, /size, and not from the include that brought it
    // in.
    const Case cases[] = {
        {"shared/missing.json", "top.json", "/children/0/include", "not found"},
        {"shared/a.json", "shared/b.json", "/children/0/include", "includes itself"},
        {"../outside.json", "top.json", "/children/0/include", "inside the layout folder"},
        {"/etc/passwd", "top.json", "/children/0/include", "inside the layout folder"},
        {"shared/bad.json", "shared/bad.json", "/size", "[x, y]"},
    };
    for (const Case& c : cases) {
        // The raw string stops inside the open quotes of the include value, so the name is added
        // as it stands and the last piece closes the quotes, the child, the array and the top
        // object.
        const std::string text =
            std::string(R"({"name": "Top", "children": [{"include": ")") + c.include + "\"}]}";
        const LoadResult r = loader.parse("top.json", text);
        ASSERT_FALSE(r.ok()) << c.include;
        EXPECT_EQ(r.error->file, c.file) << c.include;
        EXPECT_EQ(r.error->where, c.where) << c.include;
        EXPECT_NE(r.error->message.find(c.message), std::string::npos)
            << c.include << " -> " << r.error->message;
    }
    // load() holds the name it is given to the same rules as an include: it must stay inside the
    // folder and exist.
    EXPECT_FALSE(loader.load("../top.json").ok());
    EXPECT_FALSE(loader.load("nothing.json").ok());
}

// A chain of nodes, each the only child of the one before: `levels` levels in all.
std::string nested(int levels, const std::string& leaf = R"({"name": "N"})") {
    std::string text;
    // Starts at 1 because the leaf is itself a level: nested(3) writes two wrappers and the leaf,
    // and nested(1) is the leaf alone. A leaf that includes a file adds the levels of that file on
    // top.
    for (int i = 1; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += leaf;
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

// `levels` repeats of `count`, one inside the other.
std::string nestedRepeats(int levels, int count) {
    // The root is not one of the levels. nestedRepeats(2, 3) describes 1 root, 3 copies below it
    // and 3 more in each of those, 13 objects in all.
    std::string text = R"({"name": "R", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "A{i}", "repeat": {"count": )" + std::to_string(count) + R"(}, "children": [)";
    // Closes one array and one object for each level; the return line closes those of the root.
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

// Place of the node at a given level of a nested() chain, with the root as level 1: the result is
// empty for 1 and "/children/0/children/0" for 3. Passing kMaxDepth + 1 gives the first node that
// is too deep.
std::string pointerOfChain(int levels) {
    std::string where;
    for (int i = 1; i < levels; ++i) where += "/children/0";
    return where;
}

// Each text is small or cheap to read but describes more than a layout may hold. The limits apply
// to the numbers as written and to the object counts computed from them, so a huge count has to
// fail without its copies being made.
TEST(LayoutLoad, SizeLimitsRejectTheFileBeforeAnythingIsMade) {
    using game::layout::LayoutLoader;
    struct Case {
        const char* name;
        // Held as strings because several cases build their text and place on the spot; a pointer
        // into such a temporary would dangle once the array is set up.
        std::string text;
        std::string where;
        const char* message;
    };
    // With count 2 the last index is from + 1, so from may reach 2147483646 at most. 4294967297 is
    // 2^32 + 1 and would become 1 in 32 bits, passing the range check if it were narrowed first. A
    // count of 200000 is in range by itself, but the root makes 200001 objects. Nested repeats add
    // up from the inside: 64, then 64 * 65 = 4160, then 64 * 4161 = 266304, which is why the
    // second level is named. Ten thousand levels fail at the same node as 65 do.
    const Case cases[] = {
        {"indices past the integer limit",
         R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"count": 2, "from": 2147483647}}]})",
         "/children/0/repeat/from", "from 0 to 2147483646"},
        {"a from wider than 32 bits",
         R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"from": 4294967296, "count": 1}}]})",
         "/children/0/repeat/from", "whole number"},
        {"a count that would wrap to 1",
         R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"count": 4294967297}}]})",
         "/children/0/repeat/count", "count from 1 to 200000"},
        {"a count of 2^64 - 1",
         R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"count": 18446744073709551615}}]})",
         "/children/0/repeat/count", "count from 1"},
        {"one repeat past the node bound",
         R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"count": 200000}}]})",
         "/children/0/repeat", "more than 200000 objects"},
        // 64 * (1 + 64 * (1 + 64)) objects at the second level already pass the bound.
        {"nested repeats", nestedRepeats(4, 64), "/children/0/children/0/repeat", "more than 200000 objects"},
        {"ten thousand levels", nested(10000), pointerOfChain(LayoutLoader::kMaxDepth + 1), "deeper than 64"},
        {"one level too many", nested(LayoutLoader::kMaxDepth + 1),
         pointerOfChain(LayoutLoader::kMaxDepth + 1), "deeper than 64"},
    };
    const LayoutLoader loader;
    for (const Case& c : cases) {
        // Names the case in a failure in place of its text, which for ten thousand levels is about
        // 290,000 characters long.
        SCOPED_TRACE(c.name);
        const LoadResult r = loader.parse("case.json", c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error->where, c.where);
        EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
    }

    // The largest that fit: the last index at the integer limit, the deepest chain, and a map's worth of
    // level buttons with a handful of children each.
    const LoadResult last = loader.parse(
        "ok.json",
        R"({"name": "R", "children": [{"name": "A{i}", "repeat": {"count": 2, "from": 2147483646}}]})");
    // The text after << is evaluated only when the assertion fails, so last.error is not touched
    // on success.
    ASSERT_TRUE(last.ok()) << last.error->describe();
    // The second copy has index 2147483646 + 1, the largest a 32-bit int holds; counting one step
    // further would overflow.
    EXPECT_EQ(last.layout->root.children.back().name, "A2147483647");
    // The limit is inclusive: 64 levels pass where the case above with 65 fails.
    EXPECT_TRUE(loader.parse("ok.json", nested(LayoutLoader::kMaxDepth)).ok());
    const LoadResult map = loader.parse("ok.json", R"({"name": "Map", "children": [{"name": "Level{i}",
        "repeat": {"count": 1550, "from": 1}, "children": [{"name": "Icon"}, {"name": "Number"},
        {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"}, {"name": "Lock"}]}]})");
    ASSERT_TRUE(map.ok()) << map.error->describe();
    // Counts the direct children only. With six children in each button the whole layout has 1 +
    // 1550 * 7 = 10851 objects, far below the bound.
    EXPECT_EQ(map.layout->root.children.size(), 1550u);
}

// An included file that fits by itself can still be too much where it is placed. Both halves place
// one file twice, so having accepted it at the first include must not spare the second one the
// check.
TEST(LayoutLoad, IncludesCountTowardsTheLimitsWhereverTheyArePlaced) {
    LayoutFolder folder;
    // 40 levels, and 100,001 objects: placed once each fits, placed twice neither does.
    folder.write("shared/deep.json", nested(40));
    // 100000 copies and their parent make 100001 objects. One include under Top gives 100002, two
    // give 200003, just past the bound of 200000.
    folder.write("shared/wide.json",
                 R"({"name": "Wide", "children": [{"name": "A{i}", "repeat": {"count": 100000}}]})");
    const LayoutLoader loader(folder.path());

    // Near puts the 40 levels at 2 to 41, which fits. Far is level 2 and its chain of 30 covers
    // levels 3 to 32, with the include on the last of them, so the part would reach level 71.
    const LoadResult deep = loader.parse("top.json", R"({"name": "Top", "children": [
        {"name": "Near", "include": "shared/deep.json"},
        {"name": "Far", "children": [)" + nested(30, R"({"name": "Site", "include": "shared/deep.json"})") +
                                                         "]}]}");
    ASSERT_FALSE(deep.ok());
    EXPECT_EQ(deep.error->file, "top.json");
    // Far is child 1 of Top, and the including node is the 30th of the chain below it.
    // pointerOfChain(31) writes those 30 steps, because it counts its starting node as level 1.
    // The error belongs to the include, since deep.json is within the limit by itself.
    EXPECT_EQ(deep.error->where, "/children/1" + pointerOfChain(31) + "/include");
    EXPECT_NE(deep.error->message.find("deeper than 64"), std::string::npos) << deep.error->message;

    // The sites have different names, so the clash of two children named Wide cannot be what is
    // reported.
    const LoadResult wide = loader.parse("top.json", R"({"name": "Top", "children": [
        {"name": "One", "include": "shared/wide.json"}, {"name": "Two", "include": "shared/wide.json"}]})");
    ASSERT_FALSE(wide.ok());
    EXPECT_EQ(wide.error->where, "/children/1/include");
    EXPECT_NE(wide.error->message.find("more than 200000 objects"), std::string::npos) << wide.error->message;
}

// The limit has to hold on the path a scene uses too: the failure arrives as a null root and a log
// entry made of file, place and message.
TEST(LayoutLoad, ALayoutPastALimitIsLoggedWhereAndBuildsNothing) {
    LayoutFolder folder;
    folder.write("deep.json", nested(10000));
    engine::World world;
    engine::log::Capture log;
    const auto stats =
        game::layout::buildLayoutFile(LayoutLoader(folder.path()), "deep.json", world.sceneRoot(), {});
    EXPECT_EQ(stats.root, nullptr);
    EXPECT_EQ(world.sceneRoot().childCount(), 0u);
    EXPECT_TRUE(log.contains("deep.json: " + pointerOfChain(LayoutLoader::kMaxDepth + 1) +
                             ": nested deeper than 64 levels"));
}

// One loader is used throughout, since what it keeps between calls is what is tested. Each later
// step changes the files on disk and expects the next load() to follow them.
TEST(LayoutLoad, AKeptLayoutIsReadAgainOnceAFileItCameFromChanges) {
    LayoutFolder folder;
    folder.write("shared/part.json", R"({"name": "Part", "size": [1, 1]})");
    folder.write("scene.json", R"({"name": "Root", "children": [{"include": "shared/part.json"}]})");
    const LayoutLoader loader(folder.path());
    for (int read = 0; read < 3; ++read) ASSERT_TRUE(loader.load("scene.json").ok());  // kept from the second

    // Only the included part changes, and its new text is as long as the old one, so neither the
    // date of scene.json nor a comparison of file sizes would show the change.
    folder.write("shared/part.json", R"({"name": "Part", "size": [2, 1]})");
    const LoadResult included = loader.load("scene.json");
    ASSERT_TRUE(included.ok());
    EXPECT_EQ(included.layout->root.children.at(0).size.x, 2);

    // Now the file asked for changes and no longer includes the part.
    folder.write("scene.json", R"({"name": "Other"})");
    const LoadResult own = loader.load("scene.json");
    ASSERT_TRUE(own.ok());
    EXPECT_EQ(own.layout->root.name, "Other");

    // A layout kept from earlier must not stand in for a file that is gone.
    std::filesystem::remove(folder.path() / "scene.json");
    EXPECT_FALSE(loader.load("scene.json").ok());
}

// The include site decides name, position, shown and repeat, while size, image and children come
// from the part. Components are joined, those of the part first.
TEST(LayoutLoad, IncludeTakesTheSiteTransformAndAddsComponents) {
    LayoutFolder folder;
    folder.write("shared/slot.json", R"({
        "name": "Slot", "size": [100, 50], "shown": false, "image": {"sprite": "Slot/{i}"},
        "components": [{"type": "Inner", "params": {"index": "{i}"}}],
        "children": [{"name": "Pile", "position": [0, -20]}]})");
    const LayoutLoader loader(folder.path());
    // The repeat belongs to the site, yet its index also fills each {i} inside the part. With from
    // 1 and step [200, 10] the copies are Slot1 at (-200, 5), Slot2 at (0, 15) and Slot3 at (200,
    // 25).
    const LoadResult r = loader.parse("top.json", R"({"name": "Top", "children": [
        {"include": "shared/slot.json", "name": "Slot{i}", "repeat": {"count": 3, "from": 1, "step": [200, 10]},
         "position": [-200, 5], "shown": true, "components": [{"type": "Outer"}]}]})");
    ASSERT_TRUE(r.ok()) << r.error->describe();
    const auto& slots = r.layout->root.children;
    ASSERT_EQ(slots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& s = slots[static_cast<std::size_t>(i)];
        // The index in the text starts at from, which is 1, while the step below is multiplied by
        // the copy's place counted from 0. The first copy therefore stands exactly on the written
        // position.
        const std::string index = std::to_string(i + 1);
        EXPECT_EQ(s.name, "Slot" + index);
        EXPECT_EQ(s.position, (engine::Vec3{-200.0f + 200.0f * static_cast<float>(i),
                                            5.0f + 10.0f * static_cast<float>(i), 0}));
        EXPECT_EQ(s.size, (engine::Vec2{100, 50}));
        EXPECT_TRUE(s.shown);
        EXPECT_EQ(s.image->sprite, "Slot/" + index);
        ASSERT_EQ(s.components.size(), 2u);
        EXPECT_EQ(s.components[0].type, "Inner");
        // A parameter is kept as a list of strings even when the file gives a single value, so
        // front() is that value.
        EXPECT_EQ(s.components[0].params.at("index").front(), index);
        EXPECT_EQ(s.components[1].type, "Outer");
        ASSERT_EQ(s.children.size(), 1u);
        EXPECT_EQ(s.children[0].name, "Pile");
    }
}

// One node gives nothing but its name, to show the defaults, and one sets nearly everything. The
// "note" field is accepted and has no effect, whereas a misspelt field is an error.
TEST(LayoutLoad, ValuesAndDefaults) {
    const LoadResult r = LayoutLoader().parse("v.json", R"({"name": "R", "children": [
        {"name": "Plain"},
        {"name": "Full", "position": [1, 2, 3], "scale": 2, "rotation": 45, "size": [10, 20], "shown": false,
         "pointer": true, "note": "ignored",
         "image": {"sprite": "S", "color": "#ff000080", "fill": 1.5, "fillMethod": "radial"},
         "text": {"text": "Hi", "key": "K", "size": 20, "color": "#00ff00", "align": "left", "bold": true},
         "components": [{"type": "T", "params": {"n": 3, "f": 0.5, "b": false, "list": ["@A", 2]}}]}]})");
    ASSERT_TRUE(r.ok()) << r.error->describe();
    const auto& plain = r.layout->root.children[0];
    EXPECT_EQ(plain.scale, engine::Vec3::one());
    EXPECT_TRUE(plain.shown);
    EXPECT_FALSE(plain.pointer);
    // A missing image block leaves the optional empty rather than filled with default values.
    EXPECT_FALSE(plain.image.has_value());

    const auto& full = r.layout->root.children[1];
    EXPECT_EQ(full.position, (engine::Vec3{1, 2, 3}));
    // A single number scales x and y and leaves z at 1.
    EXPECT_EQ(full.scale, (engine::Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(full.rotation, 45);
    EXPECT_FALSE(full.shown);
    EXPECT_TRUE(full.pointer);
    EXPECT_FLOAT_EQ(full.image->fill, 1);  // clamped
    EXPECT_EQ(full.image->fillMethod, engine::FillMethod::Radial);
    EXPECT_FLOAT_EQ(full.image->color.r, 1);
    // The last two hex digits are the alpha: 80 is 128, out of 255.
    EXPECT_NEAR(full.image->color.a, 128.0 / 255.0, 1e-6);
    EXPECT_EQ(full.text->align, engine::TextAlign::Left);
    EXPECT_TRUE(full.text->bold);
    // Numbers and booleans become text, also inside a list, so whoever reads a parameter converts
    // it back.
    const auto& params = full.components[0].params;
    EXPECT_EQ(params.at("n").front(), "3");
    EXPECT_EQ(params.at("b").front(), "false");
    EXPECT_EQ(params.at("list"), (std::vector<std::string>{"@A", "2"}));
}

}  // namespace
