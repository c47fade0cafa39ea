// What slow, idle and crowding connections can do to the service: hold no worker, and end at their
// deadlines or at the per-address cap while other addresses are answered. Counts are small and waits
// generous; nothing here measures speed.
#include <chrono>
#include <cstdlib>
#include <vector>

#include "cloud_service/loopback_socket.h"
#include "cloud_service/service_fixture.h"

namespace cloud_test {
namespace {

using namespace std::chrono_literals;

class ConnectionTest : public ServiceTest {
  protected:
    // Answers within a wait far longer than any answer needs, far shorter than a held-up one takes.
    Answer promptly(const std::string& method, const std::string& path, const std::string& token = {},
                    const std::string& body = {}) {
        client->set_connection_timeout(5, 0);
        client->set_read_timeout(5, 0);
        return call(method, path, token, body);
    }
};

TEST_P(ConnectionTest, SlowSocketsHoldNoWorker) {
    serverOptions.threads = 2;
    serverOptions.hashThreads = 1;
    serverOptions.connectionsPerAddress = 16;
    restart();
    const std::string token = registerPlayer("ana@example.org");
    // Eight times the workers: half stop inside their headers, half inside their bodies.
    std::vector<LoopbackSocket> slow;
    for (int i = 0; i < 24; ++i) {
        slow.emplace_back("127.0.0." + std::to_string(2 + i % 3), port);
        ASSERT_TRUE(slow.back().connected());
        slow.back().send(i % 2 ? std::string("GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: ")
                               : std::string("POST /v1/sign-in HTTP/1.1\r\nContent-Length: 900\r\n\r\n{\"e"));
    }
    for (int round = 0; round < 3; ++round) {
        for (auto& s : slow) s.send("a");
        EXPECT_EQ(promptly("GET", "/v1/health").status, 200) << round;
        EXPECT_EQ(promptly("POST", "/v1/sign-in", {},
                           json{{"email", "ana@example.org"}, {"password", "pass-word-1"}}.dump())
                      .status,
                  200);
        EXPECT_EQ(promptly("POST", "/v1/user-data", token,
                           json{{"seq", round + 1}, {"data", {{"Coins", std::to_string(round)}}}}.dump())
                      .status,
                  200);
    }
}

TEST_P(ConnectionTest, OneAddressIsCappedAndTheOthersAnswered) {
    serverOptions.connectionsPerAddress = 4;
    serverOptions.headerSeconds = 60;
    restart();
    std::vector<LoopbackSocket> crowd;
    for (int i = 0; i < 10; ++i) crowd.emplace_back("127.0.0.5", port);
    // The six over the cap are closed at once; the four within it stay.
    std::vector<bool> closed(crowd.size(), false);
    int count = 0;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (count < 6 && std::chrono::steady_clock::now() < until) {
        for (std::size_t i = 0; i < crowd.size(); ++i)
            if (!closed[i] && crowd[i].closedWithin(10ms)) {
                closed[i] = true;
                ++count;
            }
    }
    EXPECT_EQ(count, 6);
    EXPECT_EQ(promptly("GET", "/v1/health").status, 200);
    EXPECT_EQ(callFrom("127.0.0.6", port, "GET", "/v1/health").first, 200);
    for (std::size_t i = 0; i < crowd.size(); ++i)
        if (!closed[i]) {
            EXPECT_FALSE(crowd[i].closedWithin(100ms)) << "within the cap, held until its deadline";
        }
    EXPECT_EQ(callFrom("127.0.0.5", port, "GET", "/v1/health").first, 0) << "the fifth is refused";
}

TEST_P(ConnectionTest, SlowHeadersAndBodiesAreCutAtTheirDeadlines) {
    serverOptions.headerSeconds = 1;
    serverOptions.requestSeconds = 2;
    restart();
    LoopbackSocket headers("127.0.0.2", port), body("127.0.0.3", port), idle("127.0.0.4", port);
    headers.send("GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    body.send("POST /v1/user-data HTTP/1.1\r\nHost: x\r\nContent-Length: 900\r\n\r\n{");
    // Each keeps sending a byte now and then; the deadline is on the whole, not on the silence.
    bool headersCut = false, bodyCut = false;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while ((!headersCut || !bodyCut) && std::chrono::steady_clock::now() < until) {
        if (!headersCut) {
            headers.send("a");
            headersCut = headers.closedWithin(100ms);
        }
        if (!bodyCut) {
            body.send(" ");
            bodyCut = body.closedWithin(100ms);
        }
    }
    EXPECT_TRUE(headersCut);
    EXPECT_TRUE(bodyCut);
    EXPECT_TRUE(idle.closedWithin(20s)) << "a connection that never sends ends too";
    EXPECT_EQ(promptly("GET", "/v1/health").status, 200);
}

TEST_P(ConnectionTest, ServesHttpsWithTheGivenCertificate) {
    const auto key = folder.path() / "key.pem", certificate = folder.path() / "cert.pem";
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout " + key.string() +
        " -out " + certificate.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl makes the test's certificate (scripts/deps.sh)";
    serverOptions.certificateFile = certificate.string();
    serverOptions.keyFile = key.string();
    restart();
    httplib::SSLClient tls("127.0.0.1", port);
    tls.enable_server_certificate_verification(false);
    tls.set_read_timeout(10, 0);
    const auto health = tls.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, R"({"ok":true})");
    EXPECT_EQ(promptly("GET", "/v1/health").status, 0) << "no plain HTTP on the HTTPS port";
}

TEST_P(ConnectionTest, BehindATrustedProxyTheForwardedAddressCounts) {
    serverOptions.trustedProxy = "127.0.0.1";
    serverOptions.connectionsPerAddress = 4;
    config.passwordBackoff = {2, 60, 60};
    restart();
    registerPlayer("ana@example.org", "ana-password");
    const auto signIn = [&](const std::string& peer, const std::string& forwarded, const char* password) {
        const json body = {{"email", "ana@example.org"}, {"password", password}};
        return callFrom(peer, port, "POST", "/v1/sign-in", body.dump(),
                        "X-Forwarded-For: 127.0.0.200, " + forwarded + "\r\n")
            .first;
    };
    // The proxy's last hop names the player; the guesser waits, the owner behind the same proxy does not.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(signIn("127.0.0.1", "127.0.0.9", "guess-1234"), 401);
    EXPECT_EQ(signIn("127.0.0.1", "127.0.0.9", "ana-password"), 429);
    EXPECT_EQ(signIn("127.0.0.1", "127.0.0.10", "ana-password"), 200);
    // Anyone else's header is not believed: its tries count for its own address.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(signIn("127.0.0.2", "127.0.0.10", "guess-1234"), 401);
    EXPECT_EQ(signIn("127.0.0.2", "127.0.0.10", "ana-password"), 429);
    EXPECT_EQ(signIn("127.0.0.1", "127.0.0.10", "ana-password"), 200);

    // Every connection is the proxy's: no per-address cap on it.
    std::vector<LoopbackSocket> pool;
    for (int i = 0; i < 12; ++i) pool.emplace_back("127.0.0.1", port);
    EXPECT_EQ(promptly("GET", "/v1/health").status, 200);
    for (auto& s : pool) EXPECT_FALSE(s.closedWithin(20ms));
}

INSTANTIATE_TEST_SUITE_P(Http, ConnectionTest, ::testing::Values("sqlite"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace cloud_test
