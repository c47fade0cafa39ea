// Local notifications: channels, notifications scheduled for a moment, their status and withdrawal. The
// desktop service keeps pending ones in the save store and shows those that fall due; the recording one
// serves tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace platform {

class Store;

enum class NotificationImportance { Default, High };

// Badges, lights, vibration and bypassing do-not-disturb are off, the lock-screen visibility private:
// the game sets none of them, so they are not carried.
struct NotificationChannel {
    std::string id, name, description;
    NotificationImportance importance = NotificationImportance::Default;
    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string title, text;
    Clock::TimePoint fireAt;
    std::string channel;
    bool operator==(const Notification&) const = default;
};

enum class NotificationStatus { Unavailable, Undetermined, Scheduled, Delivered };

class Notifications {
  public:
    virtual ~Notifications() = default;
    // Registering an id again replaces its name, description and importance.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Removes every notification of the game that is on show now; pending ones stay.
    virtual void clearDisplayed() = 0;
    [[nodiscard]] virtual int schedule(const Notification& notification) = 0;
    [[nodiscard]] virtual NotificationStatus status(int id) const = 0;
    // A withdrawn notification is never shown; an unknown id does nothing.
    virtual void cancel(int id) = 0;
    // Shows what has fallen due; the game calls it about once a second.
    virtual void deliverDue() {}
};

// Remembers everything it is asked; shows nothing. A scheduled notification stays Scheduled until
// deliverDue() passes its moment on the clock given, or forever without one.
class RecordingNotifications final : public Notifications {
  public:
    explicit RecordingNotifications(const Clock* clock = nullptr) : clock_(clock) {}

    struct Entry {
        int id;
        Notification notification;
        NotificationStatus status;
    };

    std::vector<NotificationChannel> registrations;  // every registration, in order
    std::map<std::string, NotificationChannel, std::less<>> channels;
    std::vector<Entry> scheduled;  // every call, cancelled ones included
    std::vector<int> cancelled;
    int clears = 0;

    void registerChannel(const NotificationChannel& channel) override;
    void clearDisplayed() override { ++clears; }
    int schedule(const Notification& notification) override;
    NotificationStatus status(int id) const override;
    void cancel(int id) override;
    void deliverDue() override;

    // The notifications still waiting, in the order they were scheduled.
    [[nodiscard]] std::vector<Notification> pending() const;
    [[nodiscard]] std::vector<Notification> delivered() const;
    void forget();

  private:
    const Clock* clock_;
    int nextId_ = 1;
};

// Puts one notification on the desktop and takes shown ones away again.
class NotificationPresenter {
  public:
    virtual ~NotificationPresenter() = default;
    // False when it could not be shown (no notification service); the caller keeps it for later.
    virtual bool show(const Notification& notification, const NotificationChannel& channel) = 0;
    virtual void closeAll() = 0;
};

// Pending notifications live in the store under one key, so those that fall due while the game is closed
// are shown at its next start unless they were withdrawn. Changes are written at the next deliverDue()
// and when the service ends, so a burst of scheduling costs one write.
class StoredNotifications final : public Notifications {
  public:
    StoredNotifications(Store& store, const Clock& clock, std::unique_ptr<NotificationPresenter> presenter);
    ~StoredNotifications() override;
    StoredNotifications(const StoredNotifications&) = delete;
    StoredNotifications& operator=(const StoredNotifications&) = delete;

    static constexpr std::string_view kStoreKey = "PendingNotifications";

    void registerChannel(const NotificationChannel& channel) override;
    void clearDisplayed() override;
    int schedule(const Notification& notification) override;
    NotificationStatus status(int id) const override;
    void cancel(int id) override;
    void deliverDue() override;

    [[nodiscard]] std::size_t pendingCount() const noexcept { return pending_.size(); }

  private:
    struct Pending {
        int id;
        Notification notification;
        NotificationChannel channel;
    };
    void load();
    void save();

    Store& store_;
    const Clock& clock_;
    std::unique_ptr<NotificationPresenter> presenter_;
    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::vector<Pending> pending_;
    std::vector<int> delivered_;  // this run's, newest last
    int nextId_ = 1;
    bool dirty_ = false;
};

// The desktop's notification service through libnotify. Without a session bus or a notification daemon
// it logs one line and shows nothing for the rest of the run.
[[nodiscard]] std::unique_ptr<NotificationPresenter> makeDesktopPresenter(std::string appName);

[[nodiscard]] std::unique_ptr<Notifications> makeDesktopNotifications(Store& store, const Clock& clock);

}  // namespace platform
