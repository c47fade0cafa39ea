// The game's cloud neighbour when a cloud server is set: the uploads as user-data updates of the service,
// the single-key upload's "SavedDate" share, the statistic, the display name and the download, over the
// cloud client, whose answers it takes each frame.
#pragma once

#include <functional>
#include <string>

#include "engine/world.h"
#include "game/state/services.h"
#include "platform/cloud_client.h"

namespace game {

class BackendCloud final : public CloudSync, public engine::FrameSystem {
  public:
    BackendCloud(platform::CloudClient& client, const Clock& clock) : client_(client), clock_(clock) {}

    [[nodiscard]] bool signedIn() const override { return client_.signedIn(); }
    [[nodiscard]] std::string playerId() const override { return client_.playerId(); }
    // One time in five also "SavedDate", today's short date.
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
    void deleteAccount(const std::string& password, std::function<void(bool deleted)> done) override;

    // The account screen's sign-in and registration: on success the account is remembered ("PlayFabId",
    // "userEmail"), the build and the saved display name go up, a new account takes this device's
    // progress, and the cloud compare runs. The password is not kept.
    void signIn(const std::string& email, const std::string& password, platform::CloudClient::Done done = {});
    void registerPlayer(const std::string& email, const std::string& password, const std::string& username,
                        platform::CloudClient::Done done = {});
    // Forgets the account on this device; the progress stays.
    void signOut();

    void tick(engine::World&) override { client_.poll(); }
    // Nothing waits to be sent or answered.
    [[nodiscard]] bool idle() const noexcept { return client_.idle(); }

  private:
    void update(const CloudUserData& pairs);
    void signedIn(const platform::CloudAnswer& answer, const std::string& email, bool registered);

    platform::CloudClient& client_;
    const Clock& clock_;
};

// The short date of today as the device writes it.
[[nodiscard]] std::string shortDate(std::chrono::system_clock::time_point at);

}  // namespace game
