// Order patterns: the shared draw, the kitchen choice, the tutorial override, what each pattern puts on
// which banner in the kitchen in play, the thief's dish, and the check of the levels' pattern counts.
#include "game/customers/order_patterns.h"

#include <gtest/gtest.h>

#include "customers/customer_scene.h"
#include "engine/log.h"
#include "game/customers/kitchen_menus.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/tables.h"

namespace {

using customers_test::CustomerWorld;
using game::DishKind;
using game::Mode;
using game::PlayerController;

// The upper bound is exclusive, so the range 1 to 3 can only give 1 or 2, and ruling out the last
// value makes the draws alternate. The statics are reset first because lastRandomNumber outlives a
// single test and would otherwise carry another test's value into the first draw.
TEST(PatternDraw, NeverRepeatsTheLastValueAcrossCustomersAndLevels) {
    PlayerController::resetStatics();
    engine::Random random(3);
    int last = PlayerController::generateRandomNumber(random, 1, 3);
    for (int i = 0; i < 40; ++i) {
        const int next = PlayerController::generateRandomNumber(random, 1, 3);
        EXPECT_NE(next, last) << i;
        EXPECT_TRUE(next == 1 || next == 2);
        last = next;
    }
    // The thief's index draw shares the last value: a drawn pattern 1 rules out index 1 (thief pattern 2).
    for (int i = 0; i < 200; ++i) {
        // Set again in each round because a draw leaves its own result here. Without this only the
        // first of the 200 draws would be tested against 1.
        PlayerController::lastRandomNumber = 1;
        EXPECT_NE(PlayerController::generateRandomNumber(random, 0, 4), 1);
    }
}

// The range 1 to 2 holds just the value 1, which is also the last value drawn, so redrawing until
// the value differs would never end. The lower bound is expected back, with one warning per call,
// and the empty range 1 to 1 is treated the same way.
TEST(PatternDraw, ARangeOfOneValueReturnsItInsteadOfSpinning) {
    engine::Random random(3);
    PlayerController::lastRandomNumber = 1;
    engine::log::Capture log;
    EXPECT_EQ(PlayerController::generateRandomNumber(random, 1, 2), 1);  // NUM_FOOD 1
    EXPECT_EQ(PlayerController::generateRandomNumber(random, 1, 1), 1);  // NUM_FOOD 0
    EXPECT_EQ(log.count(engine::log::Level::Warn), 2);
}

TEST(KitchenChoice, EventFlagsFirstThenTheLevelBand) {
    struct Case {
        Mode mode;
        int level;
        std::optional<int> kitchen;
    };
    // The main levels sit on both sides of the band edges: 15 and 16, 40 and 41, 110 and 111.
    // Levels below 1 fall into kitchen 1, and 1551 is past the last band and has no kitchen. Event
    // modes ignore the level, so Spring still gives 45 at level 1551.
    const Case cases[]{
        {Mode::Main, -3, 1},      {Mode::Main, 0, 1},      {Mode::Main, 15, 1},    {Mode::Main, 16, 2},
        {Mode::Main, 40, 2},      {Mode::Main, 41, 3},     {Mode::Main, 110, 4},   {Mode::Main, 111, 5},
        {Mode::Main, 151, 6},     {Mode::Main, 1550, 40},  {Mode::Main, 1551, {}}, {Mode::Christmas, 5, 41},
        {Mode::Spring, 1551, 45}, {Mode::Infinity, 0, 46},
    };
    for (const Case& k : cases) EXPECT_EQ(game::orderKitchen(k.mode, k.level), k.kitchen) << k.level;

    engine::World world;
    auto& gm = world.create("Level").add<game::GameManage>();
    // With two event flags raised the order of the checks decides: Halloween comes before
    // infinity, and both come before the level band, which would have given kitchen 1 for level 5.
    gm.halloweenEvent = gm.infinityMode = true;
    EXPECT_EQ(game::orderKitchen(&gm, 5), game::kKitchenHalloween);
    // Without a GameManage there are no event flags to read, so the band alone decides: 20 lies in
    // 16 to 40, which is kitchen 2.
    EXPECT_EQ(game::orderKitchen(nullptr, 20), 2);
}

TEST(TutorialOverride, FirstMatchWins) {
    struct Case {
        const char* what;
        bool res1;
        int step;
        int countCus;
        bool res2;
        int level;
        int pattern;
        int stepAfter;
        bool res1After;
    };
    // A pattern of 4 after the call means that no rule replaced the drawn one. The second customer
    // gets pattern 2 at step 6 and at step 9, but only step 6 moves on to 7. A third customer at
    // step 9 keeps the drawn pattern and clears the first tutorial's flag, while at step 8 nothing
    // changes.
    const Case cases[]{
        {"first customer", true, 3, 1, false, 1, 1, 3, true},
        {"second customer moves to the drink lesson", true, 6, 2, false, 1, 2, 7, true},
        {"second customer past step 8", true, 9, 2, false, 1, 2, 9, true},
        {"later customer at step 9 ends the day", true, 9, 3, false, 1, 4, 9, false},
        {"later customer before step 9", true, 8, 3, false, 1, 4, 8, true},
        {"burrito lesson", false, 0, 3, true, 16, 1, 0, false},
        {"taco lesson", false, 0, 3, true, 17, 11, 0, false},
        {"no tutorial", false, 0, 1, false, 16, 4, 0, false},
    };
    for (const Case& k : cases) {
        CustomerWorld w;
        game::GameSetting::Num_Levels = k.level;
        game::GameManage& gm = w.load();
        PlayerController& c = w.spawn(0);
        auto& f = game::LevelFlags::data();
        f.tutorialRunning = k.res1;
        f.tutorialStep = k.step;
        f.tutorialRes2Running = k.res2;
        gm.CountCus = k.countCus;
        // The value 9 is a marker that no expected pattern uses. The override must leave the
        // shared last value alone, or the next draw would rule out a pattern that was forced
        // rather than drawn.
        PlayerController::lastRandomNumber = 9;
        c.Food_ID = 4;
        c.CheckSpecialFoodTutorial();
        EXPECT_EQ(c.Food_ID, k.pattern) << k.what;
        EXPECT_EQ(f.tutorialStep, k.stepAfter) << k.what;
        EXPECT_EQ(f.tutorialRunning, k.res1After) << k.what;
        EXPECT_EQ(PlayerController::lastRandomNumber, 9) << k.what;
    }
}

TEST(OrderPatterns, EachKitchenPutsItsRowOnItsBanner) {
    using K = std::optional<DishKind>;
    struct Case {
        const char* what;
        int level;
        bool christmas;
        int pattern;
        int banner;  // 0: nothing spawned
        // One entry per order slot, in slot order; an empty optional means that the slot holds no
        // dish.
        std::array<K, 3> kinds;
    };
    // Pattern and banner numbers need not agree: in restaurant 2 pattern 6 goes on banner 15 and
    // pattern 11 on banner 6. The last two rows ask for patterns their kitchens have no row for,
    // which must leave no banner and three empty slots.
    const Case cases[]{
        {"restaurant 1, 13", 5, false, 13, 13, {DishKind::Main2, DishKind::Main1, DishKind::Drink}},
        {"restaurant 1, 19", 5, false, 19, 19, {DishKind::Side, {}, {}}},
        {"restaurant 2, 6", 18, false, 6, 15, {DishKind::Main1, DishKind::Side, {}}},
        {"restaurant 2, 11", 18, false, 11, 6, {DishKind::Main2, {}, {}}},
        {"restaurant 3, 6", 41, false, 6, 6, {DishKind::Main2, {}, {}}},
        {"restaurant 21, 6", 751, false, 6, 15, {DishKind::Main1, DishKind::Side, {}}},
        {"christmas, 13", 5, true, 13, 13, {DishKind::Main2, DishKind::Main1, DishKind::Side}},
        {"restaurant 3, 19", 41, false, 19, 0, {}},
        {"restaurant 1, 20", 5, false, 20, 0, {}},
    };
    for (const Case& k : cases) {
        CustomerWorld w;
        game::GameSetting::Num_Levels = k.level;
        game::GameManage& gm = w.load();
        gm.christmasEvent = k.christmas;
        PlayerController& c = w.spawn(0);
        // The pattern is set by hand and ShowOrder called directly, so neither the random draw nor
        // the tutorial override can change which row is tested.
        c.Food_ID = k.pattern;
        c.ShowOrder();
        // Dereferenced without a check, which holds because the levels in the table all lie inside
        // a band. It reads the same flags on gm as the order does, so with the Christmas flag
        // level 5 belongs to the Christmas kitchen and not to kitchen 1.
        const int kitchen = *game::orderKitchen(&gm, k.level);
        if (k.banner == 0) {
            EXPECT_FALSE(c.objInitFood) << k.what;
        } else {
            ASSERT_TRUE(c.objInitFood) << k.what;
            EXPECT_EQ(c.objInitFood->name(), "Banner" + std::to_string(k.banner)) << k.what;
            EXPECT_TRUE(c.objInitFood->isDescendantOf(*c.MenuOrder)) << k.what;
        }
        for (std::size_t s = 0; s < 3; ++s) {
            const int id = c.idFood[s];
            const auto dish = game::decodeDish(kitchen, id);
            // An id that decodes to nothing becomes an empty K, so unused slots compare equal to
            // the empty entries of the table.
            EXPECT_EQ(dish ? K(dish->kind) : K(), k.kinds[s]) << k.what << " slot " << s << " id " << id;
        }
    }
}

TEST(OrderPatterns, LayeredDishesAreDrawnOnTheirIcons) {
    CustomerWorld w;
    w.load();
    PlayerController& c = w.spawn(0);
    c.Food_ID = 10;  // main 1, main 2, drink
    c.ShowOrder();
    ASSERT_TRUE(c.objInitFood);
    const auto& icons = c.objInitFood->get<game::MenuOrder>()->listFood;
    const game::LayerSet main1 = icons[0]->object().get<game::Separation>()->activeLayers();
    const game::LayerSet drink = icons[2]->object().get<game::Separation>()->activeLayers();
    // Only the plate and meat bits are compared here, because the toppings on top of them may
    // differ from order to order.
    EXPECT_EQ(main1 & game::kPlateAndMeat, game::kPlateAndMeat);
    const auto code = game::decodeDish(3, c.idFood[0]);
    ASSERT_TRUE(code);
    // The layers are worked out again from the ordered id and must equal the ones drawn; otherwise
    // the banner would show a different dish from the one the customer accepts.
    EXPECT_EQ(game::layersOfCode(game::CodeSpace::Toppings, code->code), main1);
    // A drink uses the meat layer alone, with no plate bit.
    EXPECT_EQ(drink, game::bit(game::Layer::meat));
}

TEST(OrderPatterns, ThiefGetsOneEndlessDishOnItsBanner) {
    struct Case {
        int thiefPattern;
        int banner;
        DishKind kind;
    };
    for (const Case& k : {Case{1, 1, DishKind::Main1}, Case{2, 2, DishKind::Drink},
                          Case{6, 6, DishKind::Main2}, Case{18, 18, DishKind::Side}}) {
        CustomerWorld w;
        w.load();
        PlayerController& c = w.spawn(0, 1);
        c.ShowThiefOrder(k.thiefPattern);
        ASSERT_TRUE(c.objInitFood) << k.thiefPattern;
        EXPECT_EQ(c.objInitFood->name(), "Banner" + std::to_string(k.banner));
        // The thief's id is decoded with the infinity kitchen, not with the kitchen of the level
        // being played.
        const auto dish = game::decodeDish(game::kKitchenInfinity, c.idFood[0]);
        ASSERT_TRUE(dish) << k.thiefPattern << " id " << c.idFood[0];
        EXPECT_EQ(dish->kind, k.kind);
        EXPECT_EQ(c.idFood[1], 0);
        EXPECT_EQ(c.idFood[2], 0);
    }
    CustomerWorld w;
    w.load();
    PlayerController& c = w.spawn(0, 1);
    // Pattern 3 is not one of the thief's patterns, so no banner appears and the first slot stays
    // 0.
    c.ShowThiefOrder(3);
    EXPECT_FALSE(c.objInitFood);
    EXPECT_EQ(c.idFood[0], 0);
}

TEST(OrderPatterns, LevelRowsWithTooFewPatternsAreNamed) {
    engine::log::Capture log;
    // Row 0 is not a level and is skipped although it holds 0. Rows 2 and 4 fall short, since a
    // draw that may not repeat its last value needs at least two patterns, which row 1 just meets.
    const int rows[]{0, 2, 1, 5, 0, 18};
    EXPECT_EQ(game::checkPatternCounts(rows, "gameplay"), 2);
    EXPECT_TRUE(log.contains("gameplay row 2 has 1"));
    EXPECT_TRUE(log.contains("gameplay row 4 has 0"));
}

TEST(OrderPatterns, EveryShippedLevelDrawsFromPatternsItsKitchenHas) {
    for (int m = 0; m < game::kModeCount; ++m) {
        const auto mode = static_cast<Mode>(m);
        game::LevelTableLists lists;
        game::GameSettingData setting;
        ASSERT_TRUE(game::loadGameplayRow(game::defaultTablesFolder(), mode, 1, lists, setting)) << m;
        // A list holding only row 0 would let the loop below run zero times and the test pass
        // without checking a level.
        ASSERT_GT(lists.NUM_FOOD.size(), 1u) << m;
        EXPECT_EQ(game::checkPatternCounts(lists.NUM_FOOD, game::gameplayFileName(mode)), 0);
        for (std::size_t level = 1; level < lists.NUM_FOOD.size(); ++level) {
            // Only the main mode picks its kitchen by level; the event modes have one kitchen
            // each, so level 1 serves for all of their rows.
            const int kitchen = *game::orderKitchen(mode, mode == Mode::Main ? static_cast<int>(level) : 1);
            const int patterns = lists.NUM_FOOD[level];
            // Every pattern the draw can give has a row, so no customer of the level orders nothing.
            EXPECT_NE(game::patternRow(kitchen, patterns), nullptr)
                << game::gameplayFileName(mode) << " level " << level << " draws up to " << patterns;
        }
    }
}

}  // namespace
