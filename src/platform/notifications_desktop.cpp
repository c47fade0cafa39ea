// Notifications on the desktop through libnotify, opened on the first notification shown; without the
// library, a session bus or a daemon it says so once.
#include <libnotify/notify.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/notifications.h"
#include "platform/shared_library.h"

namespace platform {
namespace {

// The libnotify functions the presenter calls, and the two of GLib it needs for their results.
struct Notify {
    decltype(&notify_init) init;
    decltype(&notify_uninit) uninit;
    decltype(&notify_notification_new) create;
    decltype(&notify_notification_set_urgency) setUrgency;
    decltype(&notify_notification_show) show;
    decltype(&notify_notification_close) close;
    decltype(&g_error_free) errorFree;
    decltype(&g_object_unref) unref;
};

const Notify* notifyLibrary() {
    return functionTable<Notify>(
        {"libnotify.so.4"}, "desktop notifications", [](SharedLibrary& l, Notify& n) {
            return l.find(n.init, "notify_init") & l.find(n.uninit, "notify_uninit") &
                   l.find(n.create, "notify_notification_new") &
                   l.find(n.setUrgency, "notify_notification_set_urgency") &
                   l.find(n.show, "notify_notification_show") & l.find(n.close, "notify_notification_close") &
                   l.find(n.errorFree, "g_error_free") & l.find(n.unref, "g_object_unref");
        });
}

class LibnotifyPresenter final : public NotificationPresenter {
  public:
    explicit LibnotifyPresenter(std::string appName) : appName_(std::move(appName)) {}
    ~LibnotifyPresenter() override {
        release();
        if (started_) api_->uninit();
    }
    LibnotifyPresenter(const LibnotifyPresenter&) = delete;
    LibnotifyPresenter& operator=(const LibnotifyPresenter&) = delete;

    bool show(const Notification& n, const NotificationChannel& channel) override {
        if (unavailable_) return false;
        if (!started_) {
            api_ = notifyLibrary();
            if (!api_) {
                giveUp("no notification library");
                return false;
            }
            started_ = api_->init(appName_.c_str()) != FALSE;
            if (!started_) {
                giveUp("the notification library did not start");
                return false;
            }
        }
        NotifyNotification* shown = api_->create(n.title.c_str(), n.text.c_str(), nullptr);
        // The game's high channels are the come-back reminders: they may pop up; the rest wait in the tray.
        api_->setUrgency(shown, channel.importance == NotificationImportance::High ? NOTIFY_URGENCY_NORMAL
                                                                                   : NOTIFY_URGENCY_LOW);
        GError* error = nullptr;
        if (!api_->show(shown, &error)) {
            giveUp(error && error->message ? error->message : "no answer");
            if (error) api_->errorFree(error);
            api_->unref(shown);
            return false;
        }
        shown_.push_back(shown);
        return true;
    }

    void closeAll() override {
        for (NotifyNotification* n : shown_) {
            // One the player closed already answers with an error; nothing is left to do about it.
            GError* error = nullptr;
            api_->close(n, &error);
            if (error) api_->errorFree(error);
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
        for (NotifyNotification* n : shown_) api_->unref(n);
        shown_.clear();
    }

    std::string appName_;
    const Notify* api_ = nullptr;  // set once started
    std::vector<NotifyNotification*> shown_;
    bool started_ = false;
    bool unavailable_ = false;
};

}  // namespace

std::unique_ptr<NotificationPresenter> makeDesktopPresenter(std::string appName) {
    return std::make_unique<LibnotifyPresenter>(std::move(appName));
}

}  // namespace platform
