// The stand-in and recording advert services.
#include "platform/adverts.h"

#include <algorithm>

namespace platform {

// Two advert services share one interface: one plays a countdown that ends by itself or when
// closed, the other logs calls as text and keeps a show pending until it is told the outcome. Both
// remember the running show as a placement and a viewer pointer, and clear the pointer before
// reporting the end. Listeners may be null and are not owned, so forget() must come before a
// listener that may still be held is destroyed.
const char* errorName(AdvertError error) noexcept {
    switch (error) {
        case AdvertError::NotInitialized:
            return "NotInitialized";
        case AdvertError::NotReady:
            return "NotReady";
        case AdvertError::AlreadyShowing:
            return "AlreadyShowing";
        case AdvertError::Internal:
            break;
    }
    // Reached by Internal and by a value outside the enumeration, so the result is never null.
    return "Internal";
}

const char* completionName(AdvertCompletion state) noexcept {
    switch (state) {
        case AdvertCompletion::Completed:
            return "COMPLETED";
        case AdvertCompletion::Skipped:
            return "SKIPPED";
        case AdvertCompletion::Unknown:
            break;
    }
    return "UNKNOWN";
}

void StandInAdverts::initialize(std::string_view, bool, AdvertListener* listener) {
    initialized_ = true;
    if (listener) listener->onInitializationComplete();
}

void StandInAdverts::load(std::string_view placement, AdvertListener* listener) {
    if (listener) listener->onAdLoaded(placement);
}

void StandInAdverts::show(std::string_view placement, AdvertListener* listener) {
    if (playing_) {
        if (listener) listener->onShowFailure(placement, AdvertError::AlreadyShowing, "a video is playing");
        return;
    }
    // The state is complete before onShowStart, so a listener that asks for playing() or
    // secondsLeft() sees the new video.
    playing_ = true;
    left_ = length_;
    placement_ = placement;
    viewer_ = listener;
    if (listener) listener->onShowStart(placement);
}

// The countdown runs on without its viewer and then ends unreported.
void StandInAdverts::forget(const AdvertListener* listener) {
    if (viewer_ == listener) viewer_ = nullptr;
}

void StandInAdverts::advance(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!playing_ || !(seconds > 0)) return;
    // With a length of 5, steps of 2 leave 3, 1 and then 0 instead of -1; the third one finishes.
    left_ = std::max(0.0f, left_ - seconds);
    if (left_ <= 0) finish(AdvertCompletion::Completed);
}

void StandInAdverts::close() {
    if (playing_) finish(AdvertCompletion::Skipped);
}

void StandInAdverts::finish(AdvertCompletion state) {
    playing_ = false;
    left_ = 0;
    // Cleared first: the listener may ask for the next video at once.
    AdvertListener* viewer = viewer_;
    viewer_ = nullptr;
    // A copy, since a show() from inside the callback assigns placement_ while the listener still
    // holds a view of the old name.
    const std::string placement = placement_;
    if (viewer) viewer->onShowComplete(placement, state);
}

void RecordingAdverts::initialize(std::string_view gameId, bool testMode, AdvertListener* listener) {
    calls.push_back("initialize " + std::string(gameId) + (testMode ? " test" : " live"));
    initListener_ = listener;
}

void RecordingAdverts::load(std::string_view placement, AdvertListener*) {
    calls.push_back("load " + std::string(placement));
}

void RecordingAdverts::show(std::string_view placement, AdvertListener* listener) {
    // Logged before the check, so a refused show counts as a call too.
    calls.push_back("show " + std::string(placement));
    if (viewer_) {
        if (listener) listener->onShowFailure(placement, AdvertError::AlreadyShowing, "a video is playing");
        return;
    }
    placement_ = placement;
    viewer_ = listener;
    if (listener) listener->onShowStart(placement);
}

void RecordingAdverts::forget(const AdvertListener* listener) {
    if (viewer_ == listener) viewer_ = nullptr;
    if (initListener_ == listener) initListener_ = nullptr;
}

bool RecordingAdverts::complete(AdvertCompletion state) {
    AdvertListener* viewer = viewer_;
    if (!viewer) return false;
    viewer_ = nullptr;
    viewer->onShowComplete(placement_, state);
    return true;
}

bool RecordingAdverts::fail(AdvertError error) {
    AdvertListener* viewer = viewer_;
    if (!viewer) return false;
    viewer_ = nullptr;
    viewer->onShowFailure(placement_, error, "recorded failure");
    return true;
}

int RecordingAdverts::count(std::string_view prefix) const {
    // substr clips to the call's length, so a call shorter than the prefix just compares unequal.
    // "load" counts the loads of all placements, and an empty prefix counts every call.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return std::string_view(c).substr(0, prefix.size()) == prefix;
    }));
}

}  // namespace platform
