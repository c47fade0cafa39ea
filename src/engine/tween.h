// Tweens: timed changes of an object's transform, colour, fill or a plain value, with ease curves,
// delays, game or real time, completion callbacks and sequences. Owned and ticked by the world.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/world.h"

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutElastic,
    OutExpo,
    OutQuart,
    InCubic,
};

// Maps progress 0..1 to eased progress; every curve gives 0 at 0 and 1 at 1.
[[nodiscard]] float ease(Ease curve, float t) noexcept;

enum class TweenKind {
    MoveTo,        // world position
    MoveToObject,  // follows the target object's current world position
    MoveLocal,     // local position
    MoveBy,        // offset in the object's own space
    MoveLocalX,
    MoveLocalY,
    ScaleTo,
    ScaleFrom,      // jumps to a given scale and returns to the scale it had
    RotateTo,       // local z rotation in degrees
    RotateTurns,    // whole turns; negative turns go clockwise
    ShakeRotation,  // swings about the rotation it had, by an amplitude that fades out
    ColorTo,        // image or text colour
    AlphaTo,
    FillTo,  // image fill amount
    Value,   // a float handed to a step callback
};

using TweenId = std::uint64_t;

class TweenSystem;

// Returned by every tween start; sets options until the tween begins. Holding one is optional.
class Tween {
  public:
    Tween() = default;
    Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}

    Tween& ease(Ease curve);
    Tween& delay(float seconds);
    // Reads the tween's size (distance, degrees, scale change or value change) as units per second.
    Tween& speed(float unitsPerSecond);
    // Runs on real time, so it plays while the game is paused.
    Tween& realTime(bool on = true);
    Tween& onComplete(Callback<void()> fn);
    // Starts `next` only when this one completes; `next` is cancelled with this one, and also when
    // this one has already ended.
    Tween& then(const Tween& next);

    [[nodiscard]] TweenId id() const noexcept { return id_; }
    [[nodiscard]] bool valid() const noexcept { return id_ != 0; }
    [[nodiscard]] bool running() const;
    void cancel();

  private:
    TweenSystem* system_ = nullptr;
    TweenId id_ = 0;
};

class TweenSystem final : public FrameSystem {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    Tween moveTo(Object& target, Vec3 worldPosition, float duration);
    Tween moveTo(Object& target, Object& destination, float duration);
    Tween moveLocal(Object& target, Vec3 localPosition, float duration);
    Tween moveBy(Object& target, Vec3 offsetInOwnSpace, float duration);
    Tween moveLocalX(Object& target, float x, float duration);
    Tween moveLocalY(Object& target, float y, float duration);
    Tween scaleTo(Object& target, Vec3 scale, float duration);
    Tween scaleFrom(Object& target, Vec3 from, float duration);
    Tween rotateTo(Object& target, float degrees, float duration);
    Tween rotateTurns(Object& target, int turns, float duration);
    Tween shakeRotation(Object& target, float amplitudeDegrees, float duration);
    Tween colorTo(Object& target, Color color, float duration);
    Tween alphaTo(Object& target, float alpha, float duration);
    Tween fillTo(Object& target, float fill, float duration);
    // The step callback gets the eased value every frame; the tween ends with `owner`.
    Tween value(Object& owner, float from, float to, float duration, Callback<void(float)> step);

    // Ending a tween this way runs no callback.
    void cancel(TweenId id);
    void cancel(Object& target, bool includeChildren = false);
    void cancelAll();
    [[nodiscard]] bool running(TweenId id) const;
    [[nodiscard]] bool isTweening(const Object& target) const;
    [[nodiscard]] int count() const;
    // Keeps `count` tweens ready, each with room for a follower, and room to run them all at once: a
    // scene that prepares what it plays at most starts and chains them in play without allocating.
    void prepare(int count);

    // Called by the world every frame after routines, and when a subtree leaves play.
    void tick(World& world) override;
    void forget(Object& subtree) override;

  private:
    friend class Tween;
    struct Active;
    Tween start(TweenKind kind, Object& target, float duration, Vec3 goal);
    Active* find(TweenId id) const;
    void begin(Active& t);
    void apply(Active& t, float eased);
    void finish(Active& t);
    void end(Active& t);
    void recycleDone();

    World& world_;
    std::vector<std::unique_ptr<Active>> tweens_;
    // Finished tweens kept for reuse, so starting one in play allocates nothing.
    std::vector<std::unique_ptr<Active>> spare_;
    TweenId nextId_ = 1;
};

// Chains tweens so each starts when the one before completes; returns the first.
Tween sequence(std::initializer_list<Tween> steps);

}  // namespace engine
