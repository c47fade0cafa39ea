// Two small effects scenes place on objects: a button that sinks, tilts and springs back every 3 s, and a
// pooled effect that goes back to the pool 1.2 s after each time it is shown.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace game {

class TryButtonAnimation : public engine::Component {
  public:
    static constexpr float kPeriod = 3;
    engine::Ref<engine::Object> Background, Content;
    float time = 1;

    void onStart() override;
    void Anim();
    [[nodiscard]] const char* typeName() const override { return "TryButtonAnimation"; }
};

class EffectUpgrade : public engine::Component {
  public:
    static constexpr float kLife = 1.2f;
    // Every showing, the first and each reuse from the pool, ends by itself.
    void onShow() override { startRoutine(DelayDespawn(kLife)); }
    engine::Routine DelayDespawn(float time);
    [[nodiscard]] const char* typeName() const override { return "EffectUpgrade"; }
};

}  // namespace game
