// Coin pile: collection by press, by the tutorial hand or by time, payment of the tip, and the star flight.
#include "game/level/hud/coin_pile.h"

#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/gain_text.h"
#include "game/level/hud/level_popups.h"
#include "game/level/hud/top_bar.h"
#include "game/level/level_flags.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game {

// Turns a pile of coins into level money and sends a star to the top bar. onShow arms the pile
// through waiting_; a press, the tutorial hand or the timer then clears that flag, launches the
// star, pays through AddCoinTopbar and hides the pile. The star itself has two parts: the pooled
// holder travels to the target while the child sways sideways, and on arrival the target pulses
// and the holder returns to the pool.
void StarEffect::Fly() {
    engine::Object* holder = object().parent();
    engine::Object* target = _target.get();
    if (!holder || !target) return;
    auto& tw = world().tweens();
    // Held as references because holder or star may be gone before the flight ends; the callback
    // tests both.
    engine::Ref<engine::Object> flying(holder);
    engine::Ref<engine::Component> self(this);
    tw.moveTo(*holder, *target, time).onComplete([this, self, flying] {
        if (!self) return;
        scaleTopbar();
        if (engine::Object* h = flying.get()) world().pool().despawn(*h);
    });
    // Out to one side and back to the centre, so the star flies in a curve.
    const float side = target->position().x > object().position().x ? swing : -swing;
    object().localPosition.x = 0;
    // A quarter of the time goes out and three quarters back: with 0.8 s that is 0.2 and 0.6, so
    // the star is centred just as the holder arrives.
    tw.moveLocalX(object(), side, time * 0.25f).ease(engine::Ease::OutQuart);
    tw.moveLocalX(object(), 0, time * 0.75f).delay(time * 0.25f).ease(engine::Ease::InCubic);
}

void StarEffect::scaleTopbar() {
    engine::Object* target = _target.get();
    if (!target) return;
    auto& tw = world().tweens();
    tw.scaleTo(*target, {1.5f, 1.5f, 1.5f}, 0.3f)
        .ease(engine::Ease::OutExpo)
        .then(tw.scaleTo(*target, engine::Vec3::one(), 0.3f).delay(0.5f).ease(engine::Ease::OutExpo));
}

void CoinsEffect::onCreate() {
    object().raycastTarget = true;
}

void CoinsEffect::onShow() {
    _newpos = object().localPosition;
    waiting_ = true;
    // During the tutorial no timer runs, so the pile stays until it is pressed.
    if (!LevelFlags::data().tutorialRunning) invoke(kCollectCall, kCollectDelay, [this] { DestroyCoins(); });
    SoundManager::instance(world()).Sound_ClientCoins();
}

GameManage* CoinsEffect::Manage() {
    // Looked up again whenever the kept reference is empty, so a controller that appears later is
    // still found.
    if (!_manage) _manage = GameManage::instance;
    return _manage.get();
}

void CoinsEffect::launchStar() {
    GameManage* gm = Manage();
    engine::Object* parent = gm ? &gm->object() : object().parent();
    // StarEffect is here the string member with the template name, which hides the class; hence
    // the qualified game::StarEffect below.
    engine::Object* holder = world().pool().spawn(StarEffect, parent, object().position());
    if (!holder) return;
    holder->localScale = engine::Vec3::one();
    engine::Object* first = holder->firstChild();
    auto* star = first ? first->get<game::StarEffect>() : nullptr;
    if (!star) return;
    // Set before Fly, which returns without moving anything if there is no target.
    star->_target = Topbar;
    star->Fly();
}

void CoinsEffect::collectByPress() {
    // Paid once: a second press, or the timer after a press, finds nothing to collect.
    if (!waiting_) return;
    waiting_ = false;
    launchStar();
    object().setActive(false);
    SoundManager::instance(world()).Sound_cash();
    cancelInvokes();
    AddCoinTopbar();
    if (TutorialController* t = TutorialController::instance.get()) t->CoinsCollected();
}

void CoinsEffect::ClickCoin(engine::Vec2 /*position*/) {
    collectByPress();
}

void CoinsEffect::DestroyCoins() {
    // A timer that ends outside play collects nothing and leaves waiting_ set, so a press can
    // still take the coins.
    if (!waiting_ || GameSetting::_gameState != GameState::isPlaying) return;
    waiting_ = false;
    // Same payment as a press, but the tutorial controller is not told.
    SoundManager::instance(world()).Sound_cash();
    launchStar();
    AddCoinTopbar();
    object().setActive(false);
    cancelInvokes();
}

void CoinsEffect::AddCoinTopbar() {
    if (!bonusFx.empty())
        if (engine::Object* tip = world().pool().spawn(bonusFx, object().parent())) {
            tip->localPosition = object().localPosition;
            tip->localScale = engine::Vec3::one();
            if (auto* popup = tip->get<BonusController>(); popup && popup->textCoin)
                popup->textCoin->text = plusAmount(bonus);
        }
    const FinishRule rule = finishRule(GameSetting::isFinish);
    // The tip popup above appears in any case; money and experience need a valid finish rule.
    if (!rule.valid) return;
    GameSetting::Current_Coins += bonus;
    TopBar* bar = TopBar::instance.get();
    // The coin progress moves only where coins are the goal, while experience grows by the bonus
    // under any valid rule.
    if (rule.measure == Measure::Coins && bar) bar->updateProgressCoin();
    if (bar) bar->updateProcessXP(bonus);
}

std::string CoinsEffect::describe() const {
    return "tip " + std::to_string(bonus) + (waiting_ ? ", waiting" : "");
}

}  // namespace game
