// Map top bar: wallet texts, the life refill timer and the one-gem video cool-down.
#include "game/map/map_top_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/log.h"
#include "game/services/lives.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/sound.h"
#include "platform/moment.h"

namespace game {
namespace {

// Keeps the map's wallet texts current and runs the life refill and video cool-down on moments
// saved in the store. Showing the bar publishes it as the shared instance, binds its buttons and
// fills the texts; after that each frame settles an expired refill, starts a new timer if lives
// are short, ticks the video cool-down and redraws the lives. Since the timers are kept as stored
// moments and not as running counters, they go on while no bar is shown. The refill's statics also
// serve callers without a bar, through mapHeartRefill.
constexpr double kMinutesPerDay = 1'440;

platform::Store& store() {
    return state::store();
}

// Here the sound manager may be absent, in which case the click is silent.
void click() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}

void setNumber(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

// Starts the refill timer through the statics alone, so it works with no bar on screen.
struct MapHeartRefill final : HeartRefill {
    void start() override {
        TopBarMap::notificationHeart = true;
        TopBarMap::TimeDelayheart();
    }
};

}  // namespace

// Gives the moment as a count of days with the time as a fraction, which is why minutes are
// divided by kMinutesPerDay before being added to it.
double momentNow() {
    // Only the time zone is taken from the device; the moment itself comes from the state's clock.
    static const std::unique_ptr<platform::Clock> zone = platform::makeSystemClock();
    return platform::oaDateOf(*zone, state::clock().now());
}

HeartRefill& mapHeartRefill() {
    static MapHeartRefill refill;
    return refill;
}

void TopBarMap::resetStatics() {
    instance.reset();
    timeToDelayHeartF = 0;
    timeToDelayHeart = 0;
    notificationHeart = false;
}

void TopBarMap::onShow() {
    instance = engine::Ref<TopBarMap>(this);
    state::setMapTopBar(this);
    bindButtons();
    // Must come before the coins and gems are read, and saves only when it reports a change.
    if (GameConstan::PrepareWalletKeys()) store().save();
    GameSetting::PlayerCoins = GameConstan::GetCoin();
    setNumber(txtCoins, GameSetting::PlayerCoins);
    GameSetting::PlayerGems = GameConstan::GetGem();
    setNumber(txtGems, GameSetting::PlayerGems);
    updateHeart();
    // No real count is -1, so the next call cannot take the lives for already shown and writes the
    // text.
    shownLives_ = -1;
    showLives();
}

void TopBarMap::bindButtons() {
    // onShow runs each time the bar is shown; without this guard every showing would add another
    // listener and one tap would act several times.
    if (bound_) return;
    bound_ = true;
    const engine::Ref<TopBarMap> self(this);
    auto bind = [&](const engine::Ref<engine::Object>& holder, void (TopBarMap::*handler)()) {
        auto* button = holder ? holder->get<engine::Button>() : nullptr;
        if (button)
            button->addListener([self, handler] {
                if (TopBarMap* bar = self.get()) (bar->*handler)();
            });
    };
    bind(buyHeartButton, &TopBarMap::ClickBuyHeart);
    bind(shopButton, &TopBarMap::ClickShop);
    bind(settingsButton, &TopBarMap::ClickSettings);
}

// Returns -1 when there is no countdown to show and 0 when one has run out, so callers must test
// for below zero, not for zero.
double TopBarMap::nextLifeIn() {
    if (!store().hasKey(keys::kSTimeDelayheart)) return -1;
    const int hearts = GameConstan::GetHeart();
    const bool boosted = store().hasKey(keys::kBoostShopHeart);
    // The same counts at which addHeartActiveTime gives nothing.
    if (hearts >= GameConstan::maxHeart || hearts == kBoostedRefillUpTo ||
        (hearts == kRefillUpTo && !boosted))
        return -1;
    return std::max(0.0,
                    lives::cooldownSecondsLeft(keys::kStartTimeDelayheart, keys::kReactivateTimeDelayheart));
}

void TopBarMap::showLives() {
    const int hearts = GameConstan::GetHeart();
    const double next = nextLifeIn();
    // The small addition keeps rounding noise from dropping a second: 59.9999999 reads as 60,
    // while 59.5 still reads as 59.
    const int seconds =
        next < 0 ? -1 : static_cast<int>(std::floor(next + 1e-6));  // as minutesSeconds reads it
    // Called each frame, so it leaves the texts alone until the life count or the whole second
    // changes.
    if (hearts == shownLives_ && seconds == shownSeconds_) return;
    if (engine::Text* t = txtHearts.get(); t && hearts != shownLives_)
        // Above the refill's top count the lives are the unlimited default.
        t->text = hearts > kBoostedRefillUpTo ? "\xe2\x88\x9e" : std::to_string(hearts);
    shownLives_ = hearts;
    shownSeconds_ = seconds;
    if (engine::Text* t = txtNextLife.get()) {
        t->object().setActive(seconds >= 0);
        if (seconds >= 0) t->text = lives::minutesSeconds(seconds);
    }
}

void TopBarMap::onFrame() {
    refillTick();
    // Runs after refillTick: when a refill has just removed the timer's keys and lives are still
    // below the maximum, the next timer starts here in the same frame.
    if (GameConstan::GetHeart() < GameConstan::maxHeart && !store().hasKey(keys::kSTimeDelayheart)) {
        notificationHeart = true;
        TimeDelayheart();
    }
    // A one-time signal, cleared once handled so the cool-down is not started again on the next
    // frame.
    if (GameConstan::ClosePopupEarn1GemVideo) {
        saveTimeAds();
        GameConstan::ClosePopupEarn1GemVideo = false;
    }
    videoCooldownTick();
    showLives();
}

void TopBarMap::refillTick() {
    if (!store().hasKey(keys::kSTimeDelayheart)) return;
    timeLeft = lives::cooldownSecondsLeft(keys::kStartTimeDelayheart, keys::kReactivateTimeDelayheart);
    notificationHeart = false;
    // At the maximum the expired timer stays, so the refill runs as soon as a life is spent.
    if (timeLeft > 0 || GameConstan::GetHeart() >= GameConstan::maxHeart) return;
    // The keys go only after the refill, so AddHeart starts no timer of its own; the next frame does.
    addHeartActiveTime(1);
    auto& s = store();
    s.deleteKey(keys::kSTimeDelayheart);
    platform::deleteMoment(s, keys::kStartTimeDelayheart);
    platform::deleteMoment(s, keys::kReactivateTimeDelayheart);
}

void TopBarMap::videoCooldownTick() {
    if (!store().hasKey(keys::kVideoEarn1Gem.running)) return;
    timeLeft = cooldown::secondsLeft(keys::kVideoEarn1Gem);
    if (timeLeft > 0) return;
    cooldown::expire(keys::kVideoEarn1Gem);
    GameConstan::watchAds = false;
}

// Overwrites a timer already running with a full new wait. For example, a wait of 36 minutes is 36
// / 1440 = 0.025 days, added to the current moment.
void TopBarMap::TimeDelayheart() {
    const bool boosted = store().hasKey(keys::kBoostShopHeart);
    timeToDelayHeartF = boosted ? kBoostedRefillMinutes : kRefillMinutes;
    const double now = momentNow();
    timeToDelayHeart = now + timeToDelayHeartF / kMinutesPerDay;
    auto& s = store();
    platform::setMoment(s, keys::kStartTimeDelayheart, now);
    platform::setMoment(s, keys::kReactivateTimeDelayheart, timeToDelayHeart);
    s.setInt(keys::kSTimeDelayheart, 1);
}

void TopBarMap::addHeartActiveTime(int number) {
    click();
    const int hearts = GameConstan::GetHeart();
    const bool boosted = store().hasKey(keys::kBoostShopHeart);
    // At kRefillUpTo only a boosted player gets another life, and at kBoostedRefillUpTo nobody
    // does.
    if (hearts == kBoostedRefillUpTo || (hearts == kRefillUpTo && !boosted)) return;
    GameConstan::AddHeart(number);
    updateHeart();
    // This method is static, so it reaches the texts through the shared instance and skips them
    // when no bar is there.
    if (TopBarMap* bar = instance.get()) setNumber(bar->txtGems, GameConstan::GetGem());
}

void TopBarMap::updateCoinGem() {
    setNumber(txtCoins, GameConstan::GetCoin());
    setNumber(txtGems, GameConstan::GetGem());
}

void TopBarMap::updateHeart() {
    (void)GameConstan::GetHeart();
}

void TopBarMap::saveTimeAds() {
    store().setInt(keys::kVideoEarn1Gem.running, 1);
}

void TopBarMap::ClickBuyHeart() {
    click();
}

void TopBarMap::ClickShop() {
    click();
    if (shopPopup) shopPopup->setActive(true);
}

void TopBarMap::ClickSettings() {
    click();
    if (settingsPopup) settingsPopup->setActive(true);
}

std::string TopBarMap::describe() const {
    char line[64];
    std::snprintf(line, sizeof line, "refill=%s left=%.0fs",
                  store().hasKey(keys::kSTimeDelayheart) ? "on" : "off", timeLeft);
    return line;
}

}  // namespace game
