// Includes that change their part: values written into the part and parameters patched on its root, and
// the shipped burrito restaurants that are built that way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/layout/layout.h"
#include "layout/layout_files.h"

namespace {

using game::layout::ComponentSpec;
using game::layout::LayoutLoader;
using game::layout::Node;

// Writes a part and the files that include it, loads the outermost one and checks either the
// expanded node tree or the error. Values given at an include are written into the part's text
// fields, and patches then change parameters of the part's root. componentOf() reads the results:
// it returns the first component of a type on that node alone, or null, and its pointer lasts only
// as long as the load result. The last test applies the same checks to shipped layouts.
const ComponentSpec* componentOf(const Node& node, const std::string& type) {
    for (const ComponentSpec& c : node.components)
        if (c.type == type) return &c;
    return nullptr;
}

TEST(LayoutValues, ValuesFillThePartAndPatchesReplaceRootParameters) {
    layout_test::LayoutFolder folder;
    // {r} stands in a node name, a component type, a single parameter, one entry of a list and a
    // child's sprite, so each of these places has to be filled.
    folder.write("shared/part.json", R"({"name": "Room{r}",
        "components": [{"type": "Manage{r}", "params": {"n": "{r}", "keep": "k", "list": ["a{r}", "b"]}}],
        "children": [{"name": "Wall", "image": {"sprite": "Wall{r}"}}]})");
    // The value is the number 4 and is written as the text "4". The patch asks for Manage4, not
    // Manage{r}, so it finds its component by the type as it reads once filled.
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
    // The patch works key by key: n is replaced, added is new, and keep and list, which it does
    // not mention, stay as the part has them.
    EXPECT_EQ(c->params.at("n"), std::vector<std::string>{"9"});
    EXPECT_EQ(c->params.at("keep"), std::vector<std::string>{"k"});
    EXPECT_EQ(c->params.at("list"), (std::vector<std::string>{"a4", "b"}));
    EXPECT_EQ(c->params.at("added"), std::vector<std::string>{"x"});
}

// One part serves two families: the values around it pick its included parts and leave out what one family
// lacks, and the same part read under other values reads as those values say.
TEST(LayoutValues, ValuesPickIncludedPartsAndLeaveOutNodes) {
    layout_test::LayoutFolder folder;
    folder.write("shared/plain_dish.json", R"({"name": "Dish", "components": [{"type": "{tile}"}]})");
    // Adds a second include level: {tile} is used only in plain_dish.json, so the kitchen's value
    // has to pass through this file to reach it. Extra then tells which of the two dishes was
    // picked.
    folder.write("shared/own_dish.json",
                 R"({"include": "shared/plain_dish.json", "components": [{"type": "Extra"}]})");
    // Here a placeholder stands in the include path itself, so the file to read is known only
    // after the values are. The when field is filled in the same way and decides whether the node
    // exists at all, including all copies of a repeat.
    folder.write("shared/kitchen.json", R"({"name": "Kitchen", "children": [
        {"include": "shared/{dish}", "name": "A"},
        {"name": "Oven", "when": "{own}"},
        {"name": "Lock{i}", "when": "{own}", "repeat": {"count": 2}},
        {"include": "shared/{dish}", "name": "B"}]})");
    // The switch is the string "false" once and the boolean true once; both forms are accepted.
    folder.write("top.json", R"({"name": "Top", "children": [
        {"include": "shared/kitchen.json", "name": "First",
         "values": {"dish": "plain_dish.json", "own": "false", "tile": "T1"}},
        {"include": "shared/kitchen.json", "name": "Second",
         "values": {"dish": "{family}_dish.json", "own": true, "tile": "T2"}}]})");
    // Inner values first, then the outer ones: {family} is filled by the include around the kitchen.
    folder.write("outer.json", R"({"include": "top.json", "values": {"family": "own"}})");
    // For the second kitchen {dish} first becomes "{family}_dish.json" and then, with family set
    // to own around it, "own_dish.json".
    const auto r = LayoutLoader(folder.path()).load("outer.json");
    ASSERT_TRUE(r.ok()) << r.error->describe();
    const auto names = [](const Node& n) {
        std::vector<std::string> out;
        for (const Node& c : n.children) out.push_back(c.name);
        return out;
    };
    const auto types = [](const Node& n) {
        std::vector<std::string> out;
        for (const ComponentSpec& c : n.components) out.push_back(c.type);
        return out;
    };
    ASSERT_EQ(r.layout->root.children.size(), 2u);
    const Node& first = r.layout->root.children[0];
    const Node& second = r.layout->root.children[1];
    // Oven and both locks are absent, not merely hidden, so B directly follows A.
    EXPECT_EQ(names(first), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(types(first.children[0]), std::vector<std::string>{"T1"});
    // The repeat gives no from and so counts from 0. The names A and B come from the include sites
    // and replace the part's own name, Dish.
    EXPECT_EQ(names(second), (std::vector<std::string>{"A", "Oven", "Lock0", "Lock1", "B"}));
    EXPECT_EQ(types(second.children[0]), (std::vector<std::string>{"T2", "Extra"}));
    // Index 4 is B, after A, Oven, Lock0 and Lock1.
    EXPECT_EQ(types(second.children[4]), (std::vector<std::string>{"T2", "Extra"}));
}

// Every case is a mistake at the place where values, patch or when is written, and is reported
// there and not somewhere inside the part.
TEST(LayoutValues, MisusedValuesAndPatchesNameTheirPlace) {
    layout_test::LayoutFolder folder;
    folder.write("shared/part.json", R"({"name": "P", "components": [{"type": "A"}]})");
    // The path is checked after it is filled: "shared/" followed by "../../secret.json" climbs one
    // level above the folder.
    folder.write("shared/pick.json", R"({"include": "shared/{p}"})");
    struct Case {
        const char* text;
        const char* where;
        const char* message;
    };
    // The name i is kept for the index of a repeat, so values may not set it. A patch has to name
    // a component the part's root has. The top node cannot be left out, because nothing would
    // remain to return, and a placeholder nobody fills is quoted in the message as it stands.
    const Case cases[] = {
        {R"({"name": "T", "values": {"r": "1"}})", "/", "includes none"},
        {R"({"include": "shared/part.json", "values": ["r"]})", "/values", "expected an object"},
        {R"({"include": "shared/part.json", "values": {"i": "1"}})", "/values/i", "other than i"},
        {R"({"include": "shared/part.json", "patch": [{"type": "B"}]})", "/patch/0/type", "no component B"},
        {R"({"name": "T", "when": "maybe"})", "/when", "expected true or false"},
        {R"({"name": "T", "when": "false"})", "/when", "cannot be left out"},
        {R"({"name": "T", "children": [{"name": "C", "when": "{unset}"}]})", "/children/0/when",
         "\"{unset}\""},
        // A value cannot lead an include out of the layout folder.
        {R"({"include": "shared/pick.json", "values": {"p": "../../secret.json"}})", "/include",
         "not a name inside the layout folder"},
    };
    for (const Case& c : cases) {
        // top.json is overwritten for each case and read by a new loader, so nothing kept from the
        // case before plays a part.
        folder.write("top.json", c.text);
        const auto r = LayoutLoader(folder.path()).load("top.json");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error->where, c.where) << c.text;
        EXPECT_NE(r.error->message.find(c.message), std::string::npos)
            << c.text << " -> " << r.error->message;
    }
}

TEST(LayoutValues, BurritoRestaurantsDifferOnlyByNumberAndTheirPatch) {
    // Reads the shipped layouts, so this test fails when those files change in what it checks.
    const LayoutLoader loader(LayoutLoader::defaultFolder());
    for (int n = 3; n <= 6; ++n) {
        const std::string r = std::to_string(n);
        const auto loaded = loader.load("restaurant" + r + ".json");
        ASSERT_TRUE(loaded.ok()) << loaded.error->describe();
        const Node& root = loaded.layout->root;
        EXPECT_EQ(root.name, "Restaurant" + r);
        const ComponentSpec* gm = componentOf(root, "GameManage");
        ASSERT_NE(gm, nullptr) << r;
        // The restaurant's number has to arrive in three places: the root name, this parameter and
        // the type name of the food component below.
        EXPECT_EQ(gm->params.at("Restaurant_NR"), std::vector<std::string>{r});
        const ComponentSpec* food = componentOf(root, "FoodManage" + r);
        ASSERT_NE(food, nullptr) << r;
        // Only restaurant 3 has a dish parameter on this component; count() tells its presence
        // without requiring it.
        EXPECT_EQ(food->params.count("dish"), n == 3 ? 1u : 0u) << r;
    }
}

}  // namespace
