// Serving tiles of restaurants 2 to 6: first customer in spawn order, booking by finish type, combo,
// double-tap throws (never after a serve), the bin's fail condition and the plate reset.
#include <gtest/gtest.h>

#include "game/level/effects/level_effects.h"
#include "kitchen/r2_6_scene.h"

namespace {

using namespace kitchen_test;
using game::GameManage;
using game::GameSetting;

class BurritoTileTest : public KitchenTest {};

TEST_F(BurritoTileTest, ServesTheFirstCustomerInSpawnOrderAndBooksThePrice) {
    struct Case {
        int finish;
        int coins, dishes;
    };
    for (const Case c : {Case{1, 27, 0}, Case{4, 27, 1}, Case{3, 0, 0}}) {
        restart();
        prepare(3);
        GameSetting::isFinish = c.finish;
        build(3);
        auto& k = game::GameSetting::kitchen(3);
        cookBurrito();
        tap(Function::Cheese);
        k.PriceBurrito = 20;  // prices as the stations published them
        k.PriceCheese = 7;
        auto& first = customer({10016, 0, 10002});  // one more dish to come
        auto& second = customer({10002, 0, 0});
        tile(true, 0).Tap();
        EXPECT_EQ(first.idFood[2], 0);
        EXPECT_EQ(second.idFood[0], 10002);
        EXPECT_EQ(tile(true, 0).idFood, 0);
        EXPECT_EQ(burritoState(0), 0);
        EXPECT_FALSE(gm->Bugger[0]->activeSelf());
        EXPECT_EQ(GameSetting::Current_Coins, c.coins) << "finish " << c.finish;
        EXPECT_EQ(GameSetting::Current_NrDishes, c.dishes);
        EXPECT_EQ(GameManage::coutCombo, 1);
    }
}

TEST_F(BurritoTileTest, LikeLevelsBookTheLastDishOfACompletedOrder) {
    prepare(6);
    GameSetting::isFinish = 3;
    build(6);
    auto& k = game::GameSetting::kitchen(6);
    k.PriceMeat2 = 4;
    k.PriceTaco = 3;
    cookTaco();
    tap(Function::Taco);
    auto& guest = customer({40033, 0, 0});
    guest.isHeart = true;
    tile(false, 0).Tap();
    EXPECT_EQ(GameSetting::Current_NrLikes, 1);
    EXPECT_EQ(GameSetting::Current_Coins, 7);
}

TEST_F(BurritoTileTest, QuickSecondTapThrowsAnUnwantedDishButNeverAServedOne) {
    build(4);
    cookBurrito();
    GameSetting::Current_Coins = 2;
    BurritoTile& t = tile(true, 0);
    t.Tap();  // nobody wants it: the first tap only starts the window
    EXPECT_EQ(t.idFood, 20001);
    wait(0.6);
    t.Tap();  // too late for a throw: a new first tap
    EXPECT_EQ(t.idFood, 20001);
    wait(0.2);
    t.Tap();
    EXPECT_EQ(t.idFood, 0);
    EXPECT_EQ(burritoState(0), 0);
    EXPECT_EQ(GameSetting::Current_Coins, 0);
    EXPECT_FALSE(gm->restaurantCore->_gameLose->activeSelf());

    // Served right after a first tap on the same tile: the serve is not also a throw.
    cookBurrito();
    tile(true, 0).Tap();
    tap(Function::Cheese);  // now the cheese burrito someone wants
    customer({20002, 0, 0});
    GameSetting::Current_Coins = 10;
    tile(true, 0).Tap();
    EXPECT_EQ(GameSetting::Current_Coins,
              10 + game::burrito::dishPrice(*game::burrito::kitchenTable(4), 20002).value());
    // And the next dish on that plate starts a fresh window.
    cookBurrito();
    tile(true, 0).Tap();
    EXPECT_EQ(tile(true, 0).idFood, 20001);
}

TEST_F(BurritoTileTest, ThrowLosesAtOnceOnBinFinishTypes) {
    for (const int finish : {9, 15, 1}) {
        restart();
        prepare(2);
        GameSetting::isFinish = finish;
        build(2);
        cookTaco();
        tile(false, 0).Tap();
        tile(false, 0).Tap();
        EXPECT_EQ(tile(false, 0).idFood, 0);
        EXPECT_EQ(gm->restaurantCore->_gameLose->activeSelf(), finish != 1) << finish;
    }
}

TEST_F(BurritoTileTest, TheFlyingDishShowsTheLayersOfItsToppings) {
    prepare(4);
    world->pool().registerTemplate("FinishedBurrito", [](engine::Object& o) {
        customers_test::addDishPicture(o);
        o.add<game::MoveOrder>().setEnabled(false);
    });
    build(4);
    gm->finishedBurgerDish = "FinishedBurrito";
    cookBurrito();
    tap(Function::Chilli);
    tap(Function::Yogurt);
    ASSERT_EQ(tile(true, 0).idFood, 20009);
    auto& guest = customer({20009, 0, 0});
    tile(true, 0).Tap();
    game::Separation* flying = nullptr;
    for (const auto& c : gm->ListDish_Bugger[0]->children())
        if (world->pool().isSpawned(*c)) flying = c->get<game::Separation>();
    ASSERT_NE(flying, nullptr);
    using game::Layer;
    EXPECT_EQ(flying->activeLayers(), game::bit(Layer::plate) | game::bit(Layer::meat) |
                                          game::bit(Layer::sauce2) | game::bit(Layer::tomato));
    auto* move = flying->object().get<game::MoveOrder>();
    EXPECT_TRUE(move->enabled());
    EXPECT_EQ(move->_target.get(), &guest.object());
}

TEST_F(BurritoTileTest, ComboCountsServesWithinASecond) {
    build(5);
    const int id = 30063;
    for (int k = 0; k < 3; ++k) gm->List_Fried["Fried" + std::to_string(k)] = 0;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        basket(0).idFood = id;
        customer({id, 0, 0});
        basket(0).Tap();
        seen.push_back(GameManage::coutCombo);
        wait(0.5);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    wait(1.5);
    basket(0).idFood = id;
    customer({id, 0, 0});
    basket(0).Tap();
    EXPECT_EQ(GameManage::coutCombo, 1);
}

}  // namespace
