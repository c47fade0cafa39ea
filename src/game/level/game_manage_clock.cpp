// Level controller: the frame step, the countdown, the combo bar and the win and loss decision.
#include "engine/image.h"
#include "engine/input.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/pause_popup.h"
#include "game/level/level_flags.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"

namespace game {

// Runs the level from frame to frame and decides how it ends. Each frame adds to the combo time
// and calls CheckGameOver, which holds customer-limited levels back until the counter is clear,
// then lets CheckTypeOfGameplay weigh the finish rule's measure against the star goal. That leads
// to the win popup, the lose screen or a continue offer; after a win or an offer, _StateGame stops
// further goal decisions. CountDownTimer moves the clock in steps of its own, apart from the
// frame.
void GameManage::onFrame() {
    coutTimeCombo += world().time().deltaTime;
    CheckGameOver();
    if (world().input().keyPressed(engine::Key::Back) && restaurantCore) backKey();
}

// The back key toggles: a second press closes the pause popup the first one opened.
void GameManage::backKey() {
    // restaurantCore is used unchecked here, so a caller must test it first, as onFrame does.
    engine::Object* pause = restaurantCore->popupPause.get();
    if (pause && pause->activeInHierarchy()) {
        if (auto* popup = pause->getInChildren<PauseGameControll>()) popup->ContinusGame();
        return;
    }
    restaurantCore->PauseGame();
}

// Each call takes one unit off the clock, which stops at 0. An open goal popup or a running
// tutorial holds the value, yet the text is still refreshed. The timer sound starts once, at the
// first step that leaves 5 or less, for example 6 to 5.
void GameManage::CountDownTimer() {
    if (GameSetting::TIME_LEVEL > 0) {
        const bool goalShowing = restaurantCore && RestaurantCore::isShowing(restaurantCore->goldPopup);
        if (!goalShowing && !LevelFlags::data().tutorialRunning) --GameSetting::TIME_LEVEL;
        if (GameSetting::TIME_LEVEL <= 5 && !soundTimerStarted) {
            soundTimerStarted = true;
            fx().Sound_Timer();
        }
    }
    if (topBar) topBar->setTimerText(GameSetting::TIME_LEVEL);
}

// A customer blocks the end while active and strictly between -700 and 700: x = 699 still counts,
// x = 700 does not. Active coin piles block it too, and so does boughtMoreCus, which keeps the
// check off around a customer offer.
bool GameManage::counterClear() const {
    for (const ObjectRef& ref : currentSpawnedCustomer) {
        const engine::Object* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        const float x = o->localPosition.x;
        if (x > -700.0f && x < 700.0f) return false;
    }
    for (const ObjectRef& pile : coins)
        if (pile && pile->activeInHierarchy()) return false;
    return !boughtMoreCus;
}

void GameManage::CheckGameOver() {
    if (customerLimited(GameSetting::isFinish) && !counterClear()) return;
    CheckTypeOfGameplay();
}

int GameManage::measuredValue() const {
    switch (finishRule(GameSetting::isFinish).measure) {
        case Measure::Dishes:
            return GameSetting::Current_NrDishes;
        case Measure::Likes:
            return GameSetting::Current_NrLikes;
        case Measure::Coins:
            break;
    }
    return GameSetting::Current_Coins;
}

int GameManage::GetCorrectGoal() const {
    // The key made at the level start is reused while mode and level still match; otherwise it is
    // built again. Stars already earned pick the next goal: 0 gives STAR1, 1 gives STAR2, 2 or 3
    // give STAR3.
    const Mode m = mode();
    const int level = GameSetting::levelNumber(m);
    const int stars = m == starKeyMode_ && level == starKeyLevel_
                          ? state::readCount(starKey_, 0, 0, 3)
                          : state::readCount(keys::modeStar(m, level), 0, 0, 3);
    if (stars == 1) return GameSetting::STAR2;
    if (stars >= 2) return GameSetting::STAR3;
    return GameSetting::STAR1;
}

// Like the burnt and bin checks below, this cannot hold until myConditionDelay is set.
bool GameManage::SomebodyAngry() const {
    return LevelFlags::data().hungry && myConditionDelay;
}
bool GameManage::SomethingBurnt() const {
    return myConditionDelay && LevelFlags::anyBurnt();
}
bool GameManage::SomethingInTrash() const {
    return myConditionDelay && LevelFlags::anyInBin();
}

bool GameManage::failConditionHolds() const {
    switch (finishRule(GameSetting::isFinish).fail) {
        case FailCondition::Angry:
            return SomebodyAngry();
        case FailCondition::Burnt:
            return SomethingBurnt();
        case FailCondition::Bin:
            return SomethingInTrash();
        case FailCondition::None:
            break;
    }
    return false;
}

void GameManage::loseByFailCondition() {
    // Decided once: a lose screen already up keeps the cause it was given.
    if (restaurantCore && RestaurantCore::isShowing(restaurantCore->_gameLose)) return;
    LevelFlags::data().errorPlay = true;
    GameOver();
}

void GameManage::CheckTypeOfGameplay() {
    const FinishRule rule = finishRule(GameSetting::isFinish);
    if (!rule.valid) return;
    // Tested before _StateGame, so a broken condition loses the level even after an offer or a win
    // has stopped the goal check.
    if (rule.fail != FailCondition::None && failConditionHolds()) {
        loseByFailCondition();
        return;
    }
    if (_StateGame) return;
    const int value = measuredValue();
    if (!rule.timeLimited) {
        const int target = GameSetting::CUS_NUM;
        // With CUS_NUM at 10, nothing is decided until exactly 10 customers have left. Falling
        // short of the goal then brings the offer; a rule with needsAllSpawned also wants CountCus
        // at 10 before the win.
        if (totalCustomersThatLeft != target) return;
        if (value < GetCorrectGoal()) {
            ShowBuyMoreCustomersPopup();
        } else if (!rule.needsAllSpawned || CountCus == target) {
            ShowWinPopup();
        }
        return;
    }
    if (GameSetting::TIME_LEVEL > 0) return;
    if (value < GetCorrectGoal()) {
        ShowBuyTime();
    } else {
        // Time can run out with coins still on the counter, so the piles are cleared before the
        // win shows.
        RemoveAllCoin();
        ShowWinPopup();
    }
}

void GameManage::GameOver() {
    if (restaurantCore) RestaurantCore::show(restaurantCore->_gameLose, true);
}

void GameManage::ShowWinPopup() {
    if (restaurantCore) RestaurantCore::show(restaurantCore->_gameWin, true);
    _StateGame = true;
}

void GameManage::RemoveAllCoin() {
    for (const ObjectRef& ref : coins) {
        engine::Object* pile = ref.get();
        if (!pile || !pile->activeInHierarchy()) continue;
        if (auto* coin = pile->get<CoinPile>()) {
            coin->DestroyCoins();
        } else {
            pile->setActive(false);
        }
    }
}

// The children are found by position, 4 for the marker and 3 for the bar, so reordering the menu
// breaks this. A combo of 3 fills 3 / 5 = 0.6 of the bar.
void GameManage::UpdateComboBar() {
    if (engine::Object* menu = topBar ? topBar->comboMenu() : nullptr) {
        if (engine::Object* marker = menu->child(4)) marker->setActive(coutCombo >= 1);
        if (engine::Object* bar = menu->child(3))
            if (auto* fill = bar->get<engine::Image>())
                fill->setFill(coutCombo >= 1 ? static_cast<float>(coutCombo) / 5.0f : 0.0f);
    }
    startRoutine(RecheckCombo(2));
}

engine::Routine GameManage::RecheckCombo(float timeT) {
    co_await engine::waitSeconds(timeT);
    if (coutTimeCombo > 1 && coutCombo > 0) {
        coutCombo = 0;
        // Redraws the bar as empty and starts one more check, which finds the combo at 0 and ends
        // there unless it has grown again.
        UpdateComboBar();
    }
}

namespace {

void countWeekly(int& counter, std::string_view event) {
    // Stops at the top of the int range instead of wrapping; the counter in memory and the stored
    // value change together.
    counter = state::saturatingAdd(counter, 1);
    state::store().setInt(keys::weeklyProgress(event), counter);
}

}  // namespace

void GameManage::FoodJamShowExtraCustomersNr() {
    countWeekly(GameConstan::eventFoodJamCustomers, "FoodJam");
    if (topBar) topBar->FoodJamUpdate();
}

void GameManage::DishDashShowExtraDishNr() {
    countWeekly(GameConstan::eventDishDashDishes, "DishDash");
    if (topBar) topBar->DishDashUpdate();
}

void GameManage::WeekendLoveShowExtraHeartsNr() {
    countWeekly(GameConstan::eventWeekendLoveHearts, "WeekendLove");
    if (topBar) topBar->WeekendLoveUpdate();
}

}  // namespace game
