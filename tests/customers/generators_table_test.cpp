// Every kitchen x dish kind x variant level x drawn value: the dish id, the layers shown and the station
// behind each layer, against the outcome tables written out here kitchen group by kitchen group.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/customers/generators.h"
#include "game/state/game_setting.h"

namespace {

using game::DishKind;
using game::Layer;
using game::PictureKind;
using game::PictureTable;

// ---- The oracle ----

struct Row {
    // Both ends are inclusive. A variant level that no row of a rule covers means that no dish is
    // ordered.
    int vlo, vhi;  // variant levels taken
    int lo, hi;    // draw lo..hi; lo > hi means no draw
    // Entry v - lo belongs to drawn value v, so a drawing row needs hi - lo + 1 codes. A row
    // without a draw holds one.
    std::vector<int> codes;
};
using Rule = std::vector<Row>;
constexpr int kAny = 1000;  // stands for every variant level

// The range 1 to 0 is empty on purpose: it marks the row as one that must give its code without
// asking for a random number.
Row fixed(int vlo, int vhi, int code) {
    return {vlo, vhi, 1, 0, {code}};
}
// The first code belongs to `lo`. In draw(2, 2, 1, 3, {2, 6, 3}) a drawn 2 gives code 6.
Row draw(int vlo, int vhi, int lo, int hi, std::vector<int> codes) {
    return {vlo, vhi, lo, hi, std::move(codes)};
}

// Level 3 draws from 0 while levels 2 and 4 draw from 1, so a drawn 1 means code 6 at level 3 and
// also at level 4, but 2 at level 2 means 6 as well. The range is checked together with the code.
const Rule kFamily{fixed(1, 1, 2), draw(2, 2, 1, 3, {2, 6, 3}), draw(3, 3, 0, 5, {2, 6, 8, 12, 3, 10}),
                   draw(4, 4, 1, 8, {6, 8, 12, 13, 16, 15, 10, 9})};
// Differs from kFamily at level 1 alone, where the fixed dish is code 3 instead of 2.
const Rule kSeven{fixed(1, 1, 3), draw(2, 2, 1, 3, {2, 6, 3}), draw(3, 3, 0, 5, {2, 6, 8, 12, 3, 10}),
                  draw(4, 4, 1, 8, {6, 8, 12, 13, 16, 15, 10, 9})};
// Levels 3 and 4 share one row here, so reaching the last level adds no new dish.
const Rule kTomatoEvery{fixed(1, 1, 4), draw(2, 2, 1, 3, {9, 11, 7}), draw(3, 4, 1, 5, {9, 15, 11, 7, 16})};
// One row spans every level, so these kitchens order from the same codes whatever the variant,
// even at negative levels where most other rules give nothing.
const Rule kTrio{draw(-kAny, kAny, 1, 3, {9, 15, 16})};
const Rule kR17{draw(-kAny, kAny, 1, 7, {4, 5, 7, 8, 9, 12, 13})};
const Rule kR19{draw(-kAny, kAny, 1, 4, {10, 11, 14, 12})};
// Every code in this rule includes the sauce2 layer. Levels 2 and 3 draw from 0, level 4 from 1.
const Rule kSauce2Base{fixed(1, 1, 3), draw(2, 2, 0, 1, {3, 6}), draw(3, 3, 0, 3, {3, 6, 12, 10}),
                       draw(4, 4, 1, 7, {6, 12, 13, 16, 15, 10, 9})};
// Level 3 goes back to the single code 1 without a draw, although levels 2 and 4 on either side of
// it do draw. A rule that only grew with the level would miss this.
const Rule kWholeBurrito{fixed(1, 1, 1), draw(2, 2, 1, 2, {1, 6}), fixed(3, 3, 1),
                         draw(4, 4, 1, 8, {1, 2, 3, 4, 5, 6, 7, 8})};
// The draw is 6 or 7 and does not match the codes: 6 gives 33 and 7 gives 34. kWholeTaco draws 1
// or 2 for its pair, so the two can't share a row.
const Rule kTaco{fixed(1, 1, 33), draw(2, 4, 6, 7, {33, 34})};
const Rule kWholeTaco{fixed(1, 1, 31), draw(2, 4, 1, 2, {31, 32})};
// The one rule with a row for level 0 alone, so its steps come a level earlier: level 1 already
// draws, and levels 3 and 4 share the full list.
const Rule kBurger{fixed(0, 0, 1), draw(1, 1, 1, 2, {1, 2}), draw(2, 2, 1, 3, {1, 2, 3}),
                   draw(3, 4, 1, 5, {1, 2, 3, 4, 5})};
const Rule kHotdog{fixed(1, 1, 6), draw(2, 4, 6, 7, {6, 7})};
const Rule kTaco2{fixed(1, 1, 21), draw(2, 4, 1, 2, {21, 22})};
// For drinks and sides, which give the same dish at every level and draw nothing.
Rule anyFixed(int code) {
    return {fixed(-kAny, kAny, code)};
}

// Topping layers named by each code, spelled as in the code tables.
const std::map<int, std::set<std::string>> kToppings{
    {1, {}},
    {2, {"sauce"}},
    {3, {"sauce2"}},
    {4, {"tomato"}},
    {5, {"salad"}},
    {6, {"sauce", "sauce2"}},
    {7, {"sauce", "tomato"}},
    {8, {"sauce", "salad"}},
    {9, {"sauce2", "tomato"}},
    {10, {"sauce2", "salad"}},
    {11, {"tomato", "salad"}},
    {12, {"sauce", "sauce2", "salad"}},
    {13, {"sauce", "sauce2", "tomato"}},
    {14, {"sauce", "tomato", "salad"}},
    {15, {"sauce2", "tomato", "salad"}},
    {16, {"sauce", "sauce2", "tomato", "salad"}},
    {33, {"sauce"}},
    {34, {"sauce", "tomato"}},
};
// Restaurant 1 numbers its toppings differently, so it needs a table of its own: code 2 is tomato
// here and sauce in kToppings. Codes 6 and 7 are its second main dish and can share the table
// because they don't overlap with 1 to 5.
const std::map<int, std::set<std::string>> kBurgerToppings{{1, {}},
                                                           {2, {"tomato"}},
                                                           {3, {"tomato", "salad"}},
                                                           {4, {"tomato", "sauce"}},
                                                           {5, {"tomato", "salad", "sauce"}},
                                                           {6, {}},
                                                           {7, {"sauce"}}};

// Matches the three picture kinds checked in checkCall: separate layers, one picture on the icon,
// or one picture on the whole-dish object.
enum class Draws { Layers, Icon, DishObject };

// The value of `draws` decides which fields count: `stations` and `plate` for layers, `table` and
// `tableStation` for a whole picture. The helpers below set the fields that belong to their case.
struct KindExpect {
    Rule rule;
    Draws draws = Draws::Layers;
    // Layers: station suffix per layer ("" = plate at level 1). Whole: table and station suffix.
    std::map<std::string, std::string> stations;
    PictureTable table = PictureTable::buns;
    std::string tableStation;
    bool plate = true;
};

// `plate` is passed as false for layered drinks and sides, which show the meat layer and nothing
// else.
KindExpect layered(Rule rule, std::map<std::string, std::string> stations, bool plate = true) {
    KindExpect k;
    k.rule = std::move(rule);
    k.stations = std::move(stations);
    k.plate = plate;
    return k;
}

KindExpect whole(Rule rule, Draws draws, PictureTable table, std::string station) {
    KindExpect k;
    k.rule = std::move(rule);
    k.draws = draws;
    k.table = table;
    k.tableStation = std::move(station);
    k.plate = false;
    return k;
}

// The id is `base` plus the code and a station's name is `prefix` plus its suffix. `kinds` is
// indexed by the number of the DishKind, so its four entries must stay in that order.
struct KitchenExpect {
    int kitchen;
    int base;
    std::string prefix;
    std::array<KindExpect, 4> kinds;
};

// Gives "" for 1 and 2, "R7_" for 7 and "RHalloween_" for 43, since 43 - 41 is index 2. The names
// must stay in kitchen order, as the number is the index.
std::string prefixOf(int k) {
    if (k <= 2) return "";
    if (k <= 40) return std::string("R").append(std::to_string(k)).append("_");
    static const char* names[]{"Christmas", "Easter", "Halloween", "Thanksgiving", "Spring", "Infinity"};
    return std::string("R") + names[k - 41] + "_";
}

KitchenExpect expectOf(int k) {
    KitchenExpect e;
    e.kitchen = k;
    e.prefix = prefixOf(k);
    // Restaurants 1 and 2 return early because their codes and stations fit none of the general
    // rules below.
    if (k == 1) {
        e.base = 0;
        e.kinds[0] = layered(kBurger, {{"plate", ""},
                                       {"meat", "MeatUp"},
                                       {"tomato", "TomatoUp"},
                                       {"salad", "LettuceUp"},
                                       {"sauce", "CheeseUp"}});
        e.kinds[1] = layered(kHotdog, {{"plate", ""}, {"meat", "SausageUp"}, {"sauce", "KetchupUp"}});
        // Drawn as a single meat layer whose level comes from the soda station, without a plate.
        e.kinds[2] = layered(anyFixed(8), {{"meat", "SodaUp"}}, false);
        e.kinds[3] = layered(anyFixed(9), {{"meat", "FriedUp"}}, false);
        return e;
    }
    // All four kinds are whole pictures on the icon here, each with its own table. The first main
    // dish goes by BurritoBunUp, whereas the later whole-burrito kitchens use BurritoUp.
    if (k == 2) {
        e.base = 0;
        e.kinds[0] = whole(kWholeBurrito, Draws::Icon, PictureTable::buns, "BurritoBunUp");
        e.kinds[1] = whole(kTaco2, Draws::Icon, PictureTable::buns2, "TacoUp");
        e.kinds[2] = whole(anyFixed(12), Draws::Icon, PictureTable::drinkGlassLvls, "Soda2Up");
        e.kinds[3] = whole(anyFixed(13), Draws::Icon, PictureTable::friesServed, "NachoUp");
        return e;
    }
    // Worked out here again instead of calling the game's own lookup, so an error there can't
    // hide. Kitchen 15 gives 130000, 16 gives 160000 and 41 gives 1000.
    e.base = k > 40 ? 1000 : k <= 15 ? (k - 2) * 10000 : k * 10000;
    // In these kitchens the sauce layer follows the chilli station and sauce2 the cheese station;
    // in all others the two are swapped. The codes stay the same, so a mix-up would show in the
    // station checks and not in the ids.
    const std::set<int> chilliOnSauce{5, 8, 13, 16, 18, 19, 20, 32, 38, 39, 40};
    const bool chilli = chilliOnSauce.contains(k);
    const std::map<std::string, std::string> main1{{"plate", ""},
                                                   {"meat", "BurritoUp"},
                                                   {"sauce", chilli ? "ChilliUp" : "Cheese2Up"},
                                                   {"sauce2", chilli ? "Cheese2Up" : "ChilliUp"},
                                                   {"tomato", "YogurtUp"},
                                                   {"salad", "SaladUp"}};
    // The family rule is the default, and the lines below replace it for the kitchens they name.
    // No kitchen is named twice, so their order does not matter.
    Rule rule1 = kFamily;
    Draws draws1 = Draws::Layers;
    if (k == 7) rule1 = kSeven;
    if (k == 11 || k == 22) rule1 = kTomatoEvery;
    if (k == 13 || k == 16 || k == 18 || k == 20 || k == 32) rule1 = kTrio;
    if (k == 17) rule1 = kR17;
    if (k == 19) rule1 = kR19;
    if (k >= 38 && k <= 40) rule1 = kSauce2Base;
    // The comma joins both assignments into one statement, so the `if` governs the two together.
    if (k == 21 || k == 28 || k == 34 || k == 35 || k == 46) rule1 = kWholeBurrito, draws1 = Draws::Icon;
    // Same codes and draws as the whole-picture kitchens above, but the picture goes on the dish's
    // own object instead of the icon.
    if (k == 26 || k == 31) rule1 = kWholeBurrito, draws1 = Draws::DishObject;
    e.kinds[0] = draws1 == Draws::Layers ? layered(rule1, main1)
                                         : whole(rule1, draws1, PictureTable::buns, "BurritoUp");

    // Includes 18 and 37, whose first main dish is still layered, and leaves out 26 and 31, whose
    // taco is layered.
    const std::set<int> wholeMain2{18, 21, 28, 34, 35, 37, 46};
    e.kinds[1] =
        wholeMain2.contains(k)
            ? whole(kWholeTaco, Draws::Icon, PictureTable::buns2, "TacoUp")
            : layered(kTaco,
                      {{"plate", ""}, {"meat", "Meat2Up"}, {"sauce", "TacoUp"}, {"tomato", "GuacamoleUp"}});

    // Smaller than the set of whole tacos: 18 and 37 are missing, so they pair a whole taco with a
    // layered drink and side.
    const std::set<int> wholeSides{21, 28, 34, 35, 46};
    if (wholeSides.contains(k)) {
        e.kinds[2] = whole(anyFixed(62), Draws::Icon, PictureTable::drinkGlassLvls, "Soda2Up");
        e.kinds[3] = whole(anyFixed(63), Draws::Icon, PictureTable::friesServed, "NachoUp");
    } else {
        e.kinds[2] = layered(anyFixed(62), {{"meat", "Soda2Up"}}, false);
        e.kinds[3] = layered(anyFixed(63), {{"meat", "NachoUp"}}, false);
    }
    return e;
}

// The rows of a rule don't overlap, so the first match is the sole one. A null result tells
// checkCall to expect that nothing is ordered.
const Row* rowFor(const Rule& rule, int variant) {
    for (const auto& r : rule)
        if (variant >= r.vlo && variant <= r.vhi) return &r;
    return nullptr;
}

// Each station of each kitchen at a level of its own, so a wrong station shows as a wrong level too.
void setStationLevels() {
    game::GameSetting::reset();
    const char* suffixes[]{"BurritoUp", "BurritoBunUp", "TacoUp",  "Cheese2Up", "Meat2Up", "GuacamoleUp",
                           "ChilliUp",  "YogurtUp",     "SaladUp", "NachoUp",   "Soda2Up"};
    int n = 0;
    // Starts at 2 because restaurant 1's stations are set by the loop below. A name without a
    // setting is skipped and leaves `n` alone, so the levels run 1, 2, 3, 1 over the stations that
    // exist, and neighbours differ.
    for (int k = 2; k <= game::kKitchenCount; ++k)
        for (const char* s : suffixes)
            if (int* level = game::GameSetting::intMember(prefixOf(k) + s)) *level = 1 + (n++ % 3);
    for (const char* s :
         {"MeatUp", "TomatoUp", "LettuceUp", "CheeseUp", "SausageUp", "KetchupUp", "SodaUp", "FriedUp"})
        *game::GameSetting::intMember(s) = 1 + (n++ % 3);
}

// No station is set to -1, so a name that does not exist fails the comparison of levels instead of
// passing by chance.
int storedLevel(const std::string& name) {
    const int* level = game::GameSetting::intMember(name);
    return level ? *level : -1;
}

class GeneratorTable : public ::testing::Test {
  protected:
    void SetUp() override { setStationLevels(); }
    // The station levels live in shared game settings, so they are put back for whichever test
    // runs next in the same program.
    void TearDown() override { game::GameSetting::reset(); }

    // With all five flags on at once, the kitchen number passed to generate has to decide the
    // outcome. An ordinary kitchen must give its usual dishes in spite of them.
    game::OrderFlags allEvents() {
        game::OrderFlags f;
        f.christmasEvent = f.easterEvent = f.halloweenEvent = f.thanksgivingEvent = f.springEvent = true;
        return f;
    }

    // One call with a preset slot; checks the outcome against the oracle and returns the id written.
    void checkCall(const KitchenExpect& e, int kindIndex, int variant, const Row* row,
                   std::optional<int> value, std::set<int>& produced) {
        const auto kind = static_cast<DishKind>(kindIndex);
        const KindExpect& ke = e.kinds[static_cast<std::size_t>(kindIndex)];
        // The script holds the one value to hand out, or none where no draw is expected, so each
        // outcome is forced and not left to chance.
        game::ScriptedInts script(value ? std::vector<int>{*value} : std::vector<int>{});
        game::DishGenerators gen(script, allEvents());
        game::OrderRecord order;
        // 777 is a marker that shows whether a slot was written. The call targets the middle slot,
        // so a write that lands one place too low or too high is seen.
        order.idFood = {777, 777, 777};
        const int slot = 1;
        const auto written = gen.generate(e.kitchen, kind, variant, order, slot);
        const std::string where = game::generatorName(e.kitchen, kind) + " variant " +
                                  std::to_string(variant) + (value ? " drawn " + std::to_string(*value) : "");
        EXPECT_EQ(script.misuses(), 0) << where;
        EXPECT_EQ(order.idFood[0], 777) << where;
        EXPECT_EQ(order.idFood[2], 777) << where;
        // With no row for the level, the call must leave no trace: no id returned or written, no
        // picture, and no random number used up, which would shift later draws.
        if (!row) {
            EXPECT_FALSE(written.has_value()) << where;
            EXPECT_EQ(order.idFood[1], 777) << where;
            EXPECT_FALSE(order.pictures[1].has_value()) << where;
            EXPECT_EQ(script.draws(), 0u) << where;
            return;
        }
        // Taking off `lo` turns the drawn value into an index. For a layered taco a drawn 7 gives
        // index 7 - 6 = 1, code 34, and in kitchen 5 the id 30034.
        const int code = value ? row->codes[static_cast<std::size_t>(*value - row->lo)] : row->codes.front();
        ASSERT_TRUE(written.has_value()) << where;
        EXPECT_EQ(*written, e.base + code) << where;
        EXPECT_EQ(order.idFood[1], e.base + code) << where;
        produced.insert(e.base + code);
        if (value) {
            ASSERT_EQ(script.draws(), 1u) << where;
            // The generator asks with an exclusive upper end, so a row from 1 to 3 must appear as
            // the pair (1, 4). This catches a wrong range even when the drawn value happens to
            // give the right code.
            EXPECT_EQ(script.asked()[0], std::make_pair(row->lo, row->hi + 1)) << where;
        } else {
            EXPECT_EQ(script.draws(), 0u) << where;
        }
        // Stops the call here if there is no picture, since the next line reads it.
        ASSERT_TRUE(order.pictures[1].has_value()) << where;
        const game::DishPicture& p = *order.pictures[1];
        if (ke.draws == Draws::Layers) {
            ASSERT_EQ(p.kind, PictureKind::Layers) << where;
            // The meat layer is present in every layered picture, drinks and sides included.
            // Toppings are added for the two main dishes alone.
            std::set<std::string> expected{"meat"};
            if (ke.plate) expected.insert("plate");
            if (kindIndex < 2) {
                const auto& table = e.kitchen == 1 ? kBurgerToppings : kToppings;
                for (const auto& t : table.at(code)) expected.insert(t);
            }
            // A set leaves the order of the layers aside, so the comparison below is about which
            // ones are shown.
            std::set<std::string> shown;
            for (int i = 0; i < p.layerCount; ++i) {
                const auto& layer = p.layers[static_cast<std::size_t>(i)];
                const std::string name(game::layerName(layer.layer));
                shown.insert(name);
                // Returns from this call on an unknown layer, before at() below would throw for
                // it.
                ASSERT_TRUE(ke.stations.contains(name)) << where << " layer " << name;
                const std::string suffix = ke.stations.at(name);
                // The plate has no upgrade station, so it must report none and stay at level 1
                // whatever levels were stored.
                if (suffix.empty()) {
                    EXPECT_EQ(layer.station, game::Station::None) << where;
                    EXPECT_EQ(layer.level, 1) << where;
                } else {
                    const std::string station = e.prefix + suffix;
                    // The name and the level are both checked: levels run from 1 to 3, so two
                    // stations can share one and a matching level alone would not prove the right
                    // station.
                    EXPECT_EQ(game::stationName(e.kitchen, layer.station), station)
                        << where << " layer " << name;
                    EXPECT_EQ(layer.level, storedLevel(station)) << where << " layer " << name;
                }
            }
            EXPECT_EQ(shown, expected) << where;
            // The set comparison can't see order, so the plate's place as the first layer is
            // checked separately.
            if (ke.plate) {
                EXPECT_EQ(p.layers[0].layer, Layer::plate) << where;
            }
        } else {
            EXPECT_EQ(p.kind, ke.draws == Draws::Icon ? PictureKind::WholeIcon : PictureKind::WholeDishObject)
                << where;
            EXPECT_EQ(p.layerCount, 0) << where;
            EXPECT_EQ(p.table, ke.table) << where;
            const std::string station = e.prefix + ke.tableStation;
            EXPECT_EQ(game::stationName(e.kitchen, p.station), station) << where;
            EXPECT_EQ(p.level, storedLevel(station)) << where;
            // Burrito tables are indexed by the code itself. Taco tables count from 1, so code 21
            // in kitchen 2 and code 31 elsewhere both give entry 1. Drinks and sides stay at entry
            // 0.
            int entry = 0;
            if (ke.table == PictureTable::buns) entry = code;
            if (ke.table == PictureTable::buns2) entry = code - (e.kitchen == 2 ? 20 : 30);
            EXPECT_EQ(p.entry, entry) << where;
        }
    }
};

TEST_F(GeneratorTable, EveryKitchenKindVariantAndDrawnValue) {
    // Takes in levels below and above the ones the rules name, so the calls that must order
    // nothing are tested too. At level 0 a burger is still ordered while a hotdog is not.
    const int variants[]{-3, -1, 0, 1, 2, 3, 4, 5, 9};
    for (int k = 1; k <= game::kKitchenCount; ++k) {
        const KitchenExpect e = expectOf(k);
        std::set<int> produced;
        for (int kind = 0; kind < 4; ++kind) {
            for (const int variant : variants) {
                const Row* row = rowFor(e.kinds[static_cast<std::size_t>(kind)].rule, variant);
                // A drawing row is run once for each value in its range, so every code in it is
                // reached. All other cases take one call without a value.
                if (row && row->lo <= row->hi) {
                    for (int v = row->lo; v <= row->hi; ++v) checkCall(e, kind, variant, row, v, produced);
                } else {
                    checkCall(e, kind, variant, row, std::nullopt, produced);
                }
            }
        }
        // The query the kitchen proves its dishes against lists exactly what the generators order.
        std::set<int> listed;
        // Copied into a set, so the order of the query's result and any repeats in it don't affect
        // the comparison.
        for (const int id : game::orderableDishIds(k)) listed.insert(id);
        // The two directions differ in strictness. An id that is listed but not produced is
        // accepted if it is in this set, while an id that is produced must be listed without
        // exception.
        const std::set<int> tutorial{20008, 30008, 40008, 50008, 1};
        for (const int id : listed)
            if (!produced.contains(id)) {
                EXPECT_TRUE(tutorial.contains(id)) << "kitchen " << k << " lists " << id;
            }
        for (const int id : produced) EXPECT_TRUE(listed.contains(id)) << "kitchen " << k << " orders " << id;
        // Ends the test after the first kitchen with a failure, so one wrong rule does not bury
        // its message under those of all the later kitchens.
        if (HasFailure()) FAIL() << "first failing kitchen " << k;
    }
}

}  // namespace
