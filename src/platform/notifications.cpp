// The recording notification service and the stored one that keeps pending notifications in the save.
#include "platform/notifications.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/store.h"

namespace platform {

// Two implementations of the notification service. The recording one works on its own lists and
// moves entries from Scheduled to Delivered when deliverDue() finds their moment reached. The
// stored one fills its pending list from the store at construction; schedule() and cancel() change
// that list in memory and set dirty_, then deliverDue() hands due entries to the presenter and
// saves once if anything changed. Each pending entry carries its own copy of its channel, so after
// a restart it can be shown before the channels are registered again.
void RecordingNotifications::registerChannel(const NotificationChannel& channel) {
    registrations.push_back(channel);
    channels[channel.id] = channel;
}

int RecordingNotifications::schedule(const Notification& notification) {
    const int id = nextId_++;
    scheduled.push_back({id, notification, NotificationStatus::Scheduled});
    return id;
}

NotificationStatus RecordingNotifications::status(int id) const {
    for (const Entry& e : scheduled)
        if (e.id == id) return e.status;
    return NotificationStatus::Unavailable;
}

void RecordingNotifications::cancel(int id) {
    // The call is recorded even for an unknown id. Below, an entry already Delivered keeps that
    // status, since nothing is left to withdraw.
    cancelled.push_back(id);
    for (Entry& e : scheduled)
        if (e.id == id && e.status == NotificationStatus::Scheduled)
            e.status = NotificationStatus::Unavailable;
}

void RecordingNotifications::deliverDue() {
    if (!clock_) return;
    const auto now = clock_->now();
    for (Entry& e : scheduled)
        if (e.status == NotificationStatus::Scheduled && e.notification.fireAt <= now)
            e.status = NotificationStatus::Delivered;
}

std::vector<Notification> RecordingNotifications::pending() const {
    std::vector<Notification> out;
    for (const Entry& e : scheduled)
        if (e.status == NotificationStatus::Scheduled) out.push_back(e.notification);
    return out;
}

std::vector<Notification> RecordingNotifications::delivered() const {
    std::vector<Notification> out;
    for (const Entry& e : scheduled)
        if (e.status == NotificationStatus::Delivered) out.push_back(e.notification);
    return out;
}

// nextId_ keeps running, so an id handed out before this call reads as Unavailable instead of
// naming a later entry.
void RecordingNotifications::forget() {
    registrations.clear();
    channels.clear();
    scheduled.clear();
    cancelled.clear();
    clears = 0;
}

namespace {

using Json = nlohmann::json;

// This run's delivered ids kept for status queries; older ones read as unavailable.
constexpr std::size_t kDeliveredKept = 64;

// Any part finer than a millisecond is cut off, so a moment read back from the save can differ
// from the scheduled one by less than a millisecond.
long long millisecondsOf(Clock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

Clock::TimePoint timeOfMilliseconds(long long ms) {
    return Clock::TimePoint(
        std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::milliseconds(ms)));
}

}  // namespace

// The store and the clock are held by reference and must outlive this object: the destructor may
// still write to the store.
StoredNotifications::StoredNotifications(Store& store, const Clock& clock,
                                         std::unique_ptr<NotificationPresenter> presenter)
    : store_(store), clock_(clock), presenter_(std::move(presenter)) {
    load();
}

StoredNotifications::~StoredNotifications() {
    if (dirty_) save();
}

// Ids are this run's own: nothing outside a run keeps one, so those read back are numbered afresh.
void StoredNotifications::load() {
    const std::string text = store_.getString(kStoreKey);
    if (text.empty()) return;
    // The false turns exceptions off: broken text gives a discarded value, which is no array and
    // so ends in the warning below.
    const Json saved = Json::parse(text, nullptr, false);
    if (!saved.is_array()) {
        engine::log::warn("saved notifications are unreadable; starting without them");
        return;
    }
    int skipped = 0;
    for (const Json& row : saved) {
        // A missing "at" reads as null, which is no integer. Without a moment the row could
        // neither be sorted nor fall due, so it is skipped and the others still load.
        if (!row.is_object() || !row.value("at", Json()).is_number_integer()) {
            ++skipped;
            continue;
        }
        Pending p{nextId_++, {}, {}};
        p.notification.title = row.value("title", "");
        p.notification.text = row.value("text", "");
        p.notification.channel = row.value("channel", "");
        p.notification.fireAt = timeOfMilliseconds(row.at("at").get<long long>());
        // The channel comes from the row itself, because channels_ is still empty while the
        // constructor runs.
        p.channel.id = p.notification.channel;
        p.channel.name = row.value("name", "");
        p.channel.description = row.value("description", "");
        p.channel.importance =
            row.value("high", false) ? NotificationImportance::High : NotificationImportance::Default;
        pending_.push_back(std::move(p));
    }
    // Skipping does not set dirty_, so the stored text keeps these rows until a later change
    // causes a save, which writes the list without them.
    if (skipped > 0) engine::log::warn("skipped ", skipped, " unreadable saved notifications");
}

// Replaces the whole stored list, leaving out the ids. If the store reports failure, dirty_ stays
// true and the next deliverDue() or the destructor tries again.
void StoredNotifications::save() {
    Json rows = Json::array();
    for (const Pending& p : pending_)
        rows.push_back({{"title", p.notification.title},
                        {"text", p.notification.text},
                        {"channel", p.notification.channel},
                        {"at", millisecondsOf(p.notification.fireAt)},
                        {"name", p.channel.name},
                        {"description", p.channel.description},
                        {"high", p.channel.importance == NotificationImportance::High}});
    // Written as ASCII so a stray byte in a text cannot make the save unwritable.
    dirty_ = !store_.setString(kStoreKey, rows.dump(-1, ' ', true, Json::error_handler_t::replace));
}

void StoredNotifications::registerChannel(const NotificationChannel& channel) {
    // Reaches notifications scheduled from now on; those already pending keep the copy they took
    // in schedule().
    channels_[channel.id] = channel;
}

void StoredNotifications::clearDisplayed() {
    if (presenter_) presenter_->closeAll();
}

int StoredNotifications::schedule(const Notification& notification) {
    Pending p{nextId_, notification, {}};
    // Wraps to 1 after the largest int, since stepping past it would be signed overflow.
    nextId_ = nextId_ == std::numeric_limits<int>::max() ? 1 : nextId_ + 1;
    if (auto it = channels_.find(notification.channel); it != channels_.end()) {
        p.channel = it->second;
    } else {
        // An unregistered channel is no error: the entry keeps the id, with an empty name and
        // description and Default importance.
        p.channel.id = notification.channel;
    }
    pending_.push_back(std::move(p));
    dirty_ = true;
    return pending_.back().id;
}

NotificationStatus StoredNotifications::status(int id) const {
    for (const Pending& p : pending_)
        if (p.id == id) return NotificationStatus::Scheduled;
    if (std::find(delivered_.begin(), delivered_.end(), id) != delivered_.end())
        return NotificationStatus::Delivered;
    return NotificationStatus::Unavailable;
}

void StoredNotifications::cancel(int id) {
    const auto gone =
        std::remove_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    // An unknown or already shown id leaves dirty_ alone, so it causes no write.
    if (gone == pending_.end()) return;
    pending_.erase(gone, pending_.end());
    dirty_ = true;
}

void StoredNotifications::deliverDue() {
    const auto now = clock_.now();
    // Holds positions in pending_, not copies, so pending_ must not be changed until the loop that
    // shows them has ended.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].notification.fireAt <= now) due.push_back(i);
    // Earliest moment first; equal moments keep the order they were scheduled in. With entries due
    // at 30, 10 and 20, the positions become 1, 2, 0.
    std::stable_sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        return pending_[a].notification.fireAt < pending_[b].notification.fireAt;
    });
    std::vector<int> shown;
    for (std::size_t i : due) {
        const Pending& p = pending_[i];
        // One that cannot be shown stays saved, and so do the rest: the next start tries again.
        if (!presenter_ || !presenter_->show(p.notification, p.channel)) break;
        shown.push_back(p.id);
    }
    if (!shown.empty()) {
        // Only entries the presenter accepted leave the list. If the second of three due ones
        // fails, the first is removed and the other two stay pending.
        std::erase_if(pending_, [&shown](const Pending& p) {
            return std::find(shown.begin(), shown.end(), p.id) != shown.end();
        });
        delivered_.insert(delivered_.end(), shown.begin(), shown.end());
        // Drops the oldest ids from the front: 60 kept plus 10 just shown makes 70, so the first 6
        // go and status() reports those as Unavailable.
        if (delivered_.size() > kDeliveredKept)
            delivered_.erase(
                delivered_.begin(),
                delivered_.begin() + static_cast<std::ptrdiff_t>(delivered_.size() - kDeliveredKept));
        dirty_ = true;
    }
    // Outside the block above, so changes from schedule() and cancel() are written even when
    // nothing was shown.
    if (dirty_) save();
}

std::unique_ptr<Notifications> makeDesktopNotifications(Store& store, const Clock& clock) {
    return std::make_unique<StoredNotifications>(store, clock, makeDesktopPresenter("Kitchora"));
}

}  // namespace platform
