// The cloud service over HTTP on this machine: sign-ins (Argon2id at its shipped cost) and user-data merges,
// on SQLite and on a throwaway PostgreSQL cluster. Requests per second are the items per second.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/temp_folder.h"
#include "server/http_server.h"
#include "server/log.h"
#include "server/service.h"
#include "support/postgres_cluster.h"

namespace {

using nlohmann::json;

// One service with its client, made anew for each run of a bench. Members are destroyed in reverse
// order, so the client and server go before the service and store they were built on, and the
// folder with the SQLite file goes last.
struct Running {
    TempFolder folder;
    std::unique_ptr<cloud::AccountStore> store;
    std::unique_ptr<cloud::Service> service;
    std::unique_ptr<cloud::HttpServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
    std::string token;

    // An empty connection string selects a SQLite file in the object's own folder; any other
    // string is opened as given.
    explicit Running(const std::string& connection) {
        cloud::log::setSink([](std::string_view) {});
        store = cloud::openAccountStore(connection.empty() ? "sqlite:" + (folder.path() / "c.db").string()
                                                           : connection);
        cloud::ServiceConfig config;
        // All requests come from the one loopback address, so the count per address is raised to
        // about a billion to keep it from ending a long run.
        config.attemptsPerAddress = 1 << 30;
        service = std::make_unique<cloud::Service>(*store, config);
        cloud::ServerOptions options;
        // Port 0 lets the system pick a free port; bind returns the one it got.
        options.port = 0;
        server = std::make_unique<cloud::HttpServer>(*service, options);
        // Binding comes before the thread starts, because the client below needs the real port
        // number.
        const int port = server->bind();
        serving = std::thread([this] { server->run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        // One connection is reused for all requests, so the cost of connecting is not part of each
        // iteration. The no-delay option keeps small writes from being held back.
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        // BM_SignIn posts this same address and password, so the two places must change together.
        // The token from the answer is what BM_MergeUserData sends as its bearer header.
        auto r = client->Post("/v1/register",
                              json{{"email", "bench@example.org"}, {"password", "pass-word-1"}}.dump(),
                              "application/json");
        token = json::parse(r->body)["sessionToken"];
    }
    // The server must stop first, since join waits for run() to return, and a thread still
    // joinable at its destruction would end the program. The log sink is put back once the serving
    // thread is done.
    ~Running() {
        server->stop();
        serving.join();
        cloud::log::setSink({});
    }
};

// The cluster is built on the first call and shared by both benches. connectionFor gets here only
// for argument 1, so a run filtered to SQLite never starts it.
testing_support::PostgresCluster& cluster() {
    static testing_support::PostgresCluster c;
    return c;
}

// Argument 0 gives an empty string, meaning SQLite. Otherwise the result is "skip" when the
// cluster did not start, or a database requested for this one call. Callers must test for "skip"
// before building a Running.
std::string connectionFor(benchmark::State& state) {
    if (state.range(0) == 0) return {};
    if (!cluster().started()) return "skip";
    return cluster().createDatabase();
}

void BM_SignIn(benchmark::State& state) {
    const std::string c = connectionFor(state);
    if (c == "skip") return state.SkipWithError(cluster().reason().c_str());
    Running r(c);
    const std::string body = json{{"email", "bench@example.org"}, {"password", "pass-word-1"}}.dump();
    for (auto _ : state) {
        auto res = r.client->Post("/v1/sign-in", body, "application/json");
        if (!res || res->status != 200) state.SkipWithError("sign-in refused");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) == 0 ? "SQLite" : "PostgreSQL");
}

void BM_MergeUserData(benchmark::State& state) {
    const std::string c = connectionFor(state);
    if (c == "skip") return state.SkipWithError(cluster().reason().c_str());
    Running r(c);
    httplib::Headers auth{{"Authorization", "Bearer " + r.token}};
    std::int64_t seq = 0;
    for (auto _ : state) {
        // Braced lists are evaluated left to right, so the increment comes before the coin text:
        // the first body carries seq 1 and Coins "1", the next 2 and "2". No request repeats an
        // earlier number within a run.
        const std::string body = json{{"seq", ++seq}, {"data", {{"Coins", std::to_string(seq)}}}}.dump();
        auto res = r.client->Post("/v1/user-data", auth, body, "application/json");
        if (!res || res->status != 200) state.SkipWithError("merge refused");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) == 0 ? "SQLite" : "PostgreSQL");
}

// Wall time: the work happens on the service's threads, not the calling one.
BENCHMARK(BM_SignIn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MergeUserData)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

}  // namespace
