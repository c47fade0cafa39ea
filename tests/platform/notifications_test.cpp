// Notifications kept in the save: due ones shown at the next start unless withdrawn, failures kept for
// later, a broken save read as none; and the desktop service without a session bus.
#include "platform/notifications.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/log.h"
#include "platform/store.h"

namespace {

using namespace std::chrono_literals;
using platform::Notification;
using platform::NotificationChannel;
using platform::NotificationImportance;
using platform::NotificationStatus;
using platform::StoredNotifications;

// Runs the notification service over a memory store and a fake clock, with a presenter that
// records what it is asked to show. The store, clock and records belong to the fixture and outlive
// each service, so destroying one service and calling start() again plays a restart of the game.
// Tests schedule, move the clock, and call deliverDue(), the step at which due notifications reach
// the presenter. The last test uses the real desktop presenter instead.
struct Shown {
    std::string title;
    NotificationImportance importance;
};

// Shows into a list, or refuses while `working` is false.
struct ListPresenter final : platform::NotificationPresenter {
    // Points at the fixture's list, because the presenter is destroyed with its service while the
    // records must survive a restart.
    std::vector<Shown>* shown;
    int* closes;
    bool working = true;
    ListPresenter(std::vector<Shown>& s, int& c, bool w) : shown(&s), closes(&c), working(w) {}
    // Returning false tells the service that nothing was shown, so the notification has to stay
    // pending.
    bool show(const Notification& n, const NotificationChannel& channel) override {
        if (!working) return false;
        shown->push_back({n.title, channel.importance});
        return true;
    }
    void closeAll() override { ++*closes; }
};

class StoredNotificationsTest : public ::testing::Test {
  protected:
    // A new run of the game over the same save.
    std::unique_ptr<StoredNotifications> start(bool working = true) {
        // Each call gets a new presenter but the same store, so a new service knows only what an
        // earlier one saved.
        return std::make_unique<StoredNotifications>(*store, clock,
                                                     std::make_unique<ListPresenter>(shown, closes, working));
    }
    // The due moment is counted from the fake clock at the time of this call. The tests never
    // register the default channel, so notifications must also work with an unknown one.
    Notification in(std::chrono::minutes m, std::string title, std::string channel = "channel_id") {
        return {std::move(title), "text", clock.now() + m, std::move(channel)};
    }

    std::unique_ptr<platform::Store> store = platform::makeMemoryStore();
    platform::FakeClock clock{platform::LocalDateTime{2026, 3, 2, 9, 0, 0, 0, 1}};
    std::vector<Shown> shown;
    int closes = 0;
};

TEST_F(StoredNotificationsTest, DueOnesShowWhileRunningInTheirOrderAndOnlyOnce) {
    auto service = start();
    service->registerChannel(
        {"high", "We miss you Channel", "Come Back notifications", NotificationImportance::High});
    // Scheduled in the opposite order to their due times, so that showing by due time can be told
    // from showing by order of scheduling.
    const int later = service->schedule(in(90min, "later"));
    const int sooner = service->schedule(in(30min, "sooner", "high"));
    service->deliverDue();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(service->status(sooner), NotificationStatus::Scheduled);

    clock.advance(2h);
    service->deliverDue();
    // The second call must find nothing left, or the list would hold more than two entries.
    service->deliverDue();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "sooner");
    EXPECT_EQ(shown[0].importance, NotificationImportance::High) << "the channel as it was when scheduled";
    EXPECT_EQ(shown[1].title, "later");
    EXPECT_EQ(service->status(later), NotificationStatus::Delivered);
    // An id that was never handed out gives the same status as a withdrawn notification.
    EXPECT_EQ(service->status(12345), NotificationStatus::Unavailable);
    service->clearDisplayed();
    EXPECT_EQ(closes, 1);
}

TEST_F(StoredNotificationsTest, NextStartShowsWhatFellDueUnlessWithdrawn) {
    {
        auto service = start();
        service->registerChannel({"c", "Cupcakes Ready Channel", "", NotificationImportance::High});
        (void)service->schedule(in(60min, "kept", "c"));
        const int withdrawn = service->schedule(in(60min, "withdrawn"));
        (void)service->schedule(in(5 * 24h, "not yet"));
        service->cancel(withdrawn);
        EXPECT_EQ(service->status(withdrawn), NotificationStatus::Unavailable);
    }  // the game closes before anything falls due
    clock.advance(3h);
    // This run does not register channel "c" again, yet High is expected below, so the channel's
    // importance must come from the save.
    auto next = start();
    EXPECT_TRUE(shown.empty()) << "nothing is shown before the game runs";
    next->deliverDue();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "kept");
    EXPECT_EQ(shown[0].importance, NotificationImportance::High);
    // Only "not yet" remains: 3 of its 120 hours have passed, "kept" was shown and "withdrawn" was
    // cancelled.
    EXPECT_EQ(next->pendingCount(), 1u);
    next.reset();
    // Together with the 3 hours before, 123 hours have now passed, which is beyond the 120 that
    // were asked for.
    clock.advance(5 * 24h);
    start()->deliverDue();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, "not yet");
}

TEST_F(StoredNotificationsTest, OnesThatCannotBeShownStaySavedForTheNextStart) {
    {
        auto service = start(false);
        (void)service->schedule(in(1min, "waiting"));
        clock.advance(10min);
        service->deliverDue();
        // It is due but was refused by the presenter, so it still counts as pending.
        EXPECT_EQ(service->pendingCount(), 1u);
    }
    auto next = start();
    next->deliverDue();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "waiting");
}

TEST_F(StoredNotificationsTest, BrokenSaveReadsAsNoneAndIsReplacedByTheNextChange) {
    // Three kinds of damage: text that is not JSON, an object where a list is expected, and a list
    // whose entries are unusable.
    for (const char* saved : {"not json", "{\"a\": 1}", "[{\"title\": \"no moment\"}, 7]"}) {
        store->setString(StoredNotifications::kStoreKey, saved);
        engine::log::Capture log;
        auto service = start();
        EXPECT_EQ(service->pendingCount(), 0u) << saved;
        // The third text holds two bad entries but must still give a single warning.
        EXPECT_EQ(log.count(engine::log::Level::Warn), 1) << saved;
        (void)service->schedule(in(1min, "fresh"));
        // The clock has not moved and "fresh" is due in a minute, so nothing is shown and the next
        // start must find it pending.
        service->deliverDue();
        service.reset();
        EXPECT_EQ(start()->pendingCount(), 1u) << saved;
        store->deleteKey(StoredNotifications::kStoreKey);
    }
}

// No session bus: the first show fails with one log line, later ones fail quietly, and the game goes on.
TEST(DesktopPresenter, WithoutASessionBusShowsNothingAndSaysSoOnce) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kitchora-test-bus", 1);
    unsetenv("DISPLAY");
    engine::log::Capture log;
    auto presenter = platform::makeDesktopPresenter("Kitchora test");
    const Notification n{"title", "text", {}, "channel_id"};
    EXPECT_FALSE(presenter->show(n, {}));
    EXPECT_FALSE(presenter->show(n, {}));
    // Closing with nothing shown must neither fail nor add a second log line.
    presenter->closeAll();
    EXPECT_EQ(log.count("desktop notifications unavailable"), 1);
}

}  // namespace
