// The outside services of the reminders, the review prompt and the promotion: the notification service,
// the link opener, the text lookup and their own random numbers, so their draws leave the game's seeded
// sequence alone. App binds them once; tests bind recording ones. Unbound, nothing is scheduled or opened
// and a key reads as itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/random.h"
#include "platform/links.h"
#include "platform/notifications.h"

namespace game::outreach {

struct OutreachServices {
    platform::Notifications* notifications = nullptr;
    platform::LinkOpener* links = nullptr;
    std::function<std::string(std::string_view key)> localize;
    engine::Random* random = nullptr;
};

void bind(OutreachServices services);
[[nodiscard]] platform::Notifications& notifications();
[[nodiscard]] platform::LinkOpener& links();
[[nodiscard]] std::string localize(std::string_view key);
[[nodiscard]] engine::Random& random();
// The notification service bound now, or null; for an owner that unbinds only its own.
[[nodiscard]] const platform::Notifications* boundNotifications() noexcept;

}  // namespace game::outreach
