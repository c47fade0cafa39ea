// Layout loading: syntax and shape errors with their positions, includes and their failures, repeats.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/layout/layout.h"
#include "game/layout/layout_build.h"
#include "layout/layout_files.h"

namespace {

using game::layout::LayoutLoader;
using game::layout::LoadResult;
using layout_test::LayoutFolder;

TEST(LayoutLoad, SyntaxErrorGivesLineAndColumnAndBuildsNothing) {
    LayoutFolder folder;
    folder.write("broken.json", "{\n  \"name\": \"Root\",\n  \"children\": [ {\"name\": \"A\",, } ]\n}\n");
    const LayoutLoader loader(folder.path());

    const LoadResult r = loader.load("broken.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->file, "broken.json");
    EXPECT_EQ(r.error->where, "line 3, column 30");

    engine::World world;
    engine::log::Capture log;
    const auto stats = game::layout::buildLayoutFile(loader, "broken.json", world.sceneRoot(), {});
    EXPECT_EQ(stats.root, nullptr);
    EXPECT_EQ(world.sceneRoot().childCount(), 0u);
    EXPECT_TRUE(log.contains("broken.json: line 3, column 30"));
}

TEST(LayoutLoad, ShapeErrorsNameTheirJsonPointer) {
    struct Case {
        const char* text;
        const char* where;
        const char* message;
    };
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
    const LayoutLoader loader;
    for (const Case& c : cases) {
        const LoadResult r = loader.parse("case.json", c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error->where, c.where) << c.text;
        EXPECT_NE(r.error->message.find(c.message), std::string::npos)
            << c.text << " -> " << r.error->message;
    }
}

TEST(LayoutLoad, IncludeFailures) {
    LayoutFolder folder;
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
    const Case cases[] = {
        {"shared/missing.json", "top.json", "/children/0/include", "not found"},
        {"shared/a.json", "shared/b.json", "/children/0/include", "includes itself"},
        {"../outside.json", "top.json", "/children/0/include", "inside the layout folder"},
        {"/etc/passwd", "top.json", "/children/0/include", "inside the layout folder"},
        {"shared/bad.json", "shared/bad.json", "/size", "[x, y]"},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"({"name": "Top", "children": [{"include": ")") + c.include + "\"}]}";
        const LoadResult r = loader.parse("top.json", text);
        ASSERT_FALSE(r.ok()) << c.include;
        EXPECT_EQ(r.error->file, c.file) << c.include;
        EXPECT_EQ(r.error->where, c.where) << c.include;
        EXPECT_NE(r.error->message.find(c.message), std::string::npos)
            << c.include << " -> " << r.error->message;
    }
    EXPECT_FALSE(loader.load("../top.json").ok());
    EXPECT_FALSE(loader.load("nothing.json").ok());
}

TEST(LayoutLoad, IncludeTakesTheSiteTransformAndAddsComponents) {
    LayoutFolder folder;
    folder.write("shared/slot.json", R"({
        "name": "Slot", "size": [100, 50], "shown": false, "image": {"sprite": "Slot/{i}"},
        "components": [{"type": "Inner", "params": {"index": "{i}"}}],
        "children": [{"name": "Pile", "position": [0, -20]}]})");
    const LayoutLoader loader(folder.path());
    const LoadResult r = loader.parse("top.json", R"({"name": "Top", "children": [
        {"include": "shared/slot.json", "name": "Slot{i}", "repeat": {"count": 3, "from": 1, "step": [200, 10]},
         "position": [-200, 5], "shown": true, "components": [{"type": "Outer"}]}]})");
    ASSERT_TRUE(r.ok()) << r.error->describe();
    const auto& slots = r.layout->root.children;
    ASSERT_EQ(slots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& s = slots[static_cast<std::size_t>(i)];
        const std::string index = std::to_string(i + 1);
        EXPECT_EQ(s.name, "Slot" + index);
        EXPECT_EQ(s.position, (engine::Vec3{-200.0f + 200.0f * static_cast<float>(i),
                                            5.0f + 10.0f * static_cast<float>(i), 0}));
        EXPECT_EQ(s.size, (engine::Vec2{100, 50}));
        EXPECT_TRUE(s.shown);
        EXPECT_EQ(s.image->sprite, "Slot/" + index);
        ASSERT_EQ(s.components.size(), 2u);
        EXPECT_EQ(s.components[0].type, "Inner");
        EXPECT_EQ(s.components[0].params.at("index").front(), index);
        EXPECT_EQ(s.components[1].type, "Outer");
        ASSERT_EQ(s.children.size(), 1u);
        EXPECT_EQ(s.children[0].name, "Pile");
    }
}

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
    EXPECT_FALSE(plain.image.has_value());

    const auto& full = r.layout->root.children[1];
    EXPECT_EQ(full.position, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(full.scale, (engine::Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(full.rotation, 45);
    EXPECT_FALSE(full.shown);
    EXPECT_TRUE(full.pointer);
    EXPECT_FLOAT_EQ(full.image->fill, 1);  // clamped
    EXPECT_EQ(full.image->fillMethod, engine::FillMethod::Radial);
    EXPECT_FLOAT_EQ(full.image->color.r, 1);
    EXPECT_NEAR(full.image->color.a, 128.0 / 255.0, 1e-6);
    EXPECT_EQ(full.text->align, engine::TextAlign::Left);
    EXPECT_TRUE(full.text->bold);
    const auto& params = full.components[0].params;
    EXPECT_EQ(params.at("n").front(), "3");
    EXPECT_EQ(params.at("b").front(), "false");
    EXPECT_EQ(params.at("list"), (std::vector<std::string>{"@A", "2"}));
}

}  // namespace
