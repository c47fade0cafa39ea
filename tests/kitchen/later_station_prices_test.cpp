// The later kitchen's station prices: table entries by product and level, the fixed salad price, the
// double-coins booster (also switched on mid-level), missing table rows, the kitchen a scene prices, the
// machine's lock overlays, and the dish-id base a station works with.
#include <gtest/gtest.h>

#include <vector>

#include "game/serving/later_prices.h"
#include "game/state/game_constan.h"
#include "kitchen/later_scene.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using game::KitchenSettings;
using namespace later_test;

// Entry p of every kitchen's upgrade list is 1000 + p, so a price names the entry it came from.
constexpr int entry(int p) {
    return 1000 + p;
}

class LaterStationPrices : public later_test::LaterTest {
  protected:
    static void fillTable(int kitchen, int entries = 43) {
        auto& list = GameConstan::upgrades(kitchen).Upgrades_Index;
        list.clear();
        for (int p = 0; p < entries; ++p) list.push_back(p == 0 ? 0 : entry(p));
    }
    // The level runs on past the stations' price delay.
    void settle(double seconds = 0.2) { world->advance(seconds); }
    void reshow(F kind) {
        engine::Object& o = *stations.at(kind);
        o.setActive(false);
        o.setActive(true);
    }
};

TEST_F(LaterStationPrices, StationsSetTheirTableEntryByProductAndLevel) {
    struct Case {
        int kitchen;
        int level;
        bool doubled;
        int KitchenSettings::*price;
        int expected;
    };
    const Case cases[]{
        // (product - 1) * 3 + level: burrito 5, chilli 11, drink 13, nacho 14, guacamole 10.
        {12, 2, false, &KitchenSettings::PriceChilli, entry(32)},
        {16, 3, true, &KitchenSettings::PriceBurrito, 2 * entry(15)},
        {20, 1, false, &KitchenSettings::PriceSoda2, entry(37)},
        {30, 2, false, &KitchenSettings::PriceNacho, entry(41)},
        {game::kKitchenEaster, 3, false, &KitchenSettings::PriceGuacamole, entry(30)},
        // Stored levels outside 1 to 3 are clamped before they index the table.
        {9, 7, false, &KitchenSettings::PriceBurrito, entry(15)},
        {9, 0, false, &KitchenSettings::PriceBurrito, entry(13)},
        // Salad is 5 at every level, doubled or not.
        {16, 3, true, &KitchenSettings::PriceSalad, 5},
        {7, 1, false, &KitchenSettings::PriceSalad, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kitchen " << c.kitchen << " level " << c.level);
        restart();
        fillTable(c.kitchen);
        GameConstan::doubleCoin = c.doubled;
        KitchenSettings& k = GameSetting::kitchen(c.kitchen);
        k.*c.price = 999;
        build(c.kitchen);
        kitchen_test::setStationLevels(k, c.level);
        k.Soda2Up = k.NachoUp = c.level;
        EXPECT_EQ(k.*c.price, 999) << "priced before the delay";
        // The kitchen's drink station is hidden and its nacho station is no part of its set: both are
        // added shown.
        for (const F kind : {F::Soda, F::Nacho}) {
            engine::Object& o = world->create("Extra", &gm->object());
            o.add<DragButton7>().FoodID = kind;
        }
        settle();
        EXPECT_EQ(k.*c.price, c.expected);
    }
}

TEST_F(LaterStationPrices, ASceneIsPricedByItsFirstFlagWithTheEndlessModeBeforeChristmas) {
    for (const int k : {12, game::kKitchenEaster, game::kKitchenInfinity, game::kKitchenChristmas})
        fillTable(k);
    GameSetting::kitchen(12).PriceBurrito = 7;
    build(game::kKitchenEaster, 12);
    settle();
    EXPECT_EQ(GameSetting::kitchen(game::kKitchenEaster).PriceBurrito, entry(13));
    EXPECT_EQ(GameSetting::kitchen(12).PriceBurrito, 7) << "the restaurant's own prices stay";

    restart();
    for (const int k : {game::kKitchenInfinity, game::kKitchenChristmas}) fillTable(k);
    build(game::kKitchenInfinity);
    gm->christmasEvent = true;
    reshow(F::Burrito);
    settle();
    EXPECT_EQ(GameSetting::kitchen(game::kKitchenInfinity).PriceBurrito, entry(13));
    EXPECT_EQ(GameSetting::kitchen(game::kKitchenChristmas).PriceBurrito, 0);
}

TEST_F(LaterStationPrices, DoubleCoinsSwitchedMidLevelDoublesEveryPriceOnce) {
    fillTable(16);
    GameConstan::doubleCoinDeducted = true;  // bought already: switching it on takes none
    build(16);
    settle();
    KitchenSettings& k = GameSetting::kitchen(16);
    const game::KitchenRecord& r = game::kitchenRecord(16);
    ASSERT_EQ(k.PriceBurrito, entry(13));
    EXPECT_EQ(game::laterDishPrice(r, 160003), entry(13) + entry(19)) << "burrito and cheese";

    gm->ManualActivateDoubleGains();
    world->frames(2);
    EXPECT_EQ(k.PriceBurrito, 2 * entry(13));
    EXPECT_EQ(k.PriceCheese, 2 * entry(19));
    EXPECT_EQ(k.PriceSalad, 5);
    world->advance(3);
    reshow(F::Burrito);
    settle();
    EXPECT_EQ(k.PriceBurrito, 2 * entry(13)) << "a second look at the table doubles nothing again";
    EXPECT_EQ(game::laterDishPrice(r, 160003), 2 * (entry(13) + entry(19)));

    GameConstan::doubleCoin = false;
    world->frames(2);
    EXPECT_EQ(k.PriceBurrito, entry(13));
}

TEST_F(LaterStationPrices, AMissingRowKeepsTheLastEntryAndDoublesItOnlyOnce) {
    fillTable(20);
    build(20);
    settle();
    KitchenSettings& k = GameSetting::kitchen(20);
    ASSERT_EQ(k.PriceBurrito, entry(13));
    GameConstan::upgrades(20).Upgrades_Index.resize(10);  // the burrito's rows are gone
    GameConstan::doubleCoin = true;
    for (int show = 0; show < 3; ++show) {
        reshow(F::Burrito);
        settle();
        EXPECT_EQ(k.PriceBurrito, 2 * entry(13)) << "show " << show;
    }

    // A new station with no row at all prices 0, whatever the booster.
    restart();
    GameConstan::doubleCoin = true;
    fillTable(21, 5);
    GameSetting::kitchen(21).PriceBurrito = 50;
    build(21);
    settle();
    EXPECT_EQ(GameSetting::kitchen(21).PriceBurrito, 0);
}

TEST_F(LaterStationPrices, ScenesOfNoLaterKitchenSetNoPrice) {
    fillTable(7);
    GameSetting::kitchen(6).PriceBurrito = 3;
    build(7);
    gm->Restaurant_NR = 6;
    reshow(F::Burrito);
    settle();
    EXPECT_EQ(GameSetting::kitchen(6).PriceBurrito, 3);
    EXPECT_EQ(game::laterPriceKitchen(*gm), nullptr);
    gm->Restaurant_NR = 41;
    EXPECT_EQ(game::laterPriceKitchen(*gm), nullptr);
}

TEST_F(LaterStationPrices, MachineLockOverlaysGoByTheMachineLevel) {
    struct Case {
        int kitchen, level;
        bool fourShown, fiveShown;
    };
    for (const Case c : {Case{37, 3, false, false}, Case{37, 1, true, true}, Case{36, 2, false, true},
                         Case{39, 3, false, false}, Case{40, 3, true, true}, Case{14, 3, true, true}}) {
        SCOPED_TRACE(testing::Message() << "kitchen " << c.kitchen << " level " << c.level);
        restart();
        build(c.kitchen);
        GameSetting::kitchen(c.kitchen).MachineNachoUp = c.level;
        engine::Object& item9 = *gm->Item9;
        EXPECT_TRUE(item9.child(4)->activeSelf()) << "before the price step";
        settle();
        EXPECT_EQ(item9.child(4)->activeSelf(), c.fourShown);
        EXPECT_EQ(item9.child(5)->activeSelf(), c.fiveShown);
    }
}

TEST_F(LaterStationPrices, StationsWorkWithTheirKitchensDishIdBase) {
    struct Case {
        int kitchen, base;
    };
    for (const Case c : {Case{12, 100000}, Case{16, 160000}, Case{7, 50000}, Case{game::kKitchenEaster, 1000},
                         Case{game::kKitchenInfinity, 1000}, Case{20, 200000}}) {
        SCOPED_TRACE(c.kitchen);
        restart();
        build(c.kitchen);
        EXPECT_EQ(pan(true, 0).GetCurId(), c.base);
        KitchenSettings& k = GameSetting::kitchen(c.kitchen);
        k.PriceBurrito = 10;
        k.PriceChilli = 3;  // code 2: a burrito with chilli
        const game::KitchenRecord& r = game::kitchenRecord(c.kitchen);
        EXPECT_EQ(game::laterDishPrice(r, c.base + 2), 13);
        EXPECT_EQ(game::laterDishPrice(r, c.base + 10000 + 2), 0) << "another kitchen's id";
    }
}

}  // namespace
