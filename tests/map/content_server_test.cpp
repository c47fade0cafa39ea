// The content folder setting against our own service on the loopback address: the version table and the
// pictures that kitchora_cloud --content serves reach the map's update popup and the settings' news
// pictures; with no setting, or one the game may not use, nothing is asked for and nothing is shown.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/image.h"
#include "engine/random.h"
#include "game/app.h"
#include "game/map/scene_numbers.h"
#include "game/map/shell_services.h"
#include "game/map/version_check.h"
#include "game/state/game_constan.h"
#include "platform/http_client.h"
#include "platform/temp_folder.h"
#include "support/cloud_service_process.h"
#include "support/scene_lookup.h"

namespace {

namespace keys = game::keys;
using testing_support::componentAt;
using testing_support::objectAt;

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture bytes";
const std::string kNews = "WorldMap/MapPopups/Settings/Panel/News/";

void write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::unique_ptr<platform::Store> mapStore(const std::string& contentServer) {
    auto store = platform::makeMemoryStore();
    store->setInt(keys::kLevels, 40);
    if (!contentServer.empty()) store->setString(keys::kContentServer, contentServer);
    return store;
}

// The map's version check again, with its one-in-two draw won.
void checkVersion(game::App& app) {
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if (probe.range(0, 2) == 1) {
            app.outreachRandom().seed(seed);
            break;
        }
    }
    componentAt<game::CheckNewVersion>(app.world(), "WorldMap").onStart();
}

void openSettings(game::App& app) {
    objectAt(app.world(), "WorldMap/MapPopups/Settings").setActive(true);
    app.world().frames(2);
}

TEST(ContentServer, TheVersionTableAndThePicturesComeFromOurOwnService) {
    TempFolder folder;
    write(folder.path() / "content" / "CurrentVersion.csv", "v\n1886\n");
    for (const char* name : {"1.png", "2.png", "3.png"})
        write(folder.path() / "content/pictures/news" / name, kPng + name);
    testing_support::CloudServiceProcess service(folder.path(), folder.path() / "content");
    ASSERT_TRUE(service.started()) << "see " << (folder.path() / "service.log");

    game::App app(mapStore(service.url() + "/content"));
    engine::World& w = app.world();
    ASSERT_TRUE(w.loadSceneNow(game::scenes::worldMap(1)));
    ASSERT_TRUE(game::shell::online());
    // The first check brings the table; the compare 1 s after a start reads the copy on disk.
    checkVersion(app);
    const auto copy = game::shell::dataFolder() / "CurrentVersion.csv";
    ASSERT_TRUE(
        testing_support::pollUntil([&] { w.frames(1); }, [&] { return std::filesystem::exists(copy); }));
    checkVersion(app);
    w.advance(1.1);
    EXPECT_TRUE(objectAt(w, "WorldMap/MapPopups/NewVersion").activeInHierarchy());
    EXPECT_EQ(componentAt<engine::Text>(w, "WorldMap/MapPopups/NewVersion/Panel/Number").text, "v. 1886");

    openSettings(app);
    const auto loaded = [&] {
        for (int i = 0; i < 3; ++i)
            if (componentAt<engine::Image>(w, kNews + "Picture" + std::to_string(i))
                    .sprite.rfind("Downloaded/", 0))
                return false;
        return true;
    };
    ASSERT_TRUE(testing_support::pollUntil([&] { w.frames(1); }, loaded));
    EXPECT_FALSE(objectAt(w, kNews + "NoInternet").activeSelf());
    // Every download stays in the game's own folder, named by the link, whatever the picture's name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game::shell::dataFolder())) {
        const auto relative = std::filesystem::relative(entry.path(), game::shell::dataFolder()).string();
        EXPECT_TRUE(relative == "CurrentVersion.csv" || relative == "pictures" ||
                    (relative.rfind("pictures/", 0) == 0 && entry.path().extension() == ".picture"))
            << relative;
    }
}

TEST(ContentServer, WithoutAUsableSettingNothingIsAskedAndNothingShows) {
    for (const std::string setting : {"", "http://files.example.org/content", "ftp://127.0.0.1/content"}) {
        SCOPED_TRACE(setting);
        auto wire = std::make_unique<platform::FakeHttpClient>([](const platform::HttpRequest&) {
            return platform::HttpResponse{200, "v\n9999\n", {}};
        });
        const platform::FakeHttpClient& recorded = *wire;
        game::CloudOptions options;
        options.contentHttp = std::move(wire);
        game::App app(mapStore(setting), game::App::Outside::Recorded, std::move(options));
        engine::World& w = app.world();
        ASSERT_TRUE(w.loadSceneNow(game::scenes::worldMap(1)));
        EXPECT_FALSE(game::shell::online());
        checkVersion(app);
        w.advance(1.1);
        openSettings(app);
        w.advance(1);
        EXPECT_TRUE(recorded.sent().empty());
        EXPECT_FALSE(objectAt(w, "WorldMap/MapPopups/NewVersion").activeInHierarchy());
        EXPECT_FALSE(objectAt(w, kNews + "NoInternet").activeInHierarchy());
        EXPECT_FALSE(objectAt(w, kNews + "Download").activeInHierarchy());
    }
}

}  // namespace
