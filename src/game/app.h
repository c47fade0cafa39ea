// Builds one running game: the world, the services it talks to, and the scenes it can load.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/random.h"
#include "engine/world.h"
#include "game/save_notice.h"
#include "game/services/notifications_manager.h"
#include "game/state/services.h"
#include "platform/adverts.h"
#include "platform/clock.h"
#include "platform/cloud_client.h"
#include "platform/game_services.h"
#include "platform/links.h"
#include "platform/localization.h"
#include "platform/notifications.h"
#include "platform/store.h"

namespace game {

class BackendCloud;
namespace shell {
class Deliveries;
}

// How the game reaches its cloud service when the save store names one ("CloudServer").
struct CloudOptions {
    // Where the session is remembered; in memory when empty.
    std::unique_ptr<platform::SecretStore> secrets;
    // The transport; libcurl when empty.
    std::unique_ptr<platform::HttpClient> http;
    // The transport of the content folder's downloads ("ContentServer"); libcurl when empty. It is
    // used only while that setting names an allowed address.
    std::unique_ptr<platform::HttpClient> contentHttp;
};

class App {
  public:
    // Recorded: notifications and links are kept in memory and nothing leaves the game (tests, the
    // driver). Desktop: the desktop's notification service and link opener.
    enum class Outside { Recorded, Desktop };

    explicit App(std::unique_ptr<platform::Store> store, Outside outside = Outside::Recorded,
                 CloudOptions cloud = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    [[nodiscard]] engine::World& world() noexcept { return world_; }
    [[nodiscard]] platform::Store& store() noexcept { return *store_; }
    [[nodiscard]] platform::Localization& localization() noexcept { return localization_; }
    [[nodiscard]] platform::Notifications& notifications() noexcept { return *notifications_; }
    [[nodiscard]] platform::LinkOpener& links() noexcept { return *links_; }
    // The rewarded videos: the stand-in that plays inside the game.
    [[nodiscard]] platform::StandInAdverts& adverts() noexcept { return adverts_; }
    // The draws of the reminders and prompts, apart from the world's so they leave its sequence alone.
    [[nodiscard]] engine::Random& outreachRandom() noexcept { return outreachRandom_; }
    // Moves the game's clock so that now reads as the given local moment (the driver's "date").
    void setClockTo(const platform::LocalDateTime& local);
    // What the player was told about their progress not being saved (the store's health says why).
    [[nodiscard]] const SaveNotice& saveNotice() const noexcept { return saveNotice_; }

    // Loads the first scene.
    void boot();
    // The cloud neighbour when a server is set and allowed; null while the game is offline.
    [[nodiscard]] BackendCloud* cloud() noexcept { return backend_.get(); }
    // Nothing of the cloud client's or of the content downloads is queued, on the wire or waiting for its
    // answer (offline: true).
    [[nodiscard]] bool cloudIdle() const noexcept {
        return (!cloudClient_ || cloudClient_->idle()) && (!downloads_ || downloads_->outstanding() == 0);
    }
    // The game's clock: the wall clock, moved where the driver pinned a date.
    [[nodiscard]] const Clock& clock() const noexcept;
    // The phone's game services: the desktop's (none) or, recorded, one that notes each call.
    [[nodiscard]] platform::GameServices& gameServices() noexcept { return *gameServices_; }

  private:
    void registerScenes();

    void bindState();
    // The notification service, the link opener and the text lookup of the reminders and prompts.
    void bindOutreach(Outside outside);
    // Offline (nothing sent, ever) unless the store names an allowed server.
    void startCloud(CloudOptions options);
    // Loads the texts, picks the language and lets every engine::Text follow it.
    void bindLocalization();
    // Downloads from the content folder the store names (none without it), the data folder and the
    // mixer holder.
    void bindShell(Outside outside, std::unique_ptr<platform::HttpClient> contentHttp);

    std::unique_ptr<platform::Store> store_;
    engine::World world_;
    // The wall clock, moved by a fixed offset when the driver pins a date.
    struct OffsetClock final : Clock {
        std::chrono::system_clock::duration offset{};
        [[nodiscard]] std::chrono::system_clock::time_point now() const override {
            return std::chrono::system_clock::now() + offset;
        }
    };
    OffsetClock clock_;
    platform::Localization localization_;
    SaveNotice saveNotice_;
    std::unique_ptr<platform::Clock> systemClock_;
    std::unique_ptr<ManagerReadyNotifications> readyNotifications_;
    std::unique_ptr<platform::Notifications> notifications_;
    std::unique_ptr<platform::LinkOpener> links_;
    engine::Random outreachRandom_;
    std::unique_ptr<platform::GameServices> gameServices_;
    std::unique_ptr<platform::SecretStore> secrets_;
    std::unique_ptr<platform::CloudClient> cloudClient_;
    std::unique_ptr<BackendCloud> backend_;
    platform::StandInAdverts adverts_;
    std::unique_ptr<platform::HttpClient> downloads_;
    // Where a recorded game with a content folder keeps its downloads for its own run.
    std::filesystem::path runFolder_;
    std::unique_ptr<shell::Deliveries> deliveries_;
};

}  // namespace game
