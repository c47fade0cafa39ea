// The charge of a purchase and the keys each purchase cell writes, per kitchen family.
#include <gtest/gtest.h>

#include <cstring>

#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/upgrades/purchase_popup.h"
#include "support/fresh_game.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using game::upgrades::buyStation;
using game::upgrades::Charge;
using game::upgrades::chargeFor;
using game::upgrades::station;

// The shortfall is divided by thirty and a part of thirty adds no gem: with 40 coins against 100,
// 60 are missing and cost 2 gems, while with 41 coins the missing 59 cost 1. The last field is
// true in the rows where gems are due.
TEST(UpgradeCharge, CoinsAloneOrEveryCoinPlusAGemPerThirtyShort) {
    struct Case {
        int coins, price;
        Charge charge;
    };
    const Case cases[] = {
        {0, 45, {0, 1, true}},
        {10, 100, {10, 3, true}},
        {40, 100, {40, 2, true}},
        {41, 100, {41, 1, true}},
        {100, 100, {100, 0, false}},
        {500, 0, {0, 0, false}},
        // A balance below zero pays nothing and is not paid out.
        {-20, 100, {0, 3, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins for " + std::to_string(c.price));
        EXPECT_EQ(chargeFor(c.price, c.coins), c.charge);
    }
}

// GoogleTest builds this fixture anew for each test, so the game is started before the body runs.
// The store member outlives TearDown, so it still exists while endGame runs.
class PurchaseCells : public ::testing::Test {
  protected:
    std::unique_ptr<platform::Store> store = testing_support::startFreshGame();
    void TearDown() override { testing_support::endGame(); }
};

// Each row puts a station at level 1 in memory, buys once and then checks the level in memory, the
// stored keys and the coins. Rows with a cook time or a partner check that second key as well.
TEST_F(PurchaseCells, EachStationRaisesItsOwnKeyAndItsCookTimeOrPartnerDrink) {
    struct Case {
        int kitchen, type;
        const char* key;
        const char* time;     // "" when none
        const char* partner;  // "" when none
    };
    const Case cases[] = {
        {1, 0, "Pan1", "TimeMeat", ""},
        {1, 1, "Pan2", "TimeSausage", ""},
        {1, 2, "Disk2", "", ""},
        {1, 3, "Disk1", "", ""},
        {1, 10, "CokeUp", "", ""},
        {1, 14, "MachineUp", "", ""},
        {2, 0, "Pan1Up", "TimeBurrito", ""},
        {2, 13, "Soda2Up", "", "Coke2Up"},
        {2, 14, "MachineNachoUp", "TimeMachineNacho", ""},
        {2, 15, "Coke2Up", "", "Soda2Up"},
        {2, 16, "BurritoBunUp", "", ""},
        {3, 0, "R3_Pan1Up", "R3_TimeBurrito", ""},
        {4, 13, "R4_Soda2Up", "", "R4_CokeUp"},
        {5, 10, "R5_YogurtUp", "", ""},
        {6, 15, "R6_CokeUp", "", "R6_Soda2Up"},
        {12, 14, "R12_MachineNachoUp", "R12_TimeMachineNacho", ""},
        {23, 9, "R23_ChilliUp", "", ""},
        {40, 3, "R40_Disk2Up", "", ""},
        {game::kKitchenEaster, 1, "REaster_Pan2Up", "REaster_TimeTaco", ""},
        {game::kKitchenEaster, 11, "REaster_SaladUp", "", ""},
        {game::kKitchenEaster, 13, "REaster_Soda2Up", "", "REaster_Coke2Up"},
        {game::kKitchenEaster, 15, "REaster_Coke2Up", "", "REaster_Soda2Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new game per row keeps keys from leaking between rows: buying for kitchen 2, type 13
        // stores Coke2Up, which is the very key the type 15 row checks. The new store is returned
        // before the assignment destroys the old one.
        store = testing_support::startFreshGame();
        store->setInt("PlayerCoins", 1000);
        const auto st = station(c.kitchen, c.type);
        ASSERT_TRUE(st);
        // The pointer is written through just below, so a null must end the test here.
        ASSERT_NE(st->level, nullptr);
        EXPECT_EQ(st->levelKey, c.key);
        *st->level = 1;
        // Level 3 goes into memory only. The test never writes the partner key itself, so finding
        // 3 in the store afterwards shows that buyStation put it there.
        if (st->partnerLevel) *st->partnerLevel = 3;
        // The 9 is the cook time to store, which matters only for stations with a time key. The
        // charge works out as 100 coins and no gems, and the result is the new level, 1 + 1 = 2.
        EXPECT_EQ(buyStation(*st, 9, chargeFor(100, 1000)), 2);
        EXPECT_EQ(*st->level, 2);
        EXPECT_EQ(store->getInt(c.key, 0), 2);
        EXPECT_EQ(st->timeKey, c.time);
        if (*c.time) {
            EXPECT_EQ(store->getInt(c.time, 0), 9);
            // Restaurant 1 keeps its pan times as floats.
            if (st->timeInt) {
                EXPECT_EQ(*st->timeInt, 9);
            } else {
                ASSERT_NE(st->timeFloat, nullptr);
                EXPECT_EQ(*st->timeFloat, 9.0f);
            }
        }
        EXPECT_EQ(st->partnerKey, c.partner);
        // The partner keeps its own level: its key is written with it, unchanged.
        if (*c.partner) {
            EXPECT_EQ(store->getInt(c.partner, 0), 3);
        }
        // One purchase is paid once, even when it writes a second key: 1000 - 100 = 900.
        EXPECT_EQ(GameConstan::GetCoin(), 900);
    }
}

// The later kitchens and Easter: every kitchen has all sixteen stations, the four shared pan and plate
// counts, and one fill rule a station whatever the kitchen (the nacho machine's two entry points differ).
TEST_F(PurchaseCells, LaterKitchensAndEasterFillEachStationByItsRule) {
    using game::upgrades::FillRule;
    constexpr FillRule L = FillRule::Level, P = FillRule::Plate, V = FillRule::Value;
    struct Row {
        FillRule tap, click;
        const char* suffix;  // "" for the shared counts
    };
    // The row index is the station type. Type 14 is the one row where tap and click differ.
    const Row rows[16] = {{L, L, ""},          {L, L, ""},          {P, P, ""},
                          {P, P, ""},          {V, V, "BurritoUp"}, {V, V, "TacoUp"},
                          {V, V, "Cheese2Up"}, {V, V, "Meat2Up"},   {V, V, "GuacamoleUp"},
                          {V, V, "ChilliUp"},  {V, V, "YogurtUp"},  {V, V, "SaladUp"},
                          {V, V, "NachoUp"},   {V, V, "Soda2Up"},   {L, V, "MachineNachoUp"},
                          {L, L, "CokeUp"}};
    // The check below compares addresses, not counts, so every kitchen in the loop must hand back
    // these same four integers for types 0 to 3.
    int* const shared[4] = {&GameSetting::Round_Pan_Num, &GameSetting::Square_Pan_Num,
                            &GameSetting::Dish_Bugger_Num, &GameSetting::Dish_Hotdog_Num};
    for (const int kitchen : {7, 13, 26, 40, game::kKitchenEaster}) {
        const bool easter = kitchen == game::kKitchenEaster;
        const std::string prefix =
            easter ? std::string("REaster_") : std::string("R").append(std::to_string(kitchen)).append("_");
        for (int type = 0; type < 16; ++type) {
            SCOPED_TRACE(prefix + " type " + std::to_string(type));
            const auto st = station(kitchen, type);
            ASSERT_TRUE(st);
            EXPECT_EQ(st->tapFill, rows[type].tap);
            EXPECT_EQ(st->clickFill, rows[type].click);
            if (type < 4) {
                EXPECT_EQ(st->level, shared[type]);
            } else {
                // Easter's type 15 is named differently from the numbered kitchens': R7_CokeUp,
                // but REaster_Coke2Up.
                const char* suffix = easter && type == 15 ? "Coke2Up" : rows[type].suffix;
                // The length check rules out extra text between prefix and suffix. R7_Soda2Up must
                // be exactly 3 + 7 = 10 characters.
                EXPECT_TRUE(st->levelKey.starts_with(prefix) && st->levelKey.ends_with(suffix) &&
                            st->levelKey.size() == prefix.size() + std::strlen(suffix))
                    << st->levelKey;
            }
        }
        EXPECT_FALSE(station(kitchen, 16)) << "no cell past the sixteen";
    }
}

// A price of 100 against 10 coins is charged as all 10 coins plus 3 gems, since 90 are missing.
// The same charge is tried at level 3, then at level 2 with too few gems, then with exactly
// enough.
TEST_F(PurchaseCells, NothingIsWrittenAtTheTopLevelOrWithTooFewGems) {
    const auto st = station(5, 10);
    ASSERT_TRUE(st);
    store->setInt("PlayerCoins", 10);
    *st->level = 3;
    EXPECT_FALSE(buyStation(*st, 0, chargeFor(100, 10)));
    *st->level = 2;
    store->setInt("PlayerGems1", 2);  // three are due
    EXPECT_FALSE(buyStation(*st, 0, chargeFor(100, 10)));
    // The levels set above live in memory only, so a missing key shows that neither refused
    // purchase reached the store.
    EXPECT_FALSE(store->hasKey("R5_YogurtUp"));
    EXPECT_EQ(GameConstan::GetCoin(), 10);
    // Holding exactly the gems due is enough. The purchase raises level 2 to 3 and leaves both
    // balances at zero.
    store->setInt("PlayerGems1", 3);
    EXPECT_EQ(buyStation(*st, 0, chargeFor(100, 10)), 3);
    EXPECT_EQ(GameConstan::GetCoin(), 0);
    EXPECT_EQ(GameConstan::GetGem(), 0);
}

TEST_F(PurchaseCells, APartnerThatNoTileHasLoadedIsNotWrittenOver) {
    store->setInt("PlayerCoins", 500);
    // Written straight to the store after the game has started, so the level in memory does not
    // follow it.
    store->setInt("R9_CokeUp", 3);
    const auto soda = station(9, 13);
    ASSERT_TRUE(soda);
    *soda->level = 1;
    // This guards the premise: memory holds 0 while the store holds 3. If memory already held 3,
    // writing the partner back would store the same number and the last check would prove nothing.
    ASSERT_EQ(GameSetting::kitchen(9).CokeUp, 0);
    EXPECT_EQ(buyStation(*soda, 0, chargeFor(100, 500)), 2);
    EXPECT_EQ(store->getInt("R9_CokeUp", 0), 3);
}

// Kitchen 2 accepts types up to 16, one more than kitchens 1 and 3. A negative type or kitchen 0
// gives an empty result rather than a neighbouring station.
TEST_F(PurchaseCells, StationsOutsideAKitchensListHaveNoCell) {
    EXPECT_FALSE(station(1, 16));
    EXPECT_FALSE(station(3, 16)) << "the burrito buns belong to restaurant 2";
    EXPECT_TRUE(station(2, 16));
    EXPECT_FALSE(station(2, 17));
    EXPECT_FALSE(station(7, -1));
    EXPECT_FALSE(station(game::kKitchenChristmas, 0)) << "Christmas has no purchase cells";
    EXPECT_FALSE(station(0, 0));
}

}  // namespace
