// The way into the mini game on a small map of our own holding the shared entry, on a settable clock:
// the red dot, three prizes, the lock that starts at the visit after a round and lasts 360 minutes, its
// notice, its countdown, the unlock for gems, and the level that cycles 1 to 5.
#include "game/meta/minigame/entry.h"

#include <set>

#include "game/map/map_top_bar.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "meta/minigame_fixture.h"
#include "platform/moment.h"

namespace minigame_test {
namespace {

using game::DevoDezerWindow;
using game::GameConstan;
namespace keys = game::keys;

constexpr const char* kMap = R"({"include": "shared/minigame_entry.json"})";
const std::string kEntry = "Root/DevoDezerEntry/";
const std::string kDot = kEntry + "Button/RedDot";
const std::string kWindow = kEntry + "Window";
const std::string kLocked = kWindow + "/Panel/Locked";

// Two kinds of time matter in these tests. world->advance runs game time, which the window's
// opening and the ten-second wait before the notice follow; minutes() and seconds() move the
// settable clock that the lock is measured by. Advancing the world leaves that clock alone, so the
// countdown still reads 06:00:00 after openWindow().
class Entry : public MiniGameTest {
  protected:
    // A failed ASSERT here leaves only this helper; the calling test carries on with the window
    // closed.
    void openWindow() {
        press(kEntry + "Button");
        world->advance(0.3);
        ASSERT_TRUE(shown(kWindow));
    }
    // Reads each prize's own active flag, not whether it is visible in the hierarchy, and returns
    // the names in child order.
    [[nodiscard]] std::vector<std::string> shownPrizes() {
        std::vector<std::string> out;
        for (const auto& entry : find(kWindow + "/Panel/Prizes").children())
            if (entry->activeSelf()) out.push_back(entry->name());
        return out;
    }
    // One key is enough for true, so a false result proves that both the start and the end of the
    // lock are gone.
    [[nodiscard]] bool lockStored() const {
        return store->hasKey(keys::kLockedDevoDezer) || store->hasKey(keys::kReactivateLockedDevoDezer);
    }
    void minutes(double m) { seconds(m * 60); }
};

TEST_F(Entry, AFirstVisitShowsTheRedDotAndAWindowOfThreePrizesWithoutALock) {
    load(kMap);
    EXPECT_TRUE(shown(kDot));
    EXPECT_FALSE(shown(kWindow));
    openWindow();
    const auto prizes = shownPrizes();
    EXPECT_EQ(prizes.size(), 3u);
    // A set drops duplicates, so a size of 3 means no prize is offered twice.
    EXPECT_EQ(std::set<std::string>(prizes.begin(), prizes.end()).size(), 3u);
    EXPECT_FALSE(shown(kLocked));
    EXPECT_EQ(textOf(kLocked + "/Unlock/Price"), "50");
    EXPECT_FALSE(lockStored());
    press(kWindow + "/Panel/Close");
    world->advance(0.3);
    EXPECT_FALSE(shown(kWindow));
}

TEST_F(Entry, ARoundPlayedLocksAtTheNextVisitForSixHoursAndAsksForTheNoticeTenSecondsLater) {
    // Stands for a finished round. It must be set before load, because the lock starts while the
    // map loads.
    store->setInt(keys::kDevoDezerUsed, 1);
    load(kMap);
    const double start = game::momentNow();
    EXPECT_FALSE(shown(kDot));
    EXPECT_DOUBLE_EQ(platform::getMoment(*store, keys::kLockedDevoDezer), start);
    const double end = platform::getMoment(*store, keys::kReactivateLockedDevoDezer);
    // Moments are counted in days, so the difference is scaled by 24 * 60: 0.25 days gives 360
    // minutes. The tolerance absorbs rounding in the large day numbers.
    EXPECT_NEAR((end - start) * 24 * 60, 360, 1e-6);

    // 9.8 seconds, then 0.3 more, bracket the ten-second wait: nothing at 9.8, one request by
    // 10.1.
    world->advance(9.8);
    EXPECT_TRUE(notifications.scheduled.empty());
    world->advance(0.3);
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    EXPECT_EQ(notifications.scheduled[0], platform::fromOaDate(end));

    // A visit a minute before the end finds it locked; one at the end finds it over.
    minutes(359);
    reload();
    EXPECT_FALSE(shown(kDot));
    EXPECT_TRUE(lockStored());
    EXPECT_EQ(store->getInt(keys::kDevoDezerUsed), 1);
    // 359 + 1 puts the clock exactly on the stored end, so the end itself already counts as
    // unlocked.
    minutes(1);
    reload();
    EXPECT_TRUE(shown(kDot));
    EXPECT_FALSE(lockStored());
    EXPECT_EQ(store->getInt(keys::kDevoDezerUsed), 0);
    EXPECT_TRUE(notifications.cancelled.empty()) << "a notice that was delivered is not taken back";
    // Long enough for another request to come through; the count staying at 1 shows that an
    // unlocked visit asks for none.
    world->advance(11);
    EXPECT_EQ(notifications.scheduled.size(), 1u);
}

TEST_F(Entry, TheOpenWindowCountsDownAndUnlocksInTheFirstFrameAtTheEnd) {
    store->setInt(keys::kDevoDezerUsed, 1);
    load(kMap);
    openWindow();
    EXPECT_TRUE(shown(kLocked));
    EXPECT_EQ(textOf(kLocked + "/Countdown"), "06:00:00");
    minutes(360);
    // Six hours forward and 61 seconds back leave 61 seconds, shown as 00:01:01 after a single
    // frame.
    seconds(-61);
    world->frames(1);
    EXPECT_EQ(textOf(kLocked + "/Countdown"), "00:01:01");
    // Half a second is left. The text rounds down to zero, yet the lock must hold until the clock
    // reaches the end.
    seconds(60.5);
    world->frames(1);
    EXPECT_EQ(textOf(kLocked + "/Countdown"), "00:00:00");
    EXPECT_TRUE(shown(kLocked));
    EXPECT_EQ(store->getInt(keys::kDevoDezerUsed), 1);
    seconds(0.5);
    world->frames(1);
    EXPECT_FALSE(shown(kLocked));
    EXPECT_TRUE(shown(kDot));
    EXPECT_EQ(store->getInt(keys::kDevoDezerUsed), 0);
    EXPECT_FALSE(lockStored());
}

TEST_F(Entry, EndingTheLockCostsFiftyGemsAndTakesTheNoticeBack) {
    store->setInt(keys::kDevoDezerUsed, 1);
    load(kMap);
    world->advance(10.5);
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    openWindow();
    // One gem short: the press must take nothing, keep the lock and cancel no notice.
    store->setInt(keys::kPlayerGems, 49);
    press(kLocked + "/Unlock");
    world->frames(1);
    EXPECT_EQ(GameConstan::GetGem(), 49);
    EXPECT_TRUE(shown(kLocked));
    EXPECT_TRUE(notifications.cancelled.empty());

    store->setInt(keys::kPlayerGems, 50);
    press(kLocked + "/Unlock");
    world->frames(1);
    EXPECT_EQ(GameConstan::GetGem(), 0);
    EXPECT_FALSE(shown(kLocked));
    EXPECT_TRUE(shown(kDot));
    EXPECT_FALSE(lockStored());
    EXPECT_EQ(store->getInt(keys::kDevoDezerUsed), 0);
    // The recording scheduler returns 100 plus the number of requests, so the first notice has id
    // 101, and that id must reach the cancel call.
    EXPECT_EQ(notifications.cancelled, (std::vector<int>{101}));
    // Still open at the next visit, without a round played.
    reload();
    EXPECT_TRUE(shown(kDot));
    EXPECT_FALSE(lockStored());
}

TEST_F(Entry, EndingTheLockBeforeItsNoticeIsAskedForDropsTheRequest) {
    store->setInt(keys::kDevoDezerUsed, 1);
    store->setInt(keys::kPlayerGems, 60);
    load(kMap);
    openWindow();  // the window finds the lock the button started and asks for nothing itself
    // With the 0.3 seconds of opening, about 2.3 seconds have passed, so the request is still
    // waiting when the lock is bought off.
    world->advance(2);
    press(kLocked + "/Unlock");
    EXPECT_EQ(GameConstan::GetGem(), 10);
    world->advance(12);
    // The button's request, still waiting, finds no lock to announce.
    EXPECT_TRUE(notifications.scheduled.empty());
    EXPECT_FALSE(store->hasKey(game::minigame::kReadyNotificationKey));
}

TEST_F(Entry, EachChosenPrizeCountsOneRoundAndTheLevelCyclesOneToFive) {
    // The sixth pass expects 1 again, which proves the wrap after 5.
    for (int expected : {1, 2, 3, 4, 5, 1}) {
        SCOPED_TRACE(expected);
        // The pass before left this at 1, which would lock the window on the next load.
        store->setInt(keys::kDevoDezerUsed, 0);
        load(kMap);
        openWindow();
        const std::string prize = kWindow + "/Panel/Prizes/" + shownPrizes()[1];
        // The kind is read before the press, while the prize's scene is still loaded.
        const int kind = part<game::DevoDezerPrize>(prize).prize;
        press(prize);
        // The second press must be ignored, or the level would move on by two and the round count
        // would reach 2.
        press(prize);
        EXPECT_EQ(store->getInt(keys::kDevoDezerLvl), expected);
        EXPECT_EQ(store->getInt(keys::kDevoDezerUsed), 1);
        EXPECT_EQ(GameConstan::devoDezerPrizeNr, kind);
        world->advance(1);
        EXPECT_EQ(world->activeSceneNumber(), game::scenes::kMiniGame);
    }
}

TEST(EntryCountdown, HoursMinutesAndSecondsOfTheSpanLeft) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Part seconds are cut off, not rounded (21599.5 gives 05:59:59), and a span already past is
    // held at zero.
    for (const Case c : {Case{21600, "06:00:00"}, Case{21599.5, "05:59:59"}, Case{3661, "01:01:01"},
                         Case{59.99, "00:00:59"}, Case{0.4, "00:00:00"}, Case{-3, "00:00:00"}})
        EXPECT_EQ(DevoDezerWindow::countdown(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace minigame_test
