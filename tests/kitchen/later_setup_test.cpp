// The later kitchen's set-up per level, topping drags, drop target, new-ingredient highlight and plate
// locks, on the headless later kitchen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/world.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/ingredient_highlight.h"
#include "game/kitchen/later/food_manage7.h"
#include "game/kitchen/station_effects.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_setting.h"
#include "kitchen/later_scene.h"
#include "platform/store.h"
#include "support/scene_parts.h"

namespace {

using later_test::F;
using later_test::Ref;

// Drives the later kitchen's set-up components on a headless kitchen. The helpers attach a
// component to objects the test controls, run one frame so that it starts, and hand back what the
// test inspects: the stations a menu switched on, or the highlight and its stars. Menu codes,
// level counters and lesson steps are shared statics, so a test writes them before the component
// starts and restarts the kitchen where an earlier case would leak into the next.
class LaterSetUpTest : public later_test::LaterTest {
  protected:
    // A set-up over eight hidden stations, shown with the menu codes given.
    std::vector<engine::Object*> setUp(int food1, int food2, int food3) {
        auto& s = game::GameSetting::data();
        s.FoodID1 = food1;
        s.FoodID2 = food2;
        s.FoodID3 = food3;
        // The root stays hidden until its eight links are filled, so the set-up first runs with
        // none of them empty.
        engine::Object& root = testing_support::hiddenChild("SetUp", gm->object());
        auto& f = root.add<game::FoodManage7>();
        std::vector<engine::Object*> objects;
        // This order must match the columns of Case::shown in the menu test, because the results
        // are compared by index.
        for (auto* field : {&f.taco, &f.meat, &f.guacaole, &f.chilli, &f.yorgurt, &f.MachineNacho,
                            &f.NachoTable, &f.salad}) {
            // Stations begin hidden, so one that is active after the frame was switched on by the
            // set-up.
            engine::Object& o = testing_support::hiddenChild("Station", gm->object());
            *field = Ref(o);
            objects.push_back(&o);
        }
        root.setActive(true);
        world->frames(1);
        return objects;
    }

    game::AnimationNewMaterial7& highlight(F kind) {
        // The pool finds the star by name, so the template has to be registered under the same
        // text that starUpgrade gets below.
        world->pool().registerTemplate("Star", [](engine::Object& o) { o.add<game::EffectUpgrade>(); });
        auto& h = stations.at(kind)->add<game::AnimationNewMaterial7>();
        h.starUpgrade = "Star";
        h.taco = stations.at(F::Taco);
        h.meat = stations.at(F::Meat);
        // One frame lets the highlight start and decide whether to play, which is what started()
        // reports to the callers.
        world->frames(1);
        return h;
    }
    int stars(engine::Object& parent) {
        int n = 0;
        // Counts only active children that the pool handed out, so a station's ordinary children
        // and stars already given back do not add to the number.
        for (const auto& c : parent.children()) n += c->activeSelf() && world->pool().isSpawned(*c) ? 1 : 0;
        return n;
    }
};

TEST_F(LaterSetUpTest, MenuShowsOnlyItsStations) {
    build(7);
    struct Case {
        int food1, food2, food3;
        std::vector<bool> shown;  // taco, meat, guacamole, chilli, yogurt, machine, nacho table, salad
    };
    // Food code 3 alone shows guacamole, chilli and salad, while 1 alone and 5 with a third code
    // of 2 show nothing. The 4, 1, 1 row switches on all eight.
    for (const Case& c : {Case{3, 0, 0, {false, false, true, true, false, false, false, true}},
                          Case{1, 0, 0, {false, false, false, false, false, false, false, false}},
                          Case{5, 0, 2, {false, false, false, false, false, false, false, false}},
                          Case{4, 1, 1, {true, true, true, true, true, true, true, true}},
                          Case{2, 3, 0, {true, true, true, true, false, false, false, false}}}) {
        const auto objects = setUp(c.food1, c.food2, c.food3);
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->activeSelf(), c.shown[i])
                << c.food1 << c.food2 << c.food3 << " station " << i;
        EXPECT_EQ(game::FoodManage7::instance->typeName(), std::string_view("FoodManage7"));
    }
}

TEST_F(LaterSetUpTest, DraggedToppingSnapsBackAndMovesOnlyARunningLesson) {
    build(7);
    setBurrito(0, 2);
    engine::Object& chilli = *stations.at(F::Chilli);
    chilli.raycastTarget = true;
    // The position is set before the drag begins, since it is the place the topping must return
    // to.
    chilli.setPosition({100, -200, 0});
    auto& drag = chilli.add<game::DragFood7>();
    tile(true, 0).object().add<game::DropFood7>();
    world->frames(1);
    for (const bool lesson : {false, true}) {
        game::TutorialRes7::isTutorial = lesson;
        // Both passes begin at step 3, so a different step at the end can come only from the
        // running lesson.
        game::TutorialRes7::CurrentStep = 3;
        engine::PointerEvent e;
        drag.onBeginDrag(e);
        EXPECT_FALSE(chilli.raycastTarget);  // the release reaches the plate under the station
        EXPECT_EQ(game::DragFood::itemBeingDragged.get(), &chilli);
        e.position = {5, 7};
        drag.onDrag(e);
        EXPECT_FLOAT_EQ(chilli.position().x, 5);
        // A drop on a later plate adds nothing: the dish stays as it was.
        e.drag = &chilli;
        // The drop is delivered before the drag ends, while itemBeingDragged still names the
        // topping; onEndDrag clears it.
        tile(true, 0).object().get<game::DropFood7>()->onDrop(e);
        drag.onEndDrag(e);
        EXPECT_EQ(burritoState(0), 2);
        EXPECT_EQ(chilli.position(), (engine::Vec3{100, -200, 0}));
        EXPECT_TRUE(chilli.raycastTarget);
        EXPECT_EQ(game::DragFood::itemBeingDragged.get(), nullptr);
        // Without a lesson the step stays 3; with one the finished drag sets it to 7.
        EXPECT_EQ(game::TutorialRes7::CurrentStep, lesson ? 7 : 3);
    }
    EXPECT_EQ(tile(true, 0).object().get<game::DropFood7>()->nameDish, tile(true, 0).object().name());
}

// Restaurant 7's food table brings the taco in on 192, the nachos on 199 and yogurt on 217; its chilli
// is on the menu from 191, so it is never presented.
TEST_F(LaterSetUpTest, HighlightFiresOnTheKitchensOwnIntroducingLevelOnce) {
    struct Case {
        int kitchen, level;
        F kind;
        bool fires;
    };
    for (const Case& c :
         {Case{7, 192, F::Taco, true}, Case{7, 199, F::Taco, false}, Case{7, 217, F::Yogurt, true},
          Case{7, 191, F::Chilli, false}, Case{7, 217, F::Chilli, false},
          // Restaurant 4's levels mean nothing here.
          Case{7, 72, F::Taco, false}, Case{7, 75, F::Yogurt, false},
          // Restaurant 8's band: taco from 235.
          Case{8, 235, F::Taco, true}, Case{8, 192, F::Taco, false},
          // The events count their own levels: the Easter taco comes on its level 4.
          Case{game::kKitchenEaster, 4, F::Taco, true}, Case{game::kKitchenEaster, 192, F::Taco, false}}) {
        // Each row needs a fresh store. The first row writes the taco key, and restaurant 8's taco
        // row would otherwise find it and stay still.
        restart();
        build(c.kitchen);
        // Easter rows hold the ordinary counter at 192, restaurant 7's taco level, and put the
        // row's level in the event counter. Level 4 therefore fires only if the event counter is
        // read, and 192 in both counters fires nothing.
        game::GameSetting::Num_Levels = c.kitchen == game::kKitchenEaster ? 192 : c.level;
        game::GameSetting::Num_Levels_Easter = c.kitchen == game::kKitchenEaster ? c.level : 0;
        EXPECT_EQ(highlight(c.kind).started(), c.fires) << c.kitchen << " level " << c.level;
    }
}

TEST_F(LaterSetUpTest, TacoHighlightPopsBothStationsThenTwoStarsAndItsKeyIsShared) {
    build(7);
    // 192 is the level on which restaurant 7 brings in the taco, so the highlight has a reason to
    // start.
    game::GameSetting::Num_Levels = 192;
    auto& h = highlight(F::Taco);
    ASSERT_TRUE(h.started());
    EXPECT_EQ(store->getInt("R7_OpenTaco"), 1);  // written before anything shows
    engine::Object& taco = *stations.at(F::Taco);
    engine::Object& meat = *stations.at(F::Meat);
    world->advance(3.78);  // near the top of the pop
    EXPECT_GT(taco.localScale.x, 1.0f);
    EXPECT_GT(meat.localScale.x, 1.0f);
    EXPECT_EQ(stars(taco) + stars(meat), 0);
    // Together with the first advance this passes 4.18 seconds, by which time the pop is over, the
    // scale is back to one and each station holds one star.
    world->advance(0.4);
    EXPECT_EQ(stars(taco), 1);
    EXPECT_EQ(stars(meat), 1);
    EXPECT_EQ(taco.localScale, engine::Vec3::one());

    // Another later kitchen finds the key: its own taco level plays nothing.
    restart();
    // The key is set to 4 and not 1, so the last check can tell an untouched key from one that was
    // written again.
    store->setInt("R7_OpenTaco", 4);
    build(8);
    game::GameSetting::Num_Levels = 235;
    EXPECT_FALSE(highlight(F::Taco).started());
    EXPECT_EQ(store->getInt("R7_OpenTaco"), 4);
}

TEST_F(LaterSetUpTest, LocksHideThePlatesTheLevelUses) {
    build(7);
    struct Case {
        int plates, food2, burritoHidden, tacoHidden;
    };
    // With three plates and a second dish, burrito locks 0 and 1 and all three taco locks
    // disappear. The burrito row hides one lock fewer than its plates, and a second dish code of 0
    // leaves every taco lock in place.
    for (const Case& c :
         {Case{1, 1, 0, 1}, Case{2, 1, 1, 2}, Case{3, 1, 2, 3}, Case{3, 0, 2, 0}, Case{1, 0, 0, 0}}) {
        auto& s = game::GameSetting::data();
        s.Dish_Bugger_Num = s.Dish_Hotdog_Num = c.plates;
        s.FoodID2 = c.food2;
        engine::Object& holder = world->create("Locks", &gm->object());
        auto& locks = holder.add<game::ItemLockDish7>();
        std::vector<engine::Object*> burrito, taco;
        for (int i = 0; i < 3; ++i) {
            burrito.push_back(&world->create("LockB", &holder));
            taco.push_back(&world->create("LockT", &holder));
            // Only two burrito locks join the list; the third object is created but never linked
            // or checked.
            if (i < 2) locks.itemLockBurrito.emplace_back(*burrito.back());
            locks.itemLockTaco.emplace_back(*taco.back());
        }
        // The locks are linked before this frame, because the component works through its lists
        // when it starts.
        world->frames(1);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(burrito[static_cast<std::size_t>(i)]->activeSelf(), i >= c.burritoHidden)
                << c.plates << " " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(taco[static_cast<std::size_t>(i)]->activeSelf(), i >= c.tacoHidden)
                << c.plates << " " << i;
        EXPECT_EQ(locks.typeName(), std::string_view("ItemLockDish7"));
    }
}

}  // namespace
