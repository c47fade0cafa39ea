// Newsletter button, cross-promotion counter and popup.
#include "game/services/promo.h"

#include "engine/world.h"
#include "game/level/end/game_win.h"
#include "game/map/popup_tween.h"
#include "game/services/outreach_services.h"
#include "game/services/outreach_settings.h"
#include "game/services/review_prompt.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/sound.h"

namespace game {
namespace {

using BuildType = GameConstan::BuildType;

platform::Store& store() {
    return state::store();
}

bool amazon() {
    return GameConstan::buildType == BuildType::Amazon;
}

}  // namespace

void SubscribeNewsletter::CheckVisible() {
    // Only the key's presence counts, not its value. SubscribeToNewsletter writes it, so the
    // button hides itself each time it is shown after the first tap.
    if (store().hasKey(keys::kSubscribedNewsletter)) object().setActive(false);
}

void SubscribeNewsletter::SubscribeToNewsletter() {
    (void)outreach::links().open(outreach::kNewsletterPage);
    // Stored whatever the link opener answered, so the tap counts as subscribed even if no page
    // opened.
    store().setInt(keys::kSubscribedNewsletter, 1);
    if (engine::Object* r = reward.get()) r->setActive(true);
    object().setActive(false);
    if (SoundManager* s = SoundManager::instance()) s->SoundButtonClick();
}

void showCrossPromo::onStart() {
    CrossPromo(store().getInt(keys::kMyCrossy, 0));
}

// Takes the count with the current start already added. On a 50-start build, a stored 49 becomes
// 50 and shows the popup; 50 becomes 51 and does not.
bool showCrossPromo::ShowCrosspromoCondition(int myCrossy) {
    const int every = amazon() ? 60 : 50;
    return myCrossy % every == 0;
}

void showCrossPromo::CrossPromo(int myCrossy) {
    const int count = state::saturatingAdd(myCrossy, 1);
    // Saved before the early return, so starts go on being counted after a link was followed or
    // when there is no popup.
    store().setInt(keys::kMyCrossy, count);
    if (store().hasKey(keys::kCrossGameOpened) || !popup || !crossPromo) return;
    if (ShowCrosspromoCondition(count)) popup->setActive(true);
}

// Offers the lowest-numbered game whose link was not followed yet. Amazon builds stop after game
// 2: with 1 and 2 followed, game stays 0 and the popup closes itself before it grows or starts the
// screenshots.
void MyCrossPromote::onShow() {
    const auto followed = [](int game) { return store().hasKey(keys::crossGameOpened(game)); };
    int game = 0;
    if (!followed(1)) {
        game = 1;
    } else if (!followed(2)) {
        game = 2;
    } else if (!followed(3) && !amazon()) {
        game = 3;
    }
    if (game == 0) {
        object().setActive(false);
        return;
    }
    growPopup(object(), engine::Vec3::one());
    idGame = game;
    // Stem of the screenshot names, which nextFrame completes: game 2, frame 1 is
    // "CrossPromoImgs/cross2_1". It must be set before cycle starts.
    path = "CrossPromoImgs/cross" + std::to_string(idGame);
    if (engine::Image* i = icon.get()) i->sprite = "CrossPromoImgs/icon" + std::to_string(idGame);
    startRoutine(cycle());
}

engine::Routine MyCrossPromote::cycle() {
    for (;;) {
        // Runs before the wait, so a screenshot is set at once instead of after the first two
        // seconds.
        nextFrame();
        co_await engine::waitSeconds(kFramePeriod);
    }
}

void MyCrossPromote::nextFrame() {
    // Counts 1, 2, 3, 1 and so on; the starting 0, or a value out of range, leads to frame 1.
    frameCounter = frameCounter <= 0 || frameCounter >= kFrames ? 1 : frameCounter + 1;
    if (engine::Image* s = screenshot.get()) s->sprite = path + "_" + std::to_string(frameCounter);
}

// Following a link during a level pays the win screen's rewards again only while that screen shows.
void MyCrossPromote::ClickOnLink() {
    (void)outreach::links().open(outreach::promotedGamePage(idGame, GameConstan::buildType));
    store().setInt(keys::crossGameOpened(idGame), 1);
    // Two keys are kept: the per-game one moves the offer on to the next game, while this one
    // stops showCrossPromo from opening the popup at all.
    store().setInt(keys::kCrossGameOpened, 1);
    if (GameWin* win = shownWinScreen()) win->DoubleRewardsForVideo();
    object().setActive(false);
}

std::string MyCrossPromote::describe() const {
    return "game " + std::to_string(idGame) + " frame " + std::to_string(frameCounter);
}

}  // namespace game
