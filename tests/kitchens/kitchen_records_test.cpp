// Walks every kitchen record (1 to 46) and names each row whose fields contradict one another or the
// tables built from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/customers/dish_ids.h"
#include "game/customers/kitchen_menus.h"
#include "game/kitchens/kitchen_record.h"
#include "game/kitchens/level_bands.h"

namespace game {
namespace {

// Every inconsistency of one record, as text; empty when the row holds together.
std::vector<std::string> problemsOf(const KitchenRecord& k, int expected) {
    // Problems are gathered instead of stopping at the first, so one run shows all that is wrong
    // with a row. The caller adds the kitchen number to the texts.
    std::vector<std::string> out;
    const auto fail = [&](const std::string& what) { out.push_back(what); };
    if (k.number != expected) fail("number is " + std::to_string(k.number));
    // Numbers above kRestaurantCount are the event kitchens. Comparing this flag with another
    // condition by != reports a row when exactly one of the two holds, which covers both
    // directions in one check.
    const bool event = expected > kRestaurantCount;
    if (event != (k.mode != Mode::Main)) fail("mode does not match the kitchen number");
    if (event && kitchenOf(k.mode) != expected) fail("mode belongs to another kitchen");
    if (!k.dishBase) fail("no dish base");
    if (k.menu.form == MenuForm::None) fail("no menu");
    if (k.levels == LevelStore::None) fail("no station levels");
    if (k.names == NameStyle::None) fail("no key names");
    if (k.slots == SlotColumns::None) fail("no station slots");
    if (event != (k.names == NameStyle::Event)) fail("event names on a restaurant or the reverse");

    // Menu and code spaces describe the same dishes.
    const bool wholeMain1 = k.menu.form == MenuForm::WholeDishes || k.menu.main1 == Main1Rows::Whole ||
                            k.menu.main1 == Main1Rows::WholeOnObject;
    // The menu can declare a whole-picture first dish in three ways, by its form or by either of
    // two main1 values. Whichever is used, the code space has to say the same; the burger menu is
    // exempt.
    if (k.menu.form != MenuForm::Burgers && wholeMain1 != k.wholePictureBurritos())
        fail("whole-picture menu and code space of the first dish disagree");
    // wholeMain2 is compared only for the Later form, so its value on other menus is not checked.
    if (k.menu.form == MenuForm::Later && k.menu.wholeMain2 != (k.main2Space == CodeSpace::WholeTaco))
        fail("whole-picture menu and code space of the second dish disagree");
    // The burger form, this pattern table and the FirstStatics level store must occur together: a
    // row with one of them and not the others is reported here or in the next check.
    if ((k.menu.form == MenuForm::Burgers) != (k.patterns == PatternTableId::Restaurant1))
        fail("restaurant 1's pattern table on another menu or the reverse");
    if ((k.menu.form == MenuForm::Burgers) != (k.levels == LevelStore::FirstStatics))
        fail("the first kitchen's statics on another menu or the reverse");
    if (k.menu.tutorial.flag != TutorialFlag::None) {
        const auto codes = codesOf(k.number, DishKind::Main1);
        // The lesson's code must be one of the kitchen's first dishes; a code of another dish kind
        // is reported even if the kitchen serves it.
        if (std::find(codes.begin(), codes.end(), k.menu.tutorial.code) == codes.end())
            fail("lesson dish code " + std::to_string(k.menu.tutorial.code) +
                 " is not a dish of the kitchen");
    }
    const MenuRules& r = k.rules;
    // A minimum above its maximum leaves an empty range: minFood1 3 with maxFood1 2 allows no
    // count at all. Equal values pass, leaving a single choice.
    if (r.minFood1 > r.maxFood1 || r.maxPattern < 2 || r.minFood1ForFood2Above1 > r.maxFood1)
        fail("menu rules leave no variant to order");
    if (const KitchenMenu* menu = kitchenMenu(k.number)) {
        // A row without a dish base was reported above; value_or lets the comparison go on with -1
        // instead of reading an empty optional.
        if (menu->kitchen != k.number || menu->base != k.dishBase.value_or(-1))
            fail("built menu names another kitchen or base");
    } else {
        fail("no built menu");
    }

    // Stations.
    if (k.burritoStations()) {
        // Checks the round trip: the index stored in the row must lead back to the same kitchen
        // number, or the burrito tables would serve another kitchen.
        if (burritoKitchenAt(static_cast<std::size_t>(k.burrito.index)).number != k.number)
            fail("burrito table index points at another kitchen");
        if (k.stationClass == StationClass::DragButton7) fail("burrito kitchen on the shared station class");
        if (k.ownSmoke) fail("burrito kitchen handles its own smoke");
    } else if (k.levels != LevelStore::FirstStatics && k.stationClass != StationClass::DragButton7) {
        // Reached only without burrito stations. Apart from the kitchen on FirstStatics, such a
        // row has to use the shared DragButton7 class.
        fail("station class of its own without station tables");
    }
    // Suffix 0 is valid and only a negative one counts as absent, whereas the station count must
    // be at least 1.
    if (k.upgrades.screen && (k.upgrades.classSuffix < 0 || k.upgrades.stationCount <= 0))
        fail("upgrade screen without class or stations");

    // Lessons sit on the kitchen's own levels.
    const Lesson& l = k.lesson;
    // Both ends belong to the kitchen, so a lesson may sit on its first or its last level.
    const auto onOwnLevels = [&](int level) {
        return level >= levelRestaurant(k.number) && level <= lastLevelOf(k.number);
    };
    // A row without an overlay may leave the lesson fields empty. With one, both day keys are
    // needed, but only the level of day one is checked.
    if (l.overlay && (l.dayOneKey.empty() || l.dayTwoKey.empty() || !onOwnLevels(l.dayOneLevel)))
        fail("lesson without its day keys or off the kitchen's levels");
    // A hint level of 0 means that the kitchen has no hint, and the key is then not looked at.
    if (l.hintLevel && (l.hintKey.empty() || !onOwnLevels(l.hintLevel)))
        fail("station hint without key or off the kitchen's levels");
    if (l.introductions == Introductions::Band && l.introductionRow < 0)
        fail("introduction band without row");
    return out;
}

TEST(KitchenRecords, EveryRowHoldsTogether) {
    const auto all = allKitchens();
    // Has to stop the test on a mismatch, because the loop indexes the table up to kKitchenCount -
    // 1.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kKitchenCount));
    std::ostringstream report;
    for (int n = 1; n <= kKitchenCount; ++n) {
        const KitchenRecord* k = findKitchen(n);
        ASSERT_NE(k, nullptr) << "kitchen " << n;
        // Compares addresses: findKitchen must return the table's own element, with kitchen 1 at
        // index 0, and not an equal copy.
        EXPECT_EQ(k, &all[static_cast<std::size_t>(n - 1)]) << "kitchen " << n;
        for (const std::string& p : problemsOf(*k, n)) report << "kitchen " << n << ": " << p << "\n";
    }
    // One comparison against an empty text prints the problems of all kitchens together.
    EXPECT_EQ(report.str(), "");
}

TEST(KitchenRecords, RestaurantsKeepDishBasesApartAndNumbersOutsideGiveTheEmptyRecord) {
    std::map<int, int> owner;
    for (const KitchenRecord& k : allKitchens()) {
        if (!k.restaurant() || k.number <= 2) continue;  // restaurants 1 and 2 share base 0 by their codes
        // emplace keeps an existing entry. If kitchen 5 had the base of kitchen 3, fresh would be
        // false and it would still point to 3, which gives the message both numbers.
        const auto [it, fresh] = owner.emplace(*k.dishBase, k.number);
        EXPECT_TRUE(fresh) << "kitchens " << it->second << " and " << k.number << " share a dish base";
    }
    // The values just outside both ends. findKitchen answers with null, while kitchenRecord still
    // returns a record, one whose known() is false.
    for (int n : {-1, 0, kKitchenCount + 1}) {
        EXPECT_EQ(findKitchen(n), nullptr) << n;
        EXPECT_FALSE(kitchenRecord(n).known()) << n;
    }
    // An event mode decides the kitchen by itself and the restaurant number 3 is ignored; in Main
    // mode the number decides.
    EXPECT_EQ(kitchenInPlay(Mode::Easter, 3).number, kKitchenEaster);
    EXPECT_EQ(kitchenInPlay(Mode::Main, 3).number, 3);
}

}  // namespace
}  // namespace game
