// The cloud client against the running service, and its queue against an in-memory one.
#include "platform/cloud_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/http_client.h"
#include "platform/secret_store.h"
#include "support/cloud_service_process.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;
using platform::CloudAnswer;
using platform::CloudClient;
using testing_support::pollUntil;

// Checks which server addresses are accepted, how secrets are kept on disk, and how requests and
// answers pass through the cloud client. Answers arrive through callbacks while poll() is called,
// so every test has to keep polling. One group talks to a running service process, and the queue
// test uses a fake HTTP client that records what was sent. The session token lives in a secret
// store outside the client, which lets a second client carry on the session of the first.
TEST(ServerUrl, HttpsEverywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://cloud.example.org", true},
        {"https://cloud.example.org:8443/", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.3.4.5", true},
        {"http://localhost:9000/", true},
        {"http://[::1]:8080", true},
        {"http://cloud.example.org", false},
        {"http://10.0.0.2:8080", false},
        {"http://127.0.0.1.example.org", false},
        {"https://user:pw@cloud.example.org", false},
        {"ftp://127.0.0.1", false},
        {"", false},
        {"https://", false},
        {"http://localhost.evil.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::serverUrlAllowed(c.url), c.allowed) << c.url;
}

TEST(SecretStore, FileSecretsAreThisUsersOnly) {
    TempFolder temp;
    const auto folder = temp.path() / "secrets";
    auto secrets = platform::openFileSecretStore(folder);
    EXPECT_FALSE(secrets->read("cloud-session").has_value());
    ASSERT_TRUE(secrets->write("cloud-session", "token-1"));
    ASSERT_TRUE(secrets->write("cloud-session", "token-2"));
    // A second store opened on the same folder must see the later value, which shows that the
    // write replaced the first and reached the disk.
    EXPECT_EQ(platform::openFileSecretStore(folder)->read("cloud-session"), "token-2");

    struct stat st {};
    ASSERT_EQ(stat((folder / "cloud-session").c_str(), &st), 0);
    // The mask drops the file type bits from the mode. 0600 lets only the owner read and write;
    // the folder needs 0700 because entering it takes the execute bit.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The name becomes a file name inside the folder, so path separators would lead out of it. An
    // empty name and capital letters are refused as well.
    for (const char* name : {"../escape", "a/b", "", "Upper"})
        EXPECT_FALSE(secrets->write(name, "x")) << name;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape"));
    EXPECT_TRUE(secrets->erase("cloud-session"));
    EXPECT_FALSE(secrets->read("cloud-session").has_value());
}

// A client of the real service, polled as the game's frames would.
class CloudClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its service.
        if (!service.started())
            FAIL() << "the cloud service did not start; see " << (folder.path() / "service.log");
    }
    // Each call builds a new client on the same secret store, as a restart of the game would.
    std::unique_ptr<CloudClient> client() {
        return std::make_unique<CloudClient>(platform::makeCurlHttpClient(), service.url(), secrets.get());
    }
    // Starts one call and polls until its callback has run. If no answer comes in time the
    // expectation fails, and a default answer is returned so that the caller never reads an empty
    // optional.
    CloudAnswer wait(CloudClient& c, const std::function<void(CloudClient::Done)>& start) {
        std::optional<CloudAnswer> got;
        start([&](const CloudAnswer& a) { got = a; });
        EXPECT_TRUE(pollUntil([&] { c.poll(); }, [&] { return got.has_value(); }));
        return got.value_or(CloudAnswer{});
    }
    platform::CloudUserData download(CloudClient& c) {
        std::optional<platform::CloudUserData> got;
        c.getUserData([&](const CloudAnswer& a, const platform::CloudUserData& d) {
            // A refusal is reported here, but the data is still taken below, so the polling ends
            // at once instead of running into its time limit.
            EXPECT_TRUE(a.ok) << a.error.name;
            got = d;
        });
        EXPECT_TRUE(pollUntil([&] { c.poll(); }, [&] { return got.has_value(); }));
        return got.value_or(platform::CloudUserData{});
    }

    // The service is built with this folder's path, so the folder must be declared first. Members
    // are destroyed in reverse, so the service object goes before its folder.
    TempFolder folder;
    testing_support::CloudServiceProcess service{folder.path()};
    std::unique_ptr<platform::SecretStore> secrets = platform::makeMemorySecretStore();
};

TEST_F(CloudClientTest, WritesGoOutInOrderAndTheSessionOutlivesTheClient) {
    auto c = client();
    const CloudAnswer reg = wait(
        *c, [&](auto done) { c->registerPlayer("ana@example.org", "pass-word-1", "ana123", false, done); });
    ASSERT_TRUE(reg.ok) << reg.error.name << ' ' << reg.error.message;
    EXPECT_TRUE(c->signedIn());
    const std::string player = c->playerId();
    EXPECT_FALSE(player.empty());

    // Queued in one frame, applied one after another.
    std::vector<std::string> answers;
    // The callbacks run after the loop has ended, so i is captured by value and each answer keeps
    // its own number.
    for (int i = 1; i <= 5; ++i)
        c->updateUserData({{"Coins", std::to_string(i * 10)}, {"Step" + std::to_string(i), "x"}},
                          [&, i](const CloudAnswer& a) {
                              answers.push_back(std::to_string(i) + (a.ok ? "ok" : a.error.name));
                          });
    // idle() becomes true only when the queue has drained, so all five answers are in before their
    // order is compared.
    ASSERT_TRUE(pollUntil([&] { c->poll(); }, [&] { return c->idle(); }));
    EXPECT_EQ(answers, (std::vector<std::string>{"1ok", "2ok", "3ok", "4ok", "5ok"}));
    // All five writes set the same key, so the value 50 proves that the last one was also applied
    // last.
    EXPECT_EQ(download(*c).at("Coins"), "50");

    // A new start takes the session up again and continues its order.
    c.reset();
    // The new client is signed in before its first poll, because it reads the stored token when it
    // is built.
    auto again = client();
    EXPECT_TRUE(again->signedIn());
    EXPECT_EQ(again->playerId(), player);
    EXPECT_TRUE(wait(*again, [&](auto done) { again->updateUserData({{"Coins", "60"}}, done); }).ok);
    EXPECT_EQ(download(*again).at("Coins"), "60");
    EXPECT_TRUE(wait(*again, [&](auto done) { again->updateStatistics({{"CurrentLevel", 12}}, done); }).ok);
    EXPECT_TRUE(wait(*again, [&](auto done) { again->updateDisplayName("Ana", done); }).ok);

    again->signOut();
    EXPECT_FALSE(again->signedIn());
    EXPECT_FALSE(secrets->read("cloud-session").has_value()) << "signing out forgets the token";
    EXPECT_EQ(wait(*again,
                   [&](auto done) {
                       again->updateUserData({{"Coins", "1"}}, done);
                   })
                  .error.name,
              "NotSignedIn");
    // With the token gone from the store, a new client starts signed out.
    EXPECT_FALSE(client()->signedIn());
}

TEST_F(CloudClientTest, RefusalsCarryTheServicesCodes) {
    auto c = client();
    ASSERT_TRUE(wait(*c, [&](auto done) {
                    c->registerPlayer("ana@example.org", "pass-word-1", "", false, done);
                }).ok);
    // Registering also signs in, so the client signs out first to make the refused sign-ins start
    // from a signed-out state.
    c->signOut();
    const CloudAnswer unknown =
        wait(*c, [&](auto done) { c->signIn("bob@example.org", "pass-word-1", done); });
    EXPECT_EQ(unknown.error.code, 1001);
    EXPECT_EQ(unknown.error.name, "AccountNotFound");
    const CloudAnswer wrong = wait(*c, [&](auto done) { c->signIn("ana@example.org", "not-the-one", done); });
    EXPECT_EQ(wrong.error.name, "InvalidEmailOrPassword");
    EXPECT_FALSE(c->signedIn());
    ASSERT_TRUE(wait(*c, [&](auto done) { c->signIn("ana@example.org", "pass-word-1", done); }).ok);
    EXPECT_TRUE(wait(*c, [&](auto done) { c->deleteAccount("pass-word-1", done); }).ok);
    EXPECT_FALSE(c->signedIn()) << "a deleted account signs out";
    // After deletion the same address and password give 1001, the code of an account that never
    // existed.
    EXPECT_EQ(wait(*c, [&](auto done) { c->signIn("ana@example.org", "pass-word-1", done); }).error.code,
              1001);
}

TEST(CloudClientQueue, SignedOutSendsNothingAndOneRequestIsOnTheWireAtATime) {
    std::size_t mostOutstanding = 0;
    // The handler uses this pointer by reference. It is set right after the fake is built and
    // before the client can send, and it stays valid because the client then owns the fake.
    platform::FakeHttpClient* wire = nullptr;
    auto fake = std::make_unique<platform::FakeHttpClient>([&](const platform::HttpRequest& r) {
        // The request being answered is not yet in outstanding(), so one is added for it; a peak
        // of 1 means nothing else was under way.
        mostOutstanding = std::max(mostOutstanding, wire->outstanding() + 1);
        if (r.url.ends_with("/v1/sign-in"))
            return platform::HttpResponse{
                200, R"({"playerId":"p1","sessionToken":"tok-5521","expiresIn":3600})", {}};
        // Statistics calls are always refused as not authenticated, which is used further down to
        // end the session.
        if (r.url.ends_with("/v1/statistics"))
            return platform::HttpResponse{
                401, R"({"error":{"code":1004,"name":"NotAuthenticated","message":""}})", {}};
        return platform::HttpResponse{200, "{}", {}};
    });
    wire = fake.get();
    auto secrets = platform::makeMemorySecretStore();
    // The address ends in a slash, and the request address checked below shows that it is not
    // doubled.
    CloudClient c(std::move(fake), "http://127.0.0.1:1/", secrets.get());

    int notSignedIn = 0;
    // The comparison adds 1 or 0, so other answers leave the count alone.
    auto count = [&](const CloudAnswer& a) { notSignedIn += a.error.name == "NotSignedIn"; };
    c.updateUserData({{"Coins", "1"}}, count);
    c.updateDisplayName("x", count);
    // This callback takes the data as a second argument, so it is wrapped to reach the same
    // counter.
    c.getUserData([&](const CloudAnswer& a, const auto&) { count(a); });
    c.poll();
    EXPECT_EQ(notSignedIn, 3);
    EXPECT_TRUE(wire->sent().empty()) << "signed out: not one request";

    c.signIn("ana@example.org", "pass-word-1", {});
    c.poll();
    ASSERT_TRUE(c.signedIn());
    for (int i = 0; i < 4; ++i) c.updateUserData({{"Coins", std::to_string(i)}});
    // Only one request goes out at a time, so four queued writes need several frames.
    for (int frame = 0; frame < 10; ++frame) c.poll();
    // One sign-in and four writes make five requests.
    ASSERT_EQ(wire->sent().size(), 5u);
    EXPECT_EQ(mostOutstanding, 1u);
    for (int i = 1; i <= 4; ++i) {
        const auto& r = wire->sent()[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.authorization, "Bearer tok-5521");
        // Numbering starts at 1 with the first write after sign-in, while the coin values start at
        // 0, hence i - 1 below.
        EXPECT_EQ(json::parse(r.body)["seq"], i);
        EXPECT_EQ(json::parse(r.body)["data"]["Coins"], std::to_string(i - 1));
    }
    EXPECT_EQ(wire->sent()[0].url, "http://127.0.0.1:1/v1/sign-in");

    // The service no longer knows the session: signed out, the token forgotten, the rest dropped.
    engine::log::Capture log;
    c.updateStatistics({{"CurrentLevel", 3}});
    // Queued behind the statistics call, whose refusal ends the session before this write gets its
    // turn.
    c.updateUserData({{"Coins", "9"}}, count);
    for (int frame = 0; frame < 5; ++frame) c.poll();
    EXPECT_FALSE(c.signedIn());
    EXPECT_FALSE(secrets->read("cloud-session").has_value());
    // Only the statistics call was added to the five earlier requests; the write behind it never
    // went out.
    EXPECT_EQ(wire->sent().size(), 6u);
    // A dropped write still gets its callback, with NotSignedIn, so the count goes from 3 to 4.
    EXPECT_EQ(notSignedIn, 4);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("tok-5521"), std::string::npos) << line.text;
}

}  // namespace
