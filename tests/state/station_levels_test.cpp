// Saved station levels and cook times copied into GameSetting for the title, each world, the events
// and the endless mode.
#include "game/state/station_levels.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

namespace {

using game::GameSetting;
using game::SavedStations;
namespace keys = game::keys;
namespace sfx = game::keys::suffix;

// Fills the store with station levels and cook times, runs one of the InitValue calls and checks
// which kitchens changed in GameSetting. A world loads restaurant 1 and its own three restaurants
// and leaves the others as they were, so many tests also look at a neighbour that must not move.
// Events then override some levels by event level, and the endless mode fills in levels from a
// chosen tier. These calls change only memory: the bought levels in the store stay as they are.
class StationLevelsTest : public state_test::StateTest {};

TEST_F(StationLevelsTest, FirstStartOnTheTitle) {
    SavedStations::InitValue(0);
    for (const char* name : {"MeatUp", "SausageUp", "HotdogUp", "BurgerUp", "TomatoUp", "CokeUp", "FriedUp",
                             "MachineUp", "LettuceUp", "CheeseUp", "SodaUp", "KetchupUp"})
        EXPECT_EQ(*GameSetting::intMember(name), 1) << name;
    EXPECT_EQ(GameSetting::TimeMeat, 5.0f);
    EXPECT_EQ(GameSetting::TimeFried, 5.0f);
    EXPECT_EQ(GameSetting::Round_Pan_Num, 1);
    EXPECT_EQ(GameSetting::Dish_Hotdog_Num, 1);
    EXPECT_EQ(GameSetting::TacoUp, 0);  // restaurant 2 not touched
    EXPECT_EQ(GameSetting::kitchen(5).BurritoUp, 0);
    EXPECT_TRUE(store->kindOf("MeatUp") == platform::Store::Kind::Missing);  // reading stores nothing
}

TEST_F(StationLevelsTest, EachWorldReadsItsOwnRestaurants) {
    // World n owns restaurants 3n - 1 to 3n + 1, so world 5 has 14, 15 and 16. Numbers outside 1
    // to 13 own none.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {}}, {1, {2, 3, 4}}, {2, {5, 6, 7}}, {5, {14, 15, 16}}, {13, {38, 39, 40}}, {14, {}}, {101, {}}};
    for (const auto& [world, restaurants] : cases)
        EXPECT_EQ(SavedStations::restaurantsOfWorld(world), restaurants);

    store->setInt(keys::station(2, sfx::kTacoUp), 3);
    store->setInt(keys::station(2, sfx::kBurritoBunUp), 2);
    store->setInt(keys::station(4, sfx::kSoda2Up), 2);
    store->setInt(keys::station(14, sfx::kTacoUp), 2);
    // Restaurant 17 lies just past the last one of world 5; its stored 2 must not turn up after
    // that world is loaded.
    store->setInt(keys::station(17, sfx::kTacoUp), 2);
    store->setInt(keys::station(16, sfx::kTimeMachineNacho), 3);
    SavedStations::InitValue(1);
    EXPECT_EQ(GameSetting::TacoUp, 3);
    EXPECT_EQ(GameSetting::BurritoBunUp, 2);
    EXPECT_EQ(GameSetting::kitchen(4).Soda2Up, 2);
    EXPECT_EQ(GameSetting::kitchen(4).TimeTaco, 7);

    // Lowered after the visit to world 1, so that reading restaurant 2 again by mistake would show
    // 1 in place of 3.
    store->setInt(keys::station(2, sfx::kTacoUp), 1);
    SavedStations::InitValue(5);
    EXPECT_EQ(GameSetting::TacoUp, 3);  // kept from the world 1 visit
    EXPECT_EQ(GameSetting::kitchen(14).TacoUp, 2);
    // Restaurant 15 has no stored key, and a missing level reads as 1. That differs from the 0 of
    // a restaurant that was not loaded.
    EXPECT_EQ(GameSetting::kitchen(15).TacoUp, 1);
    EXPECT_EQ(GameSetting::kitchen(16).TimeMachineNacho, 3);
    EXPECT_EQ(GameSetting::kitchen(14).TimeBurrito, 7);  // a missing key reads 7, not the first-use 5
    EXPECT_EQ(GameSetting::kitchen(17).TacoUp, 0);       // world 6
}

// Every world map loads exactly its own restaurants (and restaurant 1), no other.
TEST_F(StationLevelsTest, EveryWorldTouchesOnlyItsRestaurants) {
    for (int n = 2; n <= game::kRestaurantCount; ++n) store->setInt(keys::station(n, sfx::kTacoUp), 2);
    store->setInt("TomatoUp", 3);
    for (int world = 0; world <= 13; ++world) {
        // Sets the levels back to 0, so a 2 can only come from the load of this world and not from
        // an earlier round.
        GameSetting::reset();
        SavedStations::InitValue(world);
        EXPECT_EQ(GameSetting::TomatoUp, 3) << world;
        // World 0 gets the range 0 to -1, which is empty, so no restaurant from 2 on may be read
        // for it. World 1 starts at 2, as restaurant 1 is loaded everywhere.
        const int first = world == 0 ? 0 : world == 1 ? 2 : 3 * world - 1;
        const int last = world == 0 ? -1 : world == 1 ? 4 : 3 * world + 1;
        for (int n = 2; n <= game::kRestaurantCount; ++n) {
            const bool read = n >= first && n <= last;
            EXPECT_EQ(GameSetting::kitchen(n).TacoUp, read ? 2 : 0)
                << "world " << world << ", restaurant " << n;
        }
    }
}

TEST_F(StationLevelsTest, StoredValuesAndSharedLevels) {
    store->setInt("TimeMeat", 4);
    store->setInt(keys::station(7, sfx::kTimeTaco), 0);
    // A pan count already in memory is kept, while the square pans, which nobody set, come out as
    // 1.
    GameSetting::Round_Pan_Num = 3;
    SavedStations::InitValue(2);
    EXPECT_EQ(GameSetting::TimeMeat, 4.0f);
    EXPECT_EQ(GameSetting::kitchen(7).TimeTaco, 0);  // a stored 0 is no missing key
    EXPECT_EQ(GameSetting::Round_Pan_Num, 3);
    EXPECT_EQ(GameSetting::Square_Pan_Num, 1);
}

TEST_F(StationLevelsTest, AStoredLevelOutsideOneToThreeReadsTheNearestAndLogs) {
    store->setInt("KetchupUp", 7);
    store->setInt(keys::station(3, sfx::kNachoUp), -2);
    store->setInt(keys::station(3, sfx::kTimeBurrito), 40);  // a cook time is no index
    engine::log::Capture capture;
    SavedStations::InitValue(1);
    EXPECT_EQ(GameSetting::KetchupUp, 3);
    EXPECT_EQ(GameSetting::kitchen(3).NachoUp, 1);
    EXPECT_EQ(GameSetting::kitchen(3).TimeBurrito, 40);
    // One warning each for the 7 and the -2. The cook time of 40 is taken as it is and adds none.
    EXPECT_EQ(capture.count(engine::log::Level::Warn), 2);
    EXPECT_TRUE(capture.contains("KetchupUp"));
}

TEST_F(StationLevelsTest, EventLevelForcesPansPlatesMachineAndDrink) {
    struct Case {
        int eventLevel;
        int round, square, first, second, machine, drink;
    };
    // -1: kept or as read (the store holds 2 for the machine and 3 for the drink).
    const Case cases[] = {
        {0, -1, -1, -1, -1, 2, 3}, {2, -1, -1, -1, -1, 2, 3}, {3, 2, 1, 2, 1, 1, 1},  {4, 2, 1, 2, 1, 1, 1},
        {5, 2, 2, 2, 2, 1, 1},     {6, 2, 2, 2, 2, 1, 1},     {7, 2, 2, 2, 2, 2, 1},  {8, 2, 2, 2, 2, 2, 2},
        {10, 2, 2, 2, 2, 2, 2},    {11, 3, 2, 3, 2, 2, 2},    {12, 3, 2, 3, 2, 2, 2}, {13, 3, 3, 3, 3, 2, 2},
        {14, 3, 3, 3, 3, 2, 2},    {15, 3, 3, 3, 3, 3, 2},    {16, 3, 3, 3, 3, 3, 2}, {17, 3, 3, 3, 3, 3, 3},
        {30, 3, 3, 3, 3, 3, 3},
    };
    for (game::Mode mode : {game::Mode::Christmas, game::Mode::Spring}) {
        const int kitchen = game::kitchenOf(mode);
        for (const auto& c : cases) {
            // Written again for every row. The forced values run both below and above these two,
            // so a result of 2 or 3 at event levels 0 and 2 can only be the stored one.
            store->setInt(keys::station(kitchen, sfx::kMachineNachoUp), 2);
            store->setInt(keys::station(kitchen, sfx::kSoda2Up), 3);
            // Starts at 0, unlike the other three, so the rows without forcing also show that an
            // unset count is raised to 1.
            GameSetting::Round_Pan_Num = 0;
            GameSetting::Square_Pan_Num = GameSetting::Dish_Bugger_Num = GameSetting::Dish_Hotdog_Num = 1;
            GameSetting::levelNumber(mode) = c.eventLevel;
            SavedStations::InitValueEvent(mode);
            const auto& k = GameSetting::kitchen(kitchen);
            EXPECT_EQ(GameSetting::Round_Pan_Num, c.round < 0 ? 1 : c.round) << c.eventLevel;
            EXPECT_EQ(GameSetting::Square_Pan_Num, c.square < 0 ? 1 : c.square) << c.eventLevel;
            EXPECT_EQ(GameSetting::Dish_Bugger_Num, c.first < 0 ? 1 : c.first) << c.eventLevel;
            EXPECT_EQ(GameSetting::Dish_Hotdog_Num, c.second < 0 ? 1 : c.second) << c.eventLevel;
            EXPECT_EQ(k.MachineNachoUp, c.machine) << c.eventLevel;
            EXPECT_EQ(k.Soda2Up, c.drink) << c.eventLevel;
            // At event level 3 the drink plays at 1 although 3 was bought; forcing must not write
            // that 1 back.
            EXPECT_EQ(store->getInt(keys::station(kitchen, sfx::kSoda2Up)),
                      3);  // the bought level stays saved
        }
    }
    // Other stations and the cook times are read, never forced.
    store->setInt(keys::station(game::kKitchenEaster, sfx::kBurritoBunUp), 2);
    // Event level 20 forces the pans and machines to 3, so the bun level of 2 below shows that it
    // was taken from the store.
    GameSetting::Num_Levels_Easter = 20;
    SavedStations::InitValueEaster();
    EXPECT_EQ(GameSetting::kitchen(game::Mode::Easter).BurritoBunUp, 2);
    EXPECT_EQ(GameSetting::kitchen(game::Mode::Easter).TimeTaco, 7);
    EXPECT_EQ(GameSetting::kitchen(game::Mode::Christmas).TacoUp, 1);
}

TEST_F(StationLevelsTest, EndlessTierSetsTheWholeKitchen) {
    struct Case {
        int chosen, tier;
    };
    // Only 1 to 3 are tiers; 0 and 4 both fall back to 1. The rows also run downwards, so a tier
    // saved by an earlier row would show up as a level that is too high.
    for (const Case c : {Case{3, 3}, Case{2, 2}, Case{1, 1}, Case{0, 1}, Case{4, 1}}) {
        game::GameConstan::infinityModeUpgrades = c.chosen;
        SavedStations::InitValueInfinity();
        const auto& k = GameSetting::kitchen(game::Mode::Infinity);
        EXPECT_EQ(GameSetting::Round_Pan_Num, c.tier) << c.chosen;
        EXPECT_EQ(GameSetting::Dish_Hotdog_Num, c.tier) << c.chosen;
        EXPECT_EQ(k.BurritoUp, c.tier) << c.chosen;
        EXPECT_EQ(k.NachoUp, c.tier) << c.chosen;
        // A higher tier cooks faster: tier 3 gives 7 - 3 = 4, tier 1 gives 6.
        EXPECT_EQ(k.TimeBurrito, 7 - c.tier) << c.chosen;
        EXPECT_EQ(k.TimeMachineNacho, 7 - c.tier) << c.chosen;
        EXPECT_EQ(GameSetting::Num_Levels_Infinity, 1) << c.chosen;
    }
    store->setInt(keys::kInfinityModeLvl, 9);
    // A stored station level wins over the tier, so the result is 2 although tier 3 was chosen.
    store->setInt(keys::station(game::kKitchenInfinity, sfx::kTacoUp), 2);
    game::GameConstan::infinityModeUpgrades = 3;
    SavedStations::InitValueInfinity();
    EXPECT_EQ(GameSetting::Num_Levels_Infinity, 9);
    EXPECT_EQ(GameSetting::kitchen(game::Mode::Infinity).TacoUp, 2);
}

}  // namespace
