// Small moving pieces of the level and other screens: booster indicators that fly in, the served dish's
// flight to its customer, the touch effect (whose start also classifies the device), one-purpose effect
// components, and the level's effects hub that the controller calls for sounds, pictures and smoke.
#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/level/level_hooks.h"

namespace game {

// The fly-in of an active booster's indicator; NotFireAnimation and DoubleCoinAnimation differ by flag.
class BoosterFlyIn : public BoosterIndicator {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    std::string arrivalEffect;  // pool template shown on arrival

    static constexpr float kWait = 3;
    static constexpr float kFromLeft = 150;
    static constexpr float kFromHeight = 595;
    static constexpr float kSpeed = 400;

    // From scale 0: flies in when the booster is on, else hides.
    void Initialize() override;
    void StartAnimation();
    void onStart() override;

  protected:
    [[nodiscard]] virtual bool boosterOn() const = 0;

  private:
    engine::Routine flyIn();
    bool initialized_ = false;
    bool restKnown_ = false;
    engine::Vec3 rest_;
    engine::RoutineHandle flight_;
};

class NotFireAnimation final : public BoosterFlyIn {
  public:
    [[nodiscard]] const char* typeName() const override { return "NotFireAnimation"; }

  protected:
    [[nodiscard]] bool boosterOn() const override;
};

class DoubleCoinAnimation final : public BoosterFlyIn {
  public:
    [[nodiscard]] const char* typeName() const override { return "DoubleCoinAnimation"; }

  protected:
    [[nodiscard]] bool boosterOn() const override;
};

// A served dish flies in a carrier to its customer and hops on the way. The serving tile sets _target
// after taking the picture from the pool, so the flight reads it one frame later.
class MoveOrder : public engine::Component {
  public:
    engine::Ref<engine::Object> _target;
    int idFood = 0;
    bool alreadyStarted = false;

    static constexpr float kFlight = 0.5f;
    static constexpr float kHop = 0.3f;

    void Init();
    void onComplete();
    // Makes the carrier the flight takes under `under` (the level), hidden, before play.
    void prepareCarrier(engine::Object& under);
    void onShow() override;
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "MoveOrder"; }

  private:
    engine::Routine fly();
    engine::Ref<engine::Object> carrier_;
};

// Spawns the touch effect under every new touch or click; its start classifies the device.
class MyTouchScreenSpawner : public engine::Component {
  public:
    std::string spawnThis;
    engine::Vec3 gameplayScale{0.15f, 0.15f, 0.15f};
    float pcScale = 0.3f;
    float tabletScale = 0.6f;  // kept for the scene; not used
    static constexpr int kPrepared = 4;

    void CheckIfTablet();
    [[nodiscard]] float DeviceDiagonalSizeInInches() const;
    void onStart() override;
    void onFrame() override;
    [[nodiscard]] const char* typeName() const override { return "MyTouchScreenSpawner"; }

  private:
    void spawnAt(engine::Vec2 screen, bool desktop);
};

// The device class from a screen: width and height in pixels, dots per inch, model name, build type.
struct DeviceClass {
    bool tablet = false;
    bool folded = false;
};
[[nodiscard]] DeviceClass classifyDevice(int width, int height, float dpi, const std::string& model,
                                         int buildType);

// Squash on a bound press, back to the scale it had at start.
class MyClickAnim : public engine::Component {
  public:
    void VibrateAnimThis();
    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "MyClickAnim"; }

  private:
    engine::Vec3 scale_ = engine::Vec3::one();
    bool known_ = false;
};

// A small zoom each time the object shows.
class ZoomImage : public engine::Component {
  public:
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "ZoomImage"; }
};

// Back to the pool `time` seconds after it first starts (SelfDestroy) or after every show (the others);
// SelfDestroy and SelfDestroyEnable also give an own sound source the effects volume.
class TimedReturn : public engine::Component {
  public:
    float time = 1;
    void destroy();

  protected:
    void schedule(bool effectsVolume);
};

class SelfDestroy final : public TimedReturn {
  public:
    void onStart() override { schedule(true); }
    [[nodiscard]] const char* typeName() const override { return "SelfDestroy"; }
};

class SelfDestroyEnable final : public TimedReturn {
  public:
    void onShow() override { schedule(true); }
    [[nodiscard]] const char* typeName() const override { return "SelfDestroyEnable"; }
};

class MyDestroy final : public TimedReturn {
  public:
    void onShow() override { schedule(false); }
    [[nodiscard]] const char* typeName() const override { return "MyDestroy"; }
};

// Hides its object 1.1 s after each show.
class StopEffect : public engine::Component {
  public:
    static constexpr float kAfter = 1.1f;
    void HideEffect();
    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "StopEffect"; }
};

class ParticleSystemScaler : public engine::Component {
  public:
    float particlesScale = 1;
    float oldScale = 0;
    void onStart() override { oldScale = particlesScale; }
    [[nodiscard]] const char* typeName() const override { return "ParticleSystemScaler"; }
};

// Removes the animator's object for good once `state` has played its length.
class destoryanim : public engine::Component {
  public:
    std::string state;
    void onCreate() override;
    [[nodiscard]] const char* typeName() const override { return "destoryanim"; }
};

class GameManage;

// The level's effects: sounds through the sound service, music through the scene's music player, the
// station pictures, the smoke and the tablet colours. Put it on the controller's object; it plugs itself in.
class LevelEffectsHub final : public engine::Component, public LevelEffects {
  public:
    void onCreate() override;
    void onDestroy() override;
    [[nodiscard]] const char* typeName() const override { return "LevelEffectsHub"; }

    void SoundButtonClick() override;
    void Sound_Timer() override;
    void PauseMusic() override;
    void PlayMusic() override;
    void UpdateImages() override;
    void ShowHideSmokes(bool show) override;
    void initialColours() override;

  private:
    [[nodiscard]] GameManage* controller() const;
};

}  // namespace game
