// Wallet, boosters, collectibles, daily tasks, profile and small utilities of the global state.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/log.h"
#include "game/meta/achievements/achievements.h"
#include "game/meta/daily/daily_day.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

namespace {

// Changes the player's saved counts and settings in the key-value store. Most adders follow one
// path: state::addStored changes the stored number and returns the new total, which then goes on
// to the cloud copy, the top bar or an achievement where one is concerned. PrepareWalletKeys
// writes starting values for missing keys, while GetCoin and GetGem fall back to the same values
// without writing. Booster flags, avatar ids and the heart and cupcake limits also live in
// members, which have to stay in step with the store.
constexpr int kLifeCap = 500;
constexpr int kCollectibleSlots = 20;
// What a new player's wallet holds before the store has a word for it.
constexpr int kStartCoins = 0, kStartGems = 3;

platform::Store& store() {
    return state::store();
}

// Sends the full total and not the change, so sending the same value twice does no harm.
void mirror(std::string_view cloudKey, int value) {
    GameConstan::PlayfabSendUserData(cloudKey, std::to_string(value));
}

void addBooster(std::string_view key, int number, std::string_view achievement) {
    // The last two arguments are the starting count and the lower bound, so using more boosters
    // than are held stops at 0.
    const int count = state::addStored(key, number, 0, 0);
    // A gain counts once whatever its size: adding 5 boosters moves the achievement by 1, and
    // using them does not move it.
    if (number > 0) GameConstan::AchievementsUpdate(achievement, 1);
    mirror(key, count);
}

}  // namespace

int GameConstan::GetCoin() {
    return state::readCount(keys::kPlayerCoins, kStartCoins);
}
int GameConstan::GetGem() {
    return state::readCount(keys::kPlayerGems, kStartGems);
}

void GameConstan::AddCoin(int number) {
    const int coins = state::addStored(keys::kPlayerCoins, number);
    if (auto* bar = state::mapTopBar()) bar->updateCoinGem();
    mirror("Coins", coins);
    // The leaderboard counts gains; a spend is no score.
    if (number > 0) state::leaderboard().reportScore(number);
}

void GameConstan::AddGem(int number) {
    // Without a stored key the sum starts from 3, so a new player who spends 1 gem is left with 2.
    const int gems = state::addStored(keys::kPlayerGems, number, kStartGems);
    if (auto* bar = state::mapTopBar()) bar->updateCoinGem();
    if (auto* offer = state::continueOffer()) offer->refreshGems();
    mirror("Gems", gems);
}

void GameConstan::TruCoin(int number) {
    // Widened before the minus, because negating the lowest int would overflow. Unlike AddCoin,
    // this leaves the top bar and the leaderboard alone, so the caller has to see to the bar.
    const int coins = state::addStored(keys::kPlayerCoins, -std::int64_t{number});
    mirror("Coins", coins);
}

void GameConstan::ForceSendCoinsGems() {
    mirror("Coins", GetCoin());
    mirror("Gems", GetGem());
}

int GameConstan::GetHeart() {
    maxHeart = kLifeCap;
    int lives = store().getInt(keys::kPlayerHeart, kLifeCap);
    // A negative count is corrected in the store too, while a count above 500 is only capped in
    // the answer. A missing key counts as full.
    if (lives < 0) {
        store().setInt(keys::kPlayerHeart, 0);
        lives = 0;
    }
    return std::min(lives, maxHeart);
}

void GameConstan::AddHeart(int number) {
    maxHeart = kLifeCap;
    const int total = state::saturatingAdd(GetHeart(), number, 0, kLifeCap);
    // A stored start time means a refill wait is already running, and losing another life must not
    // restart it.
    if (total < kLifeCap && !store().hasKey(keys::kSTimeDelayheart)) state::heartRefill().start();
    // Any count above five is held as the full 500.
    store().setInt(keys::kPlayerHeart, total > 5 ? kLifeCap : total);
}

void GameConstan::AddCupcake(int number) {
    if (store().hasKey(keys::kUpgradedCupcakesMax))
        maxCupcakes = store().getInt(keys::kUpgradedCupcakesMax, 25);
    // The limit is raised to at least 25 before it caps the sum below: with a limit of 25, 20 held
    // plus 10 gives 25.
    if (maxCupcakes <= 24) {
        maxCupcakes = 25;
        store().setInt(keys::kUpgradedCupcakesMax, 25);
    }
    const int total = state::addStored(keys::kNumberCupCake, number, 0, state::kIntLowest, maxCupcakes);
    engine::log::debug("Nr cupckes = ", total);
}

int GameConstan::GetCurrent_XP() {
    return state::readCount(keys::kCurrentXP, 0);
}
void GameConstan::SetCurrent_XP(int number) {
    store().setInt(keys::kCurrentXP, number);
}
void GameConstan::AddCurrent_XP(int number) {
    state::addStored(keys::kCurrentXP, number);
}

int GameConstan::GetNumberNotFire() {
    return state::readCount(keys::kNumberNotFire, 0);
}
int GameConstan::GetNumberDoubleCoin() {
    return state::readCount(keys::kNumberDoubleCoin, 0);
}
int GameConstan::GetNumberFastCook() {
    return state::readCount(keys::kNumberFastCook, 0);
}
void GameConstan::AddNumberNotFire(int number) {
    addBooster(keys::kNumberNotFire, number, "18");
}
void GameConstan::AddNumberDoubleCoin(int number) {
    addBooster(keys::kNumberDoubleCoin, number, "19");
}
void GameConstan::AddNumberFastCook(int number) {
    addBooster(keys::kNumberFastCook, number, "17");
}

void GameConstan::ResetBoostersCounter() {
    // Only the flags in memory are cleared; the stored booster counts stay as they are.
    notFire = doubleCoin = fastCooking = false;
    notFireFromPause = doubleCoinFromPause = fastCookingFromPause = false;
    notFireDeducted = doubleCoinDeducted = fastCookingDeducted = false;
}

void GameConstan::AddCollectible(int collectibleId) {
    // A stack of the same id grows first, so a full inventory still takes what it already holds.
    int slot = -1;
    for (int i = 0; i < kCollectibleSlots && slot < 0; ++i)
        if (store().getInt(keys::collectibleId(i), 0) == collectibleId) slot = i;
    // This search runs only when no stack matched. A missing key or an id below 1 marks a free
    // slot.
    for (int i = 0; i < kCollectibleSlots && slot < 0; ++i)
        if (store().getInt(keys::collectibleId(i), 0) < 1) slot = i;
    // When other ids fill all 20 slots, slot stays -1 and no amount changes, but the save below
    // still runs.
    if (slot >= 0) {
        // A newly claimed slot gets its id and an amount of 0 first, so a leftover amount cannot
        // count towards the new stack.
        if (store().getInt(keys::collectibleId(slot), 0) != collectibleId) {
            store().setInt(keys::collectibleId(slot), collectibleId);
            store().setInt(keys::collectibleAmount(slot), 0);
        }
        state::addStored(keys::collectibleAmount(slot), 1);
    }
    SaveCollectiblesPlayfab();
}

void GameConstan::SubstractCollectible(int collectibleId) {
    for (int i = 0; i < kCollectibleSlots; ++i) {
        const std::string idKey = keys::collectibleId(i);
        if (!store().hasKey(idKey) || store().getInt(idKey, 0) != collectibleId) continue;
        const std::string amountKey = keys::collectibleAmount(i);
        // Taking the last one sets the id back to 0, which is how AddCollectible recognises a free
        // slot.
        if (state::addStored(amountKey, -1) <= 0) {
            store().setInt(idKey, 0);
            store().setInt(amountKey, 0);
        }
        break;
    }
    SaveCollectiblesPlayfab();
}

void GameConstan::AchievementsUpdate(std::string_view achievId, float value) {
    // A window that exists does the counting itself, and the stored count is used only without
    // one, so one event is not passed to both.
    if (auto* window = state::achievements())
        window->AchievementsUpdate(achievId, value);
    else
        meta::countStoredAchievement(achievId, value);
}

void GameConstan::PrepareAchievementKeys() {
    meta::prepareAchievementKeys();
}

bool GameConstan::PrepareWalletKeys() {
    platform::Store& s = store();
    bool wrote = false;
    // Each key is checked by itself, so a store with coins but no gems key gets only the gems, at
    // 3. A repeated call never resets a balance.
    for (const auto& [key, start] :
         {std::pair{keys::kPlayerCoins, kStartCoins}, {keys::kPlayerGems, kStartGems}})
        if (!s.hasKey(key)) {
            (void)s.setInt(key, start);
            wrote = true;
        }
    return wrote;
}

void GameConstan::PrepareCountedKeys() {
    (void)PrepareWalletKeys();
    platform::Store& s = store();
    if (!s.hasKey(keys::kIndexGameWin)) (void)s.setInt(keys::kIndexGameWin, 0);
    meta::prepareDailyKeys();
}

void GameConstan::AddDailyTask(int index) {
    meta::countDailyTask(index);
    dailySaved = true;
}

void GameConstan::NextDay() {
    curRewardDay = store().getInt(keys::kCurrentRewardDay, 0);
    // Days run from 1 to 7: a missing key reads as 0 and becomes 1, 6 becomes 7, and the call
    // after 7 starts again at 1.
    if (curRewardDay < 7) {
        ++curRewardDay;
    } else if (curRewardDay == 7) {
        curRewardDay = 1;
        // The claimed marks are cleared only when the week wraps, so a claimed day stays claimed
        // for the rest of its round.
        for (int d = 1; d <= 7; ++d) store().setInt(keys::claimedDay(d), 0);
    }
    store().setInt(keys::kCurrentRewardDay, curRewardDay);
}

void GameConstan::SetAvatar(int value) {
    avatarId = value;
    store().setInt(keys::kAvatarId, value);
    mirror(keys::kAvatarId, value);
}

void GameConstan::SetAvatarBorder(int value) {
    avatarBorderId = value;
    store().setInt(keys::kAvatarBorderId, value);
    mirror(keys::kAvatarBorderId, value);
}

void GameConstan::AddTotalScore(int value) {
    // Without a stored score, adding here would start a total that leaves out everything earned
    // earlier. InitializeTotalScore has to create the key first.
    if (!store().hasKey(keys::kTotalScore)) return;
    state::addStored(keys::kTotalScore, value);
}

// Counts every level and restaurant the game holds (1,550 levels, restaurants 1 to 40).
void GameConstan::InitializeTotalScore() {
    int three = 0, two = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const int stars = store().getInt(keys::numberStar(level), 0);
        // A true comparison adds 1, so a level with three stars and a level with two are worth one
        // point each, and one star adds nothing.
        three += stars == 3;
        two += stars == 2;
    }
    // These keys are read without a restaurant number, unlike those of restaurants 3 to 40 in the
    // next list.
    static constexpr std::string_view kFirstTwo[] = {
        "Pan1",    "Disk1",     "Pan2",        "Disk2",    "MeatUp",         "SausageUp", "TomatoUp",
        "CokeUp",  "LettuceUp", "CheeseUp",    "SodaUp",   "KetchupUp",      "Pan1Up",    "Disk1Up",
        "Pan2Up",  "Disk2Up",   "BurritoUp",   "TacoUp",   "BurritoBunUp",   "Meat2Up",   "SaladUp",
        "Soda2Up", "Cheese2Up", "GuacamoleUp", "ChilliUp", "MachineNachoUp", "NachoUp"};
    static constexpr std::string_view kLater[] = {
        "Pan1Up",  "Disk1Up",   "Pan2Up",      "Disk2Up",  "BurritoUp",      "TacoUp",  "Meat2Up", "SaladUp",
        "Soda2Up", "Cheese2Up", "GuacamoleUp", "ChilliUp", "MachineNachoUp", "NachoUp", "YogurtUp"};
    // Summed wide: a corrupt station level cannot wrap the score.
    std::int64_t upgrades = 0;
    // A missing key reads as level 1 and adds 0, while level 3 adds 2.
    for (auto key : kFirstTwo) upgrades += store().getInt(key, 1) - std::int64_t{1};
    for (int n = 3; n <= kRestaurantCount; ++n)
        for (auto suffix : kLater) upgrades += store().getInt(keys::station(n, suffix), 1) - std::int64_t{1};
    // With 12 upgrade steps, 5 levels at three stars and 4 at two, the sum is 120 + 5 + 4 = 129
    // plus Num_Levels.
    const int score = state::saturate(upgrades * 10 + three + two + GameSetting::Num_Levels);
    store().setInt(keys::kTotalScore, score);
    SendPlayfabScore("Score", score);
}

bool GameConstan::IsFoldedPhone() {
    const engine::Device* device = state::device();
    if (!device) return false;
    const int w = device->screenWidth(), h = device->screenHeight();
    const int longSide = std::max(w, h), shortSide = std::min(w, h);
    // Integer division: 2200 by 1800 gives 1 and 2400 by 1080 gives 2, so 1 means the long side is
    // less than twice the short one. A short side of 0 gives 0 and avoids dividing by zero.
    const int ratio = shortSide == 0 ? 0 : longSide / shortSide;
    if (ratio != 1 || buildType != BuildType::GooglePlay) return false;
    isFoldedPhone = true;
    return true;
}

// Rounds to whole seconds first, so 119.7 s reads 02:00 and never 01:60.
std::string GameConstan::convertTime(float timeLeft) {
    // Negative time reads 00:00. Minutes are not split into hours, so 3725 s reads 62:05.
    const long total = std::max(0L, std::lround(timeLeft));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    return text;
}

void GameConstan::isSaveStar(int star, std::string_view level) {
    store().setInt(level, star);
}
int GameConstan::getStar(std::string_view level) {
    // The last two arguments keep the answer within 0 to 3.
    return state::readCount(level, 0, 0, 3);
}

void GameConstan::isSaveSomeThing(std::string_view id) {
    // The id is both key and value.
    store().setString(id, id);
    store().save();
}

void GameConstan::setNumberMission(int number) {
    // The argument is a change, not a new total. One that would end below 0 is dropped whole: 3
    // with -5 stays 3.
    const int total = state::saturatingAdd(getNumberMission(), number);
    if (total < 0) return;
    store().setInt(keys::kTextMissionDone, total);
    store().save();
}

int GameConstan::getNumberMission() {
    return state::readCount(keys::kTextMissionDone, 0);
}
int GameConstan::GetLanguage() {
    return store().getInt(keys::kLanguageId, 1);
}
void GameConstan::saveLanguage(int idLanguage) {
    store().setInt(keys::kLanguageId, idLanguage);
}

}  // namespace game
