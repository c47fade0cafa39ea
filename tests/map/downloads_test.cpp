// The version check and the picture loader against a small HTTP server of the test's own on the
// loopback address, over the game's real HTTP client: the compare of the remote table, the copy kept
// only once it reads, no request below level 40, the loader going on past an error, its disk cache,
// and both features staying quiet when no server answers.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/image.h"
#include "engine/random.h"
#include "game/map/my_loader.h"
#include "game/map/shell_services.h"
#include "game/map/version_check.h"
#include "game/state/game_constan.h"
#include "map_fixture.h"
#include "platform/http_client.h"
#include "platform/temp_folder.h"
#include "support/scene_lookup.h"

namespace {

using game::GameConstan;
using testing_support::componentAt;

// The handler runs on the server's threads while the test calls put and asked from its own, so
// lock_ guards both files_ and asked_. port_ is set before the thread starts and never changes
// after that, which is why url reads it without the lock.
class LocalServer {
  public:
    LocalServer() {
        // The pattern matches every path, and the path is noted before the lookup. A request that
        // ends in 404 therefore counts as asked too.
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock_);
            asked_.push_back(req.path);
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.status = 200;
            // Good and bad bodies go out under the same content type, so the header can't tell the
            // loader which of them is a picture.
            res.set_content(it->second, "application/octet-stream");
        });
        // Binding comes before the thread, so the port is known as soon as the constructor
        // returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The wait below matters to stop(): the library ignores a stop while the server isn't
        // running yet, and the join would then never return.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() { stop(); }
    // May be called twice: one test stops the server early and the destructor does it again, when
    // the thread is no longer joinable.
    void stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    // A second put on the same path replaces the body, which is how one link can serve several
    // tables in turn.
    void put(const std::string& path, std::string body) {
        std::lock_guard guard(lock_);
        files_[path] = std::move(body);
    }
    // Returns a copy taken under the lock, so the caller can compare it while requests still
    // arrive.
    [[nodiscard]] std::vector<std::string> asked() {
        std::lock_guard guard(lock_);
        return asked_;
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex lock_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> asked_;
};

// Only the opening signature is real PNG. What follows is no image data, so the tests can use it
// only as long as the loader doesn't decode what it downloads.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture bytes";

// Members are destroyed in reverse order: the client goes first, then the folder and the server it
// worked with.
class Downloads : public map_test::MapTest {
  protected:
    // The offline test calls this a second time to bind the server again, so it has to stay
    // repeatable.
    void SetUp() override {
        game::ShellServices services;
        services.http = http.get();
        services.contentServer = server.url("");
        services.dataFolder = folder.path();
        services.localization = &app.localization();
        game::shell::bind(services);
        GameConstan::downloadType = GameConstan::DownloadType::Dropbox;
    }
    // The bound services point at the client this fixture owns. Unbinding here comes before the
    // members are destroyed.
    void TearDown() override { game::shell::bind({}); }

    // Frames until every answer has come back (real time: the server is another thread).
    void settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // At least one frame runs before the count is read, because a component added just before
        // starts its requests only in a frame. The ten-second limit turns a lost answer into a
        // failure instead of a hang.
        do {
            w.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (http->outstanding() > 0 && std::chrono::steady_clock::now() < until);
        EXPECT_EQ(http->outstanding(), 0u);
    }

    // The map's check with the one-in-two draw won.
    game::CheckNewVersion& startCheck(const std::string& link) {
        auto& check = componentAt<game::CheckNewVersion>(w, "WorldMap");
        check.UrlPatternDrop = link;
        // A probe with the same seed foretells the first draw. Seeds are tried from 1 until that
        // draw is 1, and the app's generator then gets the same seed. Nothing else may draw from
        // it before onStart, or the won draw is used up.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if (probe.range(0, 2) == 1) {
                app.outreachRandom().seed(seed);
                break;
            }
        }
        check.onStart();
        return check;
    }

    // A missing file gives an empty string, so a comparison with a table fails plainly.
    [[nodiscard]] std::string localCopy() const {
        std::ifstream in(folder.path() / "CurrentVersion.csv");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    LocalServer server;
    TempFolder folder;
    std::unique_ptr<platform::HttpClient> http = platform::makeCurlHttpClient();
};

TEST_F(Downloads, TheVersionTableShowsTheUpdatePopupOnlyForANewerLastRow) {
    progress(40);
    openMap(1);
    // The last row decides, not the highest: 1890 followed by 1880 shows nothing. 1885 shows
    // nothing and 1886 does, so 1886 is the lowest number that counts as newer here.
    const struct {
        const char* table;
        bool popup;
    } cases[] = {{"v\n1890\n1880\n", false}, {"v\n1886\n", true}, {"v\n1885\n", false}};
    for (const auto& c : cases) {
        server.put("/CurrentVersion.csv", c.table);
        // Hidden by hand, or the popup from the 1886 case would still be up when 1885 is tried.
        w.find("WorldMap/MapPopups/NewVersion")->setActive(false);
        startCheck("CurrentVersion.csv");
        settle();
        // The compare comes 1 s after the start and reads the copy on disk, so the download has to
        // be settled first.
        run(1.1);
        EXPECT_EQ(localCopy(), c.table);
        EXPECT_EQ(shown("WorldMap/MapPopups/NewVersion"), c.popup) << c.table;
        if (c.popup) {
            EXPECT_EQ(componentAt<engine::Text>(w, "WorldMap/MapPopups/NewVersion/Panel/Number").text,
                      "v. 1886");
        }
    }
    // The popup's button opens this build's store page and closes it.
    server.put("/CurrentVersion.csv", "v\n1886\n");
    // The last case left 1885 on disk and no popup, so a newer table has to be fetched before
    // there is a button to press.
    startCheck("CurrentVersion.csv");
    settle();
    run(1.1);
    press("Store");
    EXPECT_FALSE(shown("WorldMap/MapPopups/NewVersion"));
    // The cast throws if the app holds any other kind of links.
    const auto& links = dynamic_cast<platform::RecordingLinks&>(app.links()).opened;
    ASSERT_EQ(links.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // link has this prefix.
    EXPECT_EQ(links[0].rfind("https://", 0), 0u);
}

TEST_F(Downloads, ABrokenOrMissingTableLeavesTheGoodCopyAndBelowLevel40NothingIsAsked) {
    progress(40);
    openMap(1);
    server.put("/good.csv", "v\n1886\n");
    // This answer arrives with status 200, so only its content can give it away. gone.csv covers
    // the 404.
    server.put("/broken.csv", "<html>sign in first</html>\n");
    startCheck("good.csv");
    settle();
    for (const char* path : {"broken.csv", "gone.csv"}) {
        startCheck(path);
        settle();
        EXPECT_EQ(localCopy(), "v\n1886\n") << path;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "CurrentVersion.csv.part"));

    // Only the difference counts: the check must read the progress at its own start, since the map
    // isn't opened again after the drop to 39.
    const std::size_t asked = server.asked().size();
    progress(39);
    startCheck("good.csv");
    settle();
    EXPECT_EQ(server.asked().size(), asked);
}

TEST_F(Downloads, WithNoServerTheMapGoesOnQuietly) {
    progress(40);
    openMap(1);
    // The address stays bound but nobody listens there, so settle also proves that a failed
    // connection counts as finished.
    server.stop();
    startCheck("CurrentVersion.csv");
    settle();
    run(1.1);
    EXPECT_FALSE(shown("WorldMap/MapPopups/NewVersion"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "CurrentVersion.csv"));
    // Plain http is taken only for this machine.
    game::ShellServices elsewhere;
    elsewhere.http = http.get();
    elsewhere.contentServer = "http://files.example";
    elsewhere.dataFolder = folder.path();
    game::shell::bind(elsewhere);
    startCheck("CurrentVersion.csv");
    EXPECT_EQ(http->outstanding(), 0u);
}

class Loader : public Downloads {
  protected:
    game::MyLoader& makeLoader(const std::vector<std::string>& files) {
        engine::Object& root = w.create("Gallery");
        // The component is added before its fields are filled. That works because it starts only
        // with the next frame.
        auto& loader = root.add<game::MyLoader>();
        // Always three slots, however many files are passed, each with the sprite "Old" so that an
        // untouched one can be recognised.
        for (std::size_t i = 0; i < 3; ++i) {
            auto& picture = w.create("Picture" + std::to_string(i), &root);
            loader.imageReplaced.emplace_back(&picture.add<engine::Image>("Old"));
        }
        engine::Object& popup = w.create("Download", &root);
        popup.setActive(false);
        loader.downloadPopup = engine::Ref<engine::Object>(&popup);
        loader.percentTxt = engine::Ref<engine::Text>(&w.create("Percent", &popup).add<engine::Text>("0"));
        engine::Object& error = w.create("Error", &popup);
        loader.errorPanel = engine::Ref<engine::Object>(&error);
        loader.errorTxt = engine::Ref<engine::Text>(&error.add<engine::Text>(""));
        // Put in front of each file name: "pic/" and "a.png" are asked for as /pic/a.png.
        loader.radicalComunDrop = "pic/";
        loader.imageUrlDrop = files;
        loader.forceOnMac = true;
        return loader;
    }
    [[nodiscard]] static std::string sprite(const game::MyLoader& l, int i) {
        return l.imageReplaced[static_cast<std::size_t>(i)]->sprite;
    }
};

TEST_F(Loader, PicturesLoadInOrderAndAnErrorDoesNotStopTheChain) {
    server.put("/pic/a.png", kPng);
    server.put("/pic/c.png", kPng + "c");
    server.put("/pic/text.png", "not a picture at all");
    auto& loader = makeLoader({"a.png", "missing.png", "c.png"});
    bool errorShown = false;
    // settle would see only the end. The error panel may be up for just part of the chain, so it
    // is sampled after every frame.
    for (int i = 0; i < 2000 && loader.curLoadedItem < 3; ++i) {
        w.frames(1);
        errorShown = errorShown || loader.errorPanel->activeSelf();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(loader.curLoadedItem, 3);
    // The missing picture appears once, so a failure isn't tried again within the same run.
    EXPECT_EQ(server.asked(), (std::vector<std::string>{"/pic/a.png", "/pic/missing.png", "/pic/c.png"}));
    EXPECT_EQ(sprite(loader, 0).rfind("Downloaded/", 0), 0u);
    EXPECT_EQ(sprite(loader, 1), "Old");
    EXPECT_EQ(sprite(loader, 2).rfind("Downloaded/", 0), 0u);
    EXPECT_NE(sprite(loader, 0), sprite(loader, 2));
    EXPECT_TRUE(errorShown);
    // The text of the last error stays, although c.png loaded after it.
    EXPECT_EQ(loader.errorTxt->text, "answer 404");
    EXPECT_FALSE(loader.downloadPopup->activeSelf());

    // Again: the two kept pictures come from the disk cache, only the missing one is asked for.
    auto& again = makeLoader({"a.png", "missing.png", "c.png"});
    settle();
    EXPECT_EQ(again.curLoadedItem, 3);
    // Three requests from the first run plus one for the missing picture make four.
    EXPECT_EQ(server.asked().size(), 4u);
    EXPECT_EQ(sprite(again, 2), sprite(loader, 2));

    // Text is never taken for a picture, and only the entries that exist are read.
    auto& shortList = makeLoader({"text.png"});
    settle();
    EXPECT_EQ(shortList.pictureCount(), 1);
    EXPECT_EQ(sprite(shortList, 0), "Old");
    EXPECT_EQ(shortList.errorTxt->text, "not a picture");
    // A refused body must not be kept, or the next run would take it from the cache.
    EXPECT_FALSE(std::filesystem::exists(game::pictureCacheFile(game::shell::contentLink("pic/text.png"))));
}

// Offline by choice (no content folder set) asks nothing and shows nothing; once a folder is set a
// retry loads.
TEST_F(Loader, OfflineByChoiceTheGalleryStaysAwayAndARetryOnTheNetworkLoads) {
    server.put("/pic/a.png", kPng);
    // Undoes SetUp before the loader exists, so its first frame already finds no content folder.
    game::shell::bind({});
    auto& loader = makeLoader({"a.png"});
    engine::Object& noInternet = w.create("NoInternet");
    noInternet.setActive(false);
    loader.noInternetPopup = engine::Ref<engine::Object>(&noInternet);
    w.frames(1);  // it starts with the screen
    // No frames and no "No internet / Retry" that no retry could answer.
    EXPECT_FALSE(loader.object().activeSelf());
    EXPECT_FALSE(noInternet.activeSelf());
    EXPECT_FALSE(loader.downloadPopup->activeSelf());
    EXPECT_TRUE(server.asked().empty());
    SetUp();
    loader.RetryInternet();
    settle();
    EXPECT_FALSE(noInternet.activeSelf());
    EXPECT_EQ(sprite(loader, 0).rfind("Downloaded/", 0), 0u);
}

}  // namespace
