// Shared helpers of the win and lose screens and the default neighbours.
#include "game/level/end/level_end_services.h"

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/top_bar.h"
#include "game/map/settings.h"
#include "game/services/ads_c.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_tables.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {

// Links the win and lose screens to adverts, sound, level tables and the map. The screens call
// hooks(), which gives the bound set or the defaults; the defaults look up the live neighbour on
// each call and cope when it does not exist. DoubleRewards keeps one waiting callback, and
// completion, failure and destruction all end in answer(), which empties it. The remaining helpers
// read saved stars and current counters, and loadingDay starts the delayed scene load before it
// shows the overlay.
bool LevelEndHooks::hasAdvertController() const {
    return AdsC::instance.get() != nullptr;
}

void LevelEndHooks::showReward(std::string_view kind, std::function<void(bool)> done) {
    AdsC* ads = AdsC::instance.get();
    if (!ads) {
        engine::log::info("no advert controller for reward ", kind);
        // Without a controller the answer comes at once, inside this call, so callers must have
        // their state ready before asking.
        if (done) done(false);
        return;
    }
    // The kind is stored before the video is requested, so it is in place whenever the reward
    // arrives.
    AdsC::adsFree = std::string(kind);
    ads->showReward(std::move(done));
}

bool LevelEndHooks::loadLevel(Mode mode, int level) {
    return LevelTableLoader().LoadLevel(mode, level);
}

void LevelEndHooks::muteSound() {
    if (Immortal* holder = Immortal::instance.get()) holder->MuteSound();
}

void LevelEndHooks::SoundButtonClick() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}
void LevelEndHooks::SoundButtonClosed() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClosed();
}
void LevelEndHooks::Sound_Lose() {
    if (SoundManager* s = SoundManager::instance()) s->Sound_Lose();
}

namespace level_end {
namespace {
// Returns a reference to the pointer so that bind can assign through it.
LevelEndHooks*& bound() {
    static LevelEndHooks* hooks = nullptr;
    return hooks;
}
}  // namespace

// Only the pointer is kept: the caller owns the hooks and must bind null before destroying them.
void bind(LevelEndHooks* hooks) {
    bound() = hooks;
}

LevelEndHooks& hooks() {
    static LevelEndHooks defaults;
    LevelEndHooks* h = bound();
    return h ? *h : defaults;
}
}  // namespace level_end

void DoubleRewards::onStart() {
    const auto build = GameConstan::buildType;
    if (build == GameConstan::BuildType::Amazon || build == GameConstan::BuildType::Mac) return;
    const engine::Device* device = state::device();
    // The limit is strict: a device with exactly 3072 MB does not start the service.
    if (!device || device->memoryMB() <= 3072) return;
    platform::Adverts& service = ads::service();
    // The service is shared, so a later screen that finds it running skips both calls below.
    if (service.initialized()) return;
    service.initialize(ads::kGameId, true, this);
    service.load(ads::kPlacement, this);
}

void DoubleRewards::onDestroy() {
    // The service must drop its listener pointer before this object goes. The waiting caller then
    // gets false, so it is not left hanging.
    ads::service().forget(this);
    answer(false);
}

void DoubleRewards::ShowRewardedVideo(std::function<void(bool)> done) {
    platform::Adverts& service = ads::service();
    // A filled done_ means a video is still pending. The new request is refused with false and the
    // pending callback stays untouched.
    if (done_ || !service.supported()) {
        engine::log::info("no rewarded video on this screen");
        if (done) done(false);
        return;
    }
    // Stored before show, so a result reported from within that call already finds it.
    done_ = std::move(done);
    service.show(ads::kPlacement, this);
}

void DoubleRewards::onShowFailure(std::string_view, platform::AdvertError error, std::string_view message) {
    engine::log::info("OnShowFailure [", platform::errorName(error), "]: ", message);
    answer(false);
}

void DoubleRewards::onShowComplete(std::string_view placement, platform::AdvertCompletion state) {
    engine::log::info("OnShowComplete [", platform::completionName(state), "]: ", placement);
    // Only a video watched to the end doubles the win.
    answer(state == platform::AdvertCompletion::Completed);
}

void DoubleRewards::answer(bool rewarded) {
    // The callback is taken out and the field cleared before it runs, so it may request another
    // video, and a second event for the same video finds nothing to call.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(rewarded);
}

LevelEffects& levelEffects() {
    GameManage* gm = GameManage::instance.get();
    // Callers never need a null test: without a controller or its effects they get the set that
    // does nothing.
    return gm && gm->effects ? *gm->effects : LevelEffects::none();
}

int mapSceneAfterLevel(Mode mode) {
    // Endless play shares the ordinary world maps, so only the event modes take the first return.
    if (mode != Mode::Main && mode != Mode::Infinity) return GameConstan::id_scene_event_map(mode);
    return GameConstan::id_scene_map(GameConstan::CurrentWorld());
}

int storedStars(Mode mode, int level) {
    return state::readIndex(keys::modeStar(mode, level), 0, 0, 3);
}

int correctGoal(Mode mode, int level) {
    // Goes by the saved stars, not by the play in progress.
    return goalForStars(storedStars(mode, level));
}

int measuredValue(int finishType) {
    // An unknown type gets the default rule, whose measure is Coins, so type 0 or 16 reads
    // Current_Coins. Type 3 reads likes and type 4 dishes.
    switch (finishRule(finishType).measure) {
        case Measure::Dishes:
            return GameSetting::Current_NrDishes;
        case Measure::Likes:
            return GameSetting::Current_NrLikes;
        case Measure::Coins:
            break;
    }
    return GameSetting::Current_Coins;
}

namespace {

engine::Routine loadNewScene(engine::World* world, float seconds, int scene) {
    co_await engine::waitSeconds(seconds);
    // The world finishes the load on its own; nothing here needs to wait for it.
    world->loadSceneAsync(scene);
}

}  // namespace

// Climbs until the parent is the scene root or the persistent root, so the result is the object
// just below either one. An object without a parent is returned itself.
engine::Object& hierarchyRoot(engine::Object& object) {
    engine::Object* o = &object;
    const engine::Object* sceneRoot = &object.world().sceneRoot();
    const engine::Object* kept = &object.world().persistentRoot();
    while (o->parent() && o->parent() != sceneRoot && o->parent() != kept) o = o->parent();
    return *o;
}

void loadingDay(engine::Component& owner, engine::Object& parent, std::string_view overlayTemplate,
                float seconds, int scene) {
    engine::World& world = owner.world();
    // The overlay hides the level's parts, the screen that asked included, and a hidden owner's
    // routines stop: the load waits on the level controller, whose object stays shown.
    GameManage* gm = GameManage::instance.get();
    // A controller that is missing, disabled or hidden cannot carry the routine, so owner is the
    // fallback.
    engine::Component& runner = gm && gm->enabled() && gm->object().activeInHierarchy() ? *gm : owner;
    // Started before the overlay is looked up, so an empty or unknown template still loads the
    // scene.
    runner.startRoutine(loadNewScene(&world, seconds, scene));
    if (overlayTemplate.empty() || !world.pool().hasTemplate(overlayTemplate)) return;
    if (engine::Object* overlay = world.pool().spawn(overlayTemplate, &parent)) {
        // Pool copies are reused, so position and scale are set on every spawn.
        overlay->localPosition = {};
        overlay->localScale = engine::Vec3::one();
    }
}

}  // namespace game
