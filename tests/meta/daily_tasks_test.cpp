// Daily tasks on a map holding the shipped meta fragment: the day change by the whole date (in the adder
// and at the map's start), the claims and the gift bar, one big gift a day without second claims, and the
// gift's prize table.
#include "game/meta/daily/daily_tasks.h"

#include <ctime>

#include "game/meta/daily/daily_day.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "meta/meta_fixture.h"

namespace meta_test {
namespace {

using game::DailyTasks;
using game::GameConstan;
namespace keys = game::keys;

const std::string kRoot = "Root/MapMeta/DailyTasks";
// The map button that opens the window sits outside the window's own branch, so it needs its own
// path.
const std::string kButton = "Root/MapMeta/Buttons/DailyTasks";
const std::string kPanel = kRoot + "/Window/Panel";

// Builds a clock value from a local date. std::tm counts years from 1900 and months from 0, so
// December 2026 becomes 126 and 11. With tm_isdst at -1, mktime works out daylight saving for that
// date itself; a fixed value could shift the hour and, near midnight, the day.
std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class DailyTest : public MetaTest {
  protected:
    DailyTasks& tasks() { return part<DailyTasks>(kRoot); }
    // Counts enough for the first n tasks of the shipped window to reach their goals.
    void finishTasks(int n) {
        // Counts through the same adder the game uses, one call per unit. The goals are read from
        // the loaded window, so load() must come first. The counter is a float to match the goal:
        // a goal of 3 takes the calls at 0, 1 and 2.
        for (int i = 0; i < n; ++i)
            for (float k = 0; k < tasks().taskData[static_cast<std::size_t>(i)].finishedAtValue; ++k)
                GameConstan::AddDailyTask(i);
    }
    void claim(int i) { press(kPanel + "/Tasks/Task" + std::to_string(i) + "/Claim"); }
};

TEST_F(DailyTest, ANewDateStartsANewDayInTheAdderAndAtTheMapStart) {
    struct Case {
        const char* what;
        std::chrono::system_clock::time_point later;
        bool newDay;
    };
    // The last case has the same day number, 5, in another month and year, so comparing only the
    // day of the month would miss it.
    const Case cases[] = {
        {"later the same day", localTime(2026, 12, 5, 23, 59), false},
        {"after midnight", localTime(2026, 12, 6, 0, 1), true},
        {"the same day of the next month", localTime(2027, 1, 5, 12, 0), true},
    };
    for (const Case& c : cases) {
        // Each case runs once through the adder and once through the map's start, since either may
        // be the first to notice the new date.
        for (const bool inAdder : {true, false}) {
            store->deleteAll();
            // The previous pass left the clock at its later time. It goes back before the first
            // counts, so that they save 5 December as the current day.
            clock.at = localTime(2026, 12, 5, 10, 0);
            GameConstan::AddDailyTask(0);
            GameConstan::AddDailyTask(1);
            // Claims are written as plain keys, because only their removal on a new day is under
            // test here.
            store->setInt(keys::dailyTaskClaimed(1), 1);
            store->setInt(keys::kDailyTaskGiftClaimed, 1);
            clock.at = c.later;
            if (inAdder)
                GameConstan::AddDailyTask(0);
            else
                load();
            // The adder adds a count of its own after the day check, the map's start does not. For
            // task 0 that gives 2 or 1 on the same day, and 1 or 0 on a new one.
            const int counted = inAdder ? 1 : 0;
            EXPECT_EQ(store->getInt(keys::dailyTask(0)), c.newDay ? counted : 1 + counted)
                << c.what << inAdder;
            // A new day removes the keys rather than writing 0, and task 1 is not counted again
            // afterwards, so its key must be missing.
            EXPECT_EQ(store->hasKey(keys::dailyTask(1)), !c.newDay) << c.what << inAdder;
            EXPECT_EQ(store->hasKey(keys::dailyTaskClaimed(1)), !c.newDay) << c.what << inAdder;
            EXPECT_EQ(store->hasKey(keys::kDailyTaskGiftClaimed), !c.newDay) << c.what << inAdder;
        }
    }
    // The last pass ended at the map's start on 5 January 2027. The day is saved as one number:
    // 2027 * 10000 + 1 * 100 + 5.
    EXPECT_EQ(store->getInt(keys::kDailySavedDay), 20270105);
}

// The keys a level writes before play keep what is stored, read as before where they were missing, and
// leave a new day to clear the counters at its first count.
TEST_F(DailyTest, PreparedCountedKeysKeepValuesAndANewDayStillStartsFresh) {
    store->deleteAll();
    clock.at = localTime(2026, 12, 5, 10, 0);
    GameConstan::AddDailyTask(0);
    GameConstan::AddDailyTask(0);
    store->setInt(keys::kPlayerCoins, 7);
    GameConstan::PrepareCountedKeys();
    // The default of -1 tells a key that was written as 0 from one that is missing.
    EXPECT_EQ(store->getInt(keys::dailyTask(0), -1), 2);
    EXPECT_EQ(store->getInt(keys::dailyTask(1), -1), 0);
    EXPECT_EQ(store->getInt(keys::kPlayerCoins, -1), 7);
    EXPECT_EQ(store->getInt(keys::kPlayerGems, -1), 3) << "as the map writes a new player's gems";
    EXPECT_EQ(store->getInt(keys::kIndexGameWin, -1), 0);
    EXPECT_EQ(GameConstan::GetGem(), 3);

    // Preparing on the next day must not save the new date. If it did, the count that follows
    // would see no change of day and would keep yesterday's numbers.
    clock.at = localTime(2026, 12, 6, 0, 1);
    GameConstan::PrepareCountedKeys();
    GameConstan::AddDailyTask(1);
    EXPECT_FALSE(store->hasKey(keys::dailyTask(0))) << "yesterday's counts cleared";
    EXPECT_EQ(store->getInt(keys::dailyTask(1), -1), 1);
    EXPECT_EQ(store->getInt(keys::kDailySavedDay), 20261206);
}

TEST_F(DailyTest, ClaimsFillTheGiftBarAndTheGiftComesOnceWithoutSecondClaims) {
    load();
    // Four tasks are finished but only three get claimed, so the checks can tell finished tasks
    // from claimed ones. It comes before the press because opening the window refreshes what it
    // shows.
    finishTasks(4);
    press(kButton);
    EXPECT_TRUE(shown(kButton + "/Sign"));
    EXPECT_EQ(textOf(kPanel + "/Tasks/Task3/Number"), "UI.Words.Finished   1 / 1");

    const int gems = GameConstan::GetGem();
    claim(0);
    EXPECT_EQ(GameConstan::GetGem(), gems + tasks().taskData[0].rewardInt);
    // The bar does not grow by equal thirds: one claim fills half of it, and three fill it whole.
    EXPECT_FLOAT_EQ(part<engine::Image>(kPanel + "/Gift/Bar").fill(), 0.5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(part<engine::Image>(kPanel + "/Gift/Icon" + std::to_string(i)).sprite, "Daily/IconDone");
    press(kButton);  // opening again counts the same claim once
    // This number counts claimed tasks: it is 1 here although four tasks have reached their goals.
    EXPECT_EQ(tasks().finishedTasksNr, 1);
    EXPECT_FALSE(shown(kPanel + "/Gift/Claim"));

    claim(1);
    claim(2);
    EXPECT_EQ(tasks().finishedTasksNr, 3);
    EXPECT_FLOAT_EQ(part<engine::Image>(kPanel + "/Gift/Bar").fill(), 1.0f);
    // Stops the test here if the button is hidden, since the checks after it depend on the gift
    // being taken.
    ASSERT_TRUE(shown(kPanel + "/Gift/Claim"));
    press(kPanel + "/Gift/Claim");
    EXPECT_TRUE(store->hasKey(keys::kDailyTaskGiftClaimed));
    EXPECT_FALSE(shown(kPanel + "/Gift/Claim"));
    EXPECT_TRUE(shown(kPanel + "/Prize"));
    // The test does not choose the prize, so it checks only that exactly one of the six is shown.
    int prizesShown = 0;
    for (const char* name : {"Gems", "Coins", "DoubleCoins", "FastCooking", "NoBurn", "Cupcakes"})
        prizesShown += shown(kPanel + "/Prize/" + name);
    EXPECT_EQ(prizesShown, 1);

    // The next map start of the same day: the three stay claimed and the gift stays taken.
    reload();
    // Read after the reload, because the gift may itself have paid gems.
    const int before = GameConstan::GetGem();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(tasks().taskData[static_cast<std::size_t>(i)].claimed) << i;
        EXPECT_FALSE(part<engine::Button>(kPanel + "/Tasks/Task" + std::to_string(i) + "/Claim").interactable)
            << i;
        // Calls the claim directly, past the disabled button, so the method itself must refuse a
        // second reward. The gift's claim below is tried the same way.
        tasks().ClaimDailyTask(find(kPanel + "/Tasks/Task" + std::to_string(i)));
    }
    EXPECT_EQ(GameConstan::GetGem(), before);
    EXPECT_FALSE(shown(kPanel + "/Gift/Claim"));
    tasks().ClaimBigGiftBUT();
    EXPECT_EQ(GameConstan::GetGem(), before);
}

TEST_F(DailyTest, TheBigGiftPaysItsPrizeByNumber) {
    struct Case {
        // The prize number, then the gain expected in each balance.
        int number, gems, coins, doubleCoin, fastCook, notFire, cupcakes;
    };
    // Numbers 0 to 5 each pay one kind of prize. Number 6 lies past the table and must pay
    // nothing.
    const Case cases[] = {{0, 10, 0, 0, 0, 0, 0}, {1, 0, 750, 0, 0, 0, 0}, {2, 0, 0, 1, 0, 0, 0},
                          {3, 0, 0, 0, 1, 0, 0},  {4, 0, 0, 0, 0, 1, 0},   {5, 0, 0, 0, 0, 0, 2},
                          {6, 0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        store->deleteAll();
        store->setInt(keys::kNumberCupCake, 23);  // five more stop at the cap of 25
        DailyTasks::PayBigGiftPrize(c.number);
        // With an empty store the gems start at 3, not 0, so prize 0 brings them to 13. Coins and
        // boosters start at 0.
        EXPECT_EQ(GameConstan::GetGem(), 3 + c.gems) << c.number;
        EXPECT_EQ(GameConstan::GetCoin(), c.coins) << c.number;
        EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), c.doubleCoin) << c.number;
        EXPECT_EQ(GameConstan::GetNumberFastCook(), c.fastCook) << c.number;
        EXPECT_EQ(GameConstan::GetNumberNotFire(), c.notFire) << c.number;
        EXPECT_EQ(store->getInt(keys::kNumberCupCake), 23 + c.cupcakes) << c.number;
    }
    // A booster prize also counts its achievement.
    EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("18")), 0);
    // The store is cleared so that the achievement's count of 1 can come only from this payment.
    store->deleteAll();
    DailyTasks::PayBigGiftPrize(4);
    EXPECT_FLOAT_EQ(store->getFloat(keys::achievement("18")), 1);
}

}  // namespace
}  // namespace meta_test
