// Achievements on a map holding the shipped meta fragment: counting with and without the component, the
// finish seen at the next load, claims paying both rewards once, the report 2 s later, the low-memory
// device, the seeded upload, the tabs and paging, and the shipped table itself.
#include "game/meta/achievements/achievements.h"

#include <set>

#include "engine/random.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "meta/meta_fixture.h"
#include "platform/csv.h"

namespace meta_test {
namespace {

using game::Achievements;
using game::GameConstan;
using game::meta::AchievementData;
using game::meta::RewardType;
namespace keys = game::keys;

// Runs achievements from counting to claiming, on a small table that replaces the shipped one, and
// checks the shipped table and its parser separately. Counts go through GameConstan into the
// store, and the component turns them into finished achievements when a scene loads, which is why
// the tests write the store first and then call load() or reload(). Claims change gems, coins and
// the claimed key, and report to the game services after a delay. Rows are built later than the
// component, so the tests call buildRows() before they touch one.
const std::string kRoot = "Root/MapMeta/Achievements";
const std::string kButton = "Root/MapMeta/Buttons/Achievements";

// The title comes from the id, so the popup for id 1 shows Title1. The description stays unset.
AchievementData def(std::string id, float goal, RewardType t1, int r1, RewardType t2, int r2,
                    std::string gp) {
    AchievementData d;
    d.id = std::move(id);
    d.titleLocalized = "Title" + d.id;
    d.finishedAtValue = goal;
    d.rewardType = t1;
    d.rewardInt = r1;
    d.rewardType2 = t2;
    d.rewardInt2 = r2;
    d.id_gp = std::move(gp);
    return d;
}

class AchievementsTest : public MetaTest {
  protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The three rows differ on purpose: id 1 has two rewards and a report id, id 2 one reward
        // and no report id, id 3 no reward at all. Their goals are 100, 10 and 5.
        game::meta::setAchievementTable({def("1", 100, RewardType::Gem, 5, RewardType::Gold, 200, "gp.one"),
                                         def("2", 10, RewardType::Gold, 50, RewardType::None, 0, ""),
                                         def("3", 5, RewardType::None, 0, RewardType::None, 0, "gp.three")});
    }
    // Looked up at each call, because reload() builds the scene again and a kept reference would
    // belong to the old one.
    Achievements& achievements() { return part<Achievements>(kRoot); }
    // The rows come with the window's first opening.
    game::AchiBut& row(std::size_t i) {
        // This runs at each access, so buildRows() has to cope with rows that are already there.
        achievements().buildRows();
        return *achievements().achievementsButs.at(i)->get<game::AchiBut>();
    }
};

TEST_F(AchievementsTest, CountsFinishAtTheNextLoadAndClaimsPayOnceThenReport) {
    // One below the goal of 100. The two counts that follow bring it to 101, past the goal,
    // because the component marks an achievement finished only at a load.
    store->setFloat(keys::achievement("1"), 99);
    store->setInt(keys::achievementClaimed("3"), 1);
    load();
    EXPECT_FALSE(shown(std::string("Root/MapPopups/NewAchievement")));
    GameConstan::AchievementsUpdate("1", 1);
    GameConstan::AchievementsUpdate("1", 1);
    GameConstan::AchievementsUpdate("999", 1);  // no such definition
    GameConstan::AchievementsUpdate("3", 1);    // claimed, so finished
    EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("1")), 101);
    EXPECT_FALSE(achievements().achievementData[0].finished);  // still counting in this scene
    // Neither an unknown id nor a claimed achievement may leave a progress key behind.
    EXPECT_FALSE(store->hasKey(keys::achievement("999")));
    EXPECT_FALSE(store->hasKey(keys::achievement("3")));

    reload();
    ASSERT_TRUE(achievements().achievementData[0].finished);
    EXPECT_TRUE(achievements().achievementsButs.empty());  // no rows until the window opens
    // The row shows the stored count as it is, 101 of 100, not cut to the goal.
    EXPECT_EQ(row(0).progress->text, "UI.Words.Finished   101 / 100");
    EXPECT_TRUE(row(0).claimButton->activeSelf());
    EXPECT_EQ(row(0).reward1Amount->text, "+ 5");
    EXPECT_EQ(row(0).reward1Icon->sprite, "Gem");
    EXPECT_EQ(row(0).reward2Amount->text, "+ 200");
    EXPECT_FALSE(row(1).reward2Icon->object().activeSelf());  // None hides the second reward
    // The sign on the map button stands for a reward that waits; it goes away after the claim
    // below.
    EXPECT_TRUE(shown(kButton + "/Sign"));
    EXPECT_TRUE(shown(std::string("Root/MapPopups/NewAchievement")));
    EXPECT_EQ(textOf(std::string("Root/MapPopups/NewAchievement/Name")), "Title1");

    const int gems = GameConstan::GetGem(), coins = GameConstan::GetCoin();
    row(0).claimButton->get<engine::Button>()->click();
    // The click has hidden the button, so this calls the method directly: the claim itself has to
    // refuse a second payment, not just the button.
    achievements().ClaimAchievmentReward(0);  // a second claim pays nothing
    EXPECT_EQ(GameConstan::GetGem(), gems + 5);
    EXPECT_EQ(GameConstan::GetCoin(), coins + 200);
    EXPECT_EQ(store->getInt(keys::achievementClaimed("1")), 1);
    EXPECT_FALSE(row(0).claimButton->activeSelf());
    EXPECT_FALSE(shown(kButton + "/Sign"));

    // 1.9 s is just before the report and 2.1 s just after it. The services are then called in a
    // fixed order, and five more seconds add no further call.
    world->advance(1.9);
    EXPECT_TRUE(gameServices.calls.empty());
    world->advance(0.2);
    EXPECT_EQ(gameServices.calls, (std::vector<std::string>{"unlock gp.one", "progress gp.one 100", "show"}));
    world->advance(5);
    EXPECT_EQ(gameServices.calls.size(), 3u);
}

TEST_F(AchievementsTest, ACountWithoutTheComponentIsStillStored) {
    store->setInt(keys::achievementClaimed("3"), 1);
    GameConstan::AchievementsUpdate("2", 4);
    GameConstan::AchievementsUpdate("2", 7);
    GameConstan::AchievementsUpdate("2", 1);  // the goal of 10 was reached: the next load finishes it
    GameConstan::AchievementsUpdate("3", 1);
    GameConstan::AchievementsUpdate("77", 1);
    // 4 + 7 = 11 passes the goal of 10, so the third count is dropped and the sum is not 12. With
    // the component loaded, counting went on past the goal until the next load.
    EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("2")), 11);
    EXPECT_FALSE(store->hasKey(keys::achievement("3")));
    EXPECT_FALSE(store->hasKey(keys::achievement("77")));
}

// Keys made before a level counts: progress stays, a claimed one gets none, counts add to what is there.
TEST_F(AchievementsTest, PreparedKeysKeepProgressAndCountOn) {
    store->setFloat(keys::achievement("2"), 4);
    store->setInt(keys::achievementClaimed("3"), 1);
    GameConstan::PrepareAchievementKeys();
    // The default of -1 tells a missing key from a stored zero: id 2 keeps its 4, and id 1 must
    // have a key holding 0.
    EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("2"), -1), 4);
    EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("1"), -1), 0);
    EXPECT_FALSE(store->hasKey(keys::achievement("3")));
    GameConstan::AchievementsUpdate("1", 2);
    EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("1")), 2);
}

TEST_F(AchievementsTest, LowMemoryHidesTheWindowAndItsButtonButKeepsCounting) {
    // 3072 is the largest value that still counts as low memory; 3073 shows the window and its
    // button.
    for (const int memory : {3072, 3073}) {
        device.memory = memory;
        // Reset in each pass, so that both devices count from 3 to 4.
        store->setFloat(keys::achievement("2"), 3);
        load();
        const bool shows = memory > 3072;
        EXPECT_EQ(find(kRoot).activeSelf(), shows) << memory;
        EXPECT_EQ(find(kButton).activeSelf(), shows) << memory;
        GameConstan::AchievementsUpdate("2", 1);
        EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("2")), 4) << memory;
    }
}

TEST_F(AchievementsTest, AFinishedAchievementUploadsTheListOnOneMapStartInFour) {
    store->setFloat(keys::achievement("2"), 10);
    load();
    // The load above may already have uploaded, so the expected number starts from the count so
    // far.
    int expected = cloud.achievementUploads;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        // A second generator with the same seed predicts the draw: 0 out of 0 to 3 means an
        // upload. This works only while the upload takes the first number from the world's
        // generator after the reload; an earlier draw in the map's start would shift the result.
        engine::Random draw;
        draw.seed(seed);
        expected += draw.range(0, 4) == 0;
        world->random().seed(seed);
        reload();
        EXPECT_EQ(cloud.achievementUploads, expected) << seed;
    }
    // With a chance of one in four, 24 starts give about six uploads. The bounds catch a map that
    // uploads at no start or at each one.
    EXPECT_GT(expected, 1);
    EXPECT_LT(expected, 16);
}

TEST_F(AchievementsTest, TabsShowTheirRowsAndPagingOnlyAddsRows) {
    store->setFloat(keys::achievement("2"), 10);
    load();
    Achievements& a = achievements();
    a.buildRows();
    auto shownRows = [&] {
        std::vector<int> out;
        for (std::size_t i = 0; i < a.achievementsButs.size(); ++i)
            if (a.achievementsButs[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    };
    // Id 2 has reached its goal and sits at index 1, so the progress tab shows the rows 0 and 2
    // and the complete tab only row 1.
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 2}));
    press(kRoot + "/Window/Panel/TabComplete");
    EXPECT_TRUE(a.tabComplete);
    EXPECT_EQ(shownRows(), std::vector<int>{1});
    // A tab number that does not exist leaves the tab and its rows as they were.
    a.SwapProgressCompleteTab(3);
    EXPECT_TRUE(a.tabComplete);
    EXPECT_EQ(shownRows(), std::vector<int>{1});

    // Paging from the bottom shows up to 20 rows of the tab from where the last pass stopped.
    std::vector<AchievementData> many;
    for (int id = 1; id <= 45; ++id)
        many.push_back(def(std::to_string(id), 5, RewardType::None, 0, RewardType::None, 0, ""));
    game::meta::setAchievementTable(many);
    reload();
    Achievements& b = achievements();
    b.buildRows();
    // Hiding the rows by hand makes visible which ones a single pass turns on.
    for (auto& r : b.achievementsButs) r->setActive(false);
    // iTemp is the index at which the next pass goes on. From 3, twenty rows are 3 to 22, which
    // leaves it at 23.
    b.iTemp = 3;
    b.InfinityScroll({0, 0});
    std::vector<int> rows;
    for (std::size_t i = 0; i < b.achievementsButs.size(); ++i)
        if (b.achievementsButs[i]->activeSelf()) rows.push_back(static_cast<int>(i));
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), 3);
    EXPECT_EQ(rows.back(), 22);
    b.InfinityScroll({0, 0});  // within 0.3 s of the last pass: nothing
    EXPECT_EQ(b.iTemp, 23);
}

TEST(AchievementTable, TheShippedTableCoversEveryCountedIdWithTextsInEveryLanguage) {
    const auto table = game::meta::loadAchievementTable(game::meta::defaultAchievementFile());
    std::set<int> ids;
    std::set<std::string> textKeys;
    for (const auto& d : table) {
        ids.insert(std::stoi(d.id));
        EXPECT_GT(d.finishedAtValue, 0) << d.id;
        EXPECT_TRUE(d.rewardType != RewardType::None || d.rewardType2 != RewardType::None) << d.id;
        textKeys.insert(d.titleLocalized);
        textKeys.insert(d.descriptionLocalized);
    }
    // 446 different ids with 1 as the lowest and 446 as the highest leave no number out.
    EXPECT_EQ(ids.size(), 446u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 446);

    auto texts =
        platform::readCsvTableFile(std::filesystem::path(KITCHORA_DATA_DIR) / "localization" / "meta.csv");
    ASSERT_TRUE(texts) << texts.describe();
    std::set<std::string> present;
    for (const auto& r : texts.value().rows) {
        present.insert(r.at(0));
        // One column per language: a row shorter than the header or an empty cell would be a text
        // missing in some language.
        EXPECT_EQ(r.size(), texts.value().header.size()) << r.at(0);
        for (const auto& cell : r) EXPECT_FALSE(cell.empty()) << r.at(0);
    }
    for (const auto& key : textKeys) EXPECT_TRUE(present.count(key)) << key;
}

TEST(AchievementTable, BrokenRowsAreSkippedAndTextsFillIn) {
    // Only the first row may survive. The others repeat its number as 07 or 7, use the id 551, set
    // a goal of 0, or name a reward Silver.
    auto parsed = platform::parseCsvTable(
        "id,titleLocalized,descriptionLocalized,finishedAtValue,rewardType,rewardInt,rewardType2,rewardInt2,"
        "id_gp,"
        "restaurant,tier\n"
        "7,T,D,10,Gold,5,None,0,gp,3,2\n"
        "07,T,D,10,Gold,5,None,0,gp,0,1\n"
        "7,T,D,10,Gold,5,None,0,gp,0,1\n"
        "551,T,D,10,Gold,5,None,0,gp,0,1\n"
        "8,T,D,0,Gold,5,None,0,gp,0,1\n"
        "9,T,D,4,Silver,5,None,0,gp,0,1\n");
    ASSERT_TRUE(parsed);
    const auto rows = game::meta::parseAchievementTable(parsed.value(), "test.csv");
    ASSERT_EQ(rows.size(), 1u);
    // The placeholders come from the row's own columns: goal 10, restaurant 3, and tier 2 written
    // as the Roman numeral II.
    EXPECT_EQ(game::meta::fillAchievementText("Serve {goal} in {restaurant} {tier}", rows[0]),
              "Serve 10 in 3 II");
}

}  // namespace
}  // namespace meta_test
