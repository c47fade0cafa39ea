// Level controller: the continue offer, three more customers or 30 more seconds for gems.
#include "engine/world.h"
#include "game/level/game_manage.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

// Turns a missed goal into a continue offer and restarts play once it is taken. An offer sets
// _StateGame, which halts the goal decision, and a flag that DelayBuyCusTime clears later; with a
// limit of 3, counts 0 to 2 get an offer and 3 goes to GameOver. The continue methods check the
// gems, reset the counts, take the price, clear _StateGame and set spawning going again.
void GameManage::ShowBuyMoreCustomersPopup() {
    if (boughtCus < boughtExtraMax && !boughtMoreCus) {
        boughtMoreCus = true;
        if (restaurantCore) RestaurantCore::show(restaurantCore->_CusBuy, true);
        _StateGame = true;
        GameConstan::AchievementsUpdate("16", 1);
    } else if (boughtCus >= boughtExtraMax) {
        GameOver();
    }
}

void GameManage::ShowBuyTime() {
    if (boughtTime < boughtExtraMax && !boughtMoreTime) {
        boughtMoreTime = true;
        if (restaurantCore) RestaurantCore::show(restaurantCore->_CusBuyTime, true);
        _StateGame = true;
        RemoveCustomer();
        GameConstan::AchievementsUpdate("15", 1);
        // Clears the flag for a later offer; _StateGame still holds the decision until
        // continueWithTime resets it.
        startRoutine(DelayBuyCusTime(5));
    } else if (boughtTime >= boughtExtraMax) {
        GameOver();
    }
}

engine::Routine GameManage::DelayBuyCusTime(float time) {
    co_await engine::waitSeconds(time);
    boughtMoreCus = false;
    boughtMoreTime = false;
}

// Copies the first gap over the second, so {3, 7} becomes {3, 3}; a list with fewer than two
// entries stays as it is.
void GameManage::fixGapAtMinimum() {
    auto& gap = GameSetting::ListTimeCusRandom;
    if (gap.size() >= 2) gap[1] = gap[0];
}

void GameManage::showCustomersToCome() {
    if (topBar) topBar->setCustomersToCome(GameSetting::CUS_NUM);
}

void GameManage::NeedCusbuy() {
    continueWithCustomers(GameConstan::gem_buyCus);
}

void GameManage::NeedTimeBuy() {
    continueWithTime(GameConstan::gem_buyTime);
}

void GameManage::continueWithCustomers(int price) {
    fx().SoundButtonClick();
    // Comes before any change, so a refused purchase costs nothing and leaves the offer open.
    if (GameConstan::GetGem() < price) return;
    totalCustomersThatLeft = 0;
    fixGapAtMinimum();
    NextIndexOfCustomer();
    // With the leavers back at 0, the level is decided again once these three have left.
    GameSetting::CUS_NUM = 3;
    idSpawnpoint = 0;
    CountCus = 0;
    spawnedCusNr = 0;
    showCustomersToCome();
    ScheduleSpawn(0.1f);
    if (price > 0) GameConstan::AddGem(-price);
    if (restaurantCore) RestaurantCore::show(restaurantCore->_CusBuy, false);
    fx().PlayMusic();
    GameSetting::_gameState = GameState::isPlaying;
    _StateGame = false;
    // boughtMoreCus stays set for 2 more seconds, so counterClear keeps failing while the first
    // new customer is still on the way.
    startRoutine(DelayBuyCusTime(2));
    ActualUnFreezeEverything();
    ++boughtCus;
}

void GameManage::continueWithTime(int price) {
    fx().SoundButtonClick();
    if (GameConstan::GetGem() < price) return;
    fixGapAtMinimum();
    NextIndexOfCustomer();
    // Must be above 0 before the next frame's check, or the cleared _StateGame would let the time
    // branch decide again at once.
    GameSetting::TIME_LEVEL = 30;
    if (topBar) topBar->updateProcessTimer();
    CountCus = 0;
    spawnedCusNr = 0;
    if (price > 0) GameConstan::AddGem(-price);
    if (restaurantCore) RestaurantCore::show(restaurantCore->_CusBuyTime, false);
    fx().PlayMusic();
    GameSetting::_gameState = GameState::isPlaying;
    _StateGame = false;
    ActualUnFreezeEverything();
    if (GameSetting::CUS_NUM == 0) GameSetting::CUS_NUM = 10;
    idSpawnpoint = 0;
    showCustomersToCome();
    // Two chains: the first waits the fixed gap, the second starts at once.
    MyCharInit();
    if (anySlotFree()) SpawnNewChar(GetCustomerGoToLocation());
    // Lets the timer sound play again when the new 30 run down to 5.
    soundTimerStarted = false;
    ScheduleSpawnOn(kSecondSpawnCall, 0.1f);
    ++boughtTime;
}

}  // namespace game
