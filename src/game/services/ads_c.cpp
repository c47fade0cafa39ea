// The rewarded-video controller and the dispatch of a watched video's reward by its kind.
#include "game/services/ads_c.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "engine/log.h"
#include "engine/world.h"
#include "game/level/end/game_win.h"
#include "game/level/game_manage.h"
#include "game/level/need_buy_cus.h"
#include "game/level/restaurant_core.h"
#include "game/meta/seasonal/free_coin_gem.h"
#include "game/services/lives.h"
#include "game/services/reward_popups.h"
#include "game/services/video_overlay.h"
#include "game/serving/cupcake.h"
#include "game/state/game_constan.h"
#include "game/state/keys.h"
#include "game/state/services.h"

namespace game {
namespace ads {
namespace {

// Answers every show as unsupported, so a game without a service grants nothing.
class NoAdverts final : public platform::Adverts {
  public:
    // Because of this false, showReward answers its caller before it reaches show, so the empty
    // show below cannot leave a request pending.
    bool supported() const override { return false; }
    bool initialized() const override { return false; }
    void initialize(std::string_view, bool, platform::AdvertListener*) override {}
    void load(std::string_view, platform::AdvertListener*) override {}
    void show(std::string_view, platform::AdvertListener*) override {}
    void forget(const platform::AdvertListener*) override {}
};

// Hands out a reference to the pointer itself, so bind can assign through it; it starts as null,
// which service() turns into the fallback.
platform::Adverts*& bound() {
    static platform::Adverts* service = nullptr;
    return service;
}

// Follows the chain from the running level to its win screen and gives null as soon as one link is
// absent.
GameWin* runningWinScreen() {
    GameManage* gm = GameManage::instance.get();
    RestaurantCore* core = gm ? gm->restaurantCore.get() : nullptr;
    engine::Object* win = core ? core->_gameWin.get() : nullptr;
    return win ? win->get<GameWin>() : nullptr;
}

// The kinds in the order they are compared, each with its target's presence and its grant.
struct KindRow {
    std::string_view kind;
    // Has to be true right before grant is called, since the grants use their targets' handles
    // without a check.
    bool (*present)();
    void (*grant)();
};

bool hasWatchAd() {
    return WatchAd::intance.get() != nullptr;
}
bool hasFreeWindow() {
    return FreeCoinGem::instance.get() != nullptr;
}
// For a kind that is known but has nothing to pay it out: hasTarget says false and its empty grant
// is not reached.
bool noTarget() {
    return false;
}
bool hasWin() {
    return runningWinScreen() != nullptr;
}
bool hasBuyHeart() {
    return BuyHeart::intance.get() != nullptr;
}
bool hasCupcakeWindow() {
    return GetCupcakes::instance.get() != nullptr;
}
// The continue offer counts only while a level's GameManage exists as well.
bool hasOffer() {
    return NeedBuyCus::intance.get() != nullptr && GameManage::instance.get() != nullptr;
}

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Each looks up its target when called, not when the table is built.
constexpr KindRow kKinds[] = {
    {kFree1Gem, hasWatchAd, [] { WatchAd::intance->RewardGemForVideo(); }},
    {kFree2Gem, hasFreeWindow, [] { FreeCoinGem::instance->RewardCallBack(); }},
    {kDoubleEarnings, hasWin, [] { runningWinScreen()->DoubleRewardsForVideo(); }},
    {kFree100Coins, noTarget, [] {}},
    {kOneHeart, hasBuyHeart, [] { BuyHeart::intance->RewardCallBack(); }},
    {kCupcakesSkip1Hour, hasCupcakeWindow, [] { GetCupcakes::instance->RewardCallBack(); }},
    {kFreeContinue, hasOffer, [] { NeedBuyCus::intance->FreeContinue(); }},
};

const KindRow* rowOf(std::string_view kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace

// Stores the bare pointer without taking ownership: the service has to outlive its use here, or
// null be bound before it goes.
void bind(platform::Adverts* service) {
    bound() = service;
}

platform::Adverts& service() {
    static NoAdverts none;
    platform::Adverts* s = bound();
    return s ? *s : none;
}

bool startupGate(int levels, int memoryMB, engine::Random& random) {
    // Both limits are exclusive: 9 levels or exactly 3072 MB fail, 10 levels with 4096 MB go on to
    // the draw. A failed limit takes no number from random.
    if (levels <= 9 || memoryMB <= 3072) return false;
    // The upper bound is not drawn, so the values are 0 to 4 and one of the five passes.
    return random.range(0, 5) == 0;
}

bool hasTarget(std::string_view kind) {
    const KindRow* row = rowOf(kind);
    // An unknown kind has no row and counts as having no target.
    return row && row->present();
}

}  // namespace ads

namespace {

std::string localDateTimeText() {
    const std::time_t t = std::chrono::system_clock::to_time_t(state::clock().now());
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    // Local time, month first, on a 24-hour clock: 19 characters with a four-digit year, which fit
    // the buffer with their terminator.
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

bool noVideoBuild() {
    const auto build = GameConstan::buildType;
    return build == GameConstan::BuildType::Amazon || build == GameConstan::BuildType::Mac;
}

}  // namespace

void AdsC::onCreate() {
    auto& s = state::store();
    // The stored values go into static members, so they are read before the duplicate check and
    // shared by all users of the class.
    RestLifeTimer = s.getFloat(keys::kRestLifeTimer, 0);
    DateOfExit = s.getString(keys::kDateOfExit, "");
    if (AdsC* first = instance.get(); first && first != this) {
        // The controller that came first stays. The flag makes onStart do nothing should it still
        // run on this one.
        duplicate_ = true;
        object().destroy();
        return;
    }
    instance = engine::Ref<AdsC>(this);
}

void AdsC::onStart() {
    if (duplicate_) return;
    const engine::Device* device = state::device();
    // Without a device the memory counts as 0, which fails the gate, so the service is not
    // started.
    const int memory = device ? device->memoryMB() : 0;
    // A draw of its own: the game's seeded sequence (customers, map popups) must not depend on it.
    static engine::Random draw = [] {
        engine::Random r;
        // The static initializer runs once per process, so the seed is taken once and later
        // controllers continue the same sequence.
        r.seed(std::random_device{}());
        return r;
    }();
    // The gate covers only this early initialize and load; showReward does not consult it.
    if (!ads::startupGate(state::store().getInt(keys::kLevels, 0), memory, draw)) return;
    platform::Adverts& s = ads::service();
    s.initialize(ads::kGameId, ads::kTestMode, this);
    s.load(ads::kPlacement, this);
}

void AdsC::onDestroy() {
    writeExit();
    // The service was given this object as its listener, so it is told to drop it before the
    // object goes. No answer is expected after that, which is why a waiting caller gets its false
    // on the next line.
    ads::service().forget(this);
    if (pending_) finish(false);
}

void AdsC::showReward(std::function<void(bool)> done) {
    if (noVideoBuild()) {
        GameConstan::watchAds = false;
        if (done) done(false);
        return;
    }
    if (pending_) {
        // One video at a time; the second button is answered at once and leaves the first running.
        engine::log::info("a video is already showing");
        // Unlike the other refusals this one leaves watchAds as it is, because the first video is
        // still running.
        if (done) done(false);
        return;
    }
    platform::Adverts& s = ads::service();
    if (!s.supported()) {
        engine::log::info("rewarded videos are not supported here");
        GameConstan::watchAds = false;
        if (done) done(false);
        return;
    }
    // The request is recorded before show is called, so an answer that came from inside that call
    // would already find it pending.
    pending_ = true;
    // adsFree is a shared static that another button may change during the video; the copy fixes
    // the kind that will be paid.
    pendingKind_ = adsFree;
    done_ = std::move(done);
    s.show(ads::kPlacement, this);
}

void AdsC::ActualShowRewardAfter(std::string_view kind) {
    for (const auto& row : ads::kKinds) {
        if (row.kind != kind) continue;
        // The target is checked now, not when the video was asked for, since its screen may have
        // closed meanwhile. In that case nothing is granted.
        if (row.present()) row.grant();
        return;
    }
}

// Ends the pending request. The members are moved out and reset before the grant and the callback
// run, so either of them may call showReward again without being refused or having its new request
// erased.
void AdsC::finish(bool rewarded) {
    pending_ = false;
    const std::string kind = std::move(pendingKind_);
    pendingKind_.clear();
    auto done = std::move(done_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    done_ = nullptr;
    if (rewarded) {
        ActualShowRewardAfter(kind);
    } else {
        GameConstan::watchAds = false;
    }
    // Called after the grant, so the caller sees its effects. It hears true for a fully watched
    // video even when the kind had no target.
    if (done) done(rewarded);
}

void AdsC::RestoreLifes() {
    // The static count and the stored hearts are set together, and the store is saved at once.
    lifes = GameConstan::maxHeart;
    state::store().setInt(keys::kPlayerHeart, GameConstan::maxHeart);
    state::store().save();
}

// Only sets the values; the pause and quit handlers call save after it.
void AdsC::writeExit() {
    auto& s = state::store();
    s.setInt(keys::kLifes, GameConstan::GetHeart());
    s.setString(keys::kDateOfExit, localDateTimeText());
}

void AdsC::OnApplicationPause(bool paused) {
    // Coming back to the foreground writes nothing, so the exit time stays that of the departure.
    if (!paused) return;
    if (RestLifeTimer > 0) state::store().setFloat(keys::kRestLifeTimer, RestLifeTimer);
    writeExit();
    state::store().save();
}

void AdsC::OnApplicationQuit() {
    writeExit();
    state::store().save();
}

namespace ads {
namespace {

// The service's news arrives while a map or level runs: written from a buffer on the stack, so a frame
// that hears it takes nothing from the heap.
template <class... Args>
void line(const char* format, Args... args) {
    char text[256];
    // snprintf cuts a longer line at 255 characters and still terminates it.
    std::snprintf(text, sizeof text, format, args...);
    engine::log::write(engine::log::Level::Info, text);
}

int len(std::string_view s) {
    // The "%.*s" format needs an int length, as a string_view has no terminator. The cap of 100
    // keeps two such texts to 200 bytes, leaving room for the rest of the line.
    return static_cast<int>(std::min<std::size_t>(s.size(), 100));
}

}  // namespace

void LoggingListener::onInitializationComplete() {
    line("Init Success");
}
void LoggingListener::onInitializationFailed(platform::AdvertError error, std::string_view message) {
    line("Init Failed: [%s]: %.*s", platform::errorName(error), len(message), message.data());
}
void LoggingListener::onAdLoaded(std::string_view placement) {
    line("Load Success: %.*s", len(placement), placement.data());
}
void LoggingListener::onAdFailedToLoad(std::string_view placement, platform::AdvertError error,
                                       std::string_view message) {
    line("Load Failed: [%s:%.*s] %.*s", platform::errorName(error), len(placement), placement.data(),
         len(message), message.data());
}
void LoggingListener::onShowFailure(std::string_view, platform::AdvertError error, std::string_view message) {
    line("OnShowFailure [%s]: %.*s", platform::errorName(error), len(message), message.data());
}
void LoggingListener::onShowStart(std::string_view placement) {
    line("OnShowStart: %.*s", len(placement), placement.data());
}
void LoggingListener::onShowClick(std::string_view placement) {
    line("OnShowClick: %.*s", len(placement), placement.data());
}
void LoggingListener::onShowComplete(std::string_view placement, platform::AdvertCompletion state) {
    line("OnShowComplete [%s]: %.*s", platform::completionName(state), len(placement), placement.data());
}

}  // namespace ads

void AdsC::onShowFailure(std::string_view placement, platform::AdvertError error, std::string_view message) {
    LoggingListener::onShowFailure(placement, error, message);
    // An event with no request pending is only logged, so one request cannot be finished twice.
    if (pending_) finish(false);
}
void AdsC::onShowComplete(std::string_view placement, platform::AdvertCompletion state) {
    LoggingListener::onShowComplete(placement, state);
    // Any completion state other than Completed ends the request without a reward.
    if (pending_) finish(state == platform::AdvertCompletion::Completed);
}

std::string AdsC::describe() const {
    return pending_ ? "video " + pendingKind_ : "idle";
}

void createAdvertController(engine::World& world, platform::StandInAdverts* standIn) {
    engine::Object& holder = world.create("Adverts");
    world.keepAcrossScenes(holder);
    holder.add<AdsC>();
    if (standIn) addVideoOverlay(holder, *standIn);
}

}  // namespace game
