// Booster indicators, dish flight, touch effect, small effects and the level's effects hub.
#include "game/level/effects/level_effects.h"

#include <array>
#include <cmath>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/effects/smoke.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/level/hud/tablet_layout.h"
#include "game/level/level_flags.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {

// ---- Booster indicators ----

bool NotFireAnimation::boosterOn() const {
    return GameConstan::notFire;
}
bool DoubleCoinAnimation::boosterOn() const {
    return GameConstan::doubleCoin;
}

// Initialize may be called before the start; the flag then keeps the start from resetting a fly-in
// that is already under way.
void BoosterFlyIn::onStart() {
    if (!initialized_) Initialize();
}

void BoosterFlyIn::Initialize() {
    initialized_ = true;
    // The resting place is the scene's, so a second start mid-flight does not drift.
    if (!restKnown_) {
        rest_ = object().localPosition;
        restKnown_ = true;
    }
    // An earlier run can be in either of two stages: the routine still waiting, or the tween
    // already moving the object. Both are ended before the reset, since either one would move the
    // object again afterwards.
    stopRoutine(flight_);
    world().tweens().cancel(object());
    object().localPosition = rest_;
    // Scale zero keeps the indicator out of sight at its resting place during the wait; flyIn sets
    // the scale to one when the movement begins.
    object().localScale = {};
    if (boosterOn())
        StartAnimation();
    else
        object().setActive(false);
    if (engine::AudioSource* a = audioSource.get()) a->setVolume(SettingSoundMusic::volumeSound);
}

void BoosterFlyIn::StartAnimation() {
    flight_ = startRoutine(flyIn());
}

// Speed is fixed, so the duration follows from the distance. With a resting place of (200, 500, 0)
// the flight starts at (50, 595, 0), covers about 177.6 units and at 400 units a second takes
// about 0.44 s.
engine::Routine BoosterFlyIn::flyIn() {
    co_await engine::waitSeconds(kWait);
    engine::Object& self = object();
    const engine::Vec3 to = rest_;
    const engine::Vec3 from{to.x - kFromLeft, kFromHeight, 0};
    self.localPosition = from;
    self.localScale = engine::Vec3::one();
    const float seconds = (to - from).length() / kSpeed;
    // The tween's callback holds a reference rather than `this`, because the component may be gone
    // on arrival. The effect is spawned under the indicator, so local position zero puts it right
    // on it.
    engine::Ref<BoosterFlyIn> me(this);
    world().tweens().moveLocal(self, to, seconds).ease(engine::Ease::Linear).onComplete([me] {
        BoosterFlyIn* m = me.get();
        if (!m || m->arrivalEffect.empty()) return;
        if (engine::Object* fx = m->world().pool().spawn(m->arrivalEffect, &m->object())) {
            fx->localPosition = {};
            fx->localScale = engine::Vec3::one();
        }
    });
}

// ---- Dish flight ----

void MoveOrder::onStart() {
    // The first flight begins here; a show before the start does nothing. Each later show, when
    // the pool hands the picture out again, begins its own flight through onShow.
    alreadyStarted = true;
    Init();
}

void MoveOrder::onShow() {
    if (alreadyStarted) Init();
}

void MoveOrder::Init() {
    startRoutine(fly());
}

engine::Routine MoveOrder::fly() {
    co_await engine::nextFrame();
    GameManage* gm = GameManage::instance.get();
    engine::Object* target = _target.get();
    if (!gm || !target) {
        // Without a controller or a living target there is nowhere to fly, so the picture goes
        // straight back to the pool and no carrier is touched.
        engine::log::warn("dish ", object().path(), " has no customer to fly to");
        world().pool().despawn(object());
        co_return;
    }
    // The carrier of the last flight comes again, in front as a new one would be, so a serve allocates
    // nothing.
    engine::Object* kept = carrier_.get();
    // A kept carrier counts only while it hangs under the present controller's object. One left
    // under another parent is dropped from use and a new one is created.
    if (kept && kept->parent() != &gm->object()) kept = nullptr;
    engine::Object& carrier = kept ? *kept : world().create("Parent", &gm->object());
    carrier.setActive(true);
    // The carrier moves to the dish before the dish goes under it. The straight flight thus starts
    // where the dish is, and local y 0, where the hop ends, lies on the carrier's path.
    carrier.setPosition(object().position());
    if (LevelFlags::data().tutorialRunning)
        carrier.setAsFirstSibling();
    else
        carrier.setAsLastSibling();
    object().setParent(&carrier, true);
    carrier_ = engine::Ref<engine::Object>(carrier);

    auto& tweens = world().tweens();
    engine::Ref<MoveOrder> me(this);
    // Two movements add up: the carrier goes straight to the customer in 0.5 s, while the dish
    // rises 0.3 inside it for 0.25 s and sinks back to 0 in the next 0.25 s. Only the carrier's
    // tween reports the end of the flight.
    tweens.moveTo(carrier, target->position(), kFlight).ease(engine::Ease::Linear).onComplete([me] {
        if (MoveOrder* m = me.get()) m->onComplete();
    });
    const float half = kFlight / 2;
    tweens.moveLocalY(object(), object().localPosition.y + kHop, half).ease(engine::Ease::OutQuart);
    tweens.moveLocalY(object(), 0, half).delay(half).ease(engine::Ease::InCubic);
}

// The flight reuses this carrier only if `under` is the controller's object, since fly checks the
// parent. Calling it again with the same parent changes nothing.
void MoveOrder::prepareCarrier(engine::Object& under) {
    if (const engine::Object* kept = carrier_.get(); kept && kept->parent() == &under) return;
    engine::Object& carrier = world().create("Parent", &under);
    carrier.setActive(false);
    carrier.reserveChildren(1);
    carrier_ = engine::Ref<engine::Object>(carrier);
}

void MoveOrder::onComplete() {
    // The picture goes back to its pool for the next serve; the carrier waits hidden for the next flight.
    world().pool().despawn(object());
    if (engine::Object* carrier = carrier_.get()) carrier->setActive(false);
}

// ---- Touch effect and device class ----

DeviceClass classifyDevice(int width, int height, float dpi, const std::string& model, int buildType) {
    DeviceClass out;
    const int longSide = std::max(width, height), shortSide = std::min(width, height);
    // Whole-number division: 2400 by 1080 gives 2 and 2048 by 1536 gives 1, so a ratio of 1 means
    // the long side is less than twice the short one. A zero side gives 0 instead of dividing by
    // it.
    const int ratio = shortSide == 0 ? 0 : longSide / shortSide;
    // An unknown density gives 0 inches and fails the size test. 2048 by 1536 at 264 dpi is about
    // 9.7 inches and passes; 2400 by 1080 at 400 dpi is about 6.6 inches, but its ratio of 2 rules
    // it out.
    const double inches = dpi > 0 ? std::hypot(width / dpi, height / dpi) : 0.0;
    out.tablet = inches > 6.5 && ratio < 2;
    // A search from the end with start 0 can match only at the beginning, so these are prefix
    // tests. The model name can only add to the size test: an iPad counts as a tablet even when
    // its density is unknown.
    if (buildType == static_cast<int>(GameConstan::BuildType::IOS) && model.rfind("iPhone", 0) != 0 &&
        model.rfind("iPad", 0) == 0)
        out.tablet = true;
    out.folded = ratio == 1 && buildType == static_cast<int>(GameConstan::BuildType::GooglePlay);
    return out;
}

float MyTouchScreenSpawner::DeviceDiagonalSizeInInches() const {
    const engine::Device& d = world().device();
    const float dpi = d.dpi();
    if (dpi <= 0) return 0;
    return std::hypot(d.screenWidth() / dpi, d.screenHeight() / dpi);
}

void MyTouchScreenSpawner::CheckIfTablet() {
    const engine::Device& d = world().device();
    const DeviceClass c = classifyDevice(d.screenWidth(), d.screenHeight(), d.dpi(), d.model(),
                                         static_cast<int>(GameConstan::buildType));
    // The tablet flag is overwritten by each check, while the folded flag is only raised here, so
    // a later check on a wider screen does not lower it.
    GameConstan::isTablet = c.tablet;
    if (c.folded) GameConstan::isFoldedPhone = true;
}

void MyTouchScreenSpawner::onStart() {
    if (GameConstan::buildType != GameConstan::BuildType::Mac) CheckIfTablet();
    // A few ripples at once at most, made and once put under this object before play, so that a press
    // reuses one and its lists already have their room.
    if (spawnThis.empty()) return;
    engine::Pool& pool = world().pool();
    pool.prepare(spawnThis, kPrepared);
    std::array<engine::Object*, kPrepared> warm{};
    // All copies are taken before the first goes back. Returning each one at once could let the
    // pool hand out the same copy every time and leave the others unused.
    for (engine::Object*& o : warm) o = pool.spawn(spawnThis, &object());
    for (engine::Object* o : warm)
        if (o) pool.despawn(*o);
}

void MyTouchScreenSpawner::onFrame() {
    const engine::Input& in = world().input();
    const bool desktop = GameConstan::buildType == GameConstan::BuildType::Mac ||
                         GameConstan::buildType == GameConstan::BuildType::Windows;
    // On touch devices only the first touch counts, so a second finger put down while the first is
    // held spawns nothing.
    const bool pressed = desktop ? in.mouseButtonDown()
                                 : in.touchCount() > 0 && in.firstTouchPhase() == engine::TouchPhase::Began;
    if (pressed) spawnAt(in.pointerScreen(), desktop);
}

void MyTouchScreenSpawner::spawnAt(engine::Vec2 screen, bool desktop) {
    const engine::Vec2 p = world().input().screenToScene(screen);
    engine::Object* fx = world().pool().spawn(spawnThis, &object(), {p.x, p.y, 10});
    if (!fx) return;
    // A living controller is the sign that a level is running. In a level the fixed gameplay scale
    // replaces the factor applied just below: 0.15 on phones and tablets, 0.15 x 0.3 = 0.045 on
    // desktop. Elsewhere desktop and tablet shrink the effect's own scale to 0.3 of it.
    const bool inLevel = GameManage::instance.get() != nullptr;
    if (desktop || GameConstan::isTablet) fx->localScale = fx->localScale * pcScale;
    if (inLevel) fx->localScale = desktop ? gameplayScale * pcScale : gameplayScale;
}

// ---- Small effects ----

void MyClickAnim::onStart() {
    scale_ = object().localScale;
    known_ = true;
}

void MyClickAnim::VibrateAnimThis() {
    if (!known_) onStart();
    auto& tweens = world().tweens();
    // Quick presses would otherwise leave two sequences pulling at the scale. Each sequence ends
    // at the recorded scale, not the current one, so interrupted squashes do not add up.
    tweens.cancel(object());
    const engine::Vec3 s = scale_;
    engine::sequence(
        {tweens.scaleTo(object(), {1.15f * s.x, 1.1f * s.y, s.z}, 0.15f).ease(engine::Ease::InSine),
         tweens.scaleTo(object(), s, 0.1f).ease(engine::Ease::OutSine)});
}

void ZoomImage::onShow() {
    auto& tweens = world().tweens();
    engine::sequence({tweens.scaleTo(object(), {1.05f, 1.05f, 1}, 0.25f).ease(engine::Ease::InBack),
                      tweens.scaleTo(object(), engine::Vec3::one(), 0.25f).ease(engine::Ease::OutBack)});
}

void TimedReturn::destroy() {
    world().pool().despawn(object());
}

// The timer restarts from zero on each call. With a time of 1 s, an object shown at 0 and again at
// 0.6 returns at 1.6; the old timer would have taken it away at 1.0.
void TimedReturn::schedule(bool effectsVolume) {
    if (effectsVolume)
        if (auto* a = object().get<engine::AudioSource>()) a->setVolume(SettingSoundMusic::volumeSound);
    cancelInvoke("destroy");
    invoke("destroy", time, [this] { destroy(); });
}

void StopEffect::HideEffect() {
    object().setActive(false);
}
void StopEffect::onShow() {
    // A second show within the delay gets its full 1.1 s, because the pending hide is dropped
    // first.
    cancelInvoke("HideEffect");
    invoke("HideEffect", kAfter, [this] { HideEffect(); });
}

void destoryanim::onCreate() {
    auto* animator = object().get<engine::Animator>();
    if (!animator) {
        engine::log::warn("destoryanim on ", object().path(), " has no animator");
        return;
    }
    engine::Ref<destoryanim> me(this);
    // The wait is the length the animator reports on entering the state, counted from that entry.
    // Other states are ignored, and the reference covers a component that is gone by then.
    animator->onStateEnter([me](const std::string& entered, float length) {
        destoryanim* m = me.get();
        if (!m || entered != m->state) return;
        m->invoke("destroy", length, [m] { m->object().destroy(); });
    });
}

// ---- Effects hub ----

GameManage* LevelEffectsHub::controller() const {
    return object().get<GameManage>();
}

void LevelEffectsHub::onCreate() {
    if (GameManage* gm = controller()) gm->effects = this;
}

void LevelEffectsHub::onDestroy() {
    // The pointer is cleared only while it still names this hub, so a hub that has since taken its
    // place stays plugged in.
    if (GameManage* gm = controller(); gm && gm->effects == this) gm->effects = nullptr;
}

void LevelEffectsHub::SoundButtonClick() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}

void LevelEffectsHub::Sound_Timer() {
    if (SoundManager* s = SoundManager::instance()) s->Sound_Timer();
}

void LevelEffectsHub::PauseMusic() {
    if (BackgroudMusic* m = BackgroudMusic::Intance()) m->PauseMusic();
}

void LevelEffectsHub::PlayMusic() {
    if (BackgroudMusic* m = BackgroudMusic::Intance()) m->PlayMusic();
}

void LevelEffectsHub::UpdateImages() {
    if (GameManage* gm = controller()) station_pictures::UpdateImages(*gm);
}

void LevelEffectsHub::ShowHideSmokes(bool show) {
    if (GameManage* gm = controller()) level_smoke::ShowHideSmokes(*gm, show);
}

void LevelEffectsHub::initialColours() {
    // Colours are set only where the tablet layout component sits on the same object; elsewhere
    // the call does nothing.
    if (auto* layout = object().get<IpadGameplay>()) layout->SetInitialColors();
}

}  // namespace game
