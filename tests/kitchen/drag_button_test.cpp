// Restaurant 1's stations: prices when shown, burger toppings, plates, pans, the bin and the fryer.
#include <gtest/gtest.h>

#include "kitchen/kitchen_scene.h"

namespace kitchen_test {
namespace {

using game::GameSetting;

// Taps the kitchen stations of a KitchenWorld and reads back plate and pan states, tile dish ids,
// prices, clocks and coins. The order of calls matters: building a KitchenWorld resets the game
// settings, load() then shows the stations, and showing is what publishes prices and starts the
// drink clocks. Tests that need other levels or flags at that moment are therefore plain TESTs
// that write them between the two steps. The fixture covers the rest with a level that is already
// loaded. Pans are driven by running the world's time until their clocks report cooked or burnt.
class DragButtonTest : public ::testing::Test {
  protected:
    KitchenWorld k;
    void SetUp() override {
        // KitchenWorld sets two burger plates; this raises it to three before load(), so the tests
        // below can expect all three built plates to take buns.
        GameSetting::Dish_Bugger_Num = 3;
        k.load();
    }
    // Puts plate states and their tile dish ids straight into the burger line.
    void burgerLine(std::initializer_list<int> states) {
        int i = 0;
        for (int s : states) {
            // Only the state table and the tile id are written, not the pictures, so a test that
            // looks at a layer depends on what the tap itself shows.
            game::GameManage::writeState(k.gm().SetState_ListDish_Bugger, "Bugger" + std::to_string(i), s);
            // A burger's dish id is its state minus one from state 2 on, and 0 for an empty plate
            // or a lone bun: states 1, 3, 2 give ids 0, 2, 1.
            k.burgerTile(i).idFood = s >= 2 ? s - 1 : 0;
            ++i;
        }
    }
};

// Price of row r at level l is (r - 1) * 3 + l in the fixture's table.
constexpr int price(int row, int level) {
    // The result is also the position in the fixture's index list, whose entries equal their
    // positions: row 9 at level 2 is 8 * 3 + 2 = 26.
    return (row - 1) * 3 + level;
}

TEST(DragButtonPrices, EveryShownStationPublishesItsRowAtItsLevel) {
    KitchenWorld k;
    // Two stations leave level 1, so a station that read another one's level would publish a price
    // that does not match its row here.
    GameSetting::TomatoUp = 2;
    GameSetting::CheeseUp = 3;
    k.load();
    using S = game::GameSettingData;
    struct Case {
        // A pointer to member lets one loop read ten different settings from the shared
        // GameSetting data.
        int S::*field;
        int expected;
    };
    const Case cases[] = {
        {&S::PriceLettuce, price(13, 1)}, {&S::PriceTomato, price(9, 2)},  {&S::PriceKetchup, price(10, 1)},
        {&S::PriceSausage, price(7, 1)},  {&S::PriceChesse, price(12, 3)}, {&S::PriceMeat, price(8, 1)},
        {&S::PriceBurger, price(6, 1)},   {&S::PriceHotdog, price(5, 1)},  {&S::PricePotato, price(15, 1)},
        {&S::PriceSoda, price(11, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(GameSetting::data().*c.field, c.expected);
}

TEST(DragButtonPrices, DoubleCoinsDoublesOnceAndLaterShowsPublishAgain) {
    KitchenWorld k;
    // The flag has to be up before load(), because the price is worked out while the station is
    // being shown.
    game::GameConstan::doubleCoin = true;
    k.load();
    EXPECT_EQ(GameSetting::PriceBurger, 2 * price(6, 1));
    // Shown again at a higher level: the new price, doubled once.
    engine::Object& bun = k.object("Kitchen/Stations/Bun1");
    // Changing BurgerUp alone publishes nothing; the station has to be hidden and shown again. Row
    // 6 goes from 16 to 18, so the doubled price goes from 32 to 36.
    bun.setActive(false);
    GameSetting::BurgerUp = 3;
    bun.setActive(true);
    EXPECT_EQ(GameSetting::PriceBurger, 2 * price(6, 3));
    // A level outside the table keeps the last price and does not compound the doubling.
    bun.setActive(false);
    // Level 99 of row 6 would be position 114, while the table ends at 45. Two shows follow, so a
    // price doubled from its own last value would have grown from 36 to 144.
    GameSetting::BurgerUp = 99;
    bun.setActive(true);
    bun.setActive(false);
    bun.setActive(true);
    EXPECT_EQ(GameSetting::PriceBurger, 2 * price(6, 3));
}

TEST(DragButtonPrices, HiddenStationsPublishNothingUntilTheMenuShowsThem) {
    // Menu 1, 0, 0 shows Tomato and leaves Lettuce, Bun2, Sausage and Potato hidden, so their
    // prices keep the 0 of a fresh game.
    KitchenWorld k(1, 0, 0);
    k.load();
    EXPECT_EQ(GameSetting::PriceTomato, price(9, 1));
    EXPECT_EQ(GameSetting::PriceLettuce, 0);
    EXPECT_EQ(GameSetting::PriceHotdog, 0);
    EXPECT_EQ(GameSetting::PricePotato, 0);
}

TEST_F(DragButtonTest, ToppingsFollowTheLatticeOnTheFirstPlateThatTakesThem) {
    // One tap on a line of three plates: the states before it, the slot that changes, that slot's
    // new state and the picture layer that must then be visible.
    struct Case {
        const char* station;
        std::vector<int> before;
        int slot;  // -1: nothing changes
        int after;
        const char* layer;
    };
    // The order of toppings does not matter to the result. From 2, a patty on a bun, tomato gives
    // 3, cheese 23 and lettuce 24; the pairs are 4 (tomato, lettuce), 5 (tomato, cheese) and 25
    // (lettuce, cheese); 6 holds all three. In the first case plate 0 has just a bun and is passed
    // over, plate 1 goes from 3 to 5, and plate 2 could have taken the cheese but comes later.
    const Case cases[] = {
        {"Cheese", {1, 3, 2}, 1, 5, "sauce"},  // the edge the stations were written for
        {"Tomato", {2, 0, 0}, 0, 3, "tomato"},  {"Lettuce", {2, 0, 0}, 0, 24, "salad"},
        {"Cheese", {2, 0, 0}, 0, 23, "sauce"},  {"Lettuce", {3, 0, 0}, 0, 4, "salad"},
        {"Cheese", {4, 0, 0}, 0, 6, "sauce"},   {"Lettuce", {5, 0, 0}, 0, 6, "salad"},
        {"Tomato", {23, 0, 0}, 0, 5, "tomato"}, {"Lettuce", {23, 0, 0}, 0, 25, "salad"},
        {"Tomato", {24, 0, 0}, 0, 4, "tomato"}, {"Cheese", {24, 0, 0}, 0, 25, "sauce"},
        {"Tomato", {25, 0, 0}, 0, 6, "tomato"}, {"Tomato", {6, 3, 1}, -1, 0, ""},
        {"Lettuce", {1, 1, 1}, -1, 0, ""},      {"Cheese", {0, 6, 25}, -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " on " + std::to_string(c.before[0]) + "," +
                     std::to_string(c.before[1]) + "," + std::to_string(c.before[2]));
        for (int i = 0; i < 3; ++i) k.gm().Bugger[static_cast<std::size_t>(i)]->setActive(false);
        for (int i = 0; i < 3; ++i) k.gm().Bugger[static_cast<std::size_t>(i)]->setActive(true);
        // The cases share one KitchenWorld, so the last tap's result is still in the table; all
        // three slots are overwritten here.
        burgerLine({c.before[0], c.before[1], c.before[2]});
        k.tap(c.station);
        for (int i = 0; i < 3; ++i) {
            // The other two slots are compared with their old states, which catches a tap that
            // tops more than one plate. With slot -1 no index matches, so all three must be
            // unchanged.
            const int want = i == c.slot ? c.after : c.before[static_cast<std::size_t>(i)];
            EXPECT_EQ(k.burgerState(i), want) << "slot " << i;
            EXPECT_EQ(k.burgerTile(i).idFood, want >= 2 ? want - 1 : 0) << "slot " << i;
        }
        if (c.slot >= 0) {
            const auto* dish = k.gm().Bugger[static_cast<std::size_t>(c.slot)]->get<game::Separation>();
            // The layer is a plain character pointer, so one side is made a std::string to compare
            // the text and not the addresses. Whatever is neither tomato nor salad means the sauce
            // layer, which is where cheese appears.
            EXPECT_TRUE(dish->layerObject(c.layer == std::string("tomato")  ? game::Layer::tomato
                                          : c.layer == std::string("salad") ? game::Layer::salad
                                                                            : game::Layer::sauce)
                            ->activeSelf());
        }
    }
}

TEST_F(DragButtonTest, AToppingNoPlateTakesPlaysNoSound) {
    // State 1 is a bun without a patty, and no topping goes on it.
    burgerLine({1, 1, 1});
    auto& sound = k.sound();
    (void)sound;
    // The count is taken before the tap and compared afterwards, so sounds made during loading do
    // not matter.
    const int before = k.sounds(sound.clips.sound_materialOther);
    k.tap("Lettuce");
    EXPECT_EQ(k.sounds(sound.clips.sound_materialOther), before);
    EXPECT_EQ(k.burgerState(0), 1);
}

TEST_F(DragButtonTest, BunAndPattyGoToTheFirstFreePlateAndPan) {
    // Buns fill the plates from slot 0 upwards, and the surplus tap must leave the three states at
    // 1.
    k.tap("Bun1", 4);  // the fourth finds every plate taken
    for (int i = 0; i < 3; ++i) EXPECT_EQ(k.burgerState(i), 1);
    const auto* plate = k.gm().Bugger[0]->get<game::Separation>();
    EXPECT_TRUE(k.gm().Bugger[0]->activeSelf());
    EXPECT_TRUE(plate->plate->activeSelf());
    // The name is the layer's stem plus the level, as looks() builds it; the patty's raw picture
    // below follows the same pattern.
    EXPECT_EQ(plate->plate->get<engine::Image>()->sprite, "plate1");

    k.tap("Meat");
    EXPECT_EQ(k.panState(false, 0), 1);
    EXPECT_EQ(k.panState(false, 1), 0);
    EXPECT_TRUE(k.gm().Meat[0]->activeSelf());
    EXPECT_EQ(k.gm().Meat[0]->get<game::SeparationCooking>()->meat->get<engine::Image>()->sprite,
              "patty-raw1");
    game::TimeCooking& clock = k.clock(false, 0);
    EXPECT_TRUE(clock.isShown());
    // The clock starts with the full cooking time, 4 from the KitchenWorld constructor, because
    // fast cooking is off here.
    EXPECT_FLOAT_EQ(clock._timeNum, GameSetting::TimeMeat);
    EXPECT_TRUE(k.pan(false, 0).cookSmoke()) << "cooking smoke on the patty";
}

TEST(DragButtonFastCooking, HalvesThePanTimeExactly) {
    KitchenWorld k;
    // An odd time shows whether the half is exact: 5 must give 2.5, where whole-number division
    // would give 2.
    GameSetting::TimeMeat = 5;
    game::GameConstan::fastCooking = true;
    k.load();
    k.tap("Meat");
    EXPECT_FLOAT_EQ(k.clock(false, 0)._timeNum, 2.5f);
}

TEST_F(DragButtonTest, CookedPattyGoesOnABunAndFreesItsPan) {
    k.tap("Bun1");
    k.tap("Meat");
    k.cookPan(false, 0);
    // cookPan() gives up silently at its frame limit, so this stops the test if the patty never
    // got cooked.
    ASSERT_TRUE(k.pan(false, 0).MeatComplete);
    k.pan(false, 0).Tap();
    // Serving moves the patty in one tap: the plate goes from 1 to 2, the tile gets dish id 1, and
    // the pan's flag, state, picture and clock are all cleared for the next patty.
    EXPECT_EQ(k.burgerState(0), 2);
    EXPECT_EQ(k.burgerTile(0).idFood, 1);
    EXPECT_FALSE(k.pan(false, 0).MeatComplete);
    EXPECT_EQ(k.panState(false, 0), 0);
    EXPECT_FALSE(k.gm().Meat[0]->activeSelf());
    EXPECT_FALSE(k.clock(false, 0).object().activeSelf());
}

TEST_F(DragButtonTest, CookedPattyWithoutABunRemindsOnlyWhenAPlateIsFree) {
    k.tap("Meat");
    k.cookPan(false, 0);
    auto& sound = k.sound();
    // No bun was placed, so the cooked patty has nowhere to go; the plates are empty, and the
    // reminder asks for a bun.
    k.pan(false, 0).Tap();
    EXPECT_TRUE(k.gm().reminderDish1->activeSelf());
    EXPECT_EQ(k.sounds(sound.clips.sound_button_closed), 1);

    // Every plate holds a dish: no reminder, no sound.
    k.gm().reminderDish1->setActive(false);
    // States 3, 2 and 4 are dishes with a patty already, so no plate could take a bun either. The
    // sound count must stay at the 1 from the first tap.
    burgerLine({3, 2, 4});
    k.pan(false, 0).Tap();
    EXPECT_FALSE(k.gm().reminderDish1->activeSelf());
    EXPECT_EQ(k.sounds(sound.clips.sound_button_closed), 1);
    // Either way the patty stays and its clock runs on to burnt.
    EXPECT_EQ(k.panState(false, 0), 1);
    // Eleven seconds is longer than the 10.1 that burnPatty() needs after cooking. The pan state
    // of 1 just before means occupied, raw or cooked; MeatComplete and burn tell how far the patty
    // is.
    k.run(11);
    EXPECT_TRUE(k.pan(false, 0).burn);
}

TEST_F(DragButtonTest, AllPansBusyThePattyTapOnlyBouncesButStillMovesTheTutorial) {
    // The fixture has two round pans in use, so two taps fill them. The tutorial flag goes up
    // after those taps, leaving the third as the one that may record a step.
    k.tap("Meat", 2);
    game::TutorialController::isTutorial = true;
    k.scene.tutorial->steps.clear();
    k.tap("Meat");
    EXPECT_EQ(k.panState(false, 0), 1);
    EXPECT_EQ(k.panState(false, 1), 1);
    EXPECT_EQ(k.scene.tutorial->steps, std::vector<int>{2});
}

// Burns patty 0 by running its clock through the burn window.
void burnPatty(KitchenWorld& k) {
    // The patty lands in the first free pan, so pan 0 has to be empty on entry; the clock that is
    // run and the pan that is tapped later are both number 0.
    k.tap("Meat");
    k.cookPan(false, 0);
    // Counted from the moment the patty is cooked, this lets the burn window pass.
    k.run(10.1);
}

TEST(DragButtonBin, ABurntItemCostsThreeCoinsNeverBelowZero) {
    // 2 coins minus 3 would be -1 and stops at 0, while 10 minus 3 is 7. The world is rebuilt for
    // each pair because emptying the pan uses up the burnt patty.
    for (const auto& [coins, left] : {std::pair{2, 0}, std::pair{10, 7}}) {
        KitchenWorld k;
        k.load();
        burnPatty(k);
        ASSERT_TRUE(k.pan(false, 0).burn);
        // isBurnt is a static flag beside the pan's own burn field; binning the patty has to clear
        // both.
        ASSERT_TRUE(game::DragButton::isBurnt);
        GameSetting::Current_Coins = coins;
        k.pan(false, 0).Tap();
        EXPECT_EQ(GameSetting::Current_Coins, left);
        EXPECT_FALSE(k.pan(false, 0).burn);
        EXPECT_FALSE(game::DragButton::isBurnt);
        EXPECT_TRUE(game::DragButton::ItemsRecycleBin);
        EXPECT_EQ(k.panState(false, 0), 0);
        EXPECT_FALSE(k.gm().Meat[0]->activeSelf());
        EXPECT_FALSE(k.pan(false, 0).burnSmoke());
        EXPECT_TRUE(k.scene.bin->get<engine::Animator>()->triggerSet("Open"));
    }
}

TEST(DragButtonBin, TrashFinishTypesLoseAtOnce) {
    for (int type = 1; type <= 15; ++type) {
        KitchenWorld k;
        k.load();
        burnPatty(k);
        // The constructor sets finish type 1, and the type under test is written after burning, so
        // the tap on the burnt pan is what meets it.
        GameSetting::isFinish = type;
        k.pan(false, 0).Tap();
        // Four of the fifteen types end the level when something is binned; for the others the
        // lose screen must stay hidden and errorPlay false.
        const bool trash = type == 7 || type == 9 || type == 12 || type == 15;
        EXPECT_EQ(k.scene.lose->activeSelf(), trash) << "finish type " << type;
        EXPECT_EQ(game::LevelFlags::data().errorPlay, trash) << "finish type " << type;
    }
}

TEST_F(DragButtonTest, TutorialBurntPattyOpensTheBinForFree) {
    burnPatty(k);
    // The flag is raised after burnPatty(), so the patty is cooked and burnt under normal rules
    // and the lesson covers just the bin tap.
    game::TutorialController::isTutorial = true;
    GameSetting::Current_Coins = 10;
    k.pan(false, 0).Tap();
    EXPECT_EQ(GameSetting::Current_Coins, 10);
    // Unlike a normal bin tap, the burn flag stays set and the 10 coins do not drop to 7; the
    // lesson is moved to step 12 instead.
    EXPECT_TRUE(k.pan(false, 0).burn);
    EXPECT_EQ(k.scene.tutorial->steps.back(), 12);
}

TEST_F(DragButtonTest, HotDogLineBunSausageKetchup) {
    k.tap("Bun2");
    k.tap("Sausage");
    EXPECT_FLOAT_EQ(k.clock(true, 0)._timeNum, GameSetting::TimeSausage);
    k.cookPan(true, 0);
    k.pan(true, 0).Tap();
    EXPECT_EQ(k.hotdogState(0), 2);
    // Hot dog dish ids are the state plus four: 2 gives 6, and with ketchup 3 gives 7.
    EXPECT_EQ(k.hotdogTile(0).idFood, 6);
    EXPECT_EQ(k.panState(true, 0), 0);
    k.tap("Ketchup");
    EXPECT_EQ(k.hotdogState(0), 3);
    EXPECT_EQ(k.hotdogTile(0).idFood, 7);
    // Slot 0 is at 3 and takes no second ketchup, and the tap must not spill over to the empty
    // slot 1.
    k.tap("Ketchup");  // no hot dog in state 2 left
    EXPECT_EQ(k.hotdogState(1), 0);
}

TEST_F(DragButtonTest, BurntSausageGoesToTheBin) {
    k.tap("Sausage");
    k.cookPan(true, 0);
    k.run(10.1);
    ASSERT_TRUE(k.pan(true, 0).burn);
    GameSetting::Current_Coins = 5;
    k.pan(true, 0).Tap();
    // The sausage costs the same three coins as a patty: 5 becomes 2.
    EXPECT_EQ(GameSetting::Current_Coins, 2);
    EXPECT_EQ(k.panState(true, 0), 0);
    EXPECT_FALSE(k.gm().Sausage[0]->activeSelf());
}

// Writes basket states in slot order, Fried0 first, where 1 is full and 0 empty. The basket
// objects are not shown or filled, just the table.
void setBaskets(KitchenWorld& k, std::initializer_list<int> full) {
    int n = 0;
    for (int f : full) game::GameManage::writeState(k.gm().List_Fried, "Fried" + std::to_string(n++), f);
}

TEST_F(DragButtonTest, FryerStartsOnlyWithAnEmptyBasketItsLevelAllows) {
    // The level is raised after loading, so the tap has to read the current value. Level 2 allows
    // baskets 0 and 1; the first is full and the second empty, which is enough to start.
    GameSetting::MachineUp = 2;
    setBaskets(k, {1, 0, 0});
    k.tap("Potato");
    EXPECT_EQ(k.state(k.gm().StateMachine, "Machine"), 1);
    EXPECT_TRUE(k.gm().ClockMachine->activeSelf());
    EXPECT_FLOAT_EQ(k.gm().ClockMachine->get<game::TimeCooking>()->_timeNum, GameSetting::TimeFried);
    // Child 0 of the fryer is its body, so child(n) is raw portion n; at fries level 1 the second
    // portion stays hidden.
    EXPECT_TRUE(k.gm().Item9->child(1)->activeSelf());
    EXPECT_FALSE(k.gm().Item9->child(2)->activeSelf()) << "fries level 1 shows one portion";

    // Running just past the frying time empties the machine into the allowed baskets. Basket 2 is
    // beyond level 2 and stays empty.
    k.run(GameSetting::TimeFried + 0.1);
    EXPECT_EQ(k.state(k.gm().StateMachine, "Machine"), 0);
    EXPECT_EQ(k.state(k.gm().List_Fried, "Fried1"), 1);
    EXPECT_EQ(k.state(k.gm().List_Fried, "Fried2"), 0) << "machine level 2 fills two baskets";
    EXPECT_EQ(k.gm().Fried[1]->get<game::DragOderFood>()->idFood, 9);
    EXPECT_TRUE(k.gm().Fried[1]->activeSelf());
    EXPECT_FALSE(k.gm().Item9->child(1)->activeSelf());

    // Both allowed baskets full: only the tap sound.
    auto& sound = k.sound();
    // Basket 2 is still empty now but not allowed, so the machine must stay at 0, while the tap is
    // heard once more.
    const int taps = k.sounds(sound.clips.sound_materialOther);
    k.tap("Potato");
    EXPECT_EQ(k.state(k.gm().StateMachine, "Machine"), 0);
    EXPECT_EQ(k.sounds(sound.clips.sound_materialOther), taps + 1);
}

TEST_F(DragButtonTest, FoodOrderKindDoesNotEvenBounce) {
    engine::Object& o = k.object("Kitchen/Stations/Bun1");
    auto& b = *o.get<game::DragButton>();
    // The same object is given one kind and then another, so the kind is the only thing that
    // differs between the two taps.
    b.FoodID = Kind::FoodOder;
    b.Tap();
    EXPECT_FALSE(k.world->tweens().isTweening(o));
    b.FoodID = Kind::Coke;
    b.Tap();
    EXPECT_TRUE(k.world->tweens().isTweening(o));
    k.run(0.5);
    // Half a second lets the bounce finish, and the scale must be exactly the starting one, or
    // repeated taps would slowly change the station's size.
    EXPECT_EQ(o.localScale, b.initialScale);
}

TEST(DragButtonDrinks, TheDrinkStationStartsTheClocksOfItsLevel) {
    for (int level = 1; level <= 3; ++level) {
        KitchenWorld k;
        // The drink clocks start while the level loads, so the level and the fast cooking flag are
        // both set first.
        GameSetting::CokeUp = level;
        game::GameConstan::fastCooking = level == 3;
        k.load();
        auto& gm = k.gm();
        // Level 1 has one clock, level 2 two and level 3 three. Looking at the last clock of each
        // group shows that the whole group was reached.
        EXPECT_EQ(gm.ClockCoke->activeSelf(), level == 1);
        EXPECT_EQ(gm.ClockCokeUp1[1]->activeSelf(), level == 2);
        EXPECT_EQ(gm.ClockCokeUp2[2]->activeSelf(), level == 3);
        const engine::Object& first = level == 1   ? *gm.ClockCoke
                                      : level == 2 ? *gm.ClockCokeUp1[0]
                                                   : *gm.ClockCokeUp2[0];
        // TimeSoda is 2; fast cooking is on for level 3 alone and halves it to 1.
        EXPECT_FLOAT_EQ(first.get<game::TimeCooking>()->_timeNum, level == 3 ? 1.0f : 2.0f);
    }
}

}  // namespace
}  // namespace kitchen_test
