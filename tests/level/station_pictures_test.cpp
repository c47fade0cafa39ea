// Station pictures: the slot statics per kitchen and level band, stoves, machine extras, drink cups, and
// levels or stored values that have no picture.
#include "game/level/effects/station_pictures.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "level/level_fixture.h"

namespace {

using game::GameSetting;

// Fixture whose picture names spell out where they came from: "s8-3" is slot 8 at index 3,
// "round-2" the round stove at index 2. Tests store upgrade levels, start a scene, set Num_Levels,
// call UpdateImages and read the sprite back, so a wrong slot and a wrong level both show in the
// failed name.
class StationPicturesTest : public level_test::LevelTest {
  protected:
    game::GameManage& startScene(int restaurant) {
        return start([=](game::GameManage& gm) {
            gm.Restaurant_NR = restaurant;
            auto& pics = gm.object().add<game::StationPictures>();
            engine::Object& kitchen = *gm.object().findChild("Kitchen");
            // Pointers to the controller's own fields, so the loop can read a slot and also assign
            // it. Slots count from 1 and the array from 0, hence slot - 1 throughout.
            game::GameManage::ObjectRef* items[9] = {&gm.Item1, &gm.Item2, &gm.Item3, &gm.Item4, &gm.Item5,
                                                     &gm.Item6, &gm.Item7, &gm.Item8, &gm.Item9};
            for (int slot = 1; slot <= 9; ++slot) {
                // An item the scene already has is reused. An empty slot gets a new child of the
                // kitchen, and the next line stores the reference in either case.
                engine::Object& o = items[slot - 1]->get() ? **items[slot - 1] : kitchen.createChild("Item");
                *items[slot - 1] = engine::Ref<engine::Object>(o);
                // "scene" is in no picture list, so finding it later means the slot was never
                // redrawn.
                o.add<engine::Image>("scene");
                // Four pictures, for levels 0 to 3. The index is the level, so a stored 7 or -1
                // has no entry.
                for (int l = 0; l <= 3; ++l)
                    pics.itemLvls[slot - 1].push_back(
                        std::string("s").append(std::to_string(slot)).append("-").append(std::to_string(l)));
            }
            gm.aragazSteak = engine::Ref<engine::Object>(kitchen.createChild("StoveRound"));
            gm.aragazSausage = engine::Ref<engine::Object>(kitchen.createChild("StoveSquare"));
            gm.aragazSteak->add<engine::Image>("scene");
            gm.aragazSausage->add<engine::Image>("scene");
            pics.aragazSteakLvls = {"round-0", "round-1", "round-2", "round-3"};
            pics.aragazSausageLvls = {"square-0", "square-1", "square-2", "square-3"};
            // Creation order matters here: MachineExtrasOfSlotNine reaches Inner as the first
            // child and the covers as child 1 and child 2.
            engine::Object& machine = *gm.Item9;
            engine::Object& inner = machine.createChild("Inner");
            // The extras start hidden, so finding them active proves that the refresh switched
            // them on.
            for (int i = 0; i < 2; ++i) inner.createChild("Extra").setActive(false);
            machine.createChild("Cover1");
            machine.createChild("Cover2");
            for (auto* cups : {&gm.Coke1, &gm.Coke2, &gm.Coke3})
                cups->emplace_back(kitchen.createChild("Cup"));
        });
    }
    std::string sprite(const game::GameManage::ObjectRef& o) { return o->get<engine::Image>()->sprite; }
    // Reads the first cup of each drink list in order, so {false, true, false} means that just the
    // second drink's cup is showing.
    std::vector<bool> cups(game::GameManage& gm) {
        return {gm.Coke1[0]->activeSelf(), gm.Coke2[0]->activeSelf(), gm.Coke3[0]->activeSelf()};
    }
};

TEST_F(StationPicturesTest, EachSlotFollowsItsStationLevelByTheLevelBand) {
    struct Case {
        int level;
        std::string item1, item8, item9;
    };
    // These plain statics feed the level 15 row: 2, 1 and 3 become s1-2, s8-1 and s9-3. One level
    // later the values come from kitchen 2.
    GameSetting::MeatUp = 2;
    GameSetting::KetchupUp = 1;
    GameSetting::MachineUp = 3;
    auto& second = GameSetting::kitchen(2);
    second.Cheese2Up = 3;
    second.BurritoBunUp = 2;
    second.MachineNachoUp = 1;
    // Slot 9 is expected to show s9-1 at level 1550, which the MachineNachoUp of 3 cannot give.
    // Storing different numbers makes a read of the wrong field visible.
    auto& fortieth = GameSetting::kitchen(40);
    fortieth.Cheese2Up = 1;
    fortieth.YogurtUp = 3;
    fortieth.MachineNachoUp = 3;
    fortieth.NachoUp = 1;
    game::GameManage& gm = startScene(1);
    // One scene, started for restaurant 1, serves all three rows, so the changing pictures can
    // come from Num_Levels alone.
    for (const Case& c : {Case{15, "s1-2", "s8-1", "s9-3"}, Case{16, "s1-3", "s8-2", "s9-1"},
                          Case{1550, "s1-1", "s8-3", "s9-1"}}) {
        GameSetting::Num_Levels = c.level;
        game::station_pictures::UpdateImages(gm);
        EXPECT_EQ(sprite(gm.Item1), c.item1) << "level " << c.level;
        EXPECT_EQ(sprite(gm.Item8), c.item8) << "level " << c.level;
        EXPECT_EQ(sprite(gm.Item9), c.item9)
            << "level " << c.level << " (restaurant 40 follows its side level)";
    }
}

TEST_F(StationPicturesTest, PastTheLastLevelNothingChangesNotEvenTheFlags) {
    GameSetting::CokeUp = 2;
    game::GameManage& gm = startScene(1);
    // The highest level with pictures used in these tests is 1550, so 1551 is the first number
    // past the band.
    GameSetting::Num_Levels = 1551;
    gm.Item1->get<engine::Image>()->sprite = "kept";
    const std::vector<bool> before = cups(gm);
    // The burnt flag is set after the scene has started, so that nothing done at start can clear
    // it before the refresh under test.
    game::LevelFlags::data().isBurnt[3] = true;
    game::station_pictures::UpdateImages(gm);
    EXPECT_EQ(sprite(gm.Item1), "kept");
    EXPECT_EQ(cups(gm), before);
    EXPECT_TRUE(game::LevelFlags::data().isBurnt[3]);

    // The burnt flag is still set from the first half. A level that has pictures must clear it
    // together with the new bin flag.
    GameSetting::Num_Levels = 20;
    game::LevelFlags::data().ItemsRecycleBin[6] = true;
    game::station_pictures::UpdateImages(gm);
    EXPECT_FALSE(game::LevelFlags::anyBurnt());
    EXPECT_FALSE(game::LevelFlags::anyInBin());
}

TEST_F(StationPicturesTest, StovesByKitchenAndRestaurantOnesFirstLevels) {
    // The two pans get different levels, so swapped stoves would show. At level 4 the square stove
    // still expects index 0 despite the stored 3, and from level 5 it expects square-3.
    GameSetting::Round_Pan_Num = 2;
    GameSetting::Square_Pan_Num = 3;
    game::GameManage& gm = startScene(1);
    struct Case {
        int level;
        std::string round, square;
    };
    for (const Case& c : {Case{4, "round-2", "square-0"}, Case{5, "round-2", "square-3"},
                          Case{300, "round-2", "kept"},  // restaurant 9: round-pan stove only
                          Case{191, "kept", "kept"}}) {  // restaurant 7: none
        // Both stoves are reset for each row. Without this, level 300 would still show the
        // square-3 drawn at level 5, and "kept" could not tell an untouched stove.
        gm.aragazSteak->get<engine::Image>()->sprite = "kept";
        gm.aragazSausage->get<engine::Image>()->sprite = "kept";
        GameSetting::Num_Levels = c.level;
        game::station_pictures::UpdateImages(gm);
        EXPECT_EQ(sprite(gm.aragazSteak), c.round) << "level " << c.level;
        EXPECT_EQ(sprite(gm.aragazSausage), c.square) << "level " << c.level;
    }
}

TEST_F(StationPicturesTest, AnEventFlagWinsOverTheLevelNumber) {
    GameSetting::kitchen(game::kKitchenChristmas).TacoUp = 3;
    GameSetting::kitchen(game::kKitchenEaster).TacoUp = 2;
    // Far past the last level, where the number alone would change nothing, so the s6-3 below has
    // to come from the event kitchen.
    GameSetting::Num_Levels = 9999;
    game::GameManage& gm = startScene(2);
    gm.christmasEvent = true;
    game::station_pictures::UpdateImages(gm);
    EXPECT_EQ(sprite(gm.Item6), "s6-3");
    EXPECT_EQ(sprite(gm.aragazSteak), "scene") << "the Christmas kitchen draws no stove";
    // The first event is cleared before the second is set, so the test says nothing about which
    // one wins when both are on.
    gm.christmasEvent = false;
    gm.easterEvent = true;
    game::station_pictures::UpdateImages(gm);
    EXPECT_EQ(sprite(gm.Item6), "s6-2");
    EXPECT_NE(sprite(gm.aragazSteak), "scene");
}

TEST_F(StationPicturesTest, MachineExtrasOfSlotNine) {
    game::GameManage& gm = startScene(2);
    engine::Object& inner = *gm.Item9->firstChild();
    GameSetting::Num_Levels = 20;
    // Level 1 leaves both extras hidden and level 3 shows both.
    GameSetting::MachineNachoUp = 1;
    game::station_pictures::UpdateImages(gm);
    EXPECT_FALSE(inner.child(0)->activeSelf());
    EXPECT_FALSE(inner.child(1)->activeSelf());
    GameSetting::MachineNachoUp = 3;
    game::station_pictures::UpdateImages(gm);
    EXPECT_TRUE(inner.child(0)->activeSelf());
    EXPECT_TRUE(inner.child(1)->activeSelf());

    // In kitchen 3 the covers are what changes: at machine level 2 the first is hidden and the
    // second shown. Child 0 is Inner, so the covers are children 1 and 2.
    GameSetting::Num_Levels = 50;
    GameSetting::kitchen(3).MachineNachoUp = 2;
    game::station_pictures::UpdateImages(gm);
    EXPECT_FALSE(gm.Item9->child(1)->activeSelf());
    EXPECT_TRUE(gm.Item9->child(2)->activeSelf());
}

TEST_F(StationPicturesTest, DrinkCupsFollowTheScenesRestaurantNotTheBand) {
    // Kitchens 11 and 12 hold different values for both fields. Slot 1 showing s1-1 points to
    // kitchen 11, taken from the level number, while the second cup points to kitchen 12, the
    // scene's restaurant.
    GameSetting::kitchen(11).Soda2Up = 3;
    GameSetting::kitchen(12).Soda2Up = 2;
    GameSetting::kitchen(11).Cheese2Up = 1;
    GameSetting::kitchen(12).Cheese2Up = 2;
    game::GameManage& gm = startScene(12);
    GameSetting::Num_Levels = game::levelRestaurant(11);
    game::station_pictures::UpdateImages(gm);
    EXPECT_EQ(sprite(gm.Item1), "s1-1");
    EXPECT_EQ(cups(gm), (std::vector<bool>{false, true, false}));

    // Drink levels 0 and 4 match none of the three cups. The cups must stay as level 2 left them
    // rather than all going dark.
    for (int odd : {0, 4}) {
        GameSetting::kitchen(12).Soda2Up = odd;
        game::station_pictures::UpdateImages(gm);
        EXPECT_EQ(cups(gm), (std::vector<bool>{false, true, false})) << "drink level " << odd;
    }
}

TEST_F(StationPicturesTest, AStoredLevelWithNoPictureKeepsThePicture) {
    // Slot 3 reads this value and slot 2 the -1 below. They miss the four pictures at opposite
    // ends, so both bounds are exercised.
    GameSetting::kitchen(2).SaladUp = 7;  // an edited store
    GameSetting::kitchen(2).Meat2Up = -1;
    game::GameManage& gm = startScene(2);
    GameSetting::Num_Levels = 30;
    // The capture has to exist before the refresh, or the message about level 7 would not be in
    // it.
    engine::log::Capture log;
    game::station_pictures::UpdateImages(gm);
    EXPECT_EQ(sprite(gm.Item3), "scene");
    EXPECT_EQ(sprite(gm.Item2), "scene");
    EXPECT_EQ(sprite(gm.Item1), "s1-0") << "the other slots still refresh";
    EXPECT_TRUE(log.contains("no picture for level 7"));
}

}  // namespace
