// The coin pile a served customer leaves on its counter slot, collected by a press or by itself 2.5 s
// later, and the star that flies from it to the top bar.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/level/level_hooks.h"

namespace game {

class GameManage;

// On the first child of the star flight template; the holder is the template's root.
class StarEffect : public engine::Component {
  public:
    engine::Ref<engine::Object> _target;
    float speed = 0;
    float time = 0.8f;   // flight seconds
    float swing = 0.3f;  // sideways reach of the curve, in the holder's units

    // Starts the flight to _target; the holder goes back to the pool when it arrives.
    void Fly();
    void scaleTopbar();
    [[nodiscard]] const char* typeName() const override { return "StarEffect"; }
};

class CoinsEffect : public CoinPile {
  public:
    static constexpr float kCollectDelay = 2.5f;
    static constexpr const char* kCollectCall = "DestroyCoins";

    int id = 0;
    std::string StarEffect;  // pool template of the star flight
    engine::Ref<engine::Object> Topbar;
    engine::Ref<engine::Object> spawnpoint;
    std::string bonusFx;  // pool template of the tip popup; empty: no popup
    engine::Vec3 _newpos;

    void onCreate() override;
    void onShow() override;
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDown; }
    void onPointerDown(const engine::PointerEvent&) override { collectByPress(); }
    [[nodiscard]] const char* typeName() const override { return "CoinsEffect"; }
    [[nodiscard]] std::string describe() const override;

    // The tutorial hand's press; the star starts at the pile whatever the position.
    void ClickCoin(engine::Vec2 position);
    void DestroyCoins() override;
    void AddCoinTopbar();
    [[nodiscard]] GameManage* Manage();
    // Shown and not yet collected.
    [[nodiscard]] bool waiting() const noexcept { return waiting_; }

  private:
    void collectByPress();
    void launchStar();
    engine::Ref<GameManage> _manage;
    bool waiting_ = false;
};

}  // namespace game
