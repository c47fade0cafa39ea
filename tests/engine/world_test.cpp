// Lifecycle order, shown state, weak handles, error containment and scenes.
#include "engine/world.h"

#include <gtest/gtest.h>

#include "support/recorder.h"

using engine::Object;
using engine::Ref;
using engine::World;
using testing_support::Recorder;

namespace {

// One log shared by several Recorders: each gets a reference to list, so entries from different
// components land in one sequence and their relative order can be compared as a single string.
struct Events {
    std::vector<std::string> list;
    // Puts a space before every entry except when s is still empty, so {"a:create", "a:show"}
    // becomes "a:create a:show" and an empty list gives an empty string.
    [[nodiscard]] std::string joined() const {
        std::string s;
        for (const auto& e : list) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

// The reference is static, so it outlives each World and is shared by the tests in this program. A
// test that adds this component resets it at the end, to leave nothing of its World behind.
class Singleton : public engine::Component {
  public:
    static inline engine::Ref<Singleton> instance;
    void onCreate() override { instance = this; }
};

}  // namespace

TEST(WorldLifecycle, SceneLoadRunsCreatedThenShownThenStartBeforeFirstFrame) {
    World world;
    Events ev;
    world.scenes().add(1, "One", [&](Object& root) {
        auto& a = root.createChild("A");
        a.add<Recorder>(ev.list, "a");
        auto& b = a.createChild("B");
        b.add<Recorder>(ev.list, "b");
        auto& hidden = root.createChild("Hidden");
        // Hidden before its Recorder is added, so the only entry it may leave in the log is
        // h:create.
        hidden.setActive(false);
        hidden.add<Recorder>(ev.list, "h");
    });
    // The builder, then the create, show and start passes, all run inside this call, which is why
    // the log can be compared before the first step.
    ASSERT_TRUE(world.loadSceneNow(1));
    // Every object is created, hidden ones too; only shown ones are shown and started.
    EXPECT_EQ(ev.joined(), "a:create b:create h:create a:show b:show a:start b:start");
    world.step(World::kFixedStep);
    EXPECT_EQ(world.find("A")->get<Recorder>()->frames, 1);
    EXPECT_EQ(world.find("Hidden")->get<Recorder>()->frames, 0);
}

TEST(WorldLifecycle, ObjectsCreatedDuringPlayStartBeforeTheirFirstFrame) {
    World world;
    Events ev;
    world.scenes().add(1, "One", [](Object& root) { root.createChild("Root"); });
    world.loadSceneNow(1);
    // Made outside a scene builder, so nothing holds its callbacks back: create and show run as
    // soon as the component is added, and start waits for the next step.
    auto& spawned = world.create("Spawned", world.find("Root"));
    auto& rec = spawned.add<Recorder>(ev.list, "s");
    EXPECT_EQ(ev.joined(), "s:create s:show");
    world.step(World::kFixedStep);
    EXPECT_EQ(ev.joined(), "s:create s:show s:start");
    EXPECT_EQ(rec.frames, 1);
}

// A popup that raises itself over its siblings when it starts, as a modal one does.
class MoveOnStart : public engine::Component {
  public:
    // Set through the reference that add returns. That is early enough because onStart runs only
    // after the scene builder has finished.
    bool toFront = false;
    void onStart() override {
        if (toFront)
            object().setAsFirstSibling();
        else
            object().setAsLastSibling();
    }
};

TEST(WorldLifecycle, AChildMovingItselfAtItsStartLeavesNoSiblingUnstarted) {
    // The two directions break different walks. With B sent to the end, the order becomes A C D B,
    // and a walk by index going from 1 to 2 would skip C. With C sent to the front, it becomes C A
    // B D, and a walk going on to C's next neighbour would meet A and B again.
    for (const bool toFront : {false, true}) {
        World world;
        Events ev;
        world.scenes().add(1, "One", [&](Object& root) {
            for (const char* name : {"A", "B", "C", "D"}) root.createChild(name).add<Recorder>(ev.list, name);
            root.find(toFront ? "C" : "B")->add<MoveOnStart>().toFront = toFront;
        });
        ASSERT_TRUE(world.loadSceneNow(1));
        // Every start has run when the load returns, before any frame, and each only once.
        std::string starts;
        // Keeps the first letter of each start entry, so one string shows a missing start, a
        // repeated one and a wrong order alike.
        for (const auto& e : ev.list)
            if (e.ends_with(":start")) starts += e.substr(0, 1);
        EXPECT_EQ(starts, "ABCD") << (toFront ? "to the front" : "to the end");
    }
}

TEST(WorldLifecycle, InstantiateHoldsCallbacksUntilTheSubtreeIsBuilt) {
    World world;
    Events ev;
    // The builder adds a component to the parent before the child exists. Without the hold, p:show
    // would be logged ahead of c:create, as it is for objects made with create.
    world.instantiate("Popup", nullptr, [&](Object& o) {
        o.add<Recorder>(ev.list, "p");
        o.createChild("Child").add<Recorder>(ev.list, "c");
    });
    EXPECT_EQ(ev.joined(), "p:create c:create p:show c:show");
}

TEST(WorldShown, ShowAndHideRunOnlyOnRealChangeAndThroughParents) {
    World world;
    Events ev;
    auto& parent = world.create("Parent");
    auto& child = world.create("Child", &parent);
    auto& grandchild = world.create("Grandchild", &child);
    parent.add<Recorder>(ev.list, "p");
    child.add<Recorder>(ev.list, "c");
    auto& gc = grandchild.add<Recorder>(ev.list, "g");
    // Drops the create and show entries left by the setup, so each check below sees only what its
    // own change caused.
    ev.list.clear();

    parent.setActive(true);  // already shown: nothing
    EXPECT_TRUE(ev.list.empty());

    // The hide passes down from the changed object, parent before child, and leaves the parent
    // above it alone.
    child.setActive(false);
    EXPECT_EQ(ev.joined(), "c:hide g:hide");
    ev.list.clear();

    parent.setActive(false);  // child already hidden: only the parent changes
    EXPECT_EQ(ev.joined(), "p:hide");
    ev.list.clear();

    child.setActive(true);  // still hidden through the parent
    EXPECT_TRUE(ev.list.empty());
    // activeSelf is the object's own switch, while activeInHierarchy also needs every ancestor to
    // be on. Here the first is on and the parent is still off.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    // The child's own switch was turned back on while the parent was hidden, so showing the parent
    // now brings back all three, from the top down.
    parent.setActive(true);
    EXPECT_EQ(ev.joined(), "p:show c:show g:show");
    ev.list.clear();

    gc.setEnabled(false);  // a component apart from its object
    EXPECT_EQ(ev.joined(), "g:hide");
    EXPECT_TRUE(grandchild.activeInHierarchy());
    // A disabled component gets no frames even though its object is still shown.
    world.step(World::kFixedStep);
    EXPECT_EQ(gc.frames, 0);
}

TEST(WorldShown, ReparentingUnderAHiddenParentHides) {
    World world;
    Events ev;
    auto& hidden = world.create("Hidden");
    hidden.setActive(false);
    auto& item = world.create("Item");
    item.add<Recorder>(ev.list, "i");
    ev.list.clear();
    // Item's own switch is never touched: gaining a hidden ancestor is enough to run its hide
    // callback.
    item.setParent(&hidden);
    EXPECT_EQ(ev.joined(), "i:hide");
}

TEST(WorldTransform, WorldPlacementFollowsParentsAndSurvivesReparenting) {
    World world;
    auto& parent = world.create("Parent");
    parent.localPosition = {100, 50, 0};
    parent.localScale = {2, 2, 1};
    parent.localRotation = 90;
    auto& child = world.create("Child", &parent);
    child.localPosition = {10, 0, 0};
    // Scale comes first, then rotation, then the parent's position: (10, 0) doubled is (20, 0),
    // turned by 90 degrees it is (0, 20), and adding (100, 50) gives (100, 70).
    const auto p = child.position();
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 70, 1e-3);

    auto& other = world.create("Other");
    other.localPosition = {-30, 0, 0};
    // With true the world placement is kept and the local values are worked out again. Other sits
    // at (-30, 0) unscaled and unturned, so the child's local position becomes (130, 70).
    child.setParent(&other, true);
    EXPECT_NEAR(child.position().x, 100, 1e-3);
    EXPECT_NEAR(child.position().y, 70, 1e-3);
    EXPECT_NEAR(child.lossyScale().x, 2, 1e-5);
    EXPECT_NEAR(child.rotation(), 90, 1e-4);

    child.setParent(&parent, false);  // keep local values
    EXPECT_NEAR(child.localPosition.x, 130, 1e-3);
    EXPECT_EQ(child.path(), "Parent/Child");
    // find takes a path from the top of the tree, while findDescendant takes a bare name and
    // searches below the object.
    EXPECT_EQ(world.find("Parent/Child"), &child);
    EXPECT_EQ(parent.findDescendant("Child"), &child);
}

TEST(WorldHandles, HandlesReadEmptyAfterDestroyAtEndOfFrameAndAfterSceneChange) {
    World world;
    world.scenes().add(1, "One", [](Object& root) { root.createChild("Keeper").add<Singleton>(); });
    world.scenes().add(2, "Two", [](Object& root) { root.createChild("Other"); });
    world.loadSceneNow(1);
    ASSERT_TRUE(Singleton::instance);

    auto& temp = world.create("Temp");
    auto& tempChild = world.create("TempChild", &temp);
    // Only Temp is destroyed below. The second handle shows that a child goes with its parent.
    Ref<Object> tempRef(temp), childRef(tempChild);
    temp.destroy();
    EXPECT_TRUE(tempRef);  // destroyed at the end of the frame, not before
    world.step(World::kFixedStep);
    EXPECT_FALSE(tempRef);
    EXPECT_FALSE(childRef);
    // Going through an empty handle throws, so a stale use is an error that can be caught and not
    // a read of a dead object.
    EXPECT_THROW((void)tempRef->name(), std::runtime_error);

    // Only asks for the change. Scene One and its Singleton stay alive until the next step carries
    // it out.
    world.loadScene(2);
    EXPECT_TRUE(Singleton::instance);
    world.step(World::kFixedStep);
    EXPECT_FALSE(Singleton::instance);
    EXPECT_EQ(world.activeSceneName(), "Two");
    Singleton::instance.reset();
}

TEST(WorldHandles, KeptObjectsSurviveSceneLoads) {
    World world;
    world.scenes().add(1, "One", [](Object& root) { root.createChild("Music"); });
    world.scenes().add(2, "Two", [](Object&) {});
    world.loadSceneNow(1);
    Ref<Object> music(world.find("Music"));
    world.keepAcrossScenes(*music);
    world.loadSceneNow(2);
    EXPECT_TRUE(music);
    // Scene Two builds nothing, so the Music found here can only be the object kept from scene
    // One.
    EXPECT_EQ(world.find("Music"), music.get());
}

TEST(WorldErrors, AThrowingCallbackIsLoggedWithItsPathAndTheFrameGoesOn) {
    World world;
    Events ev;
    // Bad lies under Canvas so that the logged path has two parts, and it comes before Good, whose
    // frames then prove that the walk went on after the throw.
    auto& bad = world.create("Canvas").createChild("Bad");
    auto& good = world.create("Good");
    auto& badRec = bad.add<Recorder>(ev.list, "bad");
    auto& goodRec = good.add<Recorder>(ev.list, "good");
    badRec.onFrameHook = [] { throw std::runtime_error("boom"); };
    engine::log::Capture log;
    world.frames(2);
    EXPECT_EQ(goodRec.frames, 2);
    // A component that throws is not switched off: it is called again in the second frame, which
    // gives two log lines and two counted failures.
    EXPECT_EQ(badRec.frames, 2);
    EXPECT_EQ(log.count("frame failed on Canvas/Bad: boom"), 2);
    EXPECT_EQ(world.failureCount(), 2);
}

TEST(WorldScenes, AsyncLoadReportsProgressAndHoldsActivationUntilAllowed) {
    World world;
    world.scenes().add(0, "Boot", [](Object& root) { root.createChild("BootThing"); });
    world.scenes().add(1, "Title", [](Object& root) { root.createChild("TitleThing"); });
    world.loadSceneNow(0);
    auto op = world.loadSceneAsync(1);
    // Cleared before the first step, so the load has no chance to switch scenes on its own.
    op->allowActivation = false;
    float last = op->progress();
    for (int i = 0; i < 30; ++i) {
        world.step(World::kFixedStep);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FALSE(op->isDone());
    // While activation is withheld, progress stops at 0.9 and the old scene stays the active one,
    // however many steps pass.
    EXPECT_NEAR(op->progress(), 0.9f, 1e-5);
    EXPECT_EQ(world.activeSceneNumber(), 0);
    op->allowActivation = true;
    world.step(World::kFixedStep);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world.activeSceneNumber(), 1);
    EXPECT_NE(world.find("TitleThing"), nullptr);
    EXPECT_EQ(world.find("BootThing"), nullptr);
}

TEST(WorldScenes, UnknownScenesAreRefusedAndReloadRebuilds) {
    World world;
    int builds = 0;
    world.scenes().add(3, "Level", [&](Object& root) {
        ++builds;
        root.createChild("X");
    });
    engine::log::Capture log;
    // Both ways of naming a scene, by number and by name, return false for an unknown one and
    // leave the active scene alone.
    EXPECT_FALSE(world.loadScene(99));
    EXPECT_FALSE(world.loadScene("Nowhere"));
    EXPECT_TRUE(log.contains("no scene"));
    world.loadSceneNow(3);
    world.reloadScene();
    world.step(World::kFixedStep);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.activeSceneNumber(), 3);
}

TEST(WorldFinding, FindsByTypeAndNearestAncestor) {
    World world;
    Events ev;
    auto& a = world.create("A");
    a.add<Singleton>();
    auto& b = world.create("B", &a);
    auto& hidden = world.create("Hidden");
    hidden.setActive(false);
    hidden.add<Recorder>(ev.list, "r");
    // B has no Singleton itself, so the search climbs to A.
    EXPECT_EQ(b.getInParent<Singleton>(), a.get<Singleton>());
    // Searches by type leave out hidden objects unless the argument asks for them.
    EXPECT_EQ(world.findObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.findObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(world.findShown("Hidden"), nullptr);
    EXPECT_EQ(world.findShown("B"), &b);
    Singleton::instance.reset();
}

TEST(WorldFrame, AChildLeavingDuringItsFrameDoesNotSkipItsNextSibling) {
    World world;
    Events ev;
    auto& row = world.create("Row");
    // Created after Row, so it comes later in the walk: A, once moved here, is met a second time
    // in the same frame and must not run again.
    auto& elsewhere = world.create("Elsewhere");
    auto& a = world.create("A", &row).add<Recorder>(ev.list, "a");
    auto& b = world.create("B", &row).add<Recorder>(ev.list, "b");
    auto& c = world.create("C", &row).add<Recorder>(ev.list, "c");
    world.step(World::kFixedStep);
    // A leaves its parent mid-frame (as a pooled object does when it despawns itself).
    a.onFrameHook = [&] { a.object().setParent(&elsewhere); };
    // When A leaves, B slides into its place in Row. A walk by index would go on to the next
    // place, find C there and miss B.
    world.step(World::kFixedStep);
    EXPECT_EQ(a.frames, 2);
    EXPECT_EQ(b.frames, 2);
    EXPECT_EQ(c.frames, 2);
    // B moves itself to the front: C still gets its frame and nobody runs twice.
    a.onFrameHook = nullptr;
    b.onFrameHook = [&] { b.object().setAsFirstSibling(); };
    world.step(World::kFixedStep);
    EXPECT_EQ(b.frames, 3);
    EXPECT_EQ(c.frames, 3);
}

TEST(WorldFrame, StepsRunInTreeOrderAndFollowWhatIsShownDuringTheFrame) {
    World world;
    Events ev;
    std::vector<std::string> order;
    auto& a = world.create("A").add<Recorder>(ev.list, "a");
    auto& b = world.create("B").add<Recorder>(ev.list, "b");
    auto& c = world.create("C").add<Recorder>(ev.list, "c");
    // D is a child of C, so its turn comes straight after C's and before that of C's next sibling.
    auto& d = world.create("D", &c.object()).add<Recorder>(ev.list, "d");
    for (auto [r, tag] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}, {&d, "d"}})
        r->onFrameHook = [&order, tag = tag] { order.push_back(tag); };
    world.step(World::kFixedStep);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));

    // A reorder shows from the next frame on.
    order.clear();
    // D moves along with its parent, so the whole subtree goes ahead of A and B.
    c.object().setAsFirstSibling();
    world.step(World::kFixedStep);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "a", "b"}));

    // C hides B, which has not had its step yet, and shows A again after A's step went by: B misses
    // this frame, A does not get a second one, and D, hidden and shown again by C, keeps its turn.
    order.clear();
    c.onFrameHook = [&] {
        order.push_back("c");
        b.object().setActive(false);
        d.object().setActive(false);
        d.object().setActive(true);
    };
    a.onFrameHook = [&] {
        order.push_back("a");
        a.object().setActive(false);
        a.object().setActive(true);
    };
    world.step(World::kFixedStep);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "a"}));
    EXPECT_EQ(a.frames, 3);
    // B had its frame in the first two steps only; the third one hid it before its turn.
    EXPECT_EQ(b.frames, 2);

    // Shown again by an earlier step, B has its step in the same frame.
    order.clear();
    c.onFrameHook = [&] {
        order.push_back("c");
        b.object().setActive(true);
    };
    world.step(World::kFixedStep);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "a", "b"}));
}

TEST(WorldTree, AChildMovedOnDuringItsVisitLeavesNoSiblingUnvisited) {
    // Visiting B raises it over its siblings, as a popup does when it shows: C and D are still visited,
    // and B is not visited again in its new place.
    World world;
    Object& parent = world.create("Parent");
    for (const char* name : {"A", "B", "C", "D"}) world.create(name, &parent);
    std::string seen;
    parent.forEachChild([&](Object& c) {
        seen += c.name();
        // The size test is true only on B's first visit, when seen is "AB". If B were visited
        // again it would not move again, and the extra letter would show in the result.
        if (c.name() == "B" && seen.size() == 2) c.setAsLastSibling();
    });
    EXPECT_EQ(seen, "ABCD");
}
