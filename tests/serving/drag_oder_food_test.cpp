// Restaurant 1's serving tile: who gets the dish, value booking, combo, the bin and the tile resets.
#include <gtest/gtest.h>

#include "kitchen/kitchen_scene.h"

namespace kitchen_test {
namespace {

using game::GameManage;
using game::GameSetting;

// Each TEST_F gets its own KitchenWorld, loaded before the body runs. Tests that must set a finish
// type or fast cooking before loading use plain TEST and build the world themselves.
class ServingTest : public ::testing::Test {
  protected:
    KitchenWorld k;
    void SetUp() override { k.load(); }
    // A finished dish on burger plate i, as the stations leave it.
    void dishOn(int i, int dishId) {
        // The plate state holds the dish id plus one, so dish 2 is written as 3 and 0 is left to
        // mean a free plate. State, visible plate and the tile's idFood are set together because a
        // serve has to clear all three.
        GameManage::writeState(k.gm().SetState_ListDish_Bugger, "Bugger" + std::to_string(i), dishId + 1);
        k.gm().Bugger[static_cast<std::size_t>(i)]->setActive(true);
        k.burgerTile(i).idFood = dishId;
    }
    // The pause runs before the tap, so after is the gap in seconds since the previous action.
    // Combo and double tap tests depend on that gap.
    void serve(int i, double after = 0) {
        if (after > 0) k.run(after);
        k.burgerTile(i).Tap({0, 0});
    }
};

TEST_F(ServingTest, AnEmptyTileDoesNothingAtAll) {
    auto& sound = k.sound();
    // The order has two closed slots holding 0, the same value as the empty tile's idFood, so a
    // plain comparison of ids would find a match here.
    k.addCustomer({1, 0, 0});
    k.burgerTile(0).Tap({0, 0});
    EXPECT_EQ(k.sounds(sound.clips.sound_materialOther), 0);
    EXPECT_EQ(k.sounds(sound.clips.sound_ServeFood), 0);
    EXPECT_EQ(k.gm().currentSpawnedCustomer[0]->get<game::PlayerController>()->idFood[0], 1);
}

TEST_F(ServingTest, TheFirstCustomerInSpawnOrderGetsItsFirstMatchingSlot) {
    auto& first = k.addCustomer({2, 0, 2});
    // This customer wants the dish in its very first slot, yet must wait until both matching slots
    // of the earlier one are closed. The first tap turns {2, 0, 2} into {0, 0, 2}, the second
    // closes slot 2.
    auto& second = k.addCustomer({2, 0, 0});
    dishOn(0, 2);
    serve(0);
    EXPECT_EQ(first.idFood, (std::array<int, 3>{0, 0, 2}));
    EXPECT_EQ(second.idFood[0], 2);
    dishOn(0, 2);
    serve(0);
    EXPECT_EQ(first.idFood[2], 0);
    EXPECT_EQ(second.idFood[0], 2);
    // The plate and tile are free again for the next dish.
    EXPECT_EQ(k.burgerState(0), 0);
    EXPECT_EQ(k.burgerTile(0).idFood, 0);
    EXPECT_FALSE(k.gm().Bugger[0]->activeSelf());
}

TEST_F(ServingTest, AGoneCustomerIsSkipped) {
    auto& gone = k.addCustomer({1, 0, 0});
    auto& next = k.addCustomer({1, 0, 0});
    // The destroyed customer came first and wanted the same dish, so a serve that still counted it
    // would leave next unserved.
    gone.object().destroy();
    k.world->frames(1);
    dishOn(0, 1);
    serve(0);
    EXPECT_EQ(next.idFood[0], 0);
}

TEST(ServingBooking, ThePriceGoesWhereTheFinishTypeCountsIt) {
    struct Case {
        int finishType;
        bool liked;
        int coins, dishes, likes;  // after serving the last open slot of an order
    };
    // Burger price 16 + 22 in the fixture's table; the order's earlier drink cost 31.
    const int burger = 38, drink = 31;
    // Types 1, 11, 4 and 14 add up both serves, 31 + 38 = 69, and 4 and 14 also count two dishes.
    // Types 3 and 15 book only the serve that completes the order, 38, and type 3 counts a like
    // only when the heart is set. Type 0 books nothing.
    const Case cases[] = {
        {1, false, drink + burger, 0, 0}, {11, false, drink + burger, 0, 0},
        {4, false, drink + burger, 2, 0}, {14, false, drink + burger, 2, 0},
        {3, true, burger, 0, 1},          {3, false, burger, 0, 0},
        {15, true, burger, 0, 1},         {0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("finish type " + std::to_string(c.finishType) + (c.liked ? " liked" : ""));
        KitchenWorld k;
        // Set ahead of load, so the finish type is already in place while the scene starts.
        GameSetting::isFinish = c.finishType;
        k.load();
        // Two open slots: the drink closes the first and the burger the second, which makes the
        // burger the serve that completes the order.
        auto& customer = k.addCustomer({8, 1, 0});
        customer.isHeart = c.liked;
        // The id is put on the tile by hand, which skips the soda clock.
        k.object("Kitchen/Soda").get<game::DragOderFood>()->idFood = 8;
        k.object("Kitchen/Soda").get<game::DragOderFood>()->Tap({0, 0});
        k.burgerTile(0).idFood = 1;
        k.burgerTile(0).Tap({0, 0});
        EXPECT_EQ(customer.idFood, (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(GameSetting::Current_Coins, c.coins);
        EXPECT_EQ(GameSetting::Current_NrDishes, c.dishes);
        EXPECT_EQ(GameSetting::Current_NrLikes, c.likes);
    }
}

TEST_F(ServingTest, ServesAtMostASecondApartBuildACombo) {
    auto& customer = k.addCustomer({1, 1, 1});
    (void)customer;
    // Four customers with three slots each want twelve burgers, more than the seven served below,
    // so no tap misses for lack of an order.
    for (int i = 0; i < 3; ++i) k.addCustomer({1, 1, 1});
    std::vector<int> chain;
    for (int n = 0; n < 6; ++n) {
        dishOn(0, 1);
        serve(0, n == 0 ? 0 : 0.8);
        chain.push_back(GameManage::coutCombo);
    }
    // The fifth quick serve completes the combo and puts the counter back to 0, so the sixth
    // begins a new chain at 1.
    EXPECT_EQ(chain, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    int badges = 0;
    // Badges are counted among the background's children, and only active ones, so hidden objects
    // with the same component do not add to the number.
    for (const auto& child : k.scene.background->children())
        if (child->get<game::ComboController>() && child->activeSelf()) ++badges;
    EXPECT_EQ(badges, 3) << "popups at the third, fourth and fifth serve";

    dishOn(0, 1);
    // The counter stood at 1 before this serve, so a chain that went on would read 2.
    serve(0, 1.5);
    EXPECT_EQ(GameManage::coutCombo, 1) << "a serve after a long gap starts again";
}

TEST_F(ServingTest, ASecondQuickTapBinsAnUnwantedPlate) {
    k.addCustomer({6, 0, 0});
    dishOn(0, 2);
    // Binning costs three coins, as the next test shows with 10 becoming 7. Starting from 2 checks
    // that the total stops at 0 and does not go negative.
    GameSetting::Current_Coins = 2;
    serve(0, 0.6);  // first tap only starts the timer
    EXPECT_EQ(k.burgerTile(0).idFood, 2);
    serve(0, 0.3);
    EXPECT_EQ(k.burgerTile(0).idFood, 0);
    EXPECT_EQ(k.burgerState(0), 0);
    EXPECT_FALSE(k.gm().Bugger[0]->activeSelf());
    EXPECT_EQ(GameSetting::Current_Coins, 0);
    EXPECT_TRUE(k.scene.bin->get<engine::Animator>()->triggerSet("Open"));
    EXPECT_FALSE(k.scene.lose->activeSelf());
}

TEST(ServingBin, ABinnedPlateLosesOnlyTheTrashFinishTypes) {
    // Both types pay the three coins; only type 9 also shows the lose screen and raises errorPlay.
    for (const int type : {1, 9}) {
        KitchenWorld k;
        GameSetting::isFinish = type;
        k.load();
        GameSetting::Current_Coins = 10;
        k.burgerTile(0).idFood = 3;
        // Time passes before the first tap so that it opens a new pair. The two taps then come
        // with no time between them, which counts as a double tap.
        k.run(0.6);
        k.burgerTile(0).Tap({0, 0});
        k.burgerTile(0).Tap({0, 0});
        EXPECT_EQ(GameSetting::Current_Coins, 7);
        EXPECT_EQ(k.scene.lose->activeSelf(), type == 9);
        EXPECT_EQ(game::LevelFlags::data().errorPlay, type == 9);
    }
}

TEST_F(ServingTest, ATapThatServesIsNeverAlsoADoubleTap) {
    auto& customer = k.addCustomer({2, 0, 0});
    // With this finish type a binned plate would lose the level, so a wrong double tap would show
    // at once on the lose screen.
    GameSetting::isFinish = 9;
    dishOn(0, 1);
    serve(0, 0.6);    // nobody wants dish 1: the tap timer starts
    k.tap("Tomato");  // now it is dish 2
    // Only 0.1 s after the first tap, well inside the double tap time, but the dish now has a
    // taker and the serve must come before the bin.
    serve(0, 0.1);
    EXPECT_EQ(customer.idFood[0], 0);
    EXPECT_GT(GameSetting::Current_Coins, 0);
    EXPECT_FALSE(k.scene.lose->activeSelf());
    EXPECT_FALSE(k.scene.bin->get<engine::Animator>()->triggerSet("Open"));
}

TEST_F(ServingTest, TutorialStepFourKeepsTheBurgerOnADoubleTap) {
    game::TutorialController::isTutorial = true;
    game::TutorialController::CurrentStep = 4;
    dishOn(0, 1);
    serve(0, 0.6);
    // The same quick second tap that bins a plate in ordinary play; at step 4 the burger stays and
    // no tutorial step is asked for.
    serve(0, 0.1);
    EXPECT_EQ(k.burgerTile(0).idFood, 1);
    EXPECT_TRUE(k.scene.tutorial->steps.empty());
}

TEST_F(ServingTest, TheTutorialMovesOnAfterAServe) {
    k.addCustomer({1, 1, 0});
    game::TutorialController::isTutorial = true;
    game::TutorialController::CurrentStep = 4;
    dishOn(0, 1);
    serve(0);
    dishOn(0, 1);
    serve(0);
    // The scene's tutorial records the steps it is sent to: the first serve leads to 5, the second
    // to 8.
    EXPECT_EQ(k.scene.tutorial->steps, (std::vector<int>{5, 8}));
}

TEST(ServingDrinks, AServedDrinkReArmsItsCupWithTheSodaTime) {
    for (const bool fast : {false, true}) {
        KitchenWorld k;
        // Set before load because loading already starts the first drink's clock.
        game::GameConstan::fastCooking = fast;
        k.load();
        k.addCustomer({8, 8, 0});
        auto& cup = *k.object("Kitchen/Soda").get<game::DragOderFood>();
        auto& clock = *cup.clock->get<game::TimeCooking>();
        // The extra tenth of a second lets the fixed step pass the end of the clock. With fast
        // cooking the drink is ready well before that.
        k.run(GameSetting::TimeSoda + 0.1);
        ASSERT_EQ(cup.idFood, 8) << "the first drink is ready";
        EXPECT_EQ(cup.glass->sprite, "glass-full1");
        cup.Tap({0, 0});
        EXPECT_EQ(cup.idFood, 0);
        EXPECT_EQ(cup.glass->sprite, "glass-empty1");
        EXPECT_TRUE(clock.isShown());
        // The refill takes the soda time of 2 s, or half of it with fast cooking.
        EXPECT_FLOAT_EQ(clock._timeNum, fast ? 1.0f : 2.0f);
        k.run(clock._timeNum + 0.1);
        EXPECT_EQ(cup.idFood, 8) << "the clock puts the next drink on the cup";
    }
}

TEST_F(ServingTest, ServedFriesFreeTheirBasket) {
    k.addCustomer({9, 0, 0});
    engine::Object& basket = *k.gm().Fried[1];
    basket.setActive(true);
    GameManage::writeState(k.gm().List_Fried, "Fried1", 1);
    auto& tile = *basket.get<game::DragOderFood>();
    tile.idFood = 9;
    tile.Tap({0, 0});
    EXPECT_EQ(k.state(k.gm().List_Fried, "Fried1"), 0);
    // The serve switches off the basket's picture, so the check is on the Image component and not
    // on the object being active.
    EXPECT_FALSE(basket.get<engine::Image>()->enabled());
    EXPECT_EQ(tile.idFood, 0);
    EXPECT_EQ(GameSetting::Current_Coins, GameSetting::PricePotato);
}

TEST_F(ServingTest, TheFlyingDishShowsTheLayersOfItsId) {
    struct Case {
        int dish;
        bool tomato, salad, sauce;
    };
    // The order of the cases matters because flying copies are pooled: dish 1 follows dish 4 and
    // must not keep its tomato and sauce, and dish 5 must then show every layer again.
    for (const Case c :
         {Case{4, true, false, true}, Case{1, false, false, false}, Case{5, true, true, true}}) {
        SCOPED_TRACE("dish " + std::to_string(c.dish));
        k.addCustomer({c.dish, 0, 0});
        dishOn(0, c.dish);
        serve(0);
        engine::Object* fly = nullptr;
        for (const auto& child : k.burgerTile(0).object().children())
            if (child->get<game::MoveOrder>() && child->activeSelf()) fly = child.get();
        ASSERT_TRUE(fly);
        const auto* dish = fly->get<game::Separation>();
        EXPECT_TRUE(dish->meat->activeSelf());
        EXPECT_EQ(dish->tomato->activeSelf(), c.tomato);
        EXPECT_EQ(dish->salad->activeSelf(), c.salad);
        EXPECT_EQ(dish->sauce->activeSelf(), c.sauce);
        // Customers from earlier rounds stay in the list with closed orders, so the flight has to
        // head for the newest one.
        EXPECT_EQ(fly->get<game::MoveOrder>()->_target.get(), k.gm().currentSpawnedCustomer.back().get());
        k.run(1);  // the flight ends and the copy goes back to the pool
    }
}

TEST_F(ServingTest, AHotDogWithoutKetchupFliesWithoutSauce) {
    GameManage::writeState(k.gm().SetState_ListDish_Hotdog, "Hotdog0", 2);
    k.addCustomer({6, 0, 0});
    auto& tile = k.hotdogTile(0);
    tile.object().setActive(true);
    tile.idFood = 6;
    tile.Tap({0, 0});
    engine::Object* fly = tile.object().findChild("FlyHotdog");
    ASSERT_TRUE(fly);
    EXPECT_FALSE(fly->get<game::Separation>()->sauce->activeSelf());
    EXPECT_EQ(k.hotdogState(0), 0);
}

TEST_F(ServingTest, ATapThroughInputServes) {
    k.addCustomer({1, 0, 0});
    dishOn(0, 1);
    engine::Object& tile = k.burgerTile(0).object();
    // Pointer input is given in screen coordinates while the tile's position is in the scene, so
    // it is converted first.
    const engine::Vec2 at = k.world->input().sceneToScreen(tile.position().xy());
    k.world->input().pointerDown(at);
    k.world->input().pointerUp(at);
    k.world->frames(1);
    EXPECT_EQ(k.burgerTile(0).idFood, 0);
    EXPECT_EQ(k.gm().currentSpawnedCustomer[0]->get<game::PlayerController>()->idFood[0], 0);
}

}  // namespace
}  // namespace kitchen_test

namespace kitchen_test {
namespace {

// The whole road of two orders through the stations, pans, clocks and tiles at the fixed step.
TEST(KitchenRound, BurgersHotDogDrinkAndFriesMadeAtTheStationsPayTheirIngredients) {
    // The first customer's {3, 7, 8} is a burger with tomato and lettuce, a hot dog with ketchup
    // and a drink; the second's {5, 9, 0} is the same burger with cheese, and fries. Nothing is
    // put on the tiles by hand here.
    KitchenWorld k;
    k.load();
    auto& first = k.addCustomer({3, 7, 8});
    auto& second = k.addCustomer({5, 9, 0});

    // Two burgers on two pans at once.
    k.tap("Bun1", 2);
    k.tap("Meat", 2);
    k.tap("Bun2");
    k.tap("Sausage");
    k.tap("Potato");
    // Both burger pans were started together, so waiting for pan 1 covers pan 0 too. The first
    // argument picks the pans: false for burgers, true for sausages.
    k.cookPan(false, 1);
    k.pan(false, 0).Tap();
    k.pan(false, 1).Tap();
    k.tap("Tomato", 2);
    k.tap("Lettuce", 2);
    k.tap("Cheese");  // the first plate takes it: plate 0 becomes dish 5, plate 1 stays dish 3
    EXPECT_EQ(k.burgerTile(0).idFood, 5);
    EXPECT_EQ(k.burgerTile(1).idFood, 3);
    k.cookPan(true, 0);
    k.pan(true, 0).Tap();
    k.tap("Ketchup");

    using S = GameSetting;
    // The expected pay is built from the ingredient prices, so it follows the price table when
    // that changes.
    const int burger3 = S::PriceBurger + S::PriceMeat + S::PriceTomato + S::PriceLettuce;
    const int hotdog7 = S::PriceHotdog + S::PriceSausage + S::PriceKetchup;
    // Guards against a table of zeros, with which the sum below would hold without any payment.
    EXPECT_GT(burger3, 0);
    k.burgerTile(0).Tap({0, 0});  // dish 5: only the second customer wants it
    k.burgerTile(1).Tap({0, 0});
    k.hotdogTile(0).Tap({0, 0});
    auto& cup = *k.object("Kitchen/Soda").get<game::DragOderFood>();
    // The drink and the fries became ready while the burgers and the sausage were cooking, so no
    // further wait is needed.
    ASSERT_EQ(cup.idFood, 8);
    cup.Tap({0, 0});
    auto& fries = *k.gm().Fried[0]->get<game::DragOderFood>();
    ASSERT_EQ(fries.idFood, 9);
    fries.Tap({0, 0});

    EXPECT_EQ(first.idFood, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(second.idFood, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(S::Current_Coins,
              burger3 + (burger3 + S::PriceChesse) + hotdog7 + S::PriceSoda + S::PricePotato);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(k.burgerState(i), 0);
    EXPECT_EQ(k.hotdogState(0), 0);
    EXPECT_EQ(k.state(k.gm().List_Fried, "Fried0"), 0);
    // An order closes its slots at the tap, but it is checked as done only after a second, which
    // leaves the dishes time to arrive.
    k.run(1);
    EXPECT_TRUE(first.isOrderDone);
    EXPECT_TRUE(second.isOrderDone);
}

}  // namespace
}  // namespace kitchen_test
