// The one binding of the state's services, with do-nothing fallbacks.
#include "game/state/services.h"

#include <algorithm>
#include <ctime>

#include "engine/log.h"

namespace game {

// Keeps one process-wide set of service pointers and scene hooks, and answers each request with
// the bound service or a default kept for the whole run. Services should be bound before hooks
// register, because bind() replaces the entire set. Hooks have no default: their getters return
// null when nothing is registered or the owner's life token has ended. The day of the month goes
// through the bound clock's now(), so a pinned clock pins it too.
int Clock::dayOfMonth() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(now());
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_mday;
}

namespace state {
namespace {

// The service pointers are not owned, so whatever is bound must outlive its use here.
struct Binding {
    StateServices services;
    HookSlot<MapTopBarHook> topBar;
    HookSlot<ContinueOfferHook> offer;
    HookSlot<AchievementsHook> achievements;
    HookSlot<SyncPopupHook> syncPopup;
};

Binding& binding() {
    static Binding b;
    return b;
}

// Kept for the whole run, so values written without a bound store can be read back until the
// program ends.
platform::Store& fallbackStore() {
    static const std::unique_ptr<platform::Store> s = platform::makeMemoryStore();
    return *s;
}

}  // namespace

void bind(const StateServices& services) {
    // Starting from an empty binding also drops registered hooks, so none from an earlier setup
    // survives.
    binding() = Binding{};
    binding().services = services;
}

platform::Store& store() {
    if (auto* s = binding().services.store) return *s;
    // The flag is never reset, so the warning appears once per run, even after a later bind().
    static bool warned = false;
    if (!warned) engine::log::warn("no save store bound; using a throwaway one");
    warned = true;
    return fallbackStore();
}

const Clock& clock() {
    static const Clock system;
    const Clock* c = binding().services.clock;
    return c ? *c : system;
}

// The default reports no signed-in player, which makes callers that check signedIn() skip their
// uploads.
CloudSync& cloud() {
    static CloudSync none;
    CloudSync* c = binding().services.cloud;
    return c ? *c : none;
}

CloudAccount& account() {
    static CloudAccount none;
    CloudAccount* a = binding().services.account;
    return a ? *a : none;
}

platform::GameServices& gameServices() {
    // Created on the first call even when a real service is bound.
    static const std::unique_ptr<platform::GameServices> none = platform::makeDesktopGameServices();
    platform::GameServices* g = binding().services.gameServices;
    return g ? *g : *none;
}

CoinLeaderboard& leaderboard() {
    static CoinLeaderboard none;
    CoinLeaderboard* l = binding().services.leaderboard;
    return l ? *l : none;
}

HeartRefill& heartRefill() {
    static HeartRefill none;
    HeartRefill* h = binding().services.heartRefill;
    return h ? *h : none;
}

ReadyNotifications& notifications() {
    static ReadyNotifications none;
    ReadyNotifications* n = binding().services.notifications;
    return n ? *n : none;
}

// Unlike the services above, this can be null. An explicit device wins; otherwise the world is
// asked on each call, so a replaced device is picked up.
const engine::Device* device() {
    const auto& s = binding().services;
    if (s.device) return s.device;
    return s.world ? &s.world->device() : nullptr;
}

// The fallback is one shared generator, so successive calls continue the same sequence.
engine::Random& random() {
    static engine::Random fallback;
    engine::Random* r = binding().services.random;
    return r ? *r : fallback;
}

void setSyncPopup(SyncPopupHook* hook) {
    binding().syncPopup.set(hook);
}
SyncPopupHook* syncPopup() {
    return binding().syncPopup.get();
}
void setMapTopBar(MapTopBarHook* hook) {
    binding().topBar.set(hook);
}
void setContinueOffer(ContinueOfferHook* hook) {
    binding().offer.set(hook);
}
void setAchievements(AchievementsHook* hook) {
    binding().achievements.set(hook);
}
MapTopBarHook* mapTopBar() {
    return binding().topBar.get();
}
ContinueOfferHook* continueOffer() {
    return binding().offer.get();
}
AchievementsHook* achievements() {
    return binding().achievements.get();
}

int clampIndex(int value, int lowest, int highest, std::string_view what) {
    // std::clamp needs lowest to be no greater than highest. For a range of 1 to 40, 45 becomes 40
    // and 0 becomes 1.
    const int nearest = std::clamp(value, lowest, highest);
    if (nearest != value)
        engine::log::warn(what, " holds ", value, ", outside ", lowest, " to ", highest, "; using ", nearest);
    return nearest;
}

// Saved values stay out of the log: the line names the key only.
int readIndex(std::string_view key, int fallback, int lowest, int highest) {
    const int value = store().getInt(key, fallback);
    const int nearest = std::clamp(value, lowest, highest);
    if (nearest != value)
        engine::log::warn("saved ", key, " is outside ", lowest, " to ", highest, "; using ", nearest);
    // Only the result is corrected; the store keeps its value, so the next read warns again.
    return nearest;
}

}  // namespace state
}  // namespace game
