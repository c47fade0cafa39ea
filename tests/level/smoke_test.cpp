// Pan smoke: one smoke per pan, clean release, records that never reach another pan's smoke, and the
// freeze hiding only the kitchen's own station class.
#include "game/level/effects/smoke.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/level/effects/level_effects.h"
#include "game/state/sound.h"
#include "level/level_fixture.h"

namespace {

using game::StationClass;
using game::level_smoke::panButtonOn;

// Adds no behaviour. It gives the tests a concrete pan button, and the inherited constructor lets
// them pass in the station class.
class TestPanButton final : public game::PanButton {
  public:
    using PanButton::PanButton;
};

// Builds kitchens whose restaurant, level and event flag are chosen separately, because the freeze
// goes by the level while the buttons go by the restaurant.
class SmokeTest : public level_test::LevelTest {
  protected:
    // Restaurant 5 (levels 111 to 150): round and square pans with their item pictures and buttons.
    game::GameManage& startKitchen(int restaurant = 5, int level = 120, bool christmas = false) {
        game::GameSetting::Num_Levels = level;
        for (const char* name : {"SmokeCook", "SmokeBurn"})
            world->pool().registerTemplate(name, [](engine::Object&) {});
        return start([=](game::GameManage& gm) {
            gm.Restaurant_NR = restaurant;
            gm.christmasEvent = christmas;
            gm.smokeCooking = "SmokeCook";
            gm.smokeBurnt = "SmokeBurn";
            // The Christmas event has DragButton7 for its buttons whatever the restaurant number
            // is.
            const StationClass cls =
                christmas ? StationClass::DragButton7 : game::stationClassOfRestaurant(restaurant);
            // Round pans pair with Meat and square pans with Sausage. One item is added for each
            // pan in order, so the same index finds a pan, its item and its button.
            for (auto* pans : {&gm.Round_Pan, &gm.Square_Pan}) {
                auto& items = pans == &gm.Round_Pan ? gm.Meat : gm.Sausage;
                for (auto& pan : *pans) {
                    pan->add<TestPanButton>(cls);
                    items.emplace_back(pan->createChild("Item"));
                }
            }
        });
    }
    // Any kind other than kRoundPan is taken as square, and the slot must be a valid index. The
    // lookup by the base type PanButton finds the TestPanButton that was added.
    game::PanButton& button(game::GameManage& gm, int typy, int slot) {
        auto& pans = typy == game::kRoundPan ? gm.Round_Pan : gm.Square_Pan;
        return *pans[static_cast<std::size_t>(slot)]->get<game::PanButton>();
    }
    // Counts only children that came from the pool, so plain children of an item do not disturb
    // the number of smokes.
    int spawnedUnder(engine::Object& item) {
        int n = 0;
        for (const auto& c : item.children()) n += world->pool().isSpawned(*c) ? 1 : 0;
        return n;
    }
};

// Checks the edges of the bands, where an off-by-one would show: 15 is still DragButton and 16 is
// DragButton1, 190 is DragButton6 and 191 is DragButton7. DragButton7 then runs to 1550, and 1551
// has no class.
TEST(StationClassTest, RestaurantsAndLevelBands) {
    struct Case {
        int level;
        std::optional<StationClass> cls;
    };
    for (const Case c : {Case{0, StationClass::DragButton}, Case{15, StationClass::DragButton},
                         Case{16, StationClass::DragButton1}, Case{70, StationClass::DragButton3},
                         Case{110, StationClass::DragButton4}, Case{150, StationClass::DragButton5},
                         Case{190, StationClass::DragButton6}, Case{191, StationClass::DragButton7},
                         Case{1550, StationClass::DragButton7}, Case{1551, std::nullopt}})
        EXPECT_EQ(game::stationClassOfLevel(c.level), c.cls) << "level " << c.level;
    // Restaurant numbers outside the first few, 0 included, fall to DragButton7 and not to an
    // empty result.
    EXPECT_EQ(game::stationClassOfRestaurant(0), StationClass::DragButton7);
    EXPECT_EQ(game::stationClassOfRestaurant(41), StationClass::DragButton7);
}

TEST_F(SmokeTest, ShownOncePerPanAndNoneInRestaurantThree) {
    game::GameManage& gm = startKitchen();
    gm.ShowCookingSmoke(1, 0);
    // The pan already has its smoke, so this second call must not take another from the pool. The
    // count of 1 below would otherwise be 2.
    gm.ShowCookingSmoke(1, 0);
    gm.ShowCookingSmoke(2, 1);
    gm.ShowCookingSmoke(3, 0);  // no such pan kind
    EXPECT_EQ(spawnedUnder(*gm.Meat[0]), 1);
    EXPECT_EQ(spawnedUnder(*gm.Sausage[1]), 1);
    engine::Object* smoke = button(gm, 1, 0).cookSmoke();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->parent(), gm.Meat[0].get());
    EXPECT_EQ(smoke->localScale, engine::Vec3::one());

    restart();
    game::GameManage& third = startKitchen(3, 50);
    third.ShowCookingSmoke(1, 0);
    // Hiding must also cope with a pan that never got a smoke, as no pan in restaurant 3 does.
    third.HideCookingSmoke(1, 0);
    EXPECT_EQ(spawnedUnder(*third.Meat[0]), 0);
    EXPECT_EQ(button(third, 1, 0).cookSmoke(), nullptr);
}

TEST_F(SmokeTest, HidingReleasesOnceAndTheNextItemGetsANewSmoke) {
    game::GameManage& gm = startKitchen();
    gm.ShowCookingSmoke(1, 0);
    gm.ShowCookingSmoke(1, 1);
    // The level parks smoke before play; what matters is what the hides give back.
    const int parked = world->pool().parkedCount("SmokeCook");
    gm.HideCookingSmoke(1, 0);
    // The first hide empties the record, so the second finds nothing to return. The pool count
    // rises by one and not by two.
    gm.HideCookingSmoke(1, 0);
    EXPECT_EQ(world->pool().parkedCount("SmokeCook"), parked + 1);
    EXPECT_TRUE(button(gm, 1, 0).currentCookSmoke.get() == nullptr);
    EXPECT_NE(button(gm, 1, 1).cookSmoke(), nullptr) << "the other pan keeps its smoke";

    gm.ShowCookingSmoke(1, 0);
    EXPECT_EQ(spawnedUnder(*gm.Meat[0]), 1);
    // The hide raised the count to parked + 1 and this show brought it down again, so the smoke
    // came from the pool and was not newly made.
    EXPECT_EQ(world->pool().parkedCount("SmokeCook"), parked) << "the parked smoke is reused";
}

TEST_F(SmokeTest, AStaleRecordNeverReachesTheSmokeAnotherPanGotFromThePool) {
    game::GameManage& gm = startKitchen();
    gm.ShowCookingSmoke(1, 0);
    // Remembered as a raw pointer to tell later whether the pool has handed out this very object
    // again.
    engine::Object* first = button(gm, 1, 0).currentCookSmoke.get();
    ASSERT_NE(first, nullptr);
    // Something else gives the smoke back; pan 1 then gets the same object from the pool.
    world->pool().despawn(*first);
    gm.ShowCookingSmoke(1, 1);
    ASSERT_EQ(button(gm, 1, 1).cookSmoke(), first);

    // The record in slot 0 was made for an object that now belongs to slot 1. Hiding slot 0 may
    // only drop that record: returning the object would take away the other pan's smoke.
    gm.HideCookingSmoke(1, 0);
    EXPECT_TRUE(world->pool().isSpawned(*first));
    EXPECT_EQ(button(gm, 1, 1).cookSmoke(), first);
    EXPECT_EQ(button(gm, 1, 0).cookSmoke(), nullptr);
}

// Plays the change from cooking to burnt by calling the pan's own methods, then clears the burnt
// item through the level's HideBurnSmoke().
TEST_F(SmokeTest, BurnSmokeTakesOverFromTheCookingSmokeAndLeavesByTheBin) {
    game::GameManage& gm = startKitchen();
    gm.ShowCookingSmoke(2, 0);
    game::PanButton& pan = button(gm, 2, 0);
    // The clock burning the item: cooking smoke back, burn smoke on.
    pan.releaseCookSmoke();
    // Counted before the smoke is taken. The final equality holds because one parked smoke goes
    // out and the same one comes back, which relies on at least one being parked from the level
    // start.
    const int parked = world->pool().parkedCount("SmokeBurn");
    ASSERT_NE(pan.takeBurnSmoke("SmokeBurn", *gm.Sausage[0], "Music/hotdog_burn"), nullptr);
    // Passing a sound name gives the smoke a looping sound.
    EXPECT_NE(pan.burnSmoke()->get<game::LoopSound>(), nullptr);
    gm.HideBurnSmoke(2, 0);
    EXPECT_EQ(pan.burnSmoke(), nullptr);
    EXPECT_EQ(world->pool().parkedCount("SmokeBurn"), parked);
}

// Freezing switches the smoke objects off but gives none back to the pool. The records stay valid,
// and unfreezing shows the same two objects.
TEST_F(SmokeTest, FreezeHidesTheRecordedSmokesAndUnfreezeBringsTheSameBack) {
    game::GameManage& gm = startKitchen();
    gm.ShowCookingSmoke(1, 1);
    button(gm, 2, 0).takeBurnSmoke("SmokeBurn", *gm.Sausage[0]);
    engine::Object* cook = button(gm, 1, 1).cookSmoke();
    engine::Object* burn = button(gm, 2, 0).burnSmoke();

    gm.ShowHideSmokes(false);
    EXPECT_FALSE(cook->activeSelf());
    EXPECT_FALSE(burn->activeSelf());
    EXPECT_EQ(button(gm, 1, 1).cookSmoke(), cook) << "hidden, still recorded";
    gm.ShowHideSmokes(true);
    EXPECT_TRUE(cook->activeSelf());
    EXPECT_TRUE(burn->activeSelf());

    // Past the last level nothing changes.
    game::GameSetting::Num_Levels = 1551;
    // Level 1551 has no station class, so the call finds no buttons to address and the smoke stays
    // visible.
    gm.ShowHideSmokes(false);
    EXPECT_TRUE(cook->activeSelf());
}

TEST_F(SmokeTest, FreezeAddressesTheLevelBandsClassOrTheEventClass) {
    // A restaurant-5 kitchen played on a level of restaurant 6's band: its buttons are not addressed.
    game::GameManage& gm = startKitchen(5, 160);
    // Level 160 lies in the DragButton6 band (151 to 190), while restaurant 5 gave its pans
    // DragButton5. The freeze looks for the former and passes these pans by.
    gm.ShowCookingSmoke(1, 0);
    gm.ShowHideSmokes(false);
    EXPECT_TRUE(button(gm, 1, 0).cookSmoke()->activeSelf());

    restart();
    game::GameManage& event = startKitchen(7, 5, true);
    // Taken straight from the pan, so this part depends only on how the freeze picks its class.
    // Level 5 alone would mean DragButton, but the event flag leads to DragButton7, the class
    // these pans have.
    button(event, 1, 0).takeCookSmoke("SmokeCook", *event.Meat[0]);
    event.ShowHideSmokes(false);
    EXPECT_FALSE(button(event, 1, 0).cookSmoke()->activeSelf()) << "level 5 would be restaurant 1";
}

// Goes through the level's own freeze and unfreeze calls with a LevelEffectsHub in place, where
// the tests above call ShowHideSmokes() directly.
TEST_F(SmokeTest, TheEffectsHubHidesRealSmokeWhenTheLevelFreezes) {
    game::GameSetting::Num_Levels = 120;
    world->pool().registerTemplate("SmokeCook", [](engine::Object&) {});
    game::GameManage& gm = start([](game::GameManage& g) {
        g.Restaurant_NR = 5;
        g.smokeCooking = "SmokeCook";
        // One pan with one item is enough. The class has to be DragButton5 because level 120 lies
        // in that band, or the freeze would not reach the button.
        g.Round_Pan[0]->add<TestPanButton>(StationClass::DragButton5);
        g.Meat.emplace_back(g.Round_Pan[0]->createChild("Item"));
        g.object().add<game::LevelEffectsHub>();
    });
    gm.ShowCookingSmoke(1, 0);
    engine::Object* smoke = button(gm, 1, 0).cookSmoke();
    ASSERT_NE(smoke, nullptr);
    gm.PauseGame();
    gm.ActualFreezeEverything();
    EXPECT_FALSE(smoke->activeSelf());
    gm.ActualUnFreezeEverything();
    EXPECT_TRUE(smoke->activeSelf());
}

// Puts 13 clocks under one parent, three for each of the four lists and one for the machine, and
// expects 12 of them to be hidden.
TEST_F(SmokeTest, CountersShowAndHideTogether) {
    game::GameManage& gm = startKitchen();
    engine::Object& clocks = world->sceneRoot().createChild("Clocks");
    for (auto* list : {&gm.Clock_Round, &gm.Clock_Square, &gm.ClockCokeUp1, &gm.ClockCokeUp2})
        for (int i = 0; i < 3; ++i) list->emplace_back(clocks.createChild("Clock"));
    gm.ClockMachine = engine::Ref<engine::Object>(clocks.createChild("Machine"));
    gm.HideShowAllCounters(false);
    for (const auto& c : clocks.children()) {
        // Compared by address, since the clocks in the lists all share one name.
        const bool third = c.get() == gm.ClockCokeUp1[2].get();
        EXPECT_EQ(c->activeSelf(), third) << "only the unused third level-2 drink clock stays";
    }
}

}  // namespace
