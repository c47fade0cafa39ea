// Win screen rewards: the 3-star reward, the first-win prize, the congratulations, the bonus by stars
// and the doubling by a rewarded video.
#include <cstdio>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/level/end/game_win.h"
#include "game/level/end/win_rewards.h"
#include "game/level/hud/gain_text.h"
#include "game/level/restaurant_core.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

namespace {

// Pays what a won level earns beyond its own coins and shows each amount on the win screen. The
// amounts come from win_rewards by mode and level number, and GameConstan adds them to the
// player's stock. The bonus steps leave what they paid in bonus1Val to bonus3Val, where zero means
// not given, so they must run before DoubleRewardsForVideo, which pays those amounts a second
// time. DoubleEarningsBut picks the way to the video and reaches that payout through a callback;
// doubled_ limits the payout to once per screen.
void setText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.get()) text->text = value;
}

// Reward kind passed to showReward, whose default stores it in AdsC::adsFree before the video is
// requested.
constexpr std::string_view kDoubleEarnings = "freeDoubleEarnings";

}  // namespace

// The two icons are set to opposite states on every call, so a later call can switch the panel
// from item to gems. Missing children are skipped one by one.
void GameWin::setRewardAmount(const std::string& text, bool gemIcon) {
    engine::Object* panel = stars3Bonus.get();
    if (!panel) return;
    if (engine::Object* amount = panel->child(2))
        if (auto* t = amount->get<engine::Text>()) t->text = text;
    if (engine::Object* gem = panel->child(3)) gem->setActive(gemIcon);
    if (engine::Object* item = panel->child(4)) item->setActive(!gemIcon);
}

// An item level hands out its item the first time; once that item is collected, the same level
// pays gems like an unlisted one.
void GameWin::Earned3StarsBonus() {
    star = 3;
    RestaurantCore::show(stars3Bonus, true);
    RestaurantCore::show(rays, true);
    const Mode m = mode();
    const int n = levelNumber();
    const int position = win_rewards::GetKeyLevelsIndex(m, n);
    // kNotListed must be tested first: as a position it lies far past the flags, and itemMissing
    // would log a warning for it.
    if (position == win_rewards::kNotListed || !win_rewards::itemMissing(m, position)) {
        Star3Reward(1);
        return;
    }
    // The hand-out takes the level number, while the check above takes the list position.
    win_rewards::giveItem(m, n);
    setRewardAmount("+ 1", false);
    GameConstan::AddDailyTask(3);
}

// Both types add the same gems, and type changes only the text. Main level 40 gives 40 / 20 + 3 =
// 5: type 1 shows "+ 5", type 2 shows "+ 10", and either call adds 5.
void GameWin::Star3Reward(int type) {
    const int gems = win_rewards::star3Gems(mode(), levelNumber());
    GameConstan::AddGem(gems);
    setRewardAmount("+ " + std::to_string(type == 2 ? 2 * gems : gems), true);
    GameConstan::AddDailyTask(2);
}

void GameWin::Show3StarsCongrats() {
    RestaurantCore::show(stars3Congrats, true);
    ShowCharCongrats3Stars();
}

void GameWin::Show3StarsFirstTryCongrats() {
    engine::Object* panel = stars3FirstTryCongrats.get();
    // Without the panel no prize is drawn or paid; only the congratulation follows.
    if (!panel) {
        ShowCharCongrats3Stars();
        return;
    }
    panel->setActive(true);
    auto& random = world().random();
    // The upper bound of range is not included, so a is 0 to 14 and b below is 0 to 10.
    const int a = random.range(0, 15);
    // Hard levels go by the main level number, also while an event or endless level is played.
    const bool hard = win_rewards::isHardMission(GameSetting::Num_Levels);
    const int b = hard ? 0 : random.range(0, 11);
    const win_rewards::Prize prize = win_rewards::firstTryPrize(a, b, hard);
    win_rewards::payPrize(prize);
    const auto picture = static_cast<std::size_t>(prize.picture);
    if (engine::Object* holder = panel->child(3)) {
        auto* image = holder->get<engine::Image>();
        // The prize is already paid here, so a missing picture only leaves the old one showing.
        if (image && picture < imgPrizes3StarsFirstTry.size())
            image->sprite = imgPrizes3StarsFirstTry[picture];
    }
    ShowCharCongrats3Stars();
}

void GameWin::ShowCharCongrats3Stars() {
    if (!charCongrats) return;
    charCongrats->setActive(true);
    const int r = world().random().range(1, 11);
    char key[32];
    // The draw is 1 to 10 and padded to two digits, so the keys end in 01 to 10.
    std::snprintf(key, sizeof key, "UI.CharCongrats.%02d", r);
    if (engine::Text* text = charCongratsText.get()) text->setLocalizationKey(key);
}

void GameWin::Bonus2Stars() {
    RestaurantCore::show(bonus3, true);
    // Kept in the field for the doubling. Main level 30 pays 30 + 50 = 80 coins.
    bonus3Val = win_rewards::twoStarCoins(mode(), levelNumber());
    setText(bon3_txt, plusAmount(bonus3Val));
    GameConstan::AddCoin(bonus3Val);
}

void GameWin::Bonus3Stars() {
    const Mode m = mode();
    const int n = levelNumber();
    // The draw is 1 or 2, an even chance of gems or coins. Only the chosen branch sets its value,
    // so the doubling repeats just that bonus.
    if (world().random().range(1, 3) == 1) {
        RestaurantCore::show(bonus1, true);
        bonus1Val = win_rewards::threeStarGems(m, n);
        GameConstan::AddGem(bonus1Val);
        setText(bon1_txt, plusAmount(bonus1Val));
    } else {
        RestaurantCore::show(bonus2, true);
        bonus2Val = win_rewards::threeStarCoins(m, n);
        GameConstan::AddCoin(bonus2Val);
        setText(bon2_txt, plusAmount(bonus2Val));
    }
}

void GameWin::DoubleEarningsBut() {
    if (GameConstan::buildType == GameConstan::BuildType::Amazon) {
        RestaurantCore::show(crossPromo, true);
        return;
    }
    if (!bigDevice()) return;
    // The callback can run after this method has returned, so it holds a handle and tests it
    // instead of keeping a bare pointer to the screen.
    engine::Ref<GameWin> self(*this);
    // A video that ends without its reward leaves the offer open and frees the advert for another try.
    const auto done = [self](bool rewarded) {
        GameWin* win = self.get();
        if (rewarded && win) {
            win->DoubleRewardsForVideo();
        } else {
            GameConstan::watchAds = false;
        }
    };
    LevelEndHooks& hooks = level_end::hooks();
    if (!hooks.hasAdvertController()) {
        DoubleRewards* own = doubleRewards.get();
        if (!own) {
            engine::log::warn("win screen has no rewarded video of its own");
            return;
        }
        own->setEnabled(true);
        own->ShowRewardedVideo(done);
        return;
    }
    // watchAds marks a video already asked for, so a second press stops here until the callback or
    // the payout clears it. The screen's own video above does not set it; DoubleRewards refuses a
    // second request itself.
    if (GameConstan::watchAds) return;
    GameConstan::watchAds = true;
    hooks.showReward(kDoubleEarnings, done);
}

void GameWin::DoubleRewardsForVideo() {
    // Every path that pays the doubling ends here; a second reward for the same win pays nothing.
    if (doubled_) {
        GameConstan::watchAds = false;
        return;
    }
    // Set before anything is paid, so a repeated call stops at the test above.
    doubled_ = true;
    GameConstan::isGemReward = true;
    GameConstan::isHeartReward = false;
    GameConstan::Earn1GemVideo = true;
    const auto build = GameConstan::buildType;
    if (build != GameConstan::BuildType::Amazon && build != GameConstan::BuildType::Mac)
        watchVideoForEarn::isGem = true;
    if (engine::Object* e = ending2.get())
        if (engine::Object* button = e->child(1)) button->setActive(false);
    Star3Reward(2);
    // The bonus was paid once when it was given, so one more share is added while the text shows
    // the total: 80 coins add 80 and show 160.
    if (bonus3Val != 0) {
        setText(bon3_txt, plusAmount(2 * bonus3Val));
        GameConstan::AddCoin(bonus3Val);
    }
    if (bonus1Val != 0) {
        GameConstan::AddGem(bonus1Val);
        setText(bon1_txt, plusAmount(2 * bonus1Val));
    }
    if (bonus2Val != 0) {
        GameConstan::AddCoin(bonus2Val);
        setText(bon2_txt, plusAmount(2 * bonus2Val));
    }
    GameConstan::AddCoin(GameSetting::Current_Coins);
    setText(txtCoins, plusAmount(2 * GameSetting::Current_Coins));
    GameConstan::watchAds = false;
}

}  // namespace game
