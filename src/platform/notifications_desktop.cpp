// Notifications on the desktop through libnotify; without a session bus or a daemon it says so once.
#include <libnotify/notify.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/notifications.h"

namespace platform {
namespace {

class LibnotifyPresenter final : public NotificationPresenter {
  public:
    explicit LibnotifyPresenter(std::string appName) : appName_(std::move(appName)) {}
    ~LibnotifyPresenter() override {
        release();
        if (started_) notify_uninit();
    }
    LibnotifyPresenter(const LibnotifyPresenter&) = delete;
    LibnotifyPresenter& operator=(const LibnotifyPresenter&) = delete;

    bool show(const Notification& n, const NotificationChannel& channel) override {
        if (unavailable_) return false;
        if (!started_) {
            started_ = notify_init(appName_.c_str()) != FALSE;
            if (!started_) {
                giveUp("the notification library did not start");
                return false;
            }
        }
        NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
        // The game's high channels are the come-back reminders: they may pop up; the rest wait in the tray.
        notify_notification_set_urgency(shown, channel.importance == NotificationImportance::High
                                                   ? NOTIFY_URGENCY_NORMAL
                                                   : NOTIFY_URGENCY_LOW);
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            giveUp(error && error->message ? error->message : "no answer");
            if (error) g_error_free(error);
            g_object_unref(shown);
            return false;
        }
        shown_.push_back(shown);
        return true;
    }

    void closeAll() override {
        for (NotifyNotification* n : shown_) {
            // One the player closed already answers with an error; nothing is left to do about it.
            GError* error = nullptr;
            notify_notification_close(n, &error);
            if (error) g_error_free(error);
        }
        release();
    }

  private:
    void giveUp(const std::string& why) {
        unavailable_ = true;
        engine::log::warn("desktop notifications unavailable (", why,
                          "); reminders stay saved for the next start");
    }
    void release() {
        for (NotifyNotification* n : shown_) g_object_unref(n);
        shown_.clear();
    }

    std::string appName_;
    std::vector<NotifyNotification*> shown_;
    bool started_ = false;
    bool unavailable_ = false;
};

}  // namespace

std::unique_ptr<NotificationPresenter> makeDesktopPresenter(std::string appName) {
    return std::make_unique<LibnotifyPresenter>(std::move(appName));
}

}  // namespace platform
