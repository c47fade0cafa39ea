// Level and upgrade table loading: row-to-level copies, read-once lists, checked rows and failed reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "game/state/level_tables.h"
#include "game/state/upgrade_tables.h"
#include "state_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Drives the path from CSV text to game state: the first request for a table parses the whole file
// into lists, and that request and later ones copy a single row out of those lists. The row tests
// write small files to a TempFolder and use local lists and settings, while the tests built on
// StateTest go through the loader classes, which fill the static GameSetting and GameConstan.
// Index 0 of a list is a placeholder, so a level number or an upgrade position is used directly as
// the index. Upgrade tables follow the same pattern with three rows per station. kCorrupt points
// to prepared files that must fail to load.
const fs::path kCorrupt = fs::path(KITCHORA_TEST_DATA_DIR) / "tables_corrupt";

// A folder of its own per test, removed afterwards.
class TempFolder {
  public:
    // The process id keeps test programs that run side by side apart, and the static counter
    // separates folders within one process, so two tests in process 4211 get names ending in
    // 4211_0 and 4211_1.
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("kitchora_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    // The error_code overload makes remove_all report filesystem errors through ec instead of
    // throwing. A destructor is noexcept by default, so an exception leaving it would end the
    // whole test run.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Binary mode keeps the \r\n line ends exactly as the test wrote them. The stream is a
    // temporary that closes at the end of the statement, so the text is on file before a loader
    // opens it.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << text;
    }
    [[nodiscard]] const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Expected settings of one level. The cases fill it by position, so the order of the fields and
// the order of the numbers in each case must change together.
struct LevelCase {
    Mode mode;
    int level;
    int cus, time, patience, star1, star2, star3, numFood, finish;
    float gapMin, gapMax;
    int food1, food2, food3;
};

class LevelTablesTest : public state_test::StateTest {};

TEST_F(LevelTablesTest, CommittedTablesGiveEachLevelItsOwnRow) {
    // First and last levels of the first two restaurants' borders, the last main level, the last
    // Easter level and the last endless level.
    const LevelCase cases[] = {
        {Mode::Main, 1, 5, 70, 45, 20, 25, 35, 2, 1, 6, 10, 0, 0, 0},
        {Mode::Main, 15, 12, 96, 45, 60, 90, 185, 19, 1, 4, 7, 3, 2, 1},
        {Mode::Main, 16, 8, 94, 42, 3, 5, 8, 4, 3, 6, 10, 1, 0, 0},
        {Mode::Main, 1550, 24, 126, 30, 9, 14, 24, 18, 15, 3, 5, 4, 4, 1},
        {Mode::Easter, 30, 20, 140, 33, 13, 20, 26, 18, 12, 4, 7, 4, 4, 1},
        {Mode::Infinity, 12, 34, 150, 32, 240, 400, 645, 18, 7, 4, 6, 4, 4, 1},
    };
    // One loader serves all the cases and writes to the same static settings, so a field that a
    // load fails to overwrite shows up as the previous case's value.
    LevelTableLoader loader;
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(int(c.mode)) + " level " + std::to_string(c.level));
        // Stops the test when a load fails, because the checks below would otherwise compare
        // against the settings of the case before.
        ASSERT_TRUE(loader.LoadLevel(c.mode, c.level));
        EXPECT_EQ(GameSetting::CUS_NUM, c.cus);
        EXPECT_EQ(GameSetting::TIME_LEVEL, c.time);
        EXPECT_EQ(GameSetting::TIME_CUS, c.patience);
        EXPECT_EQ(GameSetting::STAR1, c.star1);
        EXPECT_EQ(GameSetting::STAR2, c.star2);
        EXPECT_EQ(GameSetting::STAR3, c.star3);
        EXPECT_EQ(GameSetting::NUM_FOOD, c.numFood);
        EXPECT_EQ(GameSetting::isFinish, c.finish);
        // Comparing the whole vector also fixes its length: a load that appended to the old gaps
        // instead of replacing them would leave four entries on the second case.
        EXPECT_EQ(GameSetting::ListTimeCusRandom, (std::vector<float>{c.gapMin, c.gapMax}));
        EXPECT_EQ(GameSetting::FoodID1, c.food1);
        EXPECT_EQ(GameSetting::FoodID2, c.food2);
        EXPECT_EQ(GameSetting::FoodID3, c.food3);
    }
    // Each mode keeps its own lists: main holds 1,550 levels and the placeholder.
    EXPECT_EQ(GameConstan::levelTables(Mode::Main).CUS_NUM.size(), 1551u);
    // Twelve endless levels and the placeholder at index 0 make 13 entries.
    EXPECT_EQ(GameConstan::levelTables(Mode::Infinity).Burger.size(), 13u);
    // No case asks for Christmas, so its lists must still be empty: loading one mode does not pull
    // in the others.
    EXPECT_TRUE(GameConstan::levelTables(Mode::Christmas).CUS_NUM.empty());
}

TEST_F(LevelTablesTest, ReplayRestoresWhatTheLevelChanged) {
    LevelTableLoader loader;
    ASSERT_TRUE(loader.LoadLevel(Mode::Main, 16));
    const int time = GameSetting::TIME_LEVEL, customers = GameSetting::CUS_NUM;
    // This has to be a copy, since a reference would follow the changes made below and the last
    // comparison would then prove nothing.
    const std::vector<float> gaps = GameSetting::ListTimeCusRandom;
    // What the clock and the continue offer do during play.
    GameSetting::TIME_LEVEL = 0;
    GameSetting::CUS_NUM = 3;
    // Makes the longest gap equal to the shortest. The second load copies from lists already in
    // memory, so this also shows that edits to the settings do not reach those lists.
    GameSetting::ListTimeCusRandom[1] = GameSetting::ListTimeCusRandom[0];
    ASSERT_TRUE(loader.LoadLevel(Mode::Main, 16));
    EXPECT_EQ(GameSetting::TIME_LEVEL, time);
    EXPECT_EQ(GameSetting::CUS_NUM, customers);
    EXPECT_EQ(GameSetting::ListTimeCusRandom, gaps);
}

// Data rows 1, 2 and 3 hold 5, 3 and 9 in the Levels column. Finding a level by that cell would
// therefore pick another row, or none, than counting rows does.
const char* kSmallGameplay =
    // Columns in another order, no cook-time columns, a blank line, a quoted cell, Levels out of order.
    "isFinish,NUM_FOOD,STAR_3,STAR_2,STAR_1,NUM_CUS,TIME_LEVEL,TIME_CUS_WAITING,Levels\r\n"
    "1,2,30,20,10,5,60,40,5\r\n"
    "\r\n"
    "  2,3,\"70\",50,25,12,90,35,3\r\n"
    "4,5,9,6,3,8,100,30,9\r\n"
    "   \r\n";

TEST(LevelTableRows, RowsBelongToLevelsByPositionWhateverTheLayout) {
    TempFolder folder;
    folder.write("gameplay.csv", kSmallGameplay);
    LevelTableLists lists;
    GameSettingData setting;
    // Level 2 takes the second data row even though its Levels cell says 3.
    ASSERT_TRUE(loadGameplayRow(folder.path(), Mode::Main, 2, lists, setting));
    // Three data rows and the placeholder; neither the empty line nor the one made of spaces
    // becomes a row.
    EXPECT_EQ(lists.CUS_NUM.size(), 4u);
    // The cell is written with two leading spaces, which must not keep it from being read as a
    // number.
    EXPECT_EQ(setting.isFinish, 2);
    EXPECT_EQ(setting.NUM_FOOD, 3);
    EXPECT_EQ(setting.STAR1, 25);
    EXPECT_EQ(setting.STAR3, 70);
    EXPECT_EQ(setting.CUS_NUM, 12);
    EXPECT_EQ(setting.TIME_CUS, 35);
}

TEST(LevelTableRows, LevelNumbersOutsideTheTableAreCheckedMisses) {
    TempFolder folder;
    folder.write("gameplay.csv", kSmallGameplay);
    folder.write("time_init_cus.csv", "Levels,THE_LEVEL,MIN_TIME,MAX_TIME\n1,1,4,6\n2,2,3,5\n3,3,2,4\n");
    LevelTableLists lists;
    GameSettingData setting;

    ASSERT_TRUE(loadGameplayRow(folder.path(), Mode::Main, 0, lists, setting));  // the placeholder row
    EXPECT_EQ(setting.CUS_NUM, 0);
    EXPECT_EQ(setting.STAR3, 0);
    ASSERT_TRUE(loadGameplayRow(folder.path(), Mode::Main, 3, lists, setting));  // the last row
    EXPECT_EQ(setting.CUS_NUM, 8);
    ASSERT_TRUE(loadArrivalRow(folder.path(), Mode::Main, 3, lists, setting));
    EXPECT_EQ(setting.ListTimeCusRandom, (std::vector<float>{2, 4}));

    // Capturing starts after the successful copies, so the error count below covers the misses
    // alone.
    engine::log::Capture log;
    // With three data rows the valid indexes are 0 to 3. 4 is the first one past the end, -1 must
    // not turn into a huge unsigned index, and 1000000 lies far outside.
    for (int level : {4, -1, 1000000}) {
        EXPECT_FALSE(loadGameplayRow(folder.path(), Mode::Main, level, lists, setting)) << level;
        EXPECT_FALSE(loadArrivalRow(folder.path(), Mode::Main, level, lists, setting)) << level;
    }
    // A miss copies nothing: the previous level's values stay, the arrival gaps included.
    EXPECT_EQ(setting.CUS_NUM, 8);
    EXPECT_EQ(setting.ListTimeCusRandom, (std::vector<float>{2, 4}));
    EXPECT_TRUE(log.contains("gameplay.csv has no row 4 (3 data rows)"));
    // Three bad levels through two loaders, with one error for each miss.
    EXPECT_EQ(log.count(engine::log::Level::Error), 6);
}

TEST(LevelTableRows, ATableIsReadOnceAndLaterRequestsOnlyCopy) {
    TempFolder folder;
    folder.write("food_easter.csv", "Levels,Burger,Hotdog,Potato\n1,1,0,0\n2,2,1,1\n");
    LevelTableLists lists;
    GameSettingData setting;
    ASSERT_TRUE(loadFoodRow(folder.path(), Mode::Easter, 1, lists, setting));
    // A changed or vanished file is not read again in this run.
    fs::remove(folder.path() / "food_easter.csv");
    // The file is gone by now, so success can only come from the lists filled by the first
    // request.
    ASSERT_TRUE(loadFoodRow(folder.path(), Mode::Easter, 2, lists, setting));
    // Row 2 reads 2,2,1,1: the first cell is the level, and Burger, Hotdog and Potato follow as
    // FoodID1 to FoodID3.
    EXPECT_EQ(setting.FoodID1, 2);
    EXPECT_EQ(setting.FoodID2, 1);
    EXPECT_EQ(setting.FoodID3, 1);
}

TEST(LevelTableRows, AnUnreadableTableIsReportedAndReadAgainNextTime) {
    LevelTableLists lists;
    GameSettingData setting;
    // A marker value: it must still be there after the failed load, which shows that nothing was
    // copied.
    setting.CUS_NUM = 42;
    {
        engine::log::Capture log;
        EXPECT_FALSE(loadGameplayRow(kCorrupt, Mode::Main, 1, lists, setting));
        // File, line and column of the bad cell, and nothing of the table kept.
        EXPECT_TRUE(log.contains("gameplay.csv:4:3"));
        EXPECT_EQ(log.count(engine::log::Level::Error), 1);
        EXPECT_TRUE(lists.CUS_NUM.empty());
        EXPECT_EQ(setting.CUS_NUM, 42);
    }
    {
        engine::log::Capture log;
        EXPECT_FALSE(loadGameplayRow(kCorrupt, Mode::Main, 1, lists, setting));
        EXPECT_TRUE(log.contains("gameplay.csv:4:3"));  // tried again, not remembered as loaded
    }
    TempFolder fixed;
    fixed.write("gameplay.csv", kSmallGameplay);
    // The same lists object that failed twice now loads from a good folder, so a failure leaves
    // nothing behind that blocks a later read.
    EXPECT_TRUE(loadGameplayRow(fixed.path(), Mode::Main, 1, lists, setting));
    EXPECT_EQ(setting.CUS_NUM, 5);
}

TEST(LevelTableRows, AHeaderNameThatIsNoColumnRejectsTheTable) {
    TempFolder folder;
    // MIN_TIMES stands next to the proper MIN_TIME. An unknown header is an error that names the
    // column, so a misspelled one cannot go unnoticed.
    folder.write("time_init_cus.csv", "Levels,MIN_TIME,MAX_TIME,MIN_TIMES\n1,4,6,0\n");
    folder.write("food.csv", "");
    LevelTableLists lists;
    GameSettingData setting;
    engine::log::Capture log;
    EXPECT_FALSE(loadArrivalRow(folder.path(), Mode::Main, 1, lists, setting));
    EXPECT_TRUE(log.contains("MIN_TIMES"));
    EXPECT_FALSE(loadFoodRow(folder.path(), Mode::Main, 1, lists, setting));  // empty file: no header
    // A folder that does not exist ends in the same false result as a bad file, not in an
    // exception.
    EXPECT_FALSE(loadFoodRow(folder.path() / "missing", Mode::Main, 1, lists, setting));
    EXPECT_TRUE(lists.timeInitMin.empty());
    EXPECT_TRUE(lists.Burger.empty());
}

// A level opens only when the gameplay, arrival and food tables each have its row. Here gameplay
// and food hold three rows and arrival holds one, so level 1 opens and level 3 fails on a single
// table.
TEST_F(LevelTablesTest, ALevelWithoutItsRowDoesNotOpen) {
    TempFolder folder;
    folder.write("gameplay_spring.csv", kSmallGameplay);
    folder.write("time_init_cus_spring.csv", "Levels,THE_LEVEL,MIN_TIME,MAX_TIME\n1,1,4,6\n");
    folder.write("food_spring.csv", "Levels,Burger,Hotdog,Potato\n1,2,1,1\n2,2,1,1\n3,2,1,1\n");
    LevelTableLoader loader(folder.path());
    engine::log::Capture log;
    EXPECT_TRUE(loader.LoadLevel(Mode::Spring, 1));
    EXPECT_FALSE(loader.LoadLevel(Mode::Spring, 3));  // the arrival table ends at level 1
    // Two messages are expected for one failure: this one names the level and mode, the next one
    // the table and the row that is absent.
    EXPECT_TRUE(log.contains("level 3 of Spring does not open"));
    EXPECT_TRUE(log.contains("time_init_cus_spring.csv has no row 3"));
}

// 16 stations of three levels: Index = station * 10 + level, Price = station * 100 + level.
std::string upgradeText(int stations) {
    // The station loop is the outer one, so station s and level l land on data row (s - 1) * 3 +
    // l. Station 2 level 3 is row 6, with Index 23, Price 203, unlock level 15 and a gem price of
    // 5, which only third levels carry.
    std::string text = "IdProduct,Rank,Index,Price,levelUnlock,NameItem,PriceGem\n";
    for (int s = 1; s <= stations; ++s)
        for (int l = 1; l <= 3; ++l)
            text += std::to_string(s) + "," + std::to_string(l) + "," + std::to_string(s * 10 + l) + "," +
                    std::to_string(s * 100 + l) + "," + std::to_string(l * 5) + ",Upgrade.S" +
                    std::to_string(s) + "," + std::to_string(l == 3 ? 5 : 0) + "\n";
    return text;
}

// Sixteen stations of three levels give 48 rows, and the placeholder makes 49 entries. Station 16
// level 3 resolves to (16 - 1) * 3 + 3 = 48, the last valid index.
TEST(UpgradeTableRows, ListsHoldAPlaceholderAndOneEntryPerRow) {
    TempFolder folder;
    folder.write("upgrade_r7.csv", upgradeText(16));
    UpgradeLists lists;
    ASSERT_TRUE(loadUpgradeTable(folder.path(), 7, lists));
    for (std::size_t size :
         {lists.Upgrades_Index.size(), lists.Upgrades_Price.size(), lists.Upgrades_PriceGem.size(),
          lists.Upgrades_LvlUnlock.size(), lists.Upgrades_NameItem.size()})
        EXPECT_EQ(size, 49u);
    EXPECT_EQ(lists.Upgrades_Index[0], 0);
    EXPECT_EQ(lists.Upgrades_NameItem[0], "");

    const auto entry = upgradeEntry(lists, 7, 2, 1);  // data row 4
    // Ends the test on a miss, since the checks below dereference the entry.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Index, 21);
    EXPECT_EQ(entry->Price, 201);
    EXPECT_EQ(entry->LvlUnlock, 5);
    EXPECT_EQ(entry->NameItem, "Upgrade.S2");
    const auto top = upgradeEntry(lists, 7, 16, 3);  // the last row
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Index, 163);
    EXPECT_EQ(top->PriceGem, 5);
}

TEST(UpgradeTableRows, OnlyThePositionOfARowCounts) {
    // Rows whose IdProduct and Rank lie, with the first two stations' blocks swapped.
    TempFolder folder;
    folder.write("upgrade_christmas.csv",
                 "IdProduct,Rank,Index,Price,levelUnlock,NameItem,PriceGem\n"
                 "9,9,21,0,1,Upgrade.B,0\n9,9,22,0,1,Upgrade.B,0\n9,9,23,0,1,Upgrade.B,0\n"
                 "1,1,11,0,1,Upgrade.A,0\n1,2,12,0,1,Upgrade.A,0\n1,3,13,0,1,Upgrade.A,0\n");
    UpgradeLists lists;
    ASSERT_TRUE(loadUpgradeTable(folder.path(), kKitchenChristmas, lists));
    // Station 1 level 2 is data row 2, whose Index is 22, although its own cells claim station 9
    // and rank 9. Station 2 level 3 is row 6, in the block named Upgrade.A.
    EXPECT_EQ(upgradeEntry(lists, kKitchenChristmas, 1, 2)->Index, 22);
    EXPECT_EQ(upgradeEntry(lists, kKitchenChristmas, 2, 3)->NameItem, "Upgrade.A");
}

// Two stations fill rows 1 to 6. By (station - 1) * 3 + level, 3/1 gives 7, past the end; 2/0
// gives 3, which belongs to station 1; 1/4 gives 4, which belongs to station 2; and 0/3 gives 0,
// the placeholder. The middle two are valid indexes, so station and level need checks of their
// own.
TEST(UpgradeTableRows, RowsOutsideTheTableAreCheckedMisses) {
    TempFolder folder;
    folder.write("upgrade_r5.csv", upgradeText(2));
    UpgradeLists lists;
    ASSERT_TRUE(loadUpgradeTable(folder.path(), 5, lists));
    engine::log::Capture log;
    // Beyond the end, a level that would read the neighbour's row, and a station id below 1.
    for (auto [station, level] : {std::pair{3, 1}, std::pair{2, 0}, std::pair{1, 4}, std::pair{0, 3}})
        EXPECT_FALSE(upgradeEntry(lists, 5, station, level)) << station << "/" << level;
    EXPECT_EQ(log.count(engine::log::Level::Error), 4);
    UpgradeLists empty;
    // Lists that were never loaded lack even the placeholder, so the very first station and level
    // must miss as well.
    EXPECT_FALSE(upgradeEntry(empty, 5, 1, 1));
}

TEST(UpgradeTableRows, AnUnreadableTableIsReportedAndReadAgainNextTime) {
    UpgradeLists lists;
    engine::log::Capture log;
    EXPECT_FALSE(loadUpgradeTable(kCorrupt, 3, lists));
    EXPECT_FALSE(loadUpgradeTable(kCorrupt, 3, lists));
    // One message for each of the two calls: the second one tries the file again.
    EXPECT_EQ(log.count("upgrade_r3.csv"), 2);
    EXPECT_TRUE(log.contains("Gems"));
    EXPECT_TRUE(lists.Upgrades_Index.empty());
    EXPECT_FALSE(loadUpgradeTable(kCorrupt, 47, lists));
}

// Christmas is spelled christmas in the file name, Chri in the record name and RChristmas in the
// list prefix. None of the three can be derived from another, so each spelling is pinned here.
TEST(UpgradeTableNames, FilesRecordsAndPrefixesByKitchen) {
    EXPECT_EQ(upgradeFileName(1), "upgrade_r1.csv");
    EXPECT_EQ(upgradeFileName(kKitchenThanksgiving), "upgrade_thanksgiving.csv");
    EXPECT_EQ(upgradeRecordName(40), "UpgradeRestaurant40");
    EXPECT_EQ(upgradeRecordName(kKitchenChristmas), "UpgradeRestaurantChri");
    EXPECT_EQ(upgradeRecordName(kKitchenInfinity), "UpgradeRestaurantInfinity");
    EXPECT_EQ(upgradeListPrefix(kKitchenChristmas), "RChristmas");
    EXPECT_EQ(upgradeListPrefix(12), "R12");
}

class UpgradeLoaderTest : public state_test::StateTest {};

TEST_F(UpgradeLoaderTest, RestaurantOneLookupLoadsItsTableAndFallsBackOnAMiss) {
    UpgradeTableLoader loader;
    EXPECT_EQ(loader.LoadDataUpgrade1(1, 1), 5);  // the grill pans' first-level cook time
    EXPECT_EQ(GameConstan::upgrades(1).Upgrades_Index.size(), 49u);
    // Station 2 level 3 is entry (2 - 1) * 3 + 3 = 6, and the value returned is that row's Index.
    EXPECT_EQ(loader.LoadDataUpgrade1(2, 3), GameConstan::upgrades(1).Upgrades_Index[6]);
    engine::log::Capture log;
    // Station 17 level 1 gives (17 - 1) * 3 + 1 = 49, one past the last of 48 rows, so the
    // fallback time is returned and also left in tempTimer.
    EXPECT_EQ(loader.LoadDataUpgrade1(17, 1), UpgradeTableLoader::kFallbackCookSeconds);
    EXPECT_EQ(loader.tempTimer, UpgradeTableLoader::kFallbackCookSeconds);
    EXPECT_TRUE(log.contains("upgrade_r1.csv has no row 49"));
}

TEST_F(UpgradeLoaderTest, MapCheckLoadsTheRestaurantsItCarriesOnly) {
    UpgradeTableLoader loader;
    // Deliberately out of order: the check takes the numbers as a set of restaurants, not as a
    // range.
    const int carried[] = {4, 2, 3};
    loader.CheckDatabaseToLoad(carried);
    // Restaurants 1 and 5 sit on either side of the carried ones and must stay empty. The test
    // above fills restaurant 1 in the same static lists, so this relies on every test starting
    // with them cleared.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(GameConstan::upgrades(r).Upgrades_Index.empty(), r == 1 || r == 5) << r;
    // Seventeen stations of three levels and the placeholder make 52.
    EXPECT_EQ(GameConstan::upgrades(2).Upgrades_Index.size(), 52u);  // restaurant 2 adds the burrito buns
    EXPECT_TRUE(loader.LoadDataUpgrade(kKitchenInfinity));
    EXPECT_EQ(upgradeEntry(GameConstan::upgrades(kKitchenInfinity), kKitchenInfinity, 1, 1)->Index, 7);
}

}  // namespace
}  // namespace game
