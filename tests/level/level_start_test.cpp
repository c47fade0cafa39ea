// The level start: counters, kitchen state tables, first customer delay, boosters and the restaurant-38 hint.
#include <set>

#include "level/level_fixture.h"

namespace level_test {
namespace {

using game::GameConstan;
using game::GameManage;
using game::GameSetting;

// Also checks that each value is 0, so comparing the returned keys with the expected ones covers
// the whole starting content of a table.
std::set<std::string> keysOf(const game::StateTable& table) {
    std::set<std::string> out;
    for (const auto& [k, v] : table) {
        EXPECT_EQ(v, 0) << k;
        out.insert(k);
    }
    return out;
}

// Empty references count as not shown.
int shownCount(const GameManage::ObjectList& list) {
    int n = 0;
    for (const auto& o : list) n += o && o->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(LevelTest, StartZeroesCountersClearsFlagsAndKeepsCombo) {
    // Everything is set to a nonzero value before the start, so a zero afterwards proves a reset.
    // Current_XP and coutCombo are set as well to show that the start leaves them alone.
    GameSetting::Current_Coins = 55;
    GameSetting::Current_NrLikes = 3;
    GameSetting::Current_NrDishes = 4;
    GameSetting::Current_XP = 9;
    GameManage::totalCustomersThatLeft = 7;
    GameManage::coutCombo = 2;
    auto& flags = game::LevelFlags::data();
    flags.hungry = true;
    // Entries past the first are used here and for the bin, so clearing just the first element
    // would not pass.
    flags.isBurnt[3] = true;
    flags.ItemsRecycleBin[6] = true;
    store->setInt("Text_mission_done", 12);

    GameManage& gm = start();
    EXPECT_EQ(GameSetting::Current_Coins, 0);
    EXPECT_EQ(GameSetting::Current_NrLikes, 0);
    EXPECT_EQ(GameSetting::Current_NrDishes, 0);
    EXPECT_EQ(GameSetting::Current_XP, 9);
    EXPECT_EQ(GameManage::totalCustomersThatLeft, 0);
    EXPECT_EQ(GameManage::coutCombo, 2);
    EXPECT_FALSE(flags.hungry || game::LevelFlags::anyBurnt() || game::LevelFlags::anyInBin());
    EXPECT_EQ(gm.restaurantCore->_textMissionDone->text, "12");
    EXPECT_EQ(fx.pictureRefreshes, 1);
    EXPECT_EQ(fx.colours, 1);
    // The slot is drawn at random from four, so the test checks the range and not one value.
    EXPECT_GE(gm.idListOrder, 0);
    EXPECT_LE(gm.idListOrder, 3);
    EXPECT_TRUE(GameManage::instance == &gm);
}

// The five numbers are settings applied before the start; the sets are the exact keys each table
// must then hold.
struct TableCase {
    int round, square, plateA, plateB, foodId2;
    std::set<std::string> meat, sausage, bugger, hotdog;
};

TEST_F(LevelTest, KitchenTablesHoldExactlyTheKeysTheCountsAllow) {
    const TableCase cases[] = {
        {2,
         2,
         3,
         1,
         1,
         {"Meat0", "Meat1"},
         {"Sausage0", "Sausage1"},
         {"Bugger0", "Bugger1", "Bugger2"},
         {"Hotdog0"}},
        // No second dish: the square pans and second plate row stay empty and hidden whatever their counts.
        {3, 3, 1, 3, 0, {"Meat0", "Meat1", "Meat2"}, {}, {"Bugger0"}, {}},
        // A count of 0 or below adds nothing.
        {0, -1, 0, 2, 2, {}, {}, {}, {"Hotdog0", "Hotdog1"}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << " foodId2 " << c.foodId2);
        // Comes before the settings, because SetUp writes its own counts and would overwrite the
        // case's values.
        restart();
        GameSetting::Round_Pan_Num = c.round;
        GameSetting::Square_Pan_Num = c.square;
        GameSetting::Dish_Bugger_Num = c.plateA;
        GameSetting::Dish_Hotdog_Num = c.plateB;
        GameSetting::FoodID2 = c.foodId2;
        GameManage& gm = start();
        EXPECT_EQ(keysOf(gm.SetState_Round_Pan), c.meat);
        // The pizza pan table follows the round pans. Dropping the four letters of "Meat" keeps
        // the index, so "Meat1" becomes "PizzaPan1".
        std::set<std::string> pizzaPans;
        for (const auto& k : c.meat) pizzaPans.insert("PizzaPan" + k.substr(4));
        EXPECT_EQ(keysOf(gm.SetPanPizzaID), pizzaPans);
        EXPECT_EQ(keysOf(gm.SetState_Square_Pan), c.sausage);
        EXPECT_EQ(keysOf(gm.SetState_ListDish_Bugger), c.bugger);
        EXPECT_EQ(keysOf(gm.SetState_ListDish_Hotdog), c.hotdog);
        // These three tables have the same keys in every case, whatever the counts are.
        EXPECT_EQ(keysOf(gm.SetStatePizzaPreOven), (std::set<std::string>{"Pizza0", "Pizza1", "Pizza2"}));
        EXPECT_EQ(keysOf(gm.List_Fried), (std::set<std::string>{"Fried0", "Fried1", "Fried2"}));
        EXPECT_EQ(keysOf(gm.StateMachine), (std::set<std::string>{"Machine"}));
        // Objects shown must match keys added. In the second case all 3 round pans show but no
        // square pan does, although its count is also 3, because foodId2 is 0.
        EXPECT_EQ(shownCount(gm.Round_Pan), static_cast<int>(c.meat.size()));
        EXPECT_EQ(shownCount(gm.Square_Pan), static_cast<int>(c.sausage.size()));
        EXPECT_EQ(shownCount(gm.ListDish_Bugger), static_cast<int>(c.bugger.size()));
        EXPECT_EQ(shownCount(gm.ListDish_Hotdog), static_cast<int>(c.hotdog.size()));
    }
}

TEST_F(LevelTest, StateTablesRefuseKeysTheLevelStartDidNotAdd) {
    GameManage& gm = start();
    // The capture begins before the calls. The two accesses to Meat1 log nothing, while the
    // refused write and the read of a missing key log one line each, which makes the 2 expected
    // below.
    engine::log::Capture capture;
    EXPECT_TRUE(GameManage::writeState(gm.SetState_Round_Pan, "Meat1", 2));
    EXPECT_EQ(GameManage::readState(gm.SetState_Round_Pan, "Meat1"), 2);
    // The fixture sets two round pans, so the keys are Meat0 and Meat1, and Meat2 is the first one
    // outside.
    EXPECT_FALSE(GameManage::writeState(gm.SetState_Round_Pan, "Meat2", 1));
    EXPECT_EQ(GameManage::readState(gm.SetState_Round_Pan, "Meat2"), 0);
    // A refused write or a read must not create the key, as operator[] on a map would.
    EXPECT_EQ(gm.SetState_Round_Pan.count("Meat2"), 0u);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(LevelTest, FirstCustomerComesAfterFiveSecondsOrSixOnFourLevels) {
    // Includes the neighbours 115 and 200, so a delay applied to a range of levels instead of
    // single ones would fail.
    const std::pair<int, float> cases[] = {{20, 5},  {115, 5}, {116, 6}, {119, 6},
                                           {159, 6}, {199, 6}, {200, 5}};
    for (const auto& [level, delay] : cases) {
        SCOPED_TRACE(level);
        restart();
        GameSetting::Num_Levels = level;
        GameManage& gm =
            start([](GameManage& g) { g.infinityMode = true; });  // tested in every kind of scene
        // Brackets the arrival: for a delay of 6 there is nobody at 5.9 seconds and exactly one
        // customer at 6.1.
        wait(delay - 0.1);
        EXPECT_TRUE(script.spawnTimes.empty());
        wait(0.2);
        // An assertion that stops the test, because spawnSlots[0] below must not be read from an
        // empty list.
        ASSERT_EQ(script.spawnTimes.size(), 1u);
        EXPECT_EQ(gm.startCusSpawnDelay, static_cast<int>(delay));
        EXPECT_EQ(script.spawnSlots[0], gm.idListOrder) << "first customer takes the slot drawn at the start";
    }
}

TEST_F(LevelTest, BoostersChargeOnceAtStartAndOnManualActivation) {
    // Each stock starts at 2, so a single charge reads 1 and a double charge would read 0.
    store->setInt("numberNotFire", 2);
    store->setInt("numberDoubleCoin", 2);
    store->setInt("numberFastCook", 2);
    GameConstan::notFire = true;
    GameConstan::doubleCoin = true;
    GameConstan::doubleCoinDeducted = true;  // charged before: costs nothing
    GameManage& gm = start();
    // No-fire is on and not yet charged, so it drops to 1 and moves the daily task to 1. Double
    // coin was charged before and fast cook is off, so both stay at 2 and add nothing to the task.
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 1);
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 2);
    EXPECT_EQ(GameConstan::GetNumberFastCook(), 2);
    EXPECT_TRUE(GameConstan::notFireDeducted);
    EXPECT_EQ(store->getInt(game::keys::dailyTask(1), 0), 1);

    // Fast cook is charged here, from 2 to 1, and brings the task to 2; the no-fire call then
    // brings it to 3.
    gm.ManualActivateFastCook();
    gm.ManualActivateBoosterNoFire();  // already charged: the task advances, the count stays
    EXPECT_TRUE(GameConstan::fastCooking);
    EXPECT_EQ(GameConstan::GetNumberFastCook(), 1);
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 1);
    EXPECT_EQ(store->getInt(game::keys::dailyTask(1), 0), 3);
}

TEST_F(LevelTest, ManualActivationShowsOnlyIndicatorsUnderShownParents) {
    struct Indicator : game::BoosterIndicator {
        int starts = 0;
        void Initialize() override { ++starts; }
    };
    engine::Ref<engine::Object> visible, underHidden;
    GameManage& gm = start([&](GameManage& g) {
        engine::Object& shownParent = g.world().create("Shown", &g.object());
        engine::Object& hiddenParent = g.world().create("Hidden", &g.object());
        hiddenParent.setActive(false);
        // Both indicators start hidden themselves, so the parent's state is the one difference
        // between them. The loop order puts the one under the shown parent at index 0.
        for (engine::Object* parent : {&shownParent, &hiddenParent}) {
            engine::Object& o = g.world().create("Indicator", parent);
            o.setActive(false);
            o.add<Indicator>();
            g.boosterDoubleGains.emplace_back(o);
        }
        visible = g.boosterDoubleGains[0];
        underHidden = g.boosterDoubleGains[1];
    });
    gm.ManualActivateDoubleGains();
    EXPECT_TRUE(GameConstan::doubleCoin);
    EXPECT_TRUE(visible->activeSelf());
    EXPECT_EQ(visible->get<Indicator>()->starts, 1);
    // The indicator under the hidden parent is passed over entirely: it is neither switched on nor
    // initialized.
    EXPECT_FALSE(underHidden->activeSelf());
    EXPECT_EQ(underHidden->get<Indicator>()->starts, 0);
}

TEST_F(LevelTest, Restaurant38HintRunsOnlyOnItsFirstLevelUntilFinished) {
    GameSetting::Num_Levels = 1431;
    // The start itself opens step 1, which shows Item5's hint. Step 2 swaps it for Item1's, and
    // step 3 hides that one and stores the finished mark.
    GameManage& gm = start([](GameManage& g) { g.Restaurant_NR = 38; });
    engine::Object* hint5 = gm.Item5->firstChild();
    engine::Object* hint1 = gm.Item1->firstChild();
    EXPECT_TRUE(hint5->activeSelf());
    EXPECT_FALSE(hint1->activeSelf());
    gm.Tutorial38(2);
    EXPECT_FALSE(hint5->activeSelf());
    EXPECT_TRUE(hint1->activeSelf());
    gm.Tutorial38(3);
    EXPECT_FALSE(hint1->activeSelf());
    EXPECT_EQ(store->getInt("TutorialR38Finished", 0), 1);
    gm.Tutorial38(1);  // finished: nothing more
    EXPECT_FALSE(hint5->activeSelf());

    // With the mark still stored, the hint would stay hidden for that reason alone and the cases
    // below would prove nothing.
    store->deleteKey("TutorialR38Finished");
    // Each pair breaks one condition: the right restaurant on its next level, then the right level
    // with another restaurant.
    for (const auto& [restaurant, level] : {std::pair{38, 1432}, std::pair{37, 1431}}) {
        gm.Restaurant_NR = restaurant;
        // Restaurant_NR changed after the start, so the kitchen is resolved again before the hint
        // is tried.
        gm.resolveKitchen();
        GameSetting::Num_Levels = level;
        gm.Tutorial38(1);
        EXPECT_FALSE(hint5->activeSelf()) << restaurant << " " << level;
    }
}

TEST_F(LevelTest, InstanceReadsEmptyOnceTheSceneIsGone) {
    start();
    // Checked first, so the empty reading at the end comes from the scene change and not from a
    // reference that was never set.
    ASSERT_TRUE(GameManage::instance);
    world->scenes().add(9, "other", [](engine::Object&) {});
    world->loadSceneNow(9);
    // These static references outlive the scene, so they must read as empty once another scene has
    // replaced the level.
    EXPECT_FALSE(GameManage::instance);
    EXPECT_FALSE(game::NeedBuyCus::intance);
}

}  // namespace
}  // namespace level_test
