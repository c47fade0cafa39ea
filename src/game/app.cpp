// Service wiring and the scene table.
#include "game/app.h"

#include <stdlib.h>

#include <mutex>
#include <random>
#include <system_error>

#include "game/globals.h"
#include "game/kitchen/burrito_scenes.h"
#include "game/kitchen/later/later_scenes.h"
#include "game/map/boot.h"
#include "game/map/loading_animation.h"
#include "game/map/map_scenes.h"
#include "game/map/map_top_bar.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/map/settings.h"
#include "game/map/shell_services.h"
#include "game/map/title.h"
#include "game/map/tutorial_flags.h"
#include "game/meta/meta_layout.h"
#include "game/meta/minigame/minigame_scenes.h"
#include "game/restaurant_scenes.h"
#include "game/sandbox.h"
#include "game/services/ads_c.h"
#include "game/services/cloud_backend.h"
#include "game/services/notifications_manager.h"
#include "game/services/outreach_services.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/language.h"
#include "game/upgrades/upgrade_scenes.h"

namespace game {

App::App(std::unique_ptr<platform::Store> store, Outside outside, CloudOptions cloud)
    : store_(std::move(store)) {
    if (!store_) store_ = platform::makeMemoryStore();
    if (outside == Outside::Desktop) {
        gameServices_ = platform::makeDesktopGameServices();
    } else {
        gameServices_ = std::make_unique<platform::RecordingGameServices>();
    }
    auto contentHttp = std::move(cloud.contentHttp);
    startCloud(std::move(cloud));
    bindState();
    bindLocalization();
    bindOutreach(outside);
    bindShell(outside, std::move(contentHttp));
    registerScenes();
    ads::bind(&adverts_);
    createAdvertController(world_, &adverts_);
    saveNotice_.watch(*store_, world_);
}

namespace {
// The game whose localization engine::Text reads; texts are global, games come and go in tests.
const App* localizedApp = nullptr;
}  // namespace

App::~App() {
    if (localizedApp == this) {
        engine::Text::setLocalizer({});
        localizedApp = nullptr;
    }
    // A newer game may have bound its own services since.
    if (&state::store() == store_.get()) state::bind({});
    if (outreach::boundNotifications() == notifications_.get()) outreach::bind({});
    if (&ads::service() == &adverts_) ads::bind(nullptr);
    if (backend_) world_.removeSystem(*backend_);
    if (deliveries_) world_.removeSystem(*deliveries_);
    if (shell::localization() == &localization_) shell::bind({});
    if (!runFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(runFolder_, ec);
    }
}

const Clock& App::clock() const noexcept {
    return clock_;
}

void App::startCloud(CloudOptions options) {
    const std::string server = store_->getString(keys::kCloudServer);
    if (server.empty()) return;
    if (!platform::serverUrlAllowed(server)) {
        engine::log::warn(
            "the cloud server setting must be https (plain http only to this machine); staying offline");
        return;
    }
    secrets_ = options.secrets ? std::move(options.secrets) : platform::makeMemorySecretStore();
    auto http = options.http ? std::move(options.http) : platform::makeCurlHttpClient();
    cloudClient_ = std::make_unique<platform::CloudClient>(std::move(http), server, secrets_.get());
    backend_ = std::make_unique<BackendCloud>(*cloudClient_, clock_);
    world_.addSystem(*backend_);
}

// A new game starts from the first-use values of the global state, over this game's store.
void App::bindState() {
    StateServices services;
    services.store = store_.get();
    services.clock = &clock_;
    services.world = &world_;
    services.heartRefill = &mapHeartRefill();
    services.random = &world_.random();
    services.cloud = backend_.get();
    // Local moments of the timed features become the desktop's own time zone.
    if (!systemClock_) systemClock_ = platform::makeSystemClock();
    readyNotifications_ = std::make_unique<ManagerReadyNotifications>(*systemClock_);
    services.notifications = readyNotifications_.get();
    services.account = backend_.get();
    services.gameServices = gameServices_.get();
    state::bind(services);
    // Every area's statics, not only the state's: a level's counters and flags from an earlier game in
    // the same process (the driver's "store", tests) would decide this game's level.
    resetGlobals();
}

void App::setClockTo(const platform::LocalDateTime& local) {
    clock_.offset = systemClock_->fromLocal(local) - std::chrono::system_clock::now();
}

void App::bindLocalization() {
    LanguageInit::LangStuffInit(localization_, platform::deviceLanguage());
    engine::Text::setLocalizer([this](std::string_view key) { return localization_.text(key); });
    localizedApp = this;
    localization_.addListener([this] { engine::Text::refreshAll(world_); });
}

void App::bindOutreach(Outside outside) {
    if (outside == Outside::Desktop) {
        notifications_ = platform::makeDesktopNotifications(*store_, *systemClock_);
        links_ = platform::makeDesktopLinkOpener();
    } else {
        notifications_ = std::make_unique<platform::RecordingNotifications>(systemClock_.get());
        links_ = std::make_unique<platform::RecordingLinks>();
    }
    outreachRandom_.seed(std::random_device{}());
    outreach::bind({notifications_.get(), links_.get(),
                    [this](std::string_view key) { return localization_.text(key); }, &outreachRandom_});
    engine::Object& delivery = world_.create("NotificationDelivery");
    delivery.add<NotificationDelivery>();
    world_.keepAcrossScenes(delivery);
}

namespace {
std::filesystem::path makeRunFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kitchora-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
}  // namespace

// Offline by choice unless the store names the content folder: then the version table and the pictures
// come from there, and nothing else is ever asked for.
void App::bindShell(Outside outside, std::unique_ptr<platform::HttpClient> contentHttp) {
    ShellServices services;
    services.localization = &localization_;
    if (outside == Outside::Desktop) services.dataFolder = platform::defaultStorePath().parent_path();
    downloads_ = std::move(contentHttp);
    const std::string server = store_->getString(keys::kContentServer);
    if (!server.empty() && !platform::serverUrlAllowed(server)) {
        engine::log::warn(
            "the content server setting must be https (plain http only to this machine); staying offline");
    } else if (!server.empty()) {
        if (!downloads_) downloads_ = platform::makeCurlHttpClient();
        services.http = downloads_.get();
        services.contentServer = server;
        if (services.dataFolder.empty()) {
            runFolder_ = makeRunFolder();
            services.dataFolder = runFolder_;
        }
    }
    shell::bind(services);
    deliveries_ = std::make_unique<shell::Deliveries>();
    world_.addSystem(*deliveries_);
    engine::Object& mixer = world_.create("Immortal");
    mixer.add<Immortal>();
    world_.keepAcrossScenes(mixer);
}

void App::registerScenes() {
    // The layout factories are the same for every game; filling the shared registry once is enough.
    static std::once_flag components;
    std::call_once(components, [] { registerAllLayoutComponents(layout::componentRegistry()); });
    registerRestaurantScenes(world_, layout::componentRegistry());
    registerBurritoRestaurantScenes(world_, layout::componentRegistry());
    registerLaterRestaurantScenes(world_, layout::componentRegistry());
    upgrades::registerUpgradeScenes(world_, layout::componentRegistry());
    registerMiniGameScene(world_, layout::componentRegistry());
    meta::registerMetaTemplates(world_);
    registerSandboxScene(world_);
    registerBootScene(world_);
    registerTitleScene(world_);
    registerWorldMapScenes(world_, layout::componentRegistry());
    registerLoadingOverlay(world_);
    // Last: stand-ins only for the numbers no real scene took.
    registerPlaceholderScenes(world_);
}

void App::boot() {
    world_.loadSceneNow(scenes::kBoot);
}

}  // namespace game
