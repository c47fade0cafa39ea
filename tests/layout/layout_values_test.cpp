// Includes that change their part: values written into the part and parameters patched on its root, and
// the shipped burrito restaurants that are built that way.
#include <gtest/gtest.h>

#include <string>

#include "game/layout/layout.h"
#include "layout/layout_files.h"

namespace {

using game::layout::ComponentSpec;
using game::layout::LayoutLoader;
using game::layout::Node;

const ComponentSpec* componentOf(const Node& node, const std::string& type) {
    for (const ComponentSpec& c : node.components)
        if (c.type == type) return &c;
    return nullptr;
}

TEST(LayoutValues, ValuesFillThePartAndPatchesReplaceRootParameters) {
    layout_test::LayoutFolder folder;
    folder.write("shared/part.json", R"({"name": "Room{r}",
        "components": [{"type": "Manage{r}", "params": {"n": "{r}", "keep": "k", "list": ["a{r}", "b"]}}],
        "children": [{"name": "Wall", "image": {"sprite": "Wall{r}"}}]})");
    folder.write("top.json", R"({"include": "shared/part.json", "values": {"r": 4},
        "patch": [{"type": "Manage4", "params": {"n": "9", "added": "x"}}]})");
    const auto r = LayoutLoader(folder.path()).load("top.json");
    ASSERT_TRUE(r.ok()) << r.error->describe();
    const Node& root = r.layout->root;
    EXPECT_EQ(root.name, "Room4");
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].image->sprite, "Wall4");
    const ComponentSpec* c = componentOf(root, "Manage4");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->params.at("n"), std::vector<std::string>{"9"});
    EXPECT_EQ(c->params.at("keep"), std::vector<std::string>{"k"});
    EXPECT_EQ(c->params.at("list"), (std::vector<std::string>{"a4", "b"}));
    EXPECT_EQ(c->params.at("added"), std::vector<std::string>{"x"});
}

TEST(LayoutValues, MisusedValuesAndPatchesNameTheirPlace) {
    layout_test::LayoutFolder folder;
    folder.write("shared/part.json", R"({"name": "P", "components": [{"type": "A"}]})");
    struct Case {
        const char* text;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "T", "values": {"r": "1"}})", "/", "includes none"},
        {R"({"include": "shared/part.json", "values": ["r"]})", "/values", "expected an object"},
        {R"({"include": "shared/part.json", "values": {"i": "1"}})", "/values/i", "other than i"},
        {R"({"include": "shared/part.json", "patch": [{"type": "B"}]})", "/patch/0/type", "no component B"},
    };
    for (const Case& c : cases) {
        folder.write("top.json", c.text);
        const auto r = LayoutLoader(folder.path()).load("top.json");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error->where, c.where) << c.text;
        EXPECT_NE(r.error->message.find(c.message), std::string::npos)
            << c.text << " -> " << r.error->message;
    }
}

TEST(LayoutValues, BurritoRestaurantsDifferOnlyByNumberAndTheirPatch) {
    const LayoutLoader loader(LayoutLoader::defaultFolder());
    for (int n = 3; n <= 6; ++n) {
        const std::string r = std::to_string(n);
        const auto loaded = loader.load("restaurant" + r + ".json");
        ASSERT_TRUE(loaded.ok()) << loaded.error->describe();
        const Node& root = loaded.layout->root;
        EXPECT_EQ(root.name, "Restaurant" + r);
        const ComponentSpec* gm = componentOf(root, "GameManage");
        ASSERT_NE(gm, nullptr) << r;
        EXPECT_EQ(gm->params.at("Restaurant_NR"), std::vector<std::string>{r});
        const ComponentSpec* food = componentOf(root, "FoodManage" + r);
        ASSERT_NE(food, nullptr) << r;
        EXPECT_EQ(food->params.count("dish"), n == 3 ? 1u : 0u) << r;
    }
}

}  // namespace
