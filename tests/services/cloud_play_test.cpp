// Two devices and the running service: progress registered on one comes back on the other.
#include <gtest/gtest.h>

#include "game/app.h"
#include "game/services/cloud_backend.h"
#include "game/state/game_constan.h"
#include "platform/temp_folder.h"
#include "support/cloud_service_process.h"

namespace {

using game::GameConstan;
namespace keys = game::keys;
using testing_support::pollUntil;

// Runs the game's frames until every cloud request has been answered.
void settle(game::App& app) {
    // Stops here rather than calling through a null pointer in the lambda below. A fatal assertion
    // returns only from this helper, so the calling test goes on after a failure.
    ASSERT_NE(app.cloud(), nullptr);
    // Requests are finished by running frames, so just waiting would not be enough. If polling
    // gives up before the service is idle, the assertion fails.
    ASSERT_TRUE(pollUntil([&] { app.world().frames(1); }, [&] { return app.cloud()->idle(); }));
}

// The address has to be in the store before the App is built, since the App decides at
// construction whether it has a cloud.
std::unique_ptr<platform::Store> storeFor(const std::string& server) {
    auto store = platform::makeMemoryStore();
    store->setString(keys::kCloudServer, server);
    return store;
}

TEST(CloudPlay, ProgressRegisteredOnOneDeviceLoadsOnAnother) {
    // Declared before the service, so the folder is removed only after the service object is gone.
    TempFolder folder;
    testing_support::CloudServiceProcess service(folder.path());
    ASSERT_TRUE(service.started()) << "see " << (folder.path() / "service.log");
    {
        // The inner scope ends the first App before the second is built, because both share the
        // static state of GameConstan. Its memory store goes with it, so the second device can get
        // the values only from the service.
        game::App first(storeFor(service.url()));
        auto& s = first.store();
        s.setInt(keys::kLevels, 42);
        s.setInt(keys::kPlayerCoins, 1234);
        s.setInt(keys::kPlayerGems, 17);
        s.setInt(keys::kNrCurrentKeys, 2);
        s.setInt(keys::numberStar(41), 3);
        s.setInt(keys::keyRestaurant(3), 1);
        s.setInt("R3_TacoUp", 2);
        s.setInt("Coke2Up", 3);
        s.setString(keys::kUsername, "AnaCooks");
        first.cloud()->registerPlayer("ana@example.org", "pass-word-1", "anaexampleorg");
        settle(first);
        EXPECT_TRUE(first.cloud()->signedIn());
        EXPECT_FALSE(s.getString(keys::kPlayFabId).empty());
        // The registration upload leaves "Levels" and the boosters to the keep-local choice.
        GameConstan::ReplaceAllCloudData();
        // The upload must be answered before the App is destroyed at the end of this scope.
        settle(first);
    }
    game::App second(storeFor(service.url()));
    auto& s = second.store();
    // A local value different from the uploaded 42, so that reading 42 later shows the cloud copy
    // replaced it.
    s.setInt(keys::kLevels, 3);
    second.cloud()->signIn("ana@example.org", "pass-word-1");
    settle(second);
    ASSERT_TRUE(GameConstan::syncAvailable) << "a fresh device always gets the choice";
    // Signing in only offers the choice; this call takes the cloud copy, and the values are read
    // once its requests have settled.
    GameConstan::SyncData(second.world());
    settle(second);
    EXPECT_EQ(s.getInt(keys::kLevels, 0), 42);
    EXPECT_EQ(s.getInt(keys::kPlayerCoins, 0), 1234);
    EXPECT_EQ(s.getInt(keys::kPlayerGems, 0), 17);
    EXPECT_EQ(s.getInt(keys::kNrCurrentKeys, 0), 2);
    EXPECT_EQ(s.getInt(keys::numberStar(41), 0), 3);
    EXPECT_EQ(s.getInt(keys::keyRestaurant(3), 0), 1);
    EXPECT_EQ(s.getInt("R3_TacoUp", 0), 2);
    EXPECT_EQ(s.getInt("Coke2Up", 0), 3);

    // The copies are equal now: the next compare offers nothing.
    GameConstan::syncAvailable = false;
    // The flag was cleared by hand just above, so only this new comparison could set it again.
    GameConstan::PlayfabReceiveUserData();
    settle(second);
    EXPECT_FALSE(GameConstan::syncAvailable);
}

TEST(CloudPlay, NoServerSetMeansOffline) {
    game::App offline(platform::makeMemoryStore());
    EXPECT_EQ(offline.cloud(), nullptr);
    // With no cloud object, the login query still has to answer, and it answers no.
    EXPECT_FALSE(GameConstan::IsLoggedInPlayfab());
    auto store = platform::makeMemoryStore();
    // Having an address is not enough: the App turns this one down while it is being built and
    // ends up with no cloud, just as if none were set.
    store->setString(keys::kCloudServer, "http://cloud.example.org");
    game::App refused(std::move(store));
    EXPECT_EQ(refused.cloud(), nullptr) << "plain http beyond this machine stays offline";
}

}  // namespace
