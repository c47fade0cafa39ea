// Building layouts: objects and their pictures and texts, components through the registry, unknown and
// failing components, references between objects, and the layout scene builder.
#include "game/layout/layout_build.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/world.h"
#include "layout/layout_files.h"

namespace {

using game::layout::ComponentRegistry;
using game::layout::LayoutLoader;
using game::layout::Params;

// Notes what its object held when it was created, to show that handlers wait for the whole tree.
class Probe : public engine::Component {
  public:
    engine::Object* target = nullptr;
    // A reference that finds nothing stays in the list as null, so positions match the layout's
    // list.
    std::vector<engine::Object*> targets;
    int number = 0;
    // Stays false if the target had no Probe yet when this object's onCreate ran, which would mean
    // that handlers started before the tree was complete.
    bool targetHadProbe = false;
    int creates = 0;
    void onCreate() override {
        ++creates;
        targetHadProbe = target && target->get<Probe>();
    }
};

// Throws the parser's message on bad text, so a mistake in a test's layout ends that test at once
// instead of building from an empty result. The file name given here is the one that log messages
// carry.
game::layout::Layout parsed(std::string_view text) {
    auto r = LayoutLoader().parse("test.json", text);
    if (!r.ok()) throw std::runtime_error(r.error->describe());
    return std::move(*r.layout);
}

ComponentRegistry probeRegistry() {
    ComponentRegistry registry;
    // The parameters are filled in after add returns, so onCreate sees them only because the build
    // holds it back until later.
    registry.registerComponent("Probe", [](engine::Object& o, const Params& p) {
        auto& probe = o.add<Probe>();
        probe.target = p.object("target");
        probe.targets = p.objects("targets");
        // The default -1 tells a missing number from a given 0.
        probe.number = p.integer("number", -1);
    });
    // Stands for a component whose factory fails halfway through a build.
    registry.registerComponent("Throws",
                               [](engine::Object&, const Params&) { throw std::runtime_error("boom"); });
    return registry;
}

TEST(LayoutBuild, ObjectsGetTransformPictureTextAndShownState) {
    engine::World world;
    const auto layout = parsed(R"({"name": "Root", "children": [
        {"name": "Box", "position": [10, 20], "scale": [2, 3], "rotation": 30, "size": [100, 50], "pointer": true,
         "image": {"sprite": "Box/A", "color": "#00ff00", "fill": 0.25, "fillMethod": "vertical"},
         "text": {"text": "Hello", "key": "UI.Hello", "size": 20, "align": "right", "bold": true},
         "children": [{"name": "Hidden", "shown": false, "children": [{"name": "Leaf"}]}]}]})");
    // The empty registry is enough: pictures, texts and the pointer flag are fields of the
    // layout's objects, not registered components.
    const auto stats = game::layout::buildLayout(layout, world.sceneRoot(), {});
    ASSERT_NE(stats.root, nullptr);
    // Root, Box, Hidden and Leaf: the root and hidden objects count too.
    EXPECT_EQ(stats.objects, 4);

    engine::Object* box = world.find("Root/Box");
    ASSERT_NE(box, nullptr);
    // Two numbers in the layout leave the third at its neutral value: 0 for the position, and 1
    // for the scale below.
    EXPECT_EQ(box->localPosition, (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(box->localScale, (engine::Vec3{2, 3, 1}));
    EXPECT_FLOAT_EQ(box->localRotation, 30);
    EXPECT_EQ(box->size, (engine::Vec2{100, 50}));
    EXPECT_TRUE(box->raycastTarget);
    auto* image = box->get<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "Box/A");
    // The bytes 00, ff, 00 become 0, 1, 0, and a colour written without alpha is fully opaque.
    EXPECT_EQ(image->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(image->fill(), 0.25f);
    EXPECT_EQ(image->fillMethod, engine::FillMethod::Vertical);
    auto* text = box->get<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->localizationKey(), "UI.Hello");
    EXPECT_EQ(text->align, engine::TextAlign::Right);
    EXPECT_TRUE(text->bold);

    EXPECT_FALSE(world.find("Root/Box/Hidden")->activeSelf());
    // Only Hidden itself is switched off. Leaf keeps its own flag and is inactive through its
    // parent, so showing Hidden would show Leaf as well.
    EXPECT_TRUE(world.find("Root/Box/Hidden/Leaf")->activeSelf());
    EXPECT_FALSE(world.find("Root/Box/Hidden/Leaf")->activeInHierarchy());
}

TEST(LayoutBuild, UnknownComponentLogsOnceAndTheRestIsBuilt) {
    engine::World world;
    const ComponentRegistry registry = probeRegistry();
    const auto layout = parsed(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "Missing"}, {"type": "Probe", "params": {"number": 1}}]},
        {"name": "B", "components": [{"type": "Missing"}, {"type": "Probe", "params": {"number": 2}}]}]})");
    engine::log::Capture log;
    const auto stats = game::layout::buildLayout(layout, world.sceneRoot(), registry);
    // The second build meets Missing twice more, four times in all, yet the log must hold one
    // line: the notice is given once per type and not once per build.
    game::layout::buildLayout(layout, world.sceneRoot(), registry);
    EXPECT_EQ(log.count("no component type Missing"), 1);
    EXPECT_TRUE(log.contains("test.json"));
    // Unlike the log line, the count takes in both occurrences of this build, and it does not
    // include those of the second one.
    EXPECT_EQ(stats.skipped, 2);
    EXPECT_EQ(stats.components, 2);
    EXPECT_EQ(world.find("Root/B")->get<Probe>()->number, 2);
}

TEST(LayoutBuild, FailingFactoryEndsOnlyItself) {
    engine::World world;
    const ComponentRegistry registry = probeRegistry();
    const auto layout = parsed(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "Throws"}, {"type": "Probe"}]}, {"name": "B", "components": [{"type": "Probe"}]}]})");
    engine::log::Capture log;
    const auto stats = game::layout::buildLayout(layout, world.sceneRoot(), registry);
    // The exception stays inside the build: it is counted and logged with its object's path, and
    // the Probe after it on the same object is still added.
    EXPECT_EQ(stats.failed, 1);
    EXPECT_EQ(stats.components, 2);
    EXPECT_TRUE(log.contains("component Throws on Root/A failed: boom"));
    EXPECT_NE(world.find("Root/A")->get<Probe>(), nullptr);
    EXPECT_NE(world.find("Root/B")->get<Probe>(), nullptr);
}

TEST(LayoutBuild, FactoriesReachAnyObjectAndHandlersWaitForTheWholeTree) {
    engine::World world;
    const ComponentRegistry registry = probeRegistry();
    // A refers forward to B, whose Probe is added after A's.
    const auto layout = parsed(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "Probe", "params": {"target": "@Group/B", "targets": ["@Group/B", "@Nope", "@A"]}}]},
        {"name": "Group", "children": [{"name": "B", "components": [{"type": "Probe"}]}]}]})");
    engine::log::Capture log;
    game::layout::buildLayout(layout, world.sceneRoot(), registry);
    auto* a = world.find("Root/A")->get<Probe>();
    engine::Object* b = world.find("Root/Group/B");
    EXPECT_EQ(a->target, b);
    // B's Probe comes later in the layout than A's, so this holds only if all components are added
    // before the first onCreate runs.
    EXPECT_TRUE(a->targetHadProbe);
    EXPECT_EQ(a->creates, 1);
    // The list keeps its order and length. The unknown name leaves a null in the middle and a log
    // line, and A may refer to itself.
    EXPECT_EQ(a->targets, (std::vector<engine::Object*>{b, nullptr, world.find("Root/A")}));
    EXPECT_TRUE(log.contains("Root/A: parameter targets = \"@Nope\""));
}

TEST(LayoutBuild, RelativeReferencesStayInsideTheLayout) {
    engine::World world;
    const auto layout = parsed(R"({"name": "Root", "children": [{"name": "Cup", "children": [
        {"name": "Clock", "children": [{"name": "Full"}]}, {"name": "Glass"}]}]})");
    game::layout::buildLayout(layout, world.sceneRoot(), {});
    engine::Object& root = *world.find("Root");
    // The references below start from this object, two levels under the layout's root.
    engine::Object& clock = *world.find("Root/Cup/Clock");
    struct Case {
        const char* ref;
        const char* expected;  // path, or null for none
    };
    // A leading @ marks a reference; plain Cup/Glass gives none. @. and @.. start at Clock and
    // other names start at the root. @../../Cup/Glass climbs to Cup and Root and then goes down to
    // the glass, while @../../.. would leave the layout and so gives null, even though Root has a
    // parent in the world.
    const Case cases[] = {
        {"@.", "Root/Cup/Clock"}, {"@./Full", "Root/Cup/Clock/Full"},
        {"@..", "Root/Cup"},      {"@../Glass", "Root/Cup/Glass"},
        {"@../..", "Root"},       {"@../../Cup/Glass", "Root/Cup/Glass"},
        {"@../../..", nullptr},   {"@Cup/Glass", "Root/Cup/Glass"},
        {"Cup/Glass", nullptr},   {"@./Nope", nullptr},
        {"@.x", nullptr},
    };
    for (const Case& c : cases) {
        engine::Object* got = Params::resolve(root, clock, c.ref);
        // The rows without a path are kept apart because find needs a real path to look up.
        if (c.expected)
            EXPECT_EQ(got, world.find(c.expected)) << c.ref;
        else
            EXPECT_EQ(got, nullptr) << c.ref;
    }
}

TEST(LayoutBuild, ParamsReadTypedValuesWithDefaults) {
    engine::World world;
    engine::Object& o = world.create("O");
    // Values are lists of texts, as the parser stores them; the conversion to a type happens when
    // a value is read.
    const game::layout::ParamMap values{{"i", {"7"}},    {"f", {"2.5"}},     {"b", {"true"}},
                                        {"zero", {"0"}}, {"badInt", {"7x"}}, {"badFlag", {"yes"}}};
    // The same object serves as the layout's root and as the owner, since no references are read
    // here.
    const Params p(values, o, "p.json", o);
    engine::log::Capture log;
    EXPECT_EQ(p.integer("i"), 7);
    EXPECT_FLOAT_EQ(p.number("f"), 2.5f);
    EXPECT_FLOAT_EQ(p.number("i"), 7);
    EXPECT_TRUE(p.flag("b"));
    // The text 0 is a real false and overrides the default true.
    EXPECT_FALSE(p.flag("zero", true));
    // 2.5 is not cut down to 2: a text that is not wholly an integer gives the default, here 4,
    // and a warning.
    EXPECT_EQ(p.integer("f", 4), 4);
    EXPECT_EQ(p.integer("badInt", 9), 9);
    EXPECT_TRUE(p.flag("badFlag", true));
    EXPECT_EQ(p.integer("absent", 3), 3);
    EXPECT_EQ(p.string("absent", "d"), "d");
    EXPECT_TRUE(p.list("absent").empty());
    // The three are f read as an integer, badInt and badFlag. The absent names give their defaults
    // without a warning.
    EXPECT_EQ(log.count(engine::log::Level::Warn), 3);
    EXPECT_TRUE(log.contains("p.json: O: parameter badInt = \"7x\""));
}

TEST(LayoutBuild, EngineButtonAndAnimator) {
    engine::World world;
    ComponentRegistry registry;
    // Registers into this test's own registry; the last check shows that the shared one knows
    // Button as well.
    game::layout::registerEngineComponents(registry);
    const auto layout = parsed(R"({"name": "Root", "children": [
        {"name": "On", "components": [{"type": "Button"}]},
        {"name": "Off", "components": [{"type": "Button", "params": {"interactable": false}}]},
        {"name": "Bin", "components": [{"type": "Animator", "params": {
            "default": "Idle", "clips": ["Idle:0", "Open:0.5", "Bad", "Worse:-1"], "triggers": ["Open"]}}]}]})");
    engine::log::Capture log;
    game::layout::buildLayout(layout, world.sceneRoot(), registry);
    auto* anim = world.find("Root/Bin")->get<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->state(), "Idle");
    EXPECT_FLOAT_EQ(anim->clipLength("Open"), 0.5f);
    // A clip that was not accepted reads as length -1, which tells it from Idle with its valid
    // length of 0.
    EXPECT_EQ(anim->clipLength("Bad"), -1);
    // Bad has no colon and Worse has a negative length. Both are left out, while the good clips
    // around them are kept.
    EXPECT_EQ(log.count("is not Name:seconds"), 2);
    anim->setTrigger("Open");
    // The state is read after a frame, so that the animator has had an update in which to act on
    // the trigger.
    world.frames(1);
    EXPECT_EQ(anim->state(), "Open");
    ASSERT_NE(world.find("Root/On")->get<engine::Button>(), nullptr);
    // The layout sets no pointer flag on this object, so it is the Button that makes it receive
    // pointer events.
    EXPECT_TRUE(world.find("Root/On")->raycastTarget);
    EXPECT_TRUE(world.find("Root/On")->get<engine::Button>()->interactable);
    EXPECT_FALSE(world.find("Root/Off")->get<engine::Button>()->interactable);
    EXPECT_TRUE(game::layout::componentRegistry().has("Button"));
}

TEST(LayoutBuild, LayoutSceneReadsItsFileOnceAndAFailedLoadBuildsNothing) {
    layout_test::LayoutFolder folder;
    folder.write("scene.json", R"({"name": "Root", "children": [{"name": "A"}]})");
    engine::World world;
    // Declared before the scenes are loaded and kept to the end of the test, as the scene builders
    // are given it and run only on a load.
    const ComponentRegistry registry;
    world.scenes().add(5, "layout",
                       game::layout::layoutScene("scene.json", registry, LayoutLoader(folder.path())));
    world.scenes().add(6, "missing",
                       game::layout::layoutScene("none.json", registry, LayoutLoader(folder.path())));

    ASSERT_TRUE(world.loadSceneNow(5));
    EXPECT_NE(world.find("Root/A"), nullptr);
    // Kept after the first build: a changed file does not change the scene.
    folder.write("scene.json", "{ broken");
    ASSERT_TRUE(world.loadSceneNow(5));
    EXPECT_NE(world.find("Root/A"), nullptr);

    engine::log::Capture log;
    // Loading succeeds even though the layout's file does not exist: the scene comes up empty and
    // the reason goes to the log.
    ASSERT_TRUE(world.loadSceneNow(6));
    EXPECT_EQ(world.sceneRoot().childCount(), 0u);
    EXPECT_TRUE(log.contains("none.json"));
    // The builder deals with the missing file itself, so the world records no failure.
    EXPECT_EQ(world.failureCount(), 0);
}

}  // namespace
