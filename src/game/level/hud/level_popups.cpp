// Tip popup, combo badge and happy popup: set up at every show, back to the pool on their own.
#include "game/level/hud/level_popups.h"

#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/hud/gain_text.h"
#include "game/level/hud/top_bar.h"
#include "game/state/game_setting.h"

namespace game {
namespace {

// Runs three short-lived popups that live in the pool and return to it by themselves. The tip
// rises and goes; the combo badge works out its coins, shows them and pays them after a delay; the
// happy popup bounces in, rises and leaves after a fixed life. Since objects are reused, each show
// starts its tweens and timers again. The two functions at the end spawn a popup beside a customer
// and return null if the template yields no fitting component.
void backToPool(engine::Object& o) {
    o.world().pool().despawn(o);
}

}  // namespace

void BonusController::onShow() {
    engine::Ref<engine::Object> self(object());
    world().tweens().moveLocalY(object(), kRiseTo, kRiseTime).onComplete([self] {
        if (engine::Object* o = self.get()) backToPool(*o);
    });
}

// Zero means the count has no fixed reward; Begin then keeps the numberCoins already set.
int ComboController::coinsFor(int count) noexcept {
    switch (count) {
        case 3:
            return 10;
        case 4:
            return 12;
        case 5:
            return 14;
        default:
            return 0;
    }
}

void ComboController::onShow() {
    // A reused badge still has the flag from its last show and would otherwise never begin again.
    begun_ = false;
    startRoutine(setUpLater());
}

engine::Routine ComboController::setUpLater() {
    // The frame's wait lets the spawner set numberCombo and call Begin itself; this routine steps
    // in only if nobody did.
    co_await engine::nextFrame();
    if (!begun_) Begin();
}

void ComboController::Begin() {
    if (begun_) return;
    begun_ = true;
    if (textCombo) textCombo->text = plusAmount(numberCombo);
    // A count of 4 sets numberCoins to 12 before the text is written, so the amount shown is the
    // amount pay adds.
    if (const int coins = coinsFor(numberCombo); coins > 0) numberCoins = coins;
    if (textCoin) textCoin->text = plusAmount(numberCoins) + "Coins";
    if (engine::Object* badge = conbo.get()) {
        auto& tw = world().tweens();
        engine::Ref<engine::Text> coinText = textCoin;
        // Grows for 0.25 s, which sends the coin text upward, then holds for 2 s and shrinks.
        tw.scaleTo(*badge, {1.3f, 1.3f, 1}, 0.25f)
            .onComplete([&tw, coinText] {
                if (coinText) tw.moveLocalY(coinText->object(), 400, 0.5f).ease(engine::Ease::OutBack);
            })
            .then(tw.scaleTo(*badge, {0, 0, 0}, 5).delay(2));
    }
    // Reached once per show thanks to begun_, so the reward is not paid twice.
    startRoutine(pay());
}

engine::Routine ComboController::pay() {
    co_await engine::waitSeconds(kPayDelay);
    GameSetting::Current_Coins += numberCoins;
    // After the addition, so the bar is refreshed when the new total is in place.
    if (TopBar* bar = TopBar::instance.get()) bar->updateProgressCoin();
    backToPool(object());
}

void ExpressionsController::onCreate() {
    // Chosen once; a popup reused from the pool keeps its line.
    if (happyTxt.empty()) return;
    line_ = happyTxt[static_cast<std::size_t>(world().random().range(0, static_cast<int>(happyTxt.size())))];
    if (engine::Text* t = actualHappy ? actualHappy->get<engine::Text>() : nullptr) {
        t->setLocalizationKey(line_);
        if (!engine::Text::hasLocalizer()) t->text = line_;
    }
}

void ExpressionsController::onShow() {
    auto& tw = world().tweens();
    engine::Ref<engine::Component> self(this);
    tw.scaleTo(object(), {0.9f, 0.9f, 0.9f}, 0)
        .speed(1)
        .ease(engine::Ease::OutElastic)
        .onComplete([this, self] {
            if (self) moveUp();
        });
    // Runs apart from the tweens, so the popup leaves after kLife even if the bounce or the rise
    // is not finished.
    startRoutine(DelayDespawn(kLife));
}

void ExpressionsController::moveUp() {
    moveUpto = kRiseTo;
    world().tweens().moveLocalY(object(), kRiseTo, 4);
}

engine::Routine ExpressionsController::DelayDespawn(float time) {
    co_await engine::waitSeconds(time);
    // Cleared before the return, or the next customer's popup would show the old amount.
    if (numberCoinText) numberCoinText->text.clear();
    backToPool(object());
}

void ExpressionsController::disableExpressions() {
    if (ExpressImage) ExpressImage->setEnabled(false);
}

ComboController* showComboBadge(engine::World& world, std::string_view templateName,
                                const engine::Object& customer, int count) {
    engine::Object* badge = world.pool().spawn(templateName, customer.parent());
    ComboController* combo = badge ? badge->get<ComboController>() : nullptr;
    if (!combo) return nullptr;
    badge->localPosition = customer.localPosition;
    badge->localScale = engine::Vec3::one();
    // The count must be in place before Begin, which reads it for both the text and the reward.
    combo->numberCombo = count;
    combo->Begin();
    return combo;
}

ExpressionsController* showHappyPopup(engine::World& world, std::string_view templateName,
                                      const engine::Object& customer) {
    engine::Object* popup = world.pool().spawn(templateName, customer.parent());
    ExpressionsController* happy = popup ? popup->get<ExpressionsController>() : nullptr;
    if (!happy) return nullptr;
    // Follows the customer sideways but at a fixed height: a customer at x 120 gets the popup at
    // 120, 230.
    popup->localPosition = {customer.localPosition.x, 230, customer.localPosition.z};
    popup->localScale = engine::Vec3::one();
    return happy;
}

}  // namespace game
