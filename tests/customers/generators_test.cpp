// The generator engine around the outcome tables: tutorial dishes, event guards, names, patterns,
// thieves in any kitchen, station levels and the orderable-dish query.
#include "game/customers/generators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_setting.h"

namespace {

using game::DishKind;
using game::Layer;
using game::LayerSet;

// The game settings and level flags are global state that these tests write to, for example
// station levels and a running tutorial flag. Clearing them both before and after each test keeps
// one test's values from deciding the outcome of the next, whatever order they run in.
class Generators : public ::testing::Test {
  protected:
    void SetUp() override {
        game::GameSetting::reset();
        game::LevelFlags::reset();
    }
    void TearDown() override {
        game::GameSetting::reset();
        game::LevelFlags::reset();
    }
};

// Gives the layer mask of the picture in a slot, or 0 when the slot has no picture. An order that
// was not filled therefore shows up as a failed comparison instead of a read of an empty optional.
LayerSet shownOf(const game::OrderRecord& order, int slot) {
    return order.pictures[static_cast<std::size_t>(slot)]
               ? order.pictures[static_cast<std::size_t>(slot)]->shown()
               : 0;
}

TEST_F(Generators, TutorialDishReplacesEveryMainDish1Order) {
    using enum Layer;
    struct Case {
        int kitchen;
        int id;
        LayerSet toppings;
        void (*set)(game::OrderFlags&);
    };
    // Each row turns on one tutorial flag only. Restaurant 2 has 0 as its toppings because its
    // picture is checked by table entry further down, not by layers.
    const Case cases[]{
        {2, 1, 0, [](game::OrderFlags& f) { f.tutorialRes2 = true; }},
        {4, 20008, static_cast<LayerSet>(game::bit(sauce) | game::bit(salad)),
         [](game::OrderFlags& f) { f.tutorialRes4 = true; }},
        {5, 30008, static_cast<LayerSet>(game::bit(sauce) | game::bit(salad)),
         [](game::OrderFlags& f) { f.tutorialRes5 = true; }},
        // Restaurants 6 and 7 show the layers of code 10 but order code 8, the id the tutorial prepares.
        {6, 40008, static_cast<LayerSet>(game::bit(sauce2) | game::bit(salad)),
         [](game::OrderFlags& f) { f.tutorialRes6 = true; }},
        {7, 50008, static_cast<LayerSet>(game::bit(sauce2) | game::bit(salad)),
         [](game::OrderFlags& f) { f.tutorialRes7 = true; }},
    };
    // Set before any dish is generated, because the level is read from the settings during
    // generation. The check on the sauce's level at the end of the test expects this 3.
    game::GameSetting::kitchen(5).ChilliUp = 3;
    for (const auto& c : cases) {
        // The lesson's dish must not depend on the variant, so the same id is expected for all
        // four values.
        for (const int variant : {0, 1, 4, 9}) {
            game::ScriptedInts script;
            game::OrderFlags flags;
            c.set(flags);
            game::DishGenerators gen(script, flags);
            game::OrderRecord order;
            EXPECT_EQ(gen.generate(c.kitchen, DishKind::Main1, variant, order, 0), c.id) << c.kitchen;
            // Zero draws shows that the tutorial dish is decided without using the random source,
            // so a lesson does not shift later draws.
            EXPECT_EQ(script.draws(), 0u) << c.kitchen;
            if (c.kitchen != 2) {
                EXPECT_EQ(shownOf(order, 0), game::kPlateAndMeat | c.toppings) << c.kitchen;
            } else {
                EXPECT_EQ(order.pictures[0]->entry, 1);
            }
            // Main dish 2 keeps its own rows while the tutorial runs.
            EXPECT_FALSE(gen.generate(c.kitchen, DishKind::Main2, 0, order, 1).has_value()) << c.kitchen;
        }
    }
    // Restaurant 5 dresses the tutorial's sauce from its chilli station.
    game::ScriptedInts script;
    game::OrderFlags flags;
    flags.tutorialRes5 = true;
    game::DishGenerators gen(script, flags);
    game::OrderRecord order;
    (void)gen.generate(5, DishKind::Main1, 1, order, 0);
    // The picture part records which station it came from as well as the level. Restaurant 5 must
    // name its chilli station here, although the layer itself is the sauce.
    EXPECT_EQ(game::stationName(5, order.pictures[0]->find(sauce)->station), "R5_ChilliUp");
    EXPECT_EQ(order.pictures[0]->find(sauce)->level, 3);

    // Every tutorial flag on changes nothing in a kitchen without a tutorial dish.
    game::OrderFlags all;
    all.tutorialRes2 = all.tutorialRes4 = all.tutorialRes5 = all.tutorialRes6 = all.tutorialRes7 = true;
    for (const int kitchen : {1, 3, 8, 29}) {
        game::ScriptedInts none;
        game::DishGenerators plain(none, all);
        game::OrderRecord o;
        // Variant 7 yields no dish in these kitchens, so an empty result proves that no tutorial
        // dish stepped in.
        EXPECT_FALSE(plain.generate(kitchen, DishKind::Main1, 7, o, 0).has_value()) << kitchen;
    }
}

TEST_F(Generators, EventKitchenOrdersOnlyUnderItsOwnFlag) {
    struct Case {
        int kitchen;
        // A pointer to member lets the table name a flag and the loop switch it on in a fresh
        // OrderFlags, so that just one event is active per pass.
        bool game::OrderFlags::*flag;
    };
    const Case cases[]{{game::kKitchenChristmas, &game::OrderFlags::christmasEvent},
                       {game::kKitchenEaster, &game::OrderFlags::easterEvent},
                       {game::kKitchenHalloween, &game::OrderFlags::halloweenEvent},
                       {game::kKitchenThanksgiving, &game::OrderFlags::thanksgivingEvent},
                       {game::kKitchenSpring, &game::OrderFlags::springEvent}};
    for (const auto& c : cases) {
        // Pairs each event kitchen with each event flag, 25 passes in all. Only the 5 where both
        // come from the same row may produce dishes.
        for (const auto& other : cases) {
            game::ScriptedInts script({2, 6});
            game::OrderFlags flags;
            flags.*(other.flag) = true;
            game::DishGenerators gen(script, flags);
            game::OrderRecord order;
            const bool own = c.kitchen == other.kitchen;
            // An order has three slots but there are four dish kinds, so the remainder maps kinds
            // 0 to 3 onto slots 0, 1, 2 and 0. The fourth kind would otherwise ask for slot 3,
            // which is rejected.
            for (int kind = 0; kind < game::kDishKindCount; ++kind)
                EXPECT_EQ(
                    gen.generate(c.kitchen, static_cast<DishKind>(kind), 2, order, kind % 3).has_value(), own)
                    << c.kitchen << " under " << other.kitchen;
            // Under its own flag a kitchen uses up both scripted values across the four kinds.
            // Under another flag nothing is drawn, so the event check has to come before the draw.
            EXPECT_EQ(script.draws(), own ? 2u : 0u);
        }
    }
    // The endless mode and the numbered restaurants check no flag.
    game::ScriptedInts script;
    game::DishGenerators gen(script);
    game::OrderRecord order;
    EXPECT_EQ(gen.generate(game::kKitchenInfinity, DishKind::Drink, 0, order, 0), 1062);
    EXPECT_EQ(gen.generate(3, DishKind::Side, 0, order, 1), 10063);
}

TEST_F(Generators, EveryGeneratorIsReachableByItsName) {
    std::set<std::string> names;
    for (int k = 1; k <= game::kKitchenCount; ++k)
        for (int kind = 0; kind < game::kDishKindCount; ++kind) {
            const auto ref = game::GeneratorRef{k, static_cast<DishKind>(kind)};
            const std::string name = game::generatorName(ref.kitchen, ref.kind);
            // The insert fails on a duplicate. Two generators sharing a name would make the lookup
            // by name ambiguous.
            EXPECT_TRUE(names.insert(name).second) << name;
            EXPECT_EQ(game::generatorByName(name), ref) << name;
        }
    // 46 kitchens times 4 dish kinds gives 184.
    EXPECT_EQ(names.size(), 184u);
    // Literal names guard against a mistake made alike in both directions, which the round trip
    // above would not notice.
    const std::pair<const char*, game::GeneratorRef> samples[]{
        {"RandomBurger", {1, DishKind::Main1}},
        {"RandomHotdog", {1, DishKind::Main2}},
        {"DealSoda", {1, DishKind::Drink}},
        {"DealFries", {1, DishKind::Side}},
        {"RandomBurrito", {2, DishKind::Main1}},
        {"RandomTaco", {2, DishKind::Main2}},
        {"DealSoda2", {2, DishKind::Drink}},
        {"DealFries2", {2, DishKind::Side}},
        {"RandomBurrito13", {13, DishKind::Main1}},
        {"DealFries40", {40, DishKind::Side}},
        {"DealSodaChristmas", {41, DishKind::Drink}},
        {"RandomTacoThanksgiving", {44, DishKind::Main2}},
        {"RandomBurritoInfinity", {46, DishKind::Main1}}};
    for (const auto& [name, ref] : samples) EXPECT_EQ(game::generatorByName(name), ref) << name;
    // Near misses of real names. Kitchen 2 uses plain RandomBurrito but numbered DealSoda2,
    // kitchen 1 has no number at all, and kitchen 41 goes by its event name, so a parser that
    // merely splits off a trailing number would accept too much.
    for (const char* bad :
         {"RandomBurrito2", "RandomBurrito41", "DealSoda1", "RandomTaco3x", "RandomBurger2", ""})
        EXPECT_FALSE(game::generatorByName(bad).has_value()) << bad;

    game::ScriptedInts script({5});
    game::DishGenerators gen(script);
    game::OrderRecord order;
    // The scripted 5 leads to dish 340005 in slot 2. The script is then used up, and the drink
    // that follows gets its fixed id 12.
    EXPECT_EQ(gen.call("RandomBurrito34", 4, order, 2), 340005);
    EXPECT_EQ(gen.call("DealSoda2", 4, order, 0), 12);
    // The capture has to exist before the call, since it is expected to hold the message that
    // names the unknown generator.
    engine::log::Capture capture;
    EXPECT_FALSE(gen.call("RandomPizza", 1, order, 1).has_value());
    EXPECT_TRUE(capture.contains("RandomPizza"));
}

TEST_F(Generators, PatternTablesAndTheirKitchens) {
    const auto standard = game::patternTable(game::PatternTableId::Standard);
    const auto first = game::patternTable(game::PatternTableId::Restaurant1);
    const auto late = game::patternTable(game::PatternTableId::SecondDishLate);
    ASSERT_EQ(standard.size(), 18u);
    ASSERT_EQ(first.size(), 19u);
    ASSERT_EQ(late.size(), 18u);
    for (std::size_t i = 0; i < standard.size(); ++i) {
        // In the standard table banner and pattern number agree, row 0 carrying banner 1. The late
        // table check below relies on this when it turns a banner back into a row index.
        EXPECT_EQ(standard[i].banner, static_cast<int>(i) + 1);
        // Restaurant 1 differs only in pattern 13's last slot (a drink) and its call order.
        if (i != 12) {
            EXPECT_EQ(first[i].slots, standard[i].slots) << i + 1;
        }
        // The late table shows the banner of the standard row with the same slot contents.
        const auto& row = late[i];
        // The banner is used as a 1-based key, so late banners must lie between 1 and 18. Late
        // pattern 6 has banner 15 and is compared with standard row index 14.
        const auto& same = standard[static_cast<std::size_t>(row.banner - 1)];
        EXPECT_EQ(row.slots, same.slots) << "late pattern " << i + 1;
        // Patterns 1 to 10 of the late table hold no second main dish, so it can first appear from
        // pattern 11 on.
        if (i < 10) {
            for (const auto& slot : row.slots) EXPECT_NE(slot, DishKind::Main2) << "late pattern " << i + 1;
        }
    }
    EXPECT_EQ(first[12].slots[2], DishKind::Drink);
    EXPECT_EQ(first[18].banner, 19);
    EXPECT_EQ(first[18].slots[0], DishKind::Side);

    const std::set<int> lateKitchens{2, 21, 28, 29, 30, 31, 32, 33, 34, 35};
    for (int k = 1; k <= game::kKitchenCount; ++k) {
        const auto expected = k == 1                     ? game::PatternTableId::Restaurant1
                              : lateKitchens.contains(k) ? game::PatternTableId::SecondDishLate
                                                         : game::PatternTableId::Standard;
        EXPECT_EQ(game::kitchenMenu(k)->patterns, expected) << k;
        // Pattern numbers start at 1 and only the table of kitchen 1 has a nineteenth row. Numbers
        // outside the table give null, so callers must check before dereferencing.
        EXPECT_EQ(game::patternRow(k, 19) != nullptr, k == 1) << k;
        EXPECT_EQ(game::patternRow(k, 0), nullptr);
    }
    // The same pattern number can mean different banners. Pattern 6 shows banner 15 in kitchen 2
    // but banner 6 in kitchen 3, so a pattern number must not be used as a banner directly.
    EXPECT_EQ(game::patternRow(2, 6)->banner, 15);
    EXPECT_EQ(game::patternRow(2, 11)->banner, 6);
    EXPECT_EQ(game::patternRow(3, 6)->banner, 6);
    EXPECT_EQ(game::patternRow(21, 6)->slots[1], DishKind::Side);
    EXPECT_EQ(game::patternRow(47, 1), nullptr);
}

TEST_F(Generators, FillPatternCallsTheSlotsInTheRowsOrder) {
    struct Case {
        int kitchen, pattern, variant1, variant2;
        // Slots in the order their generators ran, while ids is indexed by slot. In the first case
        // slot 1 is made first (id 1), then slot 0 (id 6), then slot 2 (drink 8). The order
        // matters because random draws are consumed in it.
        std::vector<int> callOrder;
        std::array<int, 3> ids;
    };
    // Variant levels whose dishes are fixed, so no draws are needed.
    const Case cases[]{
        {1, 13, 0, 1, {1, 0, 2}, {6, 1, 8}},
        {1, 12, 0, 1, {0, 2, 1}, {6, 9, 8}},
        {3, 11, 1, 1, {1, 0, 2}, {10062, 10002, 10063}},
        {3, 7, 1, 1, {1, 0}, {10062, 10033, 0}},
        {29, 12, 1, 1, {1, 0}, {290062, 290033, 0}},
        {29, 17, 1, 1, {1, 0, 2}, {290033, 290002, 290063}},
        {2, 6, 1, 1, {0, 1}, {1, 13, 0}},
    };
    for (const auto& c : cases) {
        game::ScriptedInts script;
        game::DishGenerators gen(script);
        game::OrderRecord order;
        gen.fillPattern(c.kitchen, *game::patternRow(c.kitchen, c.pattern), c.variant1, c.variant2, order);
        EXPECT_EQ(order.callOrder, c.callOrder) << c.kitchen << " pattern " << c.pattern;
        EXPECT_EQ(order.idFood, c.ids) << c.kitchen << " pattern " << c.pattern;
        EXPECT_EQ(script.draws(), 0u);
    }
    // A rejected variant leaves just its own slot empty.
    game::ScriptedInts script;
    game::DishGenerators gen(script);
    game::OrderRecord order;
    // Variant 5 gives no first main dish in kitchen 3, so slot 0 keeps id 0 and no picture. The
    // second main dish and the drink are still made.
    gen.fillPattern(3, *game::patternRow(3, 10), 5, 1, order);
    EXPECT_EQ(order.idFood, (std::array<int, 3>{0, 10033, 10062}));
    EXPECT_FALSE(order.pictures[0].has_value());
}

// Thieves order from the endless mode in any scene, where its stations may be unloaded (0) or broken;
// every picture index stays inside its table.
TEST_F(Generators, ThievesOrderInAnyKitchenWithPictureIndexesInRange) {
    // The clamp to 1 through 3 turns these stored levels into 1, 3, 1 and 2.
    for (const int stored : {0, 9, -4, 2}) {
        game::GameSetting::reset();
        for (const char* s :
             {"RInfinity_BurritoUp", "RInfinity_TacoUp", "RInfinity_Soda2Up", "RInfinity_NachoUp"})
            *game::GameSetting::intMember(s) = stored;
        for (const int variant : {1, 2, 4}) {
            for (const int pattern : game::kThiefPatterns) {
                // One value is enough, since a thief's order fills slot 0 alone.
                game::ScriptedInts script({variant == 4 ? 8 : 2});
                game::OrderFlags flags;
                flags.halloweenEvent = true;  // a thief in the Halloween scene still orders endless dishes
                game::DishGenerators gen(script, flags);
                game::OrderRecord order;
                // Slots 1 and 2 start with marker values, and slot 0 is cleared. Finding 55 and 66
                // unchanged afterwards proves that a theft leaves the other slots alone.
                order.idFood = {0, 55, 66};
                ASSERT_TRUE(gen.fillThief(pattern, variant, variant, order));
                const auto& p = order.pictures[0];
                ASSERT_TRUE(p.has_value()) << pattern;
                EXPECT_GE(p->level, 1);
                EXPECT_LE(p->level, 3);
                EXPECT_EQ(p->level, std::clamp(stored, 1, 3));
                const int id = order.idFood[0];
                EXPECT_GT(id, 1000);
                EXPECT_LT(id, 1064);
                // Each picture table has its own entry range: buns runs from 1 to 8, buns2 from 1
                // to 2, and the remaining tables have a single picture at entry 0.
                switch (p->table) {
                    case game::PictureTable::buns:
                        EXPECT_TRUE(p->entry >= 1 && p->entry <= 8) << id;
                        break;
                    case game::PictureTable::buns2:
                        EXPECT_TRUE(p->entry >= 1 && p->entry <= 2) << id;
                        break;
                    default:
                        EXPECT_EQ(p->entry, 0) << id;
                }
                EXPECT_EQ(order.idFood[1], 55);
                EXPECT_EQ(order.idFood[2], 66);
            }
        }
    }
    game::ScriptedInts script;
    game::DishGenerators gen(script);
    game::OrderRecord order;
    // Pattern 3 is not a thief pattern, so the call reports false and the order stays as it was.
    EXPECT_FALSE(gen.fillThief(3, 1, 1, order));
    EXPECT_EQ(order.idFood, (std::array<int, 3>{}));
}

TEST_F(Generators, StationLevelReadsItsOwnMemberAndStaysInRange) {
    using S = game::Station;
    const S later[]{S::BurritoUp, S::BurritoBunUp, S::TacoUp,  S::Cheese2Up, S::Meat2Up, S::GuacamoleUp,
                    S::ChilliUp,  S::YogurtUp,     S::SaladUp, S::NachoUp,   S::Soda2Up};
    for (const int k : {2, 3, 16, 40, game::kKitchenChristmas, game::kKitchenInfinity})
        for (const S s : later) {
            int* member = game::GameSetting::intMember(game::stationName(k, s));
            if (!member) continue;  // a station the kitchen does not have
            // Pairs of stored and expected level. Writing straight to the member and reading
            // through stationLevel shows that the name and the read refer to the same setting.
            for (const auto& [stored, read] : {std::pair{2, 2}, {3, 3}, {0, 1}, {7, 3}, {-1, 1}}) {
                *member = stored;
                EXPECT_EQ(game::stationLevel(k, s), read) << game::stationName(k, s);
            }
            *member = 0;
        }
    const S first[]{S::MeatUp,    S::TomatoUp,  S::LettuceUp, S::CheeseUp,
                    S::SausageUp, S::KetchupUp, S::SodaUp,    S::FriedUp};
    for (const S s : first) {
        int* member = game::GameSetting::intMember(game::stationName(1, s));
        // Kitchen 1 must have all eight of these stations, so a missing member is a failure here
        // and not skipped as in the loop above.
        ASSERT_NE(member, nullptr) << game::stationName(1, s);
        *member = 3;
        EXPECT_EQ(game::stationLevel(1, s), 3) << game::stationName(1, s);
        *member = 1;
    }
    EXPECT_EQ(game::stationName(13, S::Cheese2Up), "R13_Cheese2Up");
    EXPECT_EQ(game::stationName(2, S::BurritoBunUp), "BurritoBunUp");
    EXPECT_EQ(game::stationName(game::kKitchenEaster, S::YogurtUp), "REaster_YogurtUp");
    // A part without a station reads as level 1, the lowest level, so it needs no special case in
    // the picture lookup.
    EXPECT_EQ(game::stationLevel(3, S::None), 1);
}

TEST_F(Generators, OrderableDishQuery) {
    const auto r3 = game::orderableDishIds(3);
    // Ids that no variant of restaurant 3 leads to, although they have the form of its main dish
    // ids.
    for (const int never : {10001, 10004, 10005, 10007, 10011, 10014, 10031, 10032})
        EXPECT_EQ(std::count(r3.begin(), r3.end(), never), 0) << never;
    // The Halloween kitchen and the endless mode both use ids in the 1000 range, such as 1002. An
    // id alone does not identify the kitchen, which is why decodeDish also takes the kitchen
    // number.
    EXPECT_EQ(game::orderableDishIds(game::kKitchenHalloween),
              (std::vector<int>{1002, 1003, 1006, 1008, 1009, 1010, 1012, 1013, 1015, 1016, 1033, 1034, 1062,
                                1063}));
    EXPECT_EQ(game::orderableDishIds(game::kKitchenInfinity),
              (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1031, 1032, 1062, 1063}));
    EXPECT_EQ(game::orderableDishIds(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(game::orderableDishIds(39, DishKind::Main1, 3),
              (std::vector<int>{390003, 390006, 390010, 390012}));
    // The prefix is not always the kitchen number. Kitchen 13 has ids from 110000, while kitchen
    // 39 above has ids from 390000.
    EXPECT_EQ(game::orderableDishIds(13, DishKind::Main1, 0), (std::vector<int>{110009, 110015, 110016}));
    // With the last argument set, the query answers for a running tutorial and lists just the
    // lesson's dish.
    EXPECT_EQ(game::orderableDishIds(7, DishKind::Main1, 0, true), (std::vector<int>{50008}));
    EXPECT_TRUE(game::orderableDishIds(12, DishKind::Main1, 5).empty());
    // The variant does not matter for drinks, so even 99 gives the one drink.
    EXPECT_EQ(game::orderableDishIds(4, DishKind::Drink, 99), (std::vector<int>{20062}));
    EXPECT_TRUE(game::orderableDishIds(0).empty());
    // Every listed id decodes to a dish the kitchen can make.
    for (int k = 1; k <= game::kKitchenCount; ++k)
        for (const int id : game::orderableDishIds(k))
            EXPECT_TRUE(game::decodeDish(k, id).has_value()) << k << " " << id;
}

TEST_F(Generators, BadCallsWriteNothing) {
    engine::log::Capture capture;
    game::ScriptedInts script;
    game::DishGenerators gen(script);
    game::OrderRecord order;
    EXPECT_FALSE(gen.generate(3, DishKind::Drink, 0, order, 3).has_value());
    EXPECT_FALSE(gen.generate(3, DishKind::Drink, 0, order, -1).has_value());
    EXPECT_FALSE(gen.generate(0, DishKind::Drink, 0, order, 0).has_value());
    EXPECT_FALSE(gen.generate(47, DishKind::Drink, 0, order, 0).has_value());
    EXPECT_EQ(order.idFood, (std::array<int, 3>{}));
    // One warning for each rejected call: slots 3 and -1 lie outside 0 to 2, and kitchens 0 and 47
    // outside 1 to 46.
    EXPECT_EQ(capture.count(engine::log::Level::Warn), 4);
}

TEST_F(Generators, EngineRandomCoversBothEndsOfADraw) {
    // The fixed seed keeps the 400 draws the same on each run.
    engine::Random random(7);
    game::EngineIntSource source(random);
    game::DishGenerators gen(source);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        game::OrderRecord order;
        // A call without a dish enters the set as -1, which makes the comparison below fail
        // instead of going unnoticed.
        seen.insert(gen.generate(39, DishKind::Main1, 4, order, 0).value_or(-1));
    }
    EXPECT_EQ(seen, (std::set<int>{390006, 390009, 390010, 390012, 390013, 390015, 390016}));
}

TEST_F(Generators, FlagsOfTheLevelController) {
    game::GameManage manage;
    manage.springEvent = true;
    game::LevelFlags::data().tutorialRes2Running = true;
    // Event flags come from the level controller and tutorial flags from LevelFlags, so both are
    // set before this call. Without a controller the spring event reads as off.
    const auto flags = game::OrderFlags::of(&manage);
    EXPECT_TRUE(flags.springEvent);
    EXPECT_FALSE(flags.christmasEvent);
    EXPECT_TRUE(flags.tutorialRes2);
    EXPECT_FALSE(game::OrderFlags::of(nullptr).springEvent);
}

// A running lesson of restaurants 4 to 7 reaches the order: its first customer asks for the lesson's dish.
TEST_F(Generators, RunningLessonsOfRestaurantsFourToSevenOrderTheirDish) {
    struct Case {
        int kitchen;
        // A reference to the lesson's static flag, so writing through it changes the real flag
        // even though the table row is const.
        bool& running;
        int dish;
    };
    const Case cases[]{{4, game::TutorialRes4::isTutorial, 20008},
                       {5, game::TutorialRes5::isTutorial, 30008},
                       {6, game::TutorialRes6::isTutorial, 40008},
                       {7, game::TutorialRes7::isTutorial, 50008}};
    for (const auto& c : cases) {
        c.running = true;
        game::ScriptedInts script;
        game::DishGenerators gen(script, game::OrderFlags::of(nullptr));
        game::OrderRecord order;
        EXPECT_EQ(gen.generate(c.kitchen, DishKind::Main1, 4, order, 0), c.dish) << c.kitchen;
        // Switched off by hand so the lesson cannot reach the next row. The flags are then read
        // again for the second generator, which must no longer give the lesson's dish.
        c.running = false;
        game::DishGenerators after(script, game::OrderFlags::of(nullptr));
        EXPECT_NE(after.generate(c.kitchen, DishKind::Main1, 4, order, 0), c.dish) << c.kitchen;
    }
}

}  // namespace
