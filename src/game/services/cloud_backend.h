// The game's cloud neighbour when a cloud server is set: the uploads as user-data updates of the service,
// the single-key upload's "SavedDate" share, the statistic, the display name and the download, over the
// cloud client, whose answers it takes each frame.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/world.h"
#include "game/state/services.h"
#include "platform/cloud_client.h"

namespace game {

class BackendCloud final : public CloudSync, public CloudAccount, public engine::FrameSystem {
  public:
    BackendCloud(platform::CloudClient& client, const Clock& clock) : client_(client), clock_(clock) {}

    [[nodiscard]] bool signedIn() const override { return client_.signedIn(); }
    [[nodiscard]] std::string playerId() const override { return client_.playerId(); }
    // One time in five also "SavedDate", today's short date (every upload carries the last-saved day).
    void sendUserData(std::string_view name, std::string_view value) override;
    void sendScore(std::string_view statistic, int value) override;
    void saveCollectibles(const std::vector<Collectible>& list) override;
    void saveUnlockedRestaurants(const std::vector<UnlockedRestaurant>& list) override;
    void saveLvl(const std::vector<Lvl>& list) override;
    void saveUpgrades(const std::vector<Upgrade>& list) override;
    void saveEasterUpgrade(const Upgrade& record) override;
    void saveAchievements(const std::vector<Achieve>& list) override;
    void sendUserDataPairs(const std::vector<std::pair<std::string, std::string>>& pairs) override;
    void sendDisplayName(std::string_view name) override;
    void receiveUserData(std::function<void(const CloudUserData*)> done) override;

    // The account screen's sign-in and registration: on success the account is remembered ("PlayFabId",
    // "userEmail"), the build and the saved display name go up, a new account takes this device's
    // progress, and the cloud compare runs. The password is not kept.
    [[nodiscard]] bool available() const override { return true; }
    void signIn(const std::string& email, const std::string& password, AccountDone done = {}) override;
    void registerPlayer(const std::string& email, const std::string& password, const std::string& username,
                        AccountDone done = {}) override;
    // The session the client took up at start, renewed; "NotRemembered" when there was none.
    void resume(AccountDone done) override;
    // Forgets the account on this device; the progress stays.
    void signOut() override;
    // On success the account keys go too; on failure they stay.
    void deleteAccount(const std::string& password, AccountDone done) override;

    void tick(engine::World&) override { client_.poll(); }
    // Nothing waits to be sent or answered.
    [[nodiscard]] bool idle() const noexcept { return client_.idle(); }

  private:
    void update(const CloudUserData& pairs);
    enum class Start { SignIn, Registration, Refresh };
    void signedIn(const platform::CloudAnswer& answer, const std::string& email, Start start);
    static void forgetAccountKeys();

    platform::CloudClient& client_;
    const Clock& clock_;
};

// The short date of today as the device writes it.
[[nodiscard]] std::string shortDate(std::chrono::system_clock::time_point at);

// Every upload also carries the day it was made ("YYYY-MM-DD", UTC), so a cloud copy always has a date
// to show even when no upload happened to carry "SavedDate".
inline constexpr std::string_view kLastSavedKey = "LastSaved";
[[nodiscard]] std::string lastSaveDay(std::chrono::system_clock::time_point at);
// Noon (UTC) of a day written as lastSaveDay writes it; none for any other text.
[[nodiscard]] std::optional<std::chrono::system_clock::time_point> dayOfLastSave(std::string_view text);

}  // namespace game
