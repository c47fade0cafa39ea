// One running cloud service per test on 127.0.0.1 (a free port), over SQLite or a throwaway PostgreSQL
// cluster, with a clock the test moves, and an HTTP client that speaks its JSON.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "cloud_service/loopback_socket.h"
#include "platform/temp_folder.h"
#include "server/account_store.h"
#include "server/http_server.h"
#include "server/log.h"
#include "server/service.h"
#include "support/postgres_cluster.h"

namespace cloud_test {

using nlohmann::json;

// One cluster per test process, started on first use.
inline testing_support::PostgresCluster& postgres() {
    // A local static is built when control first gets here, and freshStore gets here only for a
    // kind other than sqlite.
    static testing_support::PostgresCluster cluster;
    return cluster;
}

// The connection string of a fresh store of that kind; empty with the reason when there is none.
inline std::string freshStore(const std::string& kind, const TempFolder& folder, std::string& why) {
    if (kind == "sqlite") return "sqlite:" + (folder.path() / "cloud.db").string();
    if (!postgres().started()) {
        why = postgres().reason();
        return {};
    }
    // Every call makes another database in the shared cluster, so tests do not see each other's
    // rows.
    std::string c = postgres().createDatabase();
    if (c.empty()) why = "createdb failed";
    return c;
}

// Status 0 means that no answer came at all. Without an error object code() gives 0 and name() an
// empty text, so a comparison with an expected refusal fails instead of throwing.
struct Answer {
    int status = 0;
    json body;
    [[nodiscard]] int code() const { return body.contains("error") ? body["error"].value("code", 0) : 0; }
    [[nodiscard]] std::string name() const {
        return body.contains("error") ? body["error"].value("name", "") : "";
    }
};

// The test parameter names the kind of store. A test talks to the server through the helpers
// below; to change config or serverOptions it sets them and calls restart().
class ServiceTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        cloud::log::setSink([](std::string_view) {});
        std::string why;
        connection = freshStore(GetParam(), folder, why);
        // The skip returns from SetUp with store, service and server still null. TearDown runs all
        // the same, which is why stop() checks what exists.
        if (connection.empty()) GTEST_SKIP() << "PostgreSQL store not tested: " << why;
        store = cloud::openAccountStore(connection);
        config.hashCost = cloud::HashCost::lowest();
        // The service reads its time through this, so a test moves it by adding to clock, without
        // sleeping. The clock is atomic because server threads read it while the test thread
        // writes.
        config.now = [this] { return clock.load(); };
        start();
    }
    void TearDown() override {
        stop();
        cloud::log::setSink({});
    }

    // Serves the store with the fixture's config (tests change it before a restart).
    void start() {
        // On a second start, stop() must have run: assigning to a thread that is still joinable
        // ends the process.
        service = std::make_unique<cloud::Service>(*store, config);
        server = std::make_unique<cloud::HttpServer>(*service, serverOptions);
        // Binding happens on this thread, so the port is known before the client is built.
        port = server->bind();
        serving = std::thread([this] { server->run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    void stop() {
        // The order matters: run() has to return and its thread be joined before the server object
        // goes. A second call, as when a test stops the server itself, finds nothing to do.
        if (server) server->stop();
        if (serving.joinable()) serving.join();
        client.reset();
        server.reset();
    }
    void restart() {
        stop();
        start();
    }

    Answer call(const std::string& method, const std::string& path, const std::string& token = {},
                const std::string& body = {}) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        // Any method other than GET goes out as a POST.
        auto res = method == "GET" ? client->Get(path.c_str(), headers)
                                   : client->Post(path.c_str(), headers, body, "application/json");
        Answer a;
        if (!res) return a;
        a.status = res->status;
        // A body that is not JSON becomes a discarded value here rather than an exception.
        a.body = json::parse(res->body, nullptr, false);
        return a;
    }
    Answer post(const std::string& path, const json& body, const std::string& token = {}) {
        return call("POST", path, token, body.dump());
    }
    // A call without a session from another loopback address.
    Answer postFrom(const std::string& address, const std::string& path, const json& body) {
        const auto [status, text] = callFrom(address, port, "POST", path, body.dump());
        return {status, json::parse(text, nullptr, false)};
    }

    // Registers and answers the session token.
    std::string registerPlayer(const std::string& email, const std::string& password = "pass-word-1") {
        const Answer a = post("/v1/register", {{"email", email}, {"password", password}});
        // An ASSERT returns without a value and so cannot stand in a function that returns a
        // string.
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body.value("sessionToken", "");
    }
    std::string signIn(const std::string& email, const std::string& password = "pass-word-1") {
        const Answer a = post("/v1/sign-in", {{"email", email}, {"password", password}});
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body.value("sessionToken", "");
    }
    Answer merge(const std::string& token, std::int64_t seq, const json& data) {
        return post("/v1/user-data", {{"seq", seq}, {"data", data}}, token);
    }
    json userData(const std::string& token) {
        // Without data, as in a refusal, this is null, which differs from the empty object of an
        // account that has none yet.
        return call("GET", "/v1/user-data", token).body.value("data", json());
    }

    // Members are destroyed from the last to the first, so the server goes before the service, the
    // service before the store, and the store before the folder with its database file.
    TempFolder folder;
    std::string connection;
    std::unique_ptr<cloud::AccountStore> store;
    cloud::ServiceConfig config;
    cloud::ServerOptions serverOptions = [] {
        cloud::ServerOptions o;
        o.port = 0;
        o.threads = 4;
        o.hashThreads = 2;
        return o;
    }();
    // At the start of a rate-limit window.
    std::atomic<std::int64_t> clock{1'700'000'100};
    std::unique_ptr<cloud::Service> service;
    std::unique_ptr<cloud::HttpServer> server;
    std::thread serving;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace cloud_test
