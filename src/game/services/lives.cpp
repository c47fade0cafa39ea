// The lives popups and the map's flying heart.
#include "game/services/lives.h"

#include <cmath>
#include <cstdio>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/level/end/game_lost.h"
#include "game/level/end/level_end_services.h"
#include "game/level/hud/top_bar.h"
#include "game/map/drag_select_level.h"
#include "game/map/level_screen.h"
#include "game/map/level_start.h"
#include "game/map/load_data.h"
#include "game/map/map_top_bar.h"
#include "game/map/popup_tween.h"
#include "game/map/scene_loader.h"
#include "game/map/tutorial_flags.h"
#include "game/services/ads_c.h"
#include "game/services/popup_bits.h"
#include "game/services/reward_popups.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/keys.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/moment.h"

namespace game {
namespace {

using popup_bits::bindClick;
using popup_bits::click;
using popup_bits::closedSound;
using popup_bits::show;

// Runs the popups that sell or give lives and the heart that flies on the map. NoHeartPopupOpener
// opens the map's popup when whenNoheart is raised; BuyHeart sells lives or starts a video, and on
// closing opens the level the player had tapped and lowers the flag. Its video wait lives in the
// store as start and end moments, so it goes on while the popup is hidden. LostHeart serves both
// quitting a level and replaying without lives, and its way back to the map sets isHeartAnimation,
// which HeartControl uses up at its start. Moments are counted in days, hence the factor here.
constexpr double kSecondsPerDay = 86'400;

// Touches the object only on a change, since the popup calls this on each frame.
void showText(const engine::Ref<engine::Text>& t, bool on) {
    if (t && t->object().activeSelf() != on) t->object().setActive(on);
}

void keyed(const engine::Ref<engine::Text>& t, std::string key) {
    if (!t) return;
    t->setLocalizationKey(std::move(key));
    t->refreshLocalized();
}

// After a second of game time the heart rises and grows, then shrinks away.
engine::Routine heartFlight(engine::World* world, engine::Ref<engine::Object> heart) {
    co_await engine::waitSeconds(1);
    // The heart may be gone after the wait, so it is looked up again through its reference instead
    // of being held as a pointer.
    engine::Object* o = heart.get();
    if (!o) co_return;
    auto& t = world->tweens();
    t.moveLocalY(*o, -150, 0.6f);
    const engine::Tween shrink = t.scaleTo(*o, engine::Vec3{}, 0.4f);
    // The shrink is chained to the growth: 0.4 s up to double size, then 0.4 s down to nothing.
    // The rise takes 0.6 s and so overlaps both.
    t.scaleTo(*o, engine::Vec3::one() * 2, 0.4f).then(shrink);
}

}  // namespace

namespace lives {

// The boost changes both the number of lives that counts as full and, below, the wait between
// videos, so callers ask each time instead of keeping the value.
int fullLives() {
    return heartBoost() ? 5 : 3;
}

int videoCooldownMinutes() {
    return heartBoost() ? 5 : 10;
}

// The small addition absorbs rounding from moments kept in days, so 599.9999999 shows as 10:00 and
// not 09:59. Negative time shows as 00:00. Whole hours are dropped: 3661 seconds read 01:01.
std::string minutesSeconds(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds + 1e-6)) : 0;
    char text[24];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60 % 60, whole % 60);
    return text;
}

// The hours are not wrapped at a day: 90000 seconds read 25:00:00.
std::string hoursMinutesSeconds(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds + 1e-6)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

// A clock set back puts now before the start: the wait starts again from now with its own length, so it
// never grows past what the timer was set for.
double cooldownSecondsLeft(std::string_view startKey, std::string_view endKey) {
    auto& s = state::store();
    double start = platform::getMoment(s, startKey);
    double end = platform::getMoment(s, endKey);
    const double now = momentNow();
    const double length = end - start;
    // With start 100.0 and end 100.5, a clock set back to 99.0 gives a new end of 99.5 and 43200
    // seconds left, not 129600. Both keys must exist, or a timer that was not running would be
    // written into the store.
    if (now < start && s.hasKey(startKey) && s.hasKey(endKey)) {
        engine::log::info("the clock went back before a timer's start; it starts again from now");
        start = now;
        end = now + length;
        platform::setMoment(s, startKey, start);
        platform::setMoment(s, endKey, end);
    }
    return (end - now) * kSecondsPerDay;
}

}  // namespace lives

namespace cooldown {

// The wait is turned into a fraction of a day, so 10 minutes add about 0.00694 to now. Starting
// again while a wait runs replaces it.
double start(const keys::VideoCooldown& video, double minutes) {
    auto& s = state::store();
    const double now = momentNow();
    const double end = now + minutes / (24.0 * 60);
    s.setInt(video.running, 1);
    platform::setMoment(s, video.start, now);
    platform::setMoment(s, video.end, end);
    return end;
}

double secondsLeft(const keys::VideoCooldown& video) {
    return lives::cooldownSecondsLeft(video.start, video.end);
}

// Deletes the flag instead of writing 0, so the key's presence is what marks a running wait, and
// removes both moments along with it.
void expire(const keys::VideoCooldown& video) {
    auto& s = state::store();
    s.deleteKey(video.running);
    platform::deleteMoment(s, video.start);
    platform::deleteMoment(s, video.end);
}

}  // namespace cooldown

void BuyHeart::onCreate() {
    bindClick(buyButton, this, &BuyHeart::Buy1Heart);
    bindClick(watchVideoForHeart, this, &BuyHeart::watchAndPlay);
    bindClick(closeButton, this, &BuyHeart::ClosedPopup);
    bindClick(openButton, this, &BuyHeart::Open);
    intance = engine::Ref<BuyHeart>(this);
}

void BuyHeart::Open() {
    object().setActive(true);
}

void BuyHeart::onShow() {
    // Set again on each showing, so the shared reference follows the popup shown last.
    intance = engine::Ref<BuyHeart>(this);
    if (content) keyed(content, GameConstan::GetHeart() != 0 ? "UI.Lives.BuyLife" : "UI.Lives.OutOfLives");
    // The wait's text and frame are hidden first; cooldownTick at the end of this method brings
    // them back if a wait is running.
    showText(TimeWatchAdsForHeart, false);
    show(timePopup, false);
    growPopup(object(), engine::Vec3::one());
    click();
    GameConstan::maxHeart = lives::fullLives();
    // Differs from a normal count, which makes showLives write its texts even if nothing changed
    // since the last showing.
    shownLives_ = -1;
    showLives();
    cooldownTick();
}

void BuyHeart::onFrame() {
    showLives();
    cooldownTick();
}

// Runs on each frame but rewrites the texts only when the lives or the whole seconds change. A
// negative time from nextLifeIn becomes -1, which hides the line for the next life.
void BuyHeart::showLives() {
    const int lives = GameConstan::GetHeart();
    const double next = TopBarMap::nextLifeIn();
    const int seconds =
        next < 0 ? -1 : static_cast<int>(std::floor(next + 1e-6));  // as minutesSeconds reads it
    if (lives == shownLives_ && seconds == shownSeconds_) return;
    shownLives_ = lives;
    shownSeconds_ = seconds;
    if (engine::Text* t = lifeCount.get()) {
        if (lives >= lives::fullLives()) {
            t->setLocalizationKey("UI.Lives.Full");
        } else {
            t->setLocalized("UI.Lives.Count", {std::to_string(lives)});
        }
    }
    showText(nextLife, seconds >= 0);
    if (engine::Text* t = nextLife.get(); t && seconds >= 0)
        t->setLocalized("UI.Lives.NextIn", {lives::minutesSeconds(seconds)});
}

// Does nothing until the store holds the cool-down key. While the wait runs the video button is
// kept off; on the frame where no time is left the stored timer is removed, the button comes back
// and the countdown disappears.
void BuyHeart::cooldownTick() {
    auto& s = state::store();
    if (!s.hasKey(lives::kVideoCooldown)) return;
    // Kept in a member because describe prints the value from the latest tick.
    timeLeft = cooldown::secondsLeft(keys::kVideoForHeart);
    if (engine::Text* t = TimeWatchAdsForHeart.get()) {
        std::string line = lives::minutesSeconds(timeLeft);
        if (t->text != line) t->text = std::move(line);
    }
    showText(TimeWatchAdsForHeart, true);
    show(timePopup, true);
    setButtonOn(watchVideoForHeart, false);
    if (timeLeft > 0) return;
    cooldown::expire(keys::kVideoForHeart);
    GameConstan::watchAds = false;
    setButtonOn(watchVideoForHeart, true);
    showText(TimeWatchAdsForHeart, false);
    show(timePopup, false);
}

void BuyHeart::Buy1Heart() {
    click();
    const int lives = GameConstan::GetHeart();
    const int full = lives::fullLives();
    // Already full (the default 500 included): nothing is sold.
    if (lives >= full) return;
    if (GameConstan::GetGem() >= lives::kLivesPrice) {
        // Fills up to full at one price, however many are missing: with 1 life of 3 it adds 2,
        // with none it adds 3.
        GameConstan::AddHeart(full - lives);
        GameConstan::AddGem(-lives::kLivesPrice);
        if (TopBarMap* bar = TopBarMap::instance.get()) {
            bar->updateHeart();
            bar->updateCoinGem();
        }
    } else {
        // Too few gems: the popup is hidden at once at zero scale and the gem popup takes its
        // place. The activeSelf test below then skips the shrink animation.
        object().localScale = {};
        show(gemPopup, true);
        object().setActive(false);
    }
    if (object().activeSelf()) shrinkPopup(object());
    // Also reached after a failed purchase. With no lives showLevel returns at once, and the
    // pending level is dropped with the flag.
    afterClose();
}

void BuyHeart::watchAndPlay() {
    // The desktop is always online: the reachability check has nothing to refuse.
    AdsC::adsFree = std::string(ads::kOneHeart);
    if (AdsC* ads = AdsC::instance.get()) ads->showReward();
}

// Adds no life itself: it marks the reward as a heart and not gems, starts the wait and swaps this
// popup for the reward popup.
void BuyHeart::RewardCallBack() {
    GameConstan::isGemReward = false;
    GameConstan::isHeartReward = true;
    timeToWatchNextAd = cooldown::start(keys::kVideoForHeart, lives::videoCooldownMinutes());
    object().setActive(false);
    show(RewardHeartPopUp, true);
    setButtonOn(watchVideoForHeart, false);
}

void BuyHeart::ClosedPopup() {
    shrinkPopup(object());
    closedSound();
    afterClose();
}

void BuyHeart::afterClose() {
    if (!GameConstan::whenNoheart) return;
    showLevel(GameConstan::LevelUnlockWhenNoHeart);
    // Lowered last, after the level was opened. NoHeartPopupOpener needs to see it down before it
    // can react to the next rise.
    GameConstan::whenNoheart = false;
}

void BuyHeart::showLevel(int levelID) {
    if (GameConstan::GetHeart() == 0) return;
    const Mode mode = currentMapMode();
    int& levelNumber = GameSetting::levelNumber(mode);
    // Remembered because the number must be in place before the level screen opens, yet has to be
    // put back if the screen refuses.
    const int before = levelNumber;
    levelNumber = levelID;
    // Compares for equality, so each booster is granted at one level count: 1 at 6, 2 at 10, 3 at
    // 15. With a count of 10 only booster 2 is set.
    for (int booster = 1; booster <= 3; ++booster)
        if (GameSetting::Num_Levels == (booster == 1 ? 6 : booster == 2 ? 10 : 15))
            state::store().setInt(keys::startBoost(booster), 1);
    LoadData* map = LoadData::instance.get();
    // The level screen, as a tap with lives opens it: its goals, its boosters and its preparation.
    if (map)
        for (const auto& button : map->Drag_Level)
            if (const DragSelectLevel* b = button.get(); b && b->idLevel == levelID)
                LevelScreen::numberStar = b->numberStar;
    // Without a map, or when the level does not open, the earlier level number returns and the
    // level screen is hidden.
    if (!map || !map->showLevelScreen(mode, levelID)) {
        engine::log::warn("the level tapped without lives (", levelID, ") did not open");
        levelNumber = before;
        show(_levelScreenOpen, false);
        return;
    }
    // The map cannot be null here, as that case has returned above.
    setCookTimeDefaults(map->tablesFolder);
}

std::string BuyHeart::describe() const {
    const bool cooling = state::store().hasKey(lives::kVideoCooldown);
    return cooling ? "cool-down " + lives::minutesSeconds(timeLeft) : "ready";
}

// Reacts to the rise of the flag, not to its state, so a popup closed while the flag is still up
// does not spring open again on the next frame.
void NoHeartPopupOpener::onFrame() {
    const bool raised = GameConstan::whenNoheart;
    if (raised && !seen_)
        if (engine::Object* p = popup.get()) p->setActive(true);
    seen_ = raised;
}

std::string NoHeartPopupOpener::describe() const {
    return std::string(GameConstan::whenNoheart
                           ? "no lives: level " + std::to_string(GameConstan::LevelUnlockWhenNoHeart)
                           : "lives") +
           (popup ? "" : " (no popup)");
}

void LostHeart::onCreate() {
    intance = engine::Ref<LostHeart>(this);
    // Two pairs of buttons share their handlers; onShow decides which of each pair is visible,
    // depending on whether the player is leaving or has lost.
    bindClick(backButton, this, &LostHeart::BackMap);
    bindClick(buyButton, this, &LostHeart::BuyHeart);
    bindClick(closeButton, this, &LostHeart::ClosedPopUp);
    bindClick(quitButton, this, &LostHeart::BackMap);
    bindClick(keepButton, this, &LostHeart::ClosedPopUp);
}

void LostHeart::onShow() {
    intance = engine::Ref<LostHeart>(this);
    growPopup(object(), engine::Vec3::one());
    show(popUpGem, false);
    // The lose screen opens it for a replay without lives; otherwise the player asked to quit.
    const GameLost* lost = GameLost::intance.get();
    const bool leaving = !lost || !lost->object().activeInHierarchy();
    show(buyButton, !leaving);
    show(backButton, !leaving);
    show(heart, !leaving);
    show(quitButton, leaving);
    show(keepButton, leaving);
    // A missing object gives an empty reference, which keyed accepts, so the popup works without
    // either text.
    const auto text = [](const engine::Ref<engine::Object>& o) {
        return engine::Ref<engine::Text>(o ? o->get<engine::Text>() : nullptr);
    };
    keyed(text(message), leaving ? "UI.Leave.Cost" : "UI.Lives.NoLivesLeft");
    keyed(text(curLevel), leaving ? "UI.Leave.Title" : "UI.LevelSelectScreen.Level");
    const Mode mode = levelMode();
    // When quitting, or in the main and infinity modes, the localized title set above stays.
    if (leaving || mode == Mode::Main || mode == Mode::Infinity) return;
    if (engine::Text* t = text(curLevel).get()) {
        // The key is cleared so that the plain text below, such as "Level 4", is not tied to the
        // localized title any more.
        t->setLocalizationKey({});
        t->text = "Level " + std::to_string(GameSetting::levelNumber(mode));
    }
}

void LostHeart::BackMap() {
    GameConstan::ResetBoostersCounter();
    // Time is set back to normal before the loading starts, in case the level was left slowed or
    // stopped.
    world().time().timeScale = 1;
    // Picked up by HeartControl::onStart, which then flies the heart once.
    HeartControl::isHeartAnimation = true;
    GameConstan::comingToMapFrom = "Gameplay";
    const Mode mode = levelMode();
    resetEventRun(mode);
    // A player without a stored level count gets level 1 in both the store and memory before the
    // map loads.
    if ((mode == Mode::Main || mode == Mode::Infinity) && !state::store().hasKey(keys::kLevels)) {
        GameConstan::SetCurrentLevelUnlocked(1);
        GameSetting::Num_Levels = 1;
    }
    loadingDay(*this, hierarchyRoot(object()), loadingOverlay, GameConstan::time_run_animation_loading,
               mapSceneAfterLevel(mode));
    click();
}

// Three ways out: full lives replay free of charge, too few gems lead to the gem popup, and
// otherwise the price is paid and the level replays. The replay needs the lose screen; without it
// the popup just closes.
void LostHeart::BuyHeart() {
    // Lives already full are not sold again: the level replays at no cost.
    if (GameConstan::GetHeart() >= lives::fullLives()) {
        object().setActive(false);
        if (GameLost* lost = GameLost::intance.get()) lost->Replay();
        return;
    }
    if (GameConstan::GetGem() < lives::kLivesPrice) {
        show(popUpGem, true);
        object().setActive(false);
        return;
    }
    GameConstan::AddGem(-lives::kLivesPrice);
    // Never fewer than the player had: a purchase must not take lives away.
    state::store().setInt(keys::kPlayerHeart, std::max(GameConstan::GetHeart(), lives::fullLives()));
    object().setActive(false);
    if (GameLost* lost = GameLost::intance.get()) lost->Replay();
}

// The player stays in the level: time, game state and music resume before the popup shrinks away.
void LostHeart::ClosedPopUp() {
    world().time().timeScale = 1;
    GameSetting::_gameState = GameState::isPlaying;
    if (BackgroudMusic* music = BackgroudMusic::Intance()) music->PlayMusic();
    shrinkPopup(object());
    closedSound();
}

void HeartControl::onStart() {
    if (!isHeartAnimation) return;
    engine::Object* heart = heartAnimation.get();
    // Used up even when the heart object is missing, so the flight is not carried over to a later
    // start.
    isHeartAnimation = false;
    if (heart) {
        heart->setActive(true);
        // The life bar's slot of the current count; the button's place when the bar has no such slot.
        const std::size_t slot = static_cast<std::size_t>(std::max(0, GameConstan::GetHeart()) + 3);
        // The bar's children are offset by three: 2 lives point at child 5. Counts below zero are
        // treated as zero, which keeps the unsigned index from wrapping.
        if (engine::Object* at = slot < object().childCount() ? object().child(slot) : nullptr)
            heart->localPosition = at->localPosition;
        startRoutine(heartFlight(&world(), engine::Ref<engine::Object>(*heart)));
    }
    // Reached only on a return that set the flag; a plain start of the map has left this method
    // earlier.
    if (!state::store().hasKey(lives::kTutorialSubHeart)) {
        if (TutorialMap* tutorial = TutorialMap::instance.get()) tutorial->SetStep(8);
        engine::log::debug("tutorial map");
    }
}

}  // namespace game
