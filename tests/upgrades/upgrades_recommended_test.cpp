// The recommended upgrade: the two-pass walk over the shipped priority lists, and the badge on screen.
#include "game/upgrades/upgrades_recommended.h"

#include <map>

#include "game/upgrades/upgrade_data.h"
#include "upgrade_fixture.h"

namespace {

using game::upgrades::kNothingToRecommend;
using game::upgrades::recommendedStep;
using game::upgrades::Screen;
using upgrades_test::UpgradeScreen;

// The list is built at the first call and kept until the program ends, so the references handed
// out stay valid. An unknown kitchen is recorded as a failure and answered with the first screen,
// which lets the caller go on.
const Screen& shippedScreen(int kitchen) {
    static const std::vector<Screen> all = game::upgrades::screens(game::upgrades::UpgradeData::shipped());
    for (const Screen& s : all)
        if (s.kitchen == kitchen) return s;
    ADD_FAILURE() << "no screen for kitchen " << kitchen;
    return all.front();
}

// The walk of a screen's list with every station at `others` but those named.
int walk(int kitchen, int others, const std::map<std::string, int>& levels = {}) {
    // Holds one level per step in list order, so the result is a position in the shipped list. A
    // station listed more than once gets the same level at each place.
    std::vector<std::optional<int>> steps;
    for (const std::string& station : shippedScreen(kitchen).reco) {
        // Names must match exactly. A key in `levels` that the list lacks has no effect, so a
        // misspelt station silently stays at `others`.
        const auto it = levels.find(station);
        steps.emplace_back(it == levels.end() ? others : it->second);
    }
    return recommendedStep(steps);
}

// A station at 1 is found in the first pass, one at 2 in the second, whose steps come later in the
// list: kitchen 12 with pans and plates at 3 and the rest at 2 gives 17, not a low number.
TEST(RecommendedUpgrade, TheShippedListsPickTheirStepsAsTheOrderSays) {
    struct Case {
        const char* what;
        int kitchen, others;
        std::map<std::string, int> levels;
        int step;
    };
    // Used with `others` at 3, so the entries at 3 only repeat that default; what counts is
    // Square_Pan and Tomato at 2. Both qualify in the second pass, and the one listed earlier
    // wins.
    const std::map<std::string, int> r1SecondPass = {{"Round_Pan", 3},  {"Dish_Bugger", 3}, {"Coke", 3},
                                                     {"Meat", 3},       {"Chesse", 3},      {"Lettuce", 3},
                                                     {"Square_Pan", 2}, {"Tomato", 2}};
    const Case cases[] = {
        {"a new player: the round pans", 1, 1, {}, 0},
        {"a new player elsewhere: the burrito pans", 9, 1, {}, 0},
        {"all at the top", 1, 3, {}, kNothingToRecommend},
        {"all at the top, Easter", game::kKitchenEaster, 3, {}, kNothingToRecommend},
        {"restaurant 1, second pass: square pans before tomatoes", 1, 3, r1SecondPass, 18},
        {"restaurants 3 to 40, second pass: the burrito before the drink",
         12,
         2,
         {{"Pan_Burrito", 3}, {"Dish_Burrito", 3}},
         17},
        {"restaurants 3 to 40 put the burrito first in the second pass",
         12,
         2,
         {{"Pan_Burrito", 3}, {"Dish_Burrito", 3}, {"Soda", 3}},
         17},
        {"restaurant 2 keeps the drink first in both passes",
         2,
         2,
         {{"Pan_Burrito", 3}, {"Dish_Burrito", 3}, {"Soda", 3}},
         18},
        {"restaurant 2 tests its burrito buns", 2, 3, {{"BurritoBun", 1}}, 5},
        {"Easter tests its sour cream there", game::kKitchenEaster, 3, {{"Yogurt", 1}}, 5},
        {"the first pass wins over the second", 3, 2, {{"Taco", 1}}, 13},
        {"the last station at the top, another below one: nothing",
         1,
         3,
         {{"Tomato", 0}},
         kNothingToRecommend},
        {"the last station below the top, nothing else matching: step 0", 1, 3, {{"Soda", 4}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(c.kitchen, c.others, c.levels), c.step);
    }
}

TEST(RecommendedUpgrade, StepsWithoutATileArePassedOver) {
    // A step without a tile keeps its place in the count: the station at level 1 is reported as
    // step 1, not 0.
    const std::vector<std::optional<int>> levels = {std::nullopt, 1, 2, 2};
    EXPECT_EQ(recommendedStep(levels), 1);
    // No station is at 1, so the second pass decides: it skips the gap and picks the level 2 at
    // index 3.
    const std::vector<std::optional<int>> second = {std::nullopt, 3, std::nullopt, 2};
    EXPECT_EQ(recommendedStep(second), 3);
}

using RecommendedBadge = UpgradeScreen;

TEST_F(RecommendedBadge, TheFirstWalkWaitsForTheLoadsAndFollowsTheScenesOwnList) {
    // The burrito pans are the only station given a level; the others load at 1, so this alone
    // moves the recommendation off step 0.
    store.setInt("R7_Pan1Up", 2);
    // A level number of another restaurant's band does not change the screen's list.
    open(7, 20);
    int badges = 0;
    // Adding the bool counts the badges over the whole screen, so a second badge left on another
    // tile fails the test as well as a missing one.
    for (auto* t : w.findObjectsOfType<game::upgrades::UpgradeTile>(true)) badges += shown(*t, "Reco");
    EXPECT_EQ(badges, 1);
    EXPECT_TRUE(shown(tile(3), "Reco")) << "the burrito plates come after the burrito pans at level 2";
    auto* reco = w.findObjectOfType<game::UpgradesRecommended>(true);
    ASSERT_NE(reco, nullptr);
    // The step counts from 0 along the list and is not the product id: the plates are product 3
    // but step 1.
    EXPECT_EQ(reco->orderNr, 1);
}

}  // namespace
