// The outside services the game state talks to, bound once by game::App (tests bind fakes). Each neighbour
// is an interface whose defaults do nothing, so the state works before its real owner exists.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device.h"
#include "engine/handle.h"
#include "engine/world.h"
#include "platform/clock.h"
#include "platform/store.h"

namespace game {

// Cloud records of the upload lists.
struct Lvl {
    int index = 0, star = 0, KeyUnlocked = 0, MapChestBoxId = 0;
    Lvl() = default;
    Lvl(int index_, int star_, int keyUnlocked, int mapChestBoxId)
        : index(index_), star(star_), KeyUnlocked(keyUnlocked), MapChestBoxId(mapChestBoxId) {}
    bool operator==(const Lvl&) const = default;
};
struct UnlockedRestaurant {
    int index = 0, Unlocked = 0;
    bool operator==(const UnlockedRestaurant&) const = default;
};
struct Collectible {
    int index = 0, ID = 0, Amount = 0;
    bool operator==(const Collectible&) const = default;
};
struct Upgrade {
    int index = 0, BurritoUp = 0, BurritoBunUp = 0, TacoUp = 0, Cheese2Up = 0, Meat2Up = 0, SaladUp = 0,
        GuacamoleUp = 0, ChilliUp = 0, YogurtUp = 0, Soda2Up = 0, CokeUp = 0, MachineNachoUp = 0, NachoUp = 0,
        TimeBurrito = 0, TimeTaco = 0, TimeMachineNacho = 0, Pan1Up = 0, Pan2Up = 0, Disk1Up = 0, Disk2Up = 0;
    bool operator==(const Upgrade&) const = default;
};

struct Achieve {
    int index = 0, Progress = 0, Claimed = 0;
    bool operator==(const Achieve&) const = default;
};

// The cloud user data of an account: text keys to text values.
using CloudUserData = std::map<std::string, std::string>;

// The cloud back end of a signed-in player. Callers check signedIn() first: nothing goes out without one.
class CloudSync {
  public:
    virtual ~CloudSync() = default;
    [[nodiscard]] virtual bool signedIn() const { return false; }
    virtual void sendUserData(std::string_view /*name*/, std::string_view /*value*/) {}
    virtual void sendScore(std::string_view /*statistic*/, int /*value*/) {}
    virtual void saveCollectibles(const std::vector<Collectible>& /*list*/) {}
    virtual void saveUnlockedRestaurants(const std::vector<UnlockedRestaurant>& /*list*/) {}
    virtual void saveLvl(const std::vector<Lvl>& /*list*/) {}
    virtual void saveUpgrades(const std::vector<Upgrade>& /*list*/) {}
    // The Easter restaurant's station levels, under a key of their own.
    virtual void saveEasterUpgrade(const Upgrade& /*record*/) {}
    virtual void saveAchievements(const std::vector<Achieve>& /*list*/) {}
    // One user-data update holding every pair, in this order.
    virtual void sendUserDataPairs(const std::vector<std::pair<std::string, std::string>>& /*pairs*/) {}
    virtual void sendDisplayName(std::string_view /*name*/) {}
    // The signed-in player's identifier at the back end; empty when none.
    [[nodiscard]] virtual std::string playerId() const { return {}; }
    // The account's whole user data, read after every upload sent before this call; null when it failed.
    virtual void receiveUserData(std::function<void(const CloudUserData*)> /*done*/) {}
    // Deletes the signed-in account and its data on the back end (the password is asked again) and
    // forgets it on this device; done says whether the back end deleted it. Offline: never.
    virtual void deleteAccount(const std::string& /*password*/, std::function<void(bool deleted)> done) {
        if (done) done(false);
    }
};

// The phone's game services: one coin leaderboard that takes each gain as a score.
class CoinLeaderboard {
  public:
    virtual ~CoinLeaderboard() = default;
    virtual void reportScore(int /*amount*/) {}
};

// The phone's local notifications as the timed features ask for them: a ready notification for a local
// moment, and taking one back. The default schedules nothing.
class ReadyNotifications {
  public:
    virtual ~ReadyNotifications() = default;
    // The mini game's ready notification; an id to cancel it by, 0 when nothing was scheduled.
    virtual int DevoDezerReadyPushNotiff(const platform::LocalDateTime& /*at*/) { return 0; }
    virtual void cancelNotification(int /*id*/) {}
};

// A neighbour that lives with a scene. A component that implements one returns its lifeToken() here, so
// the slot reads empty once it is destroyed; without a token the owner must unregister itself.
class SceneHook {
  public:
    virtual ~SceneHook() = default;
    [[nodiscard]] virtual std::shared_ptr<const engine::LifeToken> hookLife() const { return {}; }
};

// The map's top bar while a map shows.
class MapTopBarHook : public SceneHook {
  public:
    virtual void updateCoinGem() {}
};

// The life refill timer of the map's top bar (it runs from any scene): raises its notice flag and
// stores the refill moments and "sTimeDelayheart".
class HeartRefill {
  public:
    virtual ~HeartRefill() = default;
    virtual void start() {}
};

// The gem text of the continue offer while it shows.
class ContinueOfferHook : public SceneHook {
  public:
    virtual void refreshGems() {}
};

// The achievements window of the scene, when it carries one.
class AchievementsHook : public SceneHook {
  public:
    virtual void AchievementsUpdate(std::string_view /*id*/, float /*value*/) {}
};

// The sync popup of the map's account screen while it exists.
class SyncPopupHook : public SceneHook {
  public:
    virtual void showPopup() {}
};

// Wall-clock time, so dates can be pinned in tests.
class Clock {
  public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::chrono::system_clock::time_point now() const {
        return std::chrono::system_clock::now();
    }
    // Day of the month, 1 to 31, in local time.
    [[nodiscard]] int dayOfMonth() const;
};

// The slot of one scene-bound neighbour.
template <class T>
class HookSlot {
  public:
    void set(T* hook) {
        hook_ = hook;
        life_ = hook ? hook->hookLife() : nullptr;
        tracked_ = static_cast<bool>(life_);
    }
    [[nodiscard]] T* get() const {
        if (!hook_) return nullptr;
        if (tracked_ && !(life_ && life_->alive)) return nullptr;
        return hook_;
    }

  private:
    T* hook_ = nullptr;
    std::shared_ptr<const engine::LifeToken> life_;
    bool tracked_ = false;
};

// What App hands over; empty pointers fall back to do-nothing services and a private memory store.
struct StateServices {
    platform::Store* store = nullptr;
    const Clock* clock = nullptr;
    CloudSync* cloud = nullptr;
    CoinLeaderboard* leaderboard = nullptr;
    HeartRefill* heartRefill = nullptr;
    ReadyNotifications* notifications = nullptr;
    const engine::Device* device = nullptr;
    // The game's random numbers (the world's); a private source when empty.
    engine::Random* random = nullptr;
    // Read for the device when no device is given (the window may replace the world's device later).
    const engine::World* world = nullptr;
};

namespace state {

// Binds the services used by GameConstan, the station loaders, the sound service and the language choice.
void bind(const StateServices& services);
[[nodiscard]] platform::Store& store();
[[nodiscard]] const Clock& clock();
[[nodiscard]] CloudSync& cloud();
[[nodiscard]] CoinLeaderboard& leaderboard();
[[nodiscard]] HeartRefill& heartRefill();
[[nodiscard]] ReadyNotifications& notifications();
[[nodiscard]] const engine::Device* device();
// The game's random numbers, so the cloud's draws follow the game's seed.
[[nodiscard]] engine::Random& random();

// Scene-bound neighbours register themselves while they show.
void setMapTopBar(MapTopBarHook* hook);
void setContinueOffer(ContinueOfferHook* hook);
void setAchievements(AchievementsHook* hook);
void setSyncPopup(SyncPopupHook* hook);
[[nodiscard]] SyncPopupHook* syncPopup();
[[nodiscard]] MapTopBarHook* mapTopBar();
[[nodiscard]] ContinueOfferHook* continueOffer();
[[nodiscard]] AchievementsHook* achievements();

// An index read from the store: a value outside [lowest, highest] reads as the nearest valid one and logs
// the key (never the saved value).
[[nodiscard]] int readIndex(std::string_view key, int fallback, int lowest, int highest);
// The same for an argument of the program; its value is logged, so never pass a saved value here.
[[nodiscard]] int clampIndex(int value, int lowest, int highest, std::string_view what);

}  // namespace state
}  // namespace game
