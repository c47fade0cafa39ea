// Progress through the levels, keys, snowflakes and eggs, restaurant unlocking, world tests, mode starts,
// and the cloud copies of the global state.
#include <algorithm>

#include "engine/log.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

namespace {

// Keeps the player's progress in the save store, mirrors parts of it in GameConstan's lists and
// counters, and sends copies to the cloud while a player is signed in. Awards and unlocks update
// the store and the mirror together, so code reading either side sees the same result. Uploads of
// collectibles and restaurants read the store afresh, but the level list is sent as it stands in
// memory, so it has to be rebuilt or patched before SaveLvlPlayfab.
platform::Store& store() {
    return state::store();
}

// The two lists are parallel: flags[i] belongs to levels[i]. The loop stops at the shorter one,
// marks every duplicate of the level, and changes nothing when the level is not listed.
template <class Flags>
void markWon(const std::vector<int>& levels, Flags& flags, int level) {
    for (std::size_t i = 0; i < levels.size() && i < flags.size(); ++i)
        if (levels[i] == level) flags[i] = true;
}

}  // namespace

void GameConstan::SetCurrentLevelUnlocked(int value) {
    store().setInt(keys::kLevels, value);
}
void GameConstan::Set_Num_Levels(int value) {
    GameSetting::Num_Levels = value;
}

// Moves the unlocked level on by at most one per call. With 7 stored, at least one star on level 7
// and none on level 8, it stores 8; if level 8 has stars too, the value stays.
void GameConstan::FixRareErrorWithUnlockedNextLevel() {
    const int n = store().getInt(keys::kLevels, 0);
    const int next = state::saturatingAdd(n, 1);
    if (state::readCount(keys::numberStar(n), 0, 0, 3) >= 1 &&
        state::readCount(keys::numberStar(next), 0, 0, 3) == 0)
        store().setInt(keys::kLevels, next);
}

// Gives the size of the cloud level list, not a level number. If the current restaurant ends at
// level 15 the result is 17, so indexes 0 to 16 exist: index 0, the restaurant's levels and the
// one after them. A stored level of 0 gives 1, and a negative one can give 0 or less.
int GameConstan::GetCurrentMaxSavedLvl() {
    const int level = store().getInt(keys::kLevels, 1);
    if (level <= 0) return level + 1;
    if (level >= levelRestaurant(kRestaurantCount)) return kLevelCount + 2;
    return lastLevelOf(restaurantOfLevel(level)) + 2;
}

// The index is both the position in lvl and the level number used in the keys. The list has to be
// sized first, since an index outside it is logged and dropped rather than added.
void GameConstan::ManualChangeOneLvlData(int index) {
    if (index < 0 || index >= static_cast<int>(lvl.size())) {
        engine::log::warn("cloud level list holds no level ", index);
        return;
    }
    lvl[static_cast<std::size_t>(index)] =
        Lvl(index, state::readCount(keys::numberStar(index), 0, 0, 3),
            store().getInt(keys::keyUnlocked(index), 0), store().getInt(keys::mapChestBoxId(index), 0));
}

std::string GameConstan::GetMissionType() {
    switch (GameSetting::isFinish) {
        case 3:
        case 10:
        case 13:
        case 15:
            return "NrLikes";
        case 4:
        case 12:
        case 14:
            return "NrDishes";
        default:
            return "Gold";
    }
}

// Compares against the exact strings GetMissionType returns; a type without a branch here falls
// through to coins.
int GameConstan::GetCurrentStat() {
    const std::string type = GetMissionType();
    if (type == "NrDishes") return GameSetting::Current_NrDishes;
    if (type == "NrLikes") return GameSetting::Current_NrLikes;
    return GameSetting::Current_Coins;
}

// The goal is the next star still to win: STAR1 with no star, STAR2 with one, STAR3 with two. With
// all three it stays at STAR3.
int GameConstan::GetCorrectGoal() {
    const int stars = state::readCount(keys::numberStar(GameSetting::Num_Levels), 0, 0, 3);
    if (stars == 1) return GameSetting::STAR2;
    if (stars >= 2) return GameSetting::STAR3;
    return GameSetting::STAR1;
}

bool GameConstan::GetKey(int lvlNr) {
    return store().getInt(keys::keyUnlocked(lvlNr), 0) == 1;
}

void GameConstan::AddKey(int lvlNr) {
    store().setInt(keys::keyUnlocked(lvlNr), 1);
    markWon(levelsKey, unlockedKey, lvlNr);
    // Starts from the larger of the in-memory and the saved count, so a counter not yet loaded
    // cannot lower the save: 0 in memory and 4 saved give 5.
    nrCurrentKeys = state::saturatingAdd(std::max(nrCurrentKeys, store().getInt(keys::kNrCurrentKeys, 0)), 1);
    store().setInt(keys::kNrCurrentKeys, nrCurrentKeys);
    PlayfabSendUserData(keys::kNrCurrentKeys, std::to_string(nrCurrentKeys));
}

void GameConstan::AddSnowflake(int lvlNr) {
    store().setInt(keys::snowflakeUnlocked(lvlNr), 1);
    markWon(levelsSnowflake, unlockedSnowflake, lvlNr);
    // Counts on from the in-memory value alone, so the counter must hold the saved total before
    // this runs.
    nrCurrentSnowflake = state::saturatingAdd(nrCurrentSnowflake, 1);
    store().setInt(keys::kNrCurrentSnowflake, nrCurrentSnowflake);
}

void GameConstan::AddEggs(int lvlNr) {
    store().setInt(keys::eggsUnlocked(lvlNr), 1);
    markWon(levelsEggs, unlockedEggs, lvlNr);
    nrCurrentEggs = state::saturatingAdd(nrCurrentEggs, 1);
    store().setInt(keys::kNrCurrentEggs, nrCurrentEggs);
}

void GameConstan::UnlockRestaurant(int nr) {
    if (nr < 0 || nr >= static_cast<int>(unlockedRestaurant.size())) {
        engine::log::warn("no restaurant ", nr, " to unlock");
        return;
    }
    store().setInt(keys::keyRestaurant(nr), 1);
    unlockedRestaurant[static_cast<std::size_t>(nr)] = true;
    // Opening a restaurant uses up all the keys; a surplus is not carried over to the next one.
    nrCurrentKeys = 0;
    store().setInt(keys::kNrCurrentKeys, 0);
    PlayfabSendUserData(keys::kNrCurrentKeys, "0");
    // The upload reads the restaurant flags back from the store, so it has to follow the write
    // above.
    SaveUnlockedRestaurantsPlayfab();
}

// World 1 is refused here and serves as CurrentWorld's fallback. Other worlds need their first
// restaurant open and the level in play inside their band.
bool GameConstan::IsMapReady(int world) {
    if (world < 2 || world > kWorldCount) return false;
    const int level = GameSetting::Num_Levels;
    const int first = firstRestaurantOfWorld(world);
    const bool open = unlockedRestaurant[static_cast<std::size_t>(first)];
    if (!open) return false;
    // The last world has no successor to end its band, so it is answered before the next world is
    // looked up.
    if (world == kWorldCount) return level >= levelRestaurant(first);
    const int next = firstRestaurantOfWorld(world + 1);
    if (level >= levelRestaurant(first) && level < levelRestaurant(next)) return true;
    // The next world's first level still belongs to this world until that world's first restaurant
    // is open. The next world's own test requires that restaurant to be open, so the two cannot
    // both claim the level.
    return level == levelRestaurant(next) && !unlockedRestaurant[static_cast<std::size_t>(next)];
}

int GameConstan::CurrentWorld() {
    for (int w = 2; w <= kWorldCount; ++w)
        if (IsMapReady(w)) return w;
    return 1;
}

// The stored level cycles through 1 to 5: after 4 comes 5, and after 5 the sum 6 wraps to 1.
void GameConstan::DevoDezerInit(int prizeNr) {
    devoDezerPrizeNr = prizeNr;
    const int level = state::saturatingAdd(store().getInt(keys::kDevoDezerLvl, 0), 1);
    store().setInt(keys::kDevoDezerLvl, level >= 6 ? 1 : level);
    state::addStored(keys::kDevoDezerUsed, 1);
}

// Starts a new endless run. The level cycles through 1 to 12, so a stored 12 becomes 13 and wraps
// to 1, and GameSetting gets the same number as the store.
void GameConstan::InfinityModeInit(int upgradeType) {
    infinityModeUpgrades = upgradeType;
    int level = state::saturatingAdd(store().getInt(keys::kInfinityModeLvl, 0), 1);
    if (level > 12) level = 1;
    GameSetting::Num_Levels_Infinity = level;
    store().setInt(keys::kInfinityModeLvl, level);
    // Stars of the previous run are removed so that the new one starts without any.
    for (int i = 1; i <= 21; ++i) store().deleteKey(keys::modeStar(Mode::Infinity, i));
    state::addStored(keys::kInfinityModeHearts, -1, 3);
}

bool GameConstan::IsLoggedInPlayfab() {
    return state::cloud().signedIn();
}

// Without a signed-in player the value is dropped, not queued; callers keep their own copy in the
// store.
void GameConstan::PlayfabSendUserData(std::string_view dataName, std::string_view number) {
    if (!IsLoggedInPlayfab()) return;
    state::cloud().sendUserData(dataName, number);
}

void GameConstan::SendPlayfabScore(std::string_view pollName, int value) {
    if (!IsLoggedInPlayfab()) {
        engine::log::debug("Player Not Logged In");
        return;
    }
    engine::log::debug("Player Logged In");
    state::cloud().sendScore(pollName, value);
}

void GameConstan::SaveCollectiblesPlayfab() {
    if (!IsLoggedInPlayfab()) return;
    std::vector<Collectible> list;
    // Sends all 21 slots, 0 to 20, including empty ones, which go out with ID and amount 0.
    for (int i = 0; i <= 20; ++i)
        list.push_back(
            {i, store().getInt(keys::collectibleId(i), 0), store().getInt(keys::collectibleAmount(i), 0)});
    state::cloud().saveCollectibles(list);
}

void GameConstan::SaveUnlockedRestaurantsPlayfab() {
    if (!IsLoggedInPlayfab()) return;
    std::vector<UnlockedRestaurant> list;
    // Runs from 0 to kRestaurantCount inclusive, so an entry's position in the list equals its
    // restaurant number.
    for (int i = 0; i <= kRestaurantCount; ++i)
        list.push_back({i, store().getInt(keys::keyRestaurant(i), 0)});
    state::cloud().saveUnlockedRestaurants(list);
}

// Rebuilt whether or not a player is signed in.
void GameConstan::ResetLvlDataForPlayfab() {
    const int count = GetCurrentMaxSavedLvl();
    lvl.clear();
    // A damaged save can make the count negative; clamping keeps the conversion to an unsigned
    // size from asking for a huge list. The fill loop then does not run.
    lvl.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) ManualChangeOneLvlData(i);
}

void GameConstan::SaveLvlPlayfab() {
    if (!IsLoggedInPlayfab()) return;
    state::cloud().saveLvl(lvl);
}

}  // namespace game
