// The reminders of each start (general, upcoming, the come-back series with its random late part), the
// ready notifications at their moments, one name per channel id, and the replace step that leaves one
// pending copy.
#include "game/services/notifications_manager.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/state/keys.h"
#include "services/outreach_fixture.h"

namespace outreach_test {
namespace {

using namespace std::chrono_literals;
using game::GameConstan;
using game::MobileNotificationManager;
using platform::Notification;

// The layout names the same component for every build, and the build type decides which class is
// made from it. A test must therefore set buildType before it loads this scene.
constexpr const char* kManager =
    R"({"name": "Manager", "components": [{"type": "MobileNotificationManager"}]})";

// Texts read as their keys: the fixture binds no text lookup.
struct Sorted {
    std::vector<Notification> general, upcoming;
    std::map<std::string, Notification> comeBack;  // by name: "5H", ...
};

class NotificationsTest : public OutreachTest {
  protected:
    // One start of the manager's screen; what it left pending, sorted by kind.
    Sorted start() {
        // Drops what earlier starts recorded, so the result holds this start alone. The store is
        // not touched, and its keys are how one start knows what an earlier one has sent.
        notifications.forget();
        load(kManager);
        Sorted out;
        for (const Notification& n : notifications.pending()) {
            // The channel id tells the kinds apart, and whatever is on neither of these two
            // channels is taken as part of the come-back series.
            if (n.channel == "channel_id") {
                out.general.push_back(n);
            } else if (n.channel == "channel_id5") {
                out.upcoming.push_back(n);
            } else {
                const std::string prefix = "PushNotifications.Title.First";
                EXPECT_EQ(n.title.rfind(prefix, 0), 0u) << n.title;
                // The name is what follows the prefix, so "PushNotifications.Title.First45D" is
                // filed under "45D".
                out.comeBack[n.title.substr(prefix.size())] = n;
            }
        }
        return out;
    }
    // The default of -1 tells a key that was never written from a count of 0.
    [[nodiscard]] int sentCount() const { return store->getInt(game::keys::kGeneralPushNotifSent2, -1); }
    // Measured from the clock's present moment, so it must be read before the clock is advanced
    // again.
    [[nodiscard]] auto ahead(const Notification& n) const { return n.fireAt - fake.now(); }
};

// Title and text share the number of their family, drawn within its range.
void expectNumbered(const Notification& n, int lowest, int highest) {
    const std::string title = "PushNotifications.Title.P", text = "PushNotifications.Description.P";
    // A fatal check, because the number parsed below is only meaningful after this prefix. A title
    // ending in "P7" gives 7, and the text must then end in "P7" too.
    ASSERT_EQ(n.title.rfind(title, 0), 0u) << n.title;
    const int number = std::stoi(n.title.substr(title.size()));
    EXPECT_GE(number, lowest) << n.title;
    EXPECT_LE(number, highest) << n.title;
    EXPECT_EQ(n.text, text + std::to_string(number));
}

TEST_F(NotificationsTest, FirstStartOfAStoreBuildSchedulesTheRemindersAndTheSeries) {
    GameConstan::buildType = BuildType::Windows;
    const Sorted first = start();

    ASSERT_EQ(first.general.size(), 1u);
    expectNumbered(first.general[0], 1, 3);
    const auto generalAhead = ahead(first.general[0]);
    EXPECT_TRUE(generalAhead == 2h || generalAhead == 3h || generalAhead == 4h);
    ASSERT_EQ(first.upcoming.size(), 3u);
    for (const Notification& n : first.upcoming) {
        expectNumbered(n, 4, 16);
        // The delay is a whole number of minutes from 3 hours up to 8 hours 59 minutes, both ends
        // included.
        EXPECT_GE(ahead(n), 180min);
        EXPECT_LE(ahead(n), 539min);
        EXPECT_EQ(ahead(n) % 1min, 0min);
    }
    EXPECT_EQ(sentCount(), 3);
    EXPECT_EQ(store->getInt(game::keys::kGeneralPushNotifSent), 1);

    // The late part depends on a draw, so both outcomes are accepted: 9 early rows alone, or 9 + 3
    // = 12. One late name stands for all three here, and the loop below checks each row.
    const bool late = first.comeBack.count("45D") == 1;
    EXPECT_EQ(first.comeBack.size(), late ? 12u : 9u);
    for (const game::ComeBackRow& row : game::kComeBackSeries) {
        const auto it = first.comeBack.find(std::string(row.name));
        // 720 hours are 30 days, so "30D" is still an early row and "45D" with 1080 hours is the
        // first late one.
        const bool lateRow = row.hours > 720;
        if (lateRow && !late) {
            EXPECT_EQ(it, first.comeBack.end()) << row.name;
            // A late row that was held back must leave no key, or later starts would take it as
            // sent and never schedule it.
            EXPECT_FALSE(store->hasKey(game::keys::pushNotifSent(row.name))) << row.name;
            continue;
        }
        ASSERT_NE(it, first.comeBack.end()) << row.name;
        EXPECT_EQ(ahead(it->second), std::chrono::hours(row.hours)) << row.name;
        EXPECT_EQ(it->second.channel, row.channel) << row.name;
        EXPECT_EQ(it->second.text, "PushNotifications.Description.First" + std::string(row.name));
        EXPECT_EQ(notifications.channels.at(it->second.channel).importance,
                  platform::NotificationImportance::High);
        EXPECT_EQ(store->getInt(game::keys::pushNotifSent(row.name)), 1) << row.name;
    }
    // Every send clears what is on show, registers its channel and is replaced once by its copy.
    const std::size_t sends = notifications.pending().size();
    EXPECT_EQ(notifications.clears, static_cast<int>(sends));
    EXPECT_EQ(notifications.registrations.size(), sends);
    EXPECT_EQ(notifications.scheduled.size(), 2 * sends);
    EXPECT_EQ(notifications.cancelled.size(), sends);
}

TEST_F(NotificationsTest, StoreBuildSendsNineUpcomingInAllAndOneGeneralEver) {
    GameConstan::buildType = BuildType::Amazon;
    // Three upcoming reminders go out at each start until the stored count reaches 9. The fourth
    // start then sends none.
    const std::vector<std::size_t> upcoming = {3, 3, 3, 0};
    for (std::size_t s = 0; s < upcoming.size(); ++s) {
        fake.advance(26h);
        const Sorted now = start();
        EXPECT_EQ(now.upcoming.size(), upcoming[s]) << "start " << s + 1;
        EXPECT_EQ(now.general.size(), s == 0 ? 1u : 0u) << "start " << s + 1;
    }
    EXPECT_EQ(sentCount(), 9);
}

TEST_F(NotificationsTest, GooglePlayBuildSendsUpcomingAtEveryStartAndGeneralOnThreeChancesInFour) {
    GameConstan::buildType = BuildType::GooglePlay;
    std::size_t general = 0, calls = 0;
    for (int s = 0; s < 40; ++s) {
        const Sorted now = start();
        // The first three starts bring the count to 9. After that this build goes on with one
        // reminder per start, where a store build stops.
        EXPECT_EQ(now.upcoming.size(), s < 3 ? 3u : 1u) << "start " << s + 1;
        general += now.general.size();
        // Each upcoming reminder goes with one try at a general one, so this counts the tries: 3 x
        // 3 + 37 x 1 = 46.
        calls += s < 3 ? 3 : 1;
    }
    // 46 tries at 3 in 4: well inside these bounds for any fair draw.
    EXPECT_GT(general, calls / 2);
    EXPECT_LT(general, calls);
}

// The late part of the series waits for a draw of 1; on a start whose draw gives 0 it follows at the
// first later start that draws 1, counted from that start.
TEST_F(NotificationsTest, LateSeriesFollowsTheSeededDrawCountedFromItsStart) {
    GameConstan::buildType = BuildType::Windows;
    bool sawGated = false, sawFollowed = false;
    // Looks for a seed whose first start holds the late part back and whose later starts then send
    // it. Both flags must be set in the end, so the test cannot pass without having seen the case.
    for (std::uint64_t seed = 1; seed < 40 && !(sawGated && sawFollowed); ++seed) {
        // Clears the sent keys, so each seed begins as a new install.
        store->deleteAll();
        random.seed(seed);
        // This seed sent the late part at once and shows nothing about waiting.
        if (start().comeBack.count("45D") == 1) continue;
        sawGated = true;
        for (int s = 2; s < 30; ++s) {
            fake.advance(50h);
            const Sorted later = start();
            // The early rows went out at the first start, and their keys must hold them back at
            // all later ones.
            for (const char* early : {"5H", "26H", "3D", "5D", "7D", "10D", "14D", "21D", "30D"})
                EXPECT_EQ(later.comeBack.count(early), 0u) << early;
            if (later.comeBack.empty()) continue;
            ASSERT_EQ(later.comeBack.size(), 3u);
            // 45 days are 1080 hours, counted from this start although the first one lies at least
            // 50 hours back.
            EXPECT_EQ(ahead(later.comeBack.at("45D")), 1080h);
            EXPECT_EQ(ahead(later.comeBack.at("60D")), 1440h);
            EXPECT_EQ(ahead(later.comeBack.at("90D")), 2160h);
            sawFollowed = true;
            EXPECT_TRUE(start().comeBack.empty()) << "once per install";
            break;
        }
    }
    EXPECT_TRUE(sawGated && sawFollowed);
}

TEST_F(NotificationsTest, AComeBackKeyOfAnyValueCountsAsSent) {
    GameConstan::buildType = BuildType::Windows;
    // The manager itself writes 1. Another value shows that the key's presence counts, not what it
    // holds.
    store->setInt(game::keys::pushNotifSent("45D"), 2);
    store->setInt(game::keys::pushNotifSent("5H"), 2);
    // Several starts give the late draw repeated chances to send "45D" if its key were ignored.
    for (int s = 0; s < 12; ++s) {
        const Sorted now = start();
        EXPECT_EQ(now.comeBack.count("45D"), 0u);
        EXPECT_EQ(now.comeBack.count("5H"), 0u);
    }
    EXPECT_EQ(store->getInt(game::keys::pushNotifSent("45D")), 2);
}

TEST_F(NotificationsTest, ReadyNotificationsFallAtTheirMomentOnTheirChannel) {
    load(kManager);
    // Loading the scene is itself a start, so its reminders are dropped before the ready
    // notifications are looked at.
    notifications.forget();
    auto& manager = part<MobileNotificationManager>("Manager");
    struct Case {
        void (MobileNotificationManager::*op)(MobileNotificationManager::Moment);
        const char *channel, *title, *text;
    };
    const Case cases[] = {
        {&MobileNotificationManager::DailyRewardsPushNotiff, "channel_id2", "PushNotifications.Title.D1",
         "PushNotifications.Description.D1"},
        {&MobileNotificationManager::CupcakesReadyPushNotiff, "channel_id3",
         "PushNotifications.Title.Cupcake1", "PushNotifications.Description.Cupcake1"},
        {&MobileNotificationManager::DevoDezerReadyPushNotiff, "channel_id4",
         "PushNotifications.Title.DevoDezer1", "PushNotifications.Description.DevoDezer1"},
        {&MobileNotificationManager::FoodJamReadyPushNotiff, "channel_id17",
         "PushNotifications.Title.FoodJam", "PushNotifications.Description.FoodJam"},
        {&MobileNotificationManager::DishDashReadyPushNotiff, "channel_id18",
         "PushNotifications.Title.DishDash", "PushNotifications.Description.DishDash"},
        {&MobileNotificationManager::WeekendLoveReadyPushNotiff, "channel_id19",
         "PushNotifications.Title.WeekendLove", "PushNotifications.Description.WeekendLove"},
    };
    for (const Case& c : cases) {
        notifications.forget();
        const auto at = fake.now() + 37min;
        (manager.*c.op)(at);
        (manager.*c.op)(fake.now() - 1h);  // a moment already past is passed on as it is
        const auto pending = notifications.pending();
        // The replace step works within one call: each call leaves its own copy, and the second
        // does not withdraw the first.
        ASSERT_EQ(pending.size(), 2u) << c.title << ": two calls leave two";
        EXPECT_EQ(pending[0], (Notification{c.title, c.text, at, c.channel}));
        EXPECT_EQ(pending[1].fireAt, fake.now() - 1h);
        EXPECT_EQ(notifications.channels.at(c.channel).importance, platform::NotificationImportance::Default);
        // Only the call with the past moment is due now. The other must wait until the clock has
        // moved the full 37 minutes.
        notifications.deliverDue();
        EXPECT_EQ(notifications.delivered().size(), 1u) << c.title;
        fake.advance(37min);
        notifications.deliverDue();
        EXPECT_EQ(notifications.delivered().size(), 2u) << c.title;
    }
    EXPECT_TRUE(store->hasKey(game::keys::kGeneralPushNotifSent2)) << "only the start-up writes keys";
}

// The mini game asks through the state layer's slot in local time; the id it keeps takes it back.
TEST_F(NotificationsTest, TheMiniGameSlotSchedulesOnTheServiceAndCancelsByTheIdItGot) {
    GameConstan::buildType = BuildType::Windows;
    game::ManagerReadyNotifications ready(fake);
    // Six hours after the fixture's starting time, given in local time. The pending copy must hold
    // the same moment converted by the clock.
    const platform::LocalDateTime at{2026, 4, 6, 16, 0, 0, 0, 1};
    const int id = ready.DevoDezerReadyPushNotiff(at);
    // 0 means that nothing was scheduled, which is what the iOS build returns below.
    ASSERT_NE(id, 0);
    const auto pending = notifications.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0],
              (Notification{"PushNotifications.Title.DevoDezer1", "PushNotifications.Description.DevoDezer1",
                            fake.fromLocal(at), "channel_id4"}));
    // The call scheduled an original and its copy, and the original is already withdrawn. The id
    // handed out must therefore be the copy's, or this cancel would leave it pending.
    ready.cancelNotification(id);
    EXPECT_TRUE(notifications.pending().empty());

    // The same object is used again, so the build type has to be read at each call and not when
    // the object is made.
    GameConstan::buildType = BuildType::IOS;
    EXPECT_EQ(ready.DevoDezerReadyPushNotiff(at), 0);
    EXPECT_TRUE(notifications.pending().empty());
}

// A real service keeps the first name an id was registered with, so no id may carry two.
TEST_F(NotificationsTest, EveryChannelIdCarriesOneName) {
    GameConstan::buildType = BuildType::GooglePlay;
    std::map<std::string, std::set<std::string>> names;
    for (int s = 0; s < 20; ++s) {
        start();
        // Collected inside the loop because the next start forgets the registrations. Many starts
        // let the parts that depend on a draw appear as well.
        for (const auto& r : notifications.registrations) names[r.id].insert(r.name);
    }
    auto& manager = part<MobileNotificationManager>("Manager");
    // Direct calls reach every ready kind and every come-back row without waiting for a draw or
    // being stopped by a sent key.
    for (int r = 0; r < 6; ++r) manager.ready(static_cast<game::Ready>(r), fake.now());
    for (std::size_t c = 0; c < game::kComeBackSeries.size(); ++c) manager.comeBack(c);
    for (const auto& r : notifications.registrations) names[r.id].insert(r.name);
    // Makes sure that late come-back and ready channels were really collected, since the check
    // below says nothing about an id that never appeared.
    EXPECT_TRUE(names.count("channel_id16") && names.count("channel_id19"));
    for (const auto& [id, set] : names) EXPECT_EQ(set.size(), 1u) << id;
}

TEST_F(NotificationsTest, IosManagerSendsNothingAndWritesNoKey) {
    GameConstan::buildType = BuildType::IOS;
    for (int s = 0; s < 5; ++s) start();
    auto& manager = part<MobileNotificationManager>("Manager");
    EXPECT_STREQ(manager.typeName(), "MobileNotificationManagerIOS");
    manager.CupcakesReadyPushNotiff(fake.now());
    // Each start forgets the recordings before it, so this covers the last start and the direct
    // call. The missing keys below speak for all five starts.
    EXPECT_TRUE(notifications.scheduled.empty());
    EXPECT_FALSE(store->hasKey(game::keys::kGeneralPushNotifSent2));
    EXPECT_FALSE(store->hasKey(game::keys::pushNotifSent("5H")));
}

// Over the stored desktop service: the copy sent in its place is the one shown, the withdrawn original
// never, and neither is shown before its moment, also across a restart.
TEST_F(NotificationsTest, OnlyTheReplacingCopyIsEverShown) {
    struct Count final : platform::NotificationPresenter {
        int* shows;
        explicit Count(int& s) : shows(&s) {}
        bool show(const Notification&, const platform::NotificationChannel&) override { return ++*shows > 0; }
        void closeAll() override {}
    };
    int shows = 0;
    // The service owns its presenter, so the counter lives outside it and goes on counting when
    // the service is built anew.
    auto stored =
        std::make_unique<platform::StoredNotifications>(*store, fake, std::make_unique<Count>(shows));
    game::outreach::bind({stored.get(), &links, {}, &random});
    load(kManager);
    const std::size_t fromStart = stored->pendingCount();
    part<MobileNotificationManager>("Manager").DevoDezerReadyPushNotiff(fake.now() + 10min);
    // One more and not two, because the original was withdrawn when its copy was scheduled.
    EXPECT_EQ(stored->pendingCount(), fromStart + 1);
    stored->deliverDue();
    EXPECT_EQ(shows, 0);
    // Ends the first service before the second is made over the same store, as a restart would.
    // The pending copy can only come back from what was stored.
    stored.reset();
    fake.advance(11min);
    stored = std::make_unique<platform::StoredNotifications>(*store, fake, std::make_unique<Count>(shows));
    stored->deliverDue();
    EXPECT_EQ(shows, 1);
    // The shown copy has left the list, while the reminders of the start, still further ahead than
    // 11 minutes, remain.
    EXPECT_EQ(stored->pendingCount(), fromStart);
    game::outreach::bind({});
}

}  // namespace
}  // namespace outreach_test
