// The weekly events on a small map of our own holding the shipped badges and windows, on a settable
// clock: the day check per weekday and level, the badge's progress text, the window's bars and tiers,
// the claims, the finish, and the notice asked once per event day for a moment still ahead.
#include "game/meta/weekly/weekly_events.h"

#include "game/services/outreach_layout.h"
#include "game/services/outreach_services.h"
#include "game/state/keys.h"
#include "map/map_parts_fixture.h"
#include "platform/notifications.h"

namespace {

using game::GameConstan;
using game::GameSetting;
using namespace std::chrono_literals;

// 2027-01-04 is a Monday.
platform::LocalDateTime day(int dayOfMonth, int hour = 10, int minute = 0) {
    return {2027, 1, dayOfMonth, hour, minute, 0, 0, 0};
}
// These are days of the month for day(), so adding 7 gives the same weekday one week later.
constexpr int kMonday = 4, kTuesday = 5, kFriday = 8, kSaturday = 9;

// Puts the weekly event and outreach components into the base fixture's registry, with recorders
// standing in for notifications and links so that requests can be read back.
class WeeklyEvents : public map_parts_test::MapPartsTest {
  protected:
    void SetUp() override {
        MapPartsTest::SetUp();
        game::registerWeeklyEventComponents(registry);
        game::registerOutreachComponents(registry);
        // The bound services point at members of this fixture, so TearDown has to bind an empty
        // set; otherwise the next test would start with pointers to destroyed objects.
        game::outreach::bind({&notifications, &links, {}, &random});
    }
    void TearDown() override {
        MapPartsTest::TearDown();
        game::outreach::bind({});
    }
    // The game's time is clock.at. The fake clock stays on its Monday and serves here only to turn
    // local time into a time point.
    void at(const platform::LocalDateTime& local) { clock.at = fake.fromLocal(local); }
    // Every call loads the parts anew, so changes to the store or the clock made beforehand are
    // seen as on a newly opened map.
    void open(int levels) {
        GameSetting::Num_Levels = levels;
        load(R"({"include": "shared/map_notifications.json"}, {"include": "shared/map_weekly_events.json"})");
    }
    // A tap as a player makes it: the screen has had its frames since it opened.
    void tap(const std::string& path) {
        world->frames(2);
        press(path);
    }
    // Moves the clock and the world by the same amount; with only one of them moved, date checks
    // and running timers would disagree.
    void seconds(float s) {
        clock.at +=
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<float>(s));
        world->advance(s);
    }
    [[nodiscard]] std::string progress(const std::string& event) const {
        return textOf("WeeklyEvents/" + event + "Badge/Progress");
    }
    [[nodiscard]] float fill(const std::string& path) const { return part<engine::Image>(path).fill(); }

    platform::FakeClock fake{day(kMonday)};
    platform::RecordingNotifications notifications{&fake};
    platform::RecordingLinks links;
    engine::Random random;
};

TEST_F(WeeklyEvents, EachBadgeShowsOnlyOnItsDayFromItsUnlockLevel) {
    struct Case {
        int dayOfMonth, levels;
        bool foodJam, dishDash, weekendLove;
    };
    // FoodJam and DishDash open at level 16 and WeekendLove at 41. Tuesday belongs to no event, so
    // even level 100 shows nothing.
    const Case cases[] = {
        {kMonday, 15, false, false, false},   {kMonday, 16, true, false, false},
        {kTuesday, 100, false, false, false}, {kFriday, 16, false, true, false},
        {kSaturday, 40, false, false, false}, {kSaturday, 41, false, false, true},
    };
    for (const Case& c : cases) {
        at(day(c.dayOfMonth));
        open(c.levels);
        EXPECT_EQ(shown("WeeklyEvents/FoodJamBadge"), c.foodJam) << c.dayOfMonth << " " << c.levels;
        EXPECT_EQ(shown("WeeklyEvents/DishDashBadge"), c.dishDash) << c.dayOfMonth << " " << c.levels;
        EXPECT_EQ(shown("WeeklyEvents/WeekendLoveBadge"), c.weekendLove) << c.dayOfMonth << " " << c.levels;
        EXPECT_EQ(GameConstan::eventFoodJamOn, c.foodJam);
    }
}

TEST_F(WeeklyEvents, TheBadgeAimsAtTheFirstThresholdNotPassedAndCountsDownToMidnight) {
    at(day(kMonday, 18, 53));
    // Reaching a threshold exactly keeps it as the aim, so 50 reads against 50 and only 51 moves
    // on to 150. Past the last threshold the aim stays at 300, even for 400.
    const std::pair<int, const char*> cases[] = {
        {0, "0 / 50"}, {50, "50 / 50"}, {51, "51 / 150"}, {151, "151 / 300"}, {400, "400 / 300"}};
    for (const auto& [count, expected] : cases) {
        store->setInt("FoodJamCustomers", count);
        open(16);
        EXPECT_EQ(progress("FoodJam"), expected);
        EXPECT_EQ(GameConstan::eventFoodJamCustomers, count);
    }
    // The last case left 400 of 300, and the bar stops at full instead of going to 1.33.
    EXPECT_FLOAT_EQ(fill("WeeklyEvents/FoodJamBadge/Bar/Fill"), 1.f);
    // From 18:53 to midnight is 5 hours and 7 minutes.
    EXPECT_EQ(textOf("WeeklyEvents/FoodJamBadge/Timer"), "05H 07M");
}

TEST_F(WeeklyEvents, TheWindowOpensATierOnlyFromItsThresholdAndPaysItOnce) {
    at(day(kFriday));
    store->setInt("DishDashDishes", 100);
    open(16);
    tap("WeeklyEvents/DishDashBadge");
    ASSERT_TRUE(shown("WeeklyEvents/DishDashWindow"));
    EXPECT_EQ(textOf("WeeklyEvents/DishDashWindow/Panel/Total"), "100");
    EXPECT_FLOAT_EQ(fill("WeeklyEvents/DishDashWindow/Panel/Tier1/Bar/Fill"), 100.f / 150);
    // The first tier needs 150, and until that is reached the second bar stays empty instead of
    // showing a share of the 100.
    EXPECT_FLOAT_EQ(fill("WeeklyEvents/DishDashWindow/Panel/Tier2/Bar/Fill"), 0);
    // Below its threshold a gift only shows its hover; the reward popup must stay closed.
    tap("WeeklyEvents/DishDashWindow/Panel/Tier1/Gift");
    EXPECT_TRUE(shown("WeeklyEvents/DishDashWindow/Panel/Tier1/Hover"));
    EXPECT_FALSE(shown("WeeklyEvents/DishDashWindow/Reward"));

    // The running count is changed directly, without the store, and the window is closed and
    // opened again so that it reads the new value.
    GameConstan::eventDishDashDishes = 150;
    tap("WeeklyEvents/DishDashWindow/Panel/Close");
    tap("WeeklyEvents/DishDashBadge");
    tap("WeeklyEvents/DishDashWindow/Panel/Tier1/Gift");
    ASSERT_TRUE(shown("WeeklyEvents/DishDashWindow/Reward"));
    // Only the reward belonging to the tapped tier may be visible in the shared popup.
    EXPECT_TRUE(shown("WeeklyEvents/DishDashWindow/Reward/Panel/Rew1"));
    EXPECT_FALSE(shown("WeeklyEvents/DishDashWindow/Reward/Panel/Rew2"));
    const int gems = GameConstan::GetGem();
    tap("WeeklyEvents/DishDashWindow/Reward/Panel/Claim");
    // One claim pays several things together, and the stored gift mark is what records that tier 1
    // has been paid.
    EXPECT_EQ(GameConstan::GetGem(), gems + 12);
    EXPECT_EQ(GameConstan::GetNumberNotFire(), 1);
    EXPECT_EQ(store->getInt(game::keys::kNumberCupCake), 8);
    EXPECT_TRUE(store->hasKey("DishDashGift1"));
    EXPECT_FALSE(shown("WeeklyEvents/DishDashWindow/Panel/Tier1/Gift"));

    // A claimed gift neither opens the popup nor pays again.
    find("WeeklyEvents/DishDashWindow/Panel/Tier1/Gift").setActive(true);
    // Claiming hid the gift, so it was switched on by force; the tap now reaches it, and the
    // refusal cannot come from a hidden button.
    tap("WeeklyEvents/DishDashWindow/Panel/Tier1/Gift");
    EXPECT_FALSE(shown("WeeklyEvents/DishDashWindow/Reward"));
    EXPECT_EQ(GameConstan::GetGem(), gems + 12);
}

TEST_F(WeeklyEvents, ClaimingTheLastTierFinishesTheEventForTheRestOfItsDay) {
    at(day(kSaturday));
    // 240 hearts are enough for the third tier, which can be claimed without claiming the first
    // two.
    store->setInt("WeekendLoveHearts", 240);
    open(41);
    const int coins = GameConstan::GetCoin();
    tap("WeeklyEvents/WeekendLoveBadge");
    tap("WeeklyEvents/WeekendLoveWindow/Panel/Tier3/Gift");
    tap("WeeklyEvents/WeekendLoveWindow/Reward/Panel/Claim");
    EXPECT_EQ(GameConstan::GetCoin(), coins + 5000);
    EXPECT_EQ(GameConstan::GetNumberDoubleCoin(), 1);
    // The claim closes the window and removes the badge at once, without waiting for the map to be
    // opened again.
    EXPECT_FALSE(shown("WeeklyEvents/WeekendLoveWindow"));
    EXPECT_FALSE(shown("WeeklyEvents/WeekendLoveBadge"));
    EXPECT_TRUE(store->hasKey("WeekendLoveEventFinished"));

    // On the same day the finish mark keeps the event off, and the count behind it has been wiped.
    open(41);
    EXPECT_FALSE(shown("WeeklyEvents/WeekendLoveBadge"));
    EXPECT_FALSE(store->hasKey("WeekendLoveHearts"));
    EXPECT_FALSE(GameConstan::eventWeekendLoveOn);
}

TEST_F(WeeklyEvents, TheNoticeIsAskedOncePerEventDayForTheNextEventDay) {
    at(day(kMonday));
    open(16);
    EXPECT_TRUE(store->hasKey("FoodJamEventPushed"));
    // The mark is written at the check itself, before the notice is asked, so a second check
    // within that second cannot ask twice.
    EXPECT_TRUE(notifications.pending().empty()) << "asked a second after the check";
    seconds(1.5f);
    ASSERT_EQ(notifications.pending().size(), 1u);
    const platform::Notification n = notifications.pending()[0];
    EXPECT_EQ(n.channel, "channel_id17");
    // The notice is due at midnight as the next Monday, 11 January, begins.
    EXPECT_EQ(n.fireAt, fake.fromLocal(day(kMonday + 7, 0)));
    EXPECT_GT(n.fireAt, clock.at);

    seconds(45);  // two more checks
    open(16);
    seconds(2);
    // Neither the repeated checks nor a reopened map add a second notice, because the stored mark
    // is still there.
    EXPECT_EQ(notifications.pending().size(), 1u);

    // The next day wipes the event, its notice mark and its finish.
    store->setInt("FoodJamCustomers", 70);
    store->setInt("FoodJamGift1", 1);
    store->setInt("FoodJamEventFinished", 1);
    // Progress, a claimed gift and the finish mark are all set first, so the move to Tuesday shows
    // that each one is removed.
    at(day(kTuesday));
    open(16);
    for (const char* key : {"FoodJamCustomers", "FoodJamGift1", "FoodJamEventPushed", "FoodJamEventFinished"})
        EXPECT_FALSE(store->hasKey(key)) << key;
    EXPECT_FALSE(GameConstan::eventFoodJamOn);
    EXPECT_EQ(GameConstan::eventFoodJamCustomers, 0);
}

}  // namespace
