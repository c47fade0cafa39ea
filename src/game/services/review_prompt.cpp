// Review prompt, plain review button and rate popup.
#include "game/services/review_prompt.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/level/end/game_win.h"
#include "game/level/game_manage.h"
#include "game/level/restaurant_core.h"
#include "game/map/popup_tween.h"
#include "game/services/outreach_services.h"
#include "game/services/outreach_settings.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

using BuildType = GameConstan::BuildType;

// "AlreadyReviewed" once the player was sent to the store page; above 4 hides the plain review button.
constexpr int kReviewedCount = 5;
// A player with no stored level counts as level 1 and so is not asked yet.
constexpr int kMinLevel = 3;

platform::Store& store() {
    return state::store();
}

constexpr auto& show = engine::setShown;

void click() {
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}

bool appleBuild() {
    return GameConstan::buildType == BuildType::IOS || GameConstan::buildType == BuildType::Mac;
}

// True for any stored value, unlike ShowPopupCondition, which looks for 1 or 2.
bool reviewed() {
    return store().hasKey(keys::kReviewSent);
}

int unlockedLevel() {
    return store().getInt(keys::kLevels, 1);
}

void openStorePage() {
    const std::string_view page = outreach::gameStorePage(GameConstan::buildType);
    if (!page.empty()) (void)outreach::links().open(page);
}

}  // namespace

void myReview::SelectButtonsType() {
    show(butsIos, appleBuild());
    show(butsNonIos, !appleBuild());
}

// Decides from the number of earlier starts. With n counted from 0, Google Play asks at 0, 2, 4
// and Mac at 0, 4, 8, provided level 3 is unlocked and no review was sent. Other builds never ask
// this way.
bool myReview::ShowPopupCondition(int n) {
    if (unlockedLevel() < kMinLevel) return false;
    const int sent = store().getInt(keys::kReviewSent, 0);
    if (sent == 1 || sent == 2) return false;
    switch (GameConstan::buildType) {
        case BuildType::GooglePlay:
            return n % 2 == 0;
        case BuildType::Mac:
            return n % 4 == 0;
        default:
            return false;
    }
}

bool myReview::ShowWinCondition() {
    return GameConstan::buildType == BuildType::GooglePlay || GameConstan::buildType == BuildType::Mac;
}

// One component serves three places. The settings button only decides whether to stay visible, the
// win screen button waits and then asks, and with neither flag set it is the counted popup. Only
// that last path raises the counter, so the first two return before it.
void myReview::onStart() {
    SelectButtonsType();
    const int n = store().getInt(keys::kAlreadyReviewed, 0);
    if (isSettingsBut) {
        if (reviewed() || GameConstan::buildType == BuildType::IOS) object().setActive(false);
        return;
    }
    if (isWinGameBut) {
        if (reviewed()) {
            object().setActive(false);
        } else if (unlockedLevel() >= kMinLevel) {
            DelayWinGameReview(kWinDelay);
        }
        return;
    }
    if (ShowPopupCondition(n)) ActualShow();
    // Raised even when the popup was not shown; otherwise an odd n on Google Play would never
    // become even again.
    store().setInt(keys::kAlreadyReviewed, state::saturatingAdd(n, 1));
}

void myReview::ActualShow() {
    show(actualPopup, true);
    show(fxExplode, true);
    // All texts are hidden first so that one left from an earlier showing does not remain beside
    // the new one.
    for (const auto& t : texts) show(t, false);
    // Only the first two texts take part. The draw's upper end is excluded, so two texts give
    // index 0 or 1 and a single text gives 0; an empty list skips the draw.
    const std::size_t choices = std::min<std::size_t>(texts.size(), 2);
    if (choices > 0)
        show(texts[static_cast<std::size_t>(outreach::random().range(0, static_cast<int>(choices)))], true);
}

void myReview::DelayWinGameReview(float time) {
    startRoutine(waitThenShow(time));
}

engine::Routine myReview::waitThenShow(float time) {
    co_await engine::waitSeconds(time);
    // The build is checked after the wait, while the level and an earlier review were checked in
    // onStart before it began.
    if (ShowWinCondition()) ActualShow();
}

void myReview::SaveRate() {
    store().setInt(keys::kAlreadyReviewed, kReviewedCount);
    // The first review stores 1 and a later one 2. Both values stop ShowPopupCondition.
    store().setInt(keys::kReviewSent, reviewed() ? 2 : 1);
}

void myReview::OpenReview() {
    openStorePage();
    // Runs whether or not a page opened, so following the review button once is enough to stop the
    // prompts.
    SaveRate();
    if (isSettingsBut) {
        object().setActive(false);
        click();
    } else {
        ClosePopup();
    }
}

void myReview::OpenUnderFiveStarsReview() {
    (void)outreach::links().open(outreach::feedbackMailto(GameConstan::buildType, GameConstan::version));
    // Marks the review as sent, so feedback by mail also ends the prompts, but leaves the start
    // counter as it is.
    store().setInt(keys::kReviewSent, 1);
    ClosePopup();
}

void myReview::ClosePopup() {
    show(actualPopup, false);
    show(fxExplode, false);
    click();
}

void MyReviewHider::onStart() {
    if (store().getInt(keys::kAlreadyReviewed, 0) <= 4) return;
    engine::log::debug("IOS Review Already Given");
    show(reviewLink, false);
    show(reviewBut, false);
}

void MyReviewLink::onShow() {
    // The page opens because this object is shown, not from a click; the flag keeps a second
    // showing of the same component from opening it again.
    if (opened_) return;
    opened_ = true;
    openStorePage();
    engine::log::debug("IOS Review Works");
    // Only the counter is set here, not the sent key, so reviewed() does not change; MyReviewHider
    // reads this value at its next start.
    store().setInt(keys::kAlreadyReviewed, kReviewedCount);
    show(reviewBut, false);
}

// Gives the win screen only while it is showing, else null, which callers must test. The checks
// run from the outside in, so the level controller and its core are known to exist before the win
// screen is reached through them.
GameWin* shownWinScreen() {
    GameManage* gm = GameManage::instance.get();
    if (!gm || !gm->restaurantCore || !RestaurantCore::isShowing(gm->restaurantCore->_gameWin))
        return nullptr;
    return gm->restaurantCore->_gameWin->get<GameWin>();
}

void RatingManager::onShow() {
    growPopup(object(), engine::Vec3::one());
    if (engine::Text* t = TextRate.get()) t->text = store().getString(keys::kRateText);
}

void RatingManager::closeRate() {
    shrinkPopup(object());
    // With no win screen showing, closing only shrinks the popup, since SendRate then does
    // nothing.
    SendRate();
}

// Leaving adds the level's coins and opens the map, as the level controller's own leave does.
void RatingManager::SendRate() {
    if (GameWin* win = shownWinScreen()) win->LeaveLevel();
}

}  // namespace game
