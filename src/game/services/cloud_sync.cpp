// The cloud copy's uploads that need more than one key, the download and compare, the load from the
// cloud and the full, partial and registration uploads.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "game/services/cloud_records.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {
namespace {

// Moves the player's progress between the device's store and the cloud. A download goes to
// CompareCloudCopy, which either keeps a better copy in tempReceivedResult and raises the sync
// popup, or now and then uploads a part of the device's progress. SyncData loads the kept copy
// into the store, with the Get methods taking one list each, then refreshes the in-memory values
// and reloads the scene. ReplaceAllCloudData and the registration upload go the other way. These
// three end by noting the player as synced, which CompareCloudCopy requires of a known player
// before a partial upload.
constexpr int kAchievementCount = 551;

platform::Store& store() {
    return state::store();
}
std::string num(int v) {
    return std::to_string(v);
}
// An integer in [low, high).
int draw(int low, int high) {
    return state::random().range(low, high);
}

// Parses and checks the kept copy anew on each call, which lets each Get method run on its own. It
// gives nothing when no copy was kept or when any value in it is bad.
std::optional<cloud::CloudCopy> receivedCopy() {
    if (!GameConstan::tempReceivedResult) return std::nullopt;
    return cloud::readCloudCopy(*GameConstan::tempReceivedResult);
}

// Levels first; at equal levels gems, then coins, unless the map was entered from the upgrade screen.
bool better(const cloud::CloudCopy& c) {
    // A copy without a level count is not better, whatever else it holds. With 12 levels on both
    // sides, 50 gems and 900 coins here, a copy with 40 gems and 1000 coins still wins, through
    // the coins.
    if (!c.levels) return false;
    const int levels = store().getInt(keys::kLevels, 0);
    if (*c.levels != levels) return *c.levels > levels;
    if (GameConstan::comingToMapFrom == "Upgrades") return false;
    if (c.gems && *c.gems > store().getInt(keys::kPlayerGems, 0)) return true;
    return c.coins && *c.coins > store().getInt(keys::kPlayerCoins, 0);
}

// The in-memory mirrors of the keys a load replaced.
void refreshMirrors() {
    GameConstan::nrCurrentKeys = std::max(0, store().getInt(keys::kNrCurrentKeys, 0));
    auto& open = GameConstan::unlockedRestaurant;
    // Starts at 2, leaving entries 0 and 1 as they are, and stops at the shorter of the array and
    // the restaurant count.
    for (std::size_t r = 2; r < open.size() && r <= static_cast<std::size_t>(kRestaurantCount); ++r)
        open[r] = store().getInt(keys::keyRestaurant(static_cast<int>(r)), 0) == 1;
    // The two arrays run in parallel: entry i of unlockedKey belongs to the level number in entry
    // i of levelsKey, so the loop stops at the shorter one.
    for (std::size_t i = 0; i < GameConstan::levelsKey.size() && i < GameConstan::unlockedKey.size(); ++i)
        GameConstan::unlockedKey[i] = store().getInt(keys::keyUnlocked(GameConstan::levelsKey[i]), 0) == 1;
}

// An empty id is not stored, so a known synced player is not wiped out by a call made without one.
void rememberSyncedPlayer() {
    const std::string player = state::cloud().playerId();
    if (!player.empty()) store().setString(keys::kCloudSyncedPlayer, player);
}

}  // namespace

void GameConstan::SaveVarsPlayfab() {
    if (!IsLoggedInPlayfab()) return;
    // A key the device lacks goes up as "0".
    auto value = [](std::string_view key) { return num(store().getInt(key, 0)); };
    state::cloud().sendUserDataPairs({{"Coins", value(keys::kPlayerCoins)},
                                      {"Gems", value(keys::kPlayerGems)},
                                      {"numberNotFire", value(keys::kNumberNotFire)},
                                      {"numberDoubleCoin", value(keys::kNumberDoubleCoin)},
                                      {"numberFastCook", value(keys::kNumberFastCook)},
                                      {"NrCurrentKeys", value(keys::kNrCurrentKeys)},
                                      {"Levels", value(keys::kLevels)}});
}

// Sends a record for each of the 551 achievements, untouched ones included, because the reader
// matches them by position and a gap would shift the rest.
void GameConstan::SaveAchievePlayfab() {
    if (!IsLoggedInPlayfab()) return;
    std::vector<Achieve> list;
    list.reserve(kAchievementCount);
    for (int i = 0; i < kAchievementCount; ++i) {
        const std::string id = std::to_string(i);
        // Truncated toward zero, held inside the int range whatever the float holds.
        const float progress = store().getFloat(keys::achievement(id), 0);
        // Clamped as a double because the largest int has no exact float; this keeps the cast
        // below defined. 2.9 becomes 2, 1e12 becomes 2147483647, and infinity or NaN becomes 0.
        const double safe = std::isfinite(progress)
                                ? std::clamp<double>(progress, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())
                                : 0.0;
        list.push_back({i, static_cast<int>(safe), store().getInt(keys::achievementClaimed(id), 0)});
    }
    state::cloud().saveAchievements(list);
}

// The name is kept on the device even without a login; the cloud hears of it only when logged in.
void GameConstan::SetUsername(std::string_view value) {
    username = std::string(value);
    store().setString(keys::kUsername, value);
    if (IsLoggedInPlayfab()) state::cloud().sendDisplayName(value);
}

void GameConstan::ChangeActualPlayfabUsername(std::string_view newUsername) {
    if (!IsLoggedInPlayfab()) return;
    state::cloud().sendDisplayName(newUsername);
    // The range gives 0 or 1, so about every second change also stores the name as user data.
    if (draw(0, 2) == 0) PlayfabSendUserData(keys::kUsername, newUsername);
}

void GameConstan::PlayfabReceiveUserData() {
    if (!IsLoggedInPlayfab()) return;
    // A null copy means the download failed; nothing on the device changes then.
    state::cloud().receiveUserData([](const CloudUserData* copy) {
        if (!copy) {
            engine::log::warn("Something went wrong with your API call. Here's some debug information:");
            return;
        }
        CompareCloudCopy(*copy);
    });
}

void GameConstan::CompareCloudCopy(const CloudUserData& copy) {
    engine::log::debug("Successfully received Data");
    const auto parsed = cloud::readCloudCopy(copy);
    // Only a better copy asks. A player this device has not synced with gets no partial upload of this
    // device's progress until a choice makes it this device's player.
    const std::string player = state::cloud().playerId();
    // An empty player id does not count as another player, so the partial upload below is not held
    // back by it.
    const bool otherPlayer = !player.empty() && store().getString(keys::kCloudSyncedPlayer) != player;
    if (parsed && better(*parsed)) {
        // Keeps the raw pairs, not the parsed copy; SyncData parses them again once it is called.
        tempReceivedResult = copy;
        syncAvailable = true;
        if (auto* popup = state::syncPopup()) popup->showPopup();
        // Leaves before the partial upload, which would otherwise overwrite parts of the better
        // copy before the player has chosen.
        return;
    }
    if (otherPlayer) return;
    // Draws 0 to 9. From 5 up nothing is sent; 0 to 4 send the numbers, and 0 adds the upgrades, 1
    // the levels, 2 the restaurants. A draw of 3 or 4 sends the numbers alone.
    const int r = draw(0, 10);
    if (r >= 5 || !IsLoggedInPlayfab()) return;
    engine::log::debug("Partial Cloud Sync");
    SaveVarsPlayfab();
    if (r == 0) SaveUpgradePlayfab();
    if (r == 1) {
        ResetLvlDataForPlayfab();
        SaveLvlPlayfab();
    }
    if (r == 2) SaveUnlockedRestaurantsPlayfab();
}

void GameConstan::SyncData(engine::World& world) {
    // Checked before the first write, so an unusable copy leaves the store untouched.
    const auto copy = receivedCopy();
    if (!copy) {
        engine::log::warn("no usable cloud copy to load");
        return;
    }
    // One draw of 0 to 4 serves the whole load: 1 allows the two cupcake numbers to go up, 3 the
    // start date, and the others neither.
    const int d = draw(0, 5);
    // A number the copy holds replaces the device's; one it lacks goes up from the device (some only on a
    // draw).
    struct Step {
        // Refers into copy, which has to outlive the table.
        const std::optional<int>& value;
        std::string_view cloudKey, deviceKey;
        int onlyOnDraw;  // -1: always
    };
    const Step steps[] = {
        {copy->coins, "Coins", keys::kPlayerCoins, -1},
        {copy->gems, "Gems", keys::kPlayerGems, -1},
        {copy->nrCurrentKeys, "NrCurrentKeys", keys::kNrCurrentKeys, -1},
        {copy->cupcakesMax, "UpgradedCupcakesMax", keys::kUpgradedCupcakesMax, 1},
        {copy->cupcakesMaxLvl, "UpgradedCupcakesMaxLvl", keys::kUpgradedCupcakesMaxLvl, 1},
        {copy->numberNotFire, "numberNotFire", keys::kNumberNotFire, -1},
        {copy->numberDoubleCoin, "numberDoubleCoin", keys::kNumberDoubleCoin, -1},
        {copy->numberFastCook, "numberFastCook", keys::kNumberFastCook, -1},
    };
    for (const auto& s : steps) {
        // With 30 gems and no "Coins" in the copy, the device's gems become 30 and its own coins
        // are uploaded.
        if (s.value) {
            store().setInt(s.deviceKey, *s.value);
        } else if (s.onlyOnDraw < 0 || s.onlyOnDraw == d) {
            PlayfabSendUserData(s.cloudKey, num(store().getInt(s.deviceKey, 0)));
        }
    }
    if (copy->startDate) {
        store().setString(keys::kStartDate, *copy->startDate);
    } else if (d == 3) {
        PlayfabSendUserData(keys::kStartDate, store().getString(keys::kStartDate));
    }
    GetCollectiblesPlayfab();
    GetUnlockedRestaurantsPlayfab();
    GetLvlPlayfab();
    if (copy->levels) {
        SetCurrentLevelUnlocked(*copy->levels);
        // Read back from the store, so the in-memory count follows what is stored after the call
        // above.
        GameSetting::Num_Levels = store().getInt(keys::kLevels, 1);
    }
    GetAchievePlayfab();
    GetUpgradePlayfab();
    // Has to come after the store writes above, since it copies from the store, and before the
    // reload, so that the new scene starts with the loaded values.
    refreshMirrors();
    rememberSyncedPlayer();
    world.reloadScene();
}

// Slots are filled by position; the record's own index is not read. Slots past the end of a
// shorter list keep the device's values, as in the restaurant and level loads below.
void GameConstan::GetCollectiblesPlayfab() {
    const auto copy = receivedCopy();
    if (!copy || !copy->collectibles) return;
    for (std::size_t p = 0; p < copy->collectibles->size(); ++p) {
        const auto& c = (*copy->collectibles)[p];
        store().setInt(keys::collectibleId(static_cast<int>(p)), c.ID);
        store().setInt(keys::collectibleAmount(static_cast<int>(p)), c.Amount);
    }
}

void GameConstan::GetUnlockedRestaurantsPlayfab() {
    const auto copy = receivedCopy();
    if (!copy || !copy->restaurants) return;
    // Record 0 goes to key 0, without the shift by one that the upgrade records have.
    for (std::size_t p = 0; p < copy->restaurants->size(); ++p)
        store().setInt(keys::keyRestaurant(static_cast<int>(p)), (*copy->restaurants)[p].Unlocked);
}

void GameConstan::GetLvlPlayfab() {
    const auto copy = receivedCopy();
    if (!copy || !copy->lvl) return;
    for (std::size_t p = 0; p < copy->lvl->size(); ++p) {
        const auto& l = (*copy->lvl)[p];
        const int i = static_cast<int>(p);
        store().setInt(keys::numberStar(i), l.star);
        store().setInt(keys::keyUnlocked(i), l.KeyUnlocked);
        store().setInt(keys::mapChestBoxId(i), l.MapChestBoxId);
    }
}

void GameConstan::GetAchievePlayfab() {
    const auto copy = receivedCopy();
    if (!copy || !copy->achievements) return;
    for (std::size_t p = 0; p < copy->achievements->size(); ++p) {
        const auto& a = (*copy->achievements)[p];
        const std::string id = std::to_string(p);
        // Zeros are skipped, so an empty record does not erase progress made here. A positive
        // value does replace a larger one: 40 here and 10 in the copy leaves 10.
        if (a.Progress > 0) store().setFloat(keys::achievement(id), static_cast<float>(a.Progress));
        if (a.Claimed > 0) store().setInt(keys::achievementClaimed(id), a.Claimed);
    }
}

// By position: record 1 is restaurant 1, record n restaurant n; the Easter record under its own key.
void GameConstan::GetUpgradePlayfab() {
    const auto copy = receivedCopy();
    if (!copy) return;
    if (copy->upgrades)
        for (std::size_t p = 0; p < copy->upgrades->size(); ++p)
            ApplyUpgradeRecordFromPlayfab(static_cast<int>(p) + 1, (*copy->upgrades)[p]);
    // An empty Easter list passes the copy's check, and front() on it would be undefined.
    if (copy->easterUpgrade && !copy->easterUpgrade->empty())
        ApplyUpgradeRecordFromPlayfab(kKitchenEaster, copy->easterUpgrade->front());
}

// Overwrites the cloud with this device's state, the counterpart of SyncData. Noting the player at
// the end lets later compares make partial uploads for the same account.
void GameConstan::ReplaceAllCloudData() {
    SaveVarsPlayfab();
    SaveUnlockedRestaurantsPlayfab();
    ResetLvlDataForPlayfab();
    SaveLvlPlayfab();
    SaveUpgradePlayfab();
    SaveAchievePlayfab();
    SaveCollectiblesPlayfab();
    rememberSyncedPlayer();
}

// A new account takes this device's progress.
void GameConstan::AddVirtualCurrenciesUponRegistration() {
    SaveUnlockedRestaurantsPlayfab();
    ResetLvlDataForPlayfab();
    SaveLvlPlayfab();
    SaveUpgradePlayfab();
    // Gems, coins and keys go up as single keys here instead of through SaveVarsPlayfab, so the
    // booster counts and the "Levels" number are not part of these calls.
    PlayfabSendUserData("Gems", num(store().getInt(keys::kPlayerGems, 0)));
    PlayfabSendUserData("Coins", num(store().getInt(keys::kPlayerCoins, 0)));
    PlayfabSendUserData(keys::kNrCurrentKeys, num(store().getInt(keys::kNrCurrentKeys, 0)));
    SaveCollectiblesPlayfab();
    SaveAchievePlayfab();
    rememberSyncedPlayer();
}

}  // namespace game
