// The one binding of the outreach services, with do-nothing fallbacks.
#include "game/services/outreach_services.h"

#include "engine/log.h"

namespace game::outreach {
namespace {

// Stands in while no notification service is bound: schedule hands back id 0 and status reads
// Unavailable whatever id it is given.
class NoNotifications final : public platform::Notifications {
  public:
    void registerChannel(const platform::NotificationChannel&) override {}
    void clearDisplayed() override {}
    int schedule(const platform::Notification&) override { return 0; }
    platform::NotificationStatus status(int) const override {
        return platform::NotificationStatus::Unavailable;
    }
    void cancel(int) override {}
};

class NoLinks final : public platform::LinkOpener {
  protected:
    bool launch(const std::string&) override {
        engine::log::warn("no link opener; the link stays closed");
        return false;
    }
};

OutreachServices& binding() {
    static OutreachServices b;
    return b;
}

}  // namespace

// Replaces the whole binding, so a member left null or empty goes back to its fallback; bind({})
// unbinds everything. The pointers are not owned and must stay valid while bound.
void bind(OutreachServices services) {
    binding() = std::move(services);
}

platform::Notifications& notifications() {
    static NoNotifications none;
    // The binding is read on each call, so a reference kept across a later bind still names the
    // earlier service.
    platform::Notifications* n = binding().notifications;
    return n ? *n : none;
}

platform::LinkOpener& links() {
    static NoLinks none;
    platform::LinkOpener* l = binding().links;
    return l ? *l : none;
}

std::string localize(std::string_view key) {
    const auto& f = binding().localize;
    // Calling an empty std::function would throw, so the key itself is returned when no lookup is
    // bound.
    return f ? f(key) : std::string(key);
}

engine::Random& random() {
    static engine::Random fallback;
    engine::Random* r = binding().random;
    return r ? *r : fallback;
}

const platform::Notifications* boundNotifications() noexcept {
    return binding().notifications;
}

}  // namespace game::outreach
