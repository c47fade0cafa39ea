// kitchora_cloud: the cloud save service. Prints "listening on HOST:PORT" once it serves; stops on
// SIGTERM or SIGINT.
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "server/http_server.h"
#include "server/log.h"

namespace {

// Reads the command line into Options, opens the account store and serves until a stop signal
// arrives. parse fills the server and service settings; main then builds the store, the service
// and the server in that order, so that they are destroyed in reverse and the references between
// them stay valid. A thread of its own waits for the signals and calls stop, which makes run
// return. The exit status is 2 for a bad command line, 1 when starting or serving fails and 0
// after a stop.
constexpr const char* kUsage = R"(usage: kitchora_cloud [options]
  --listen HOST:PORT    address to serve on (default 127.0.0.1:8080; port 0 picks a free one)
  --store CONNECTION    sqlite:PATH (default sqlite:$XDG_DATA_HOME/kitchora-cloud/cloud.db)
                        or postgresql://... (a libpq connection URI; keep its password in ~/.pgpass)
  --threads N           request threads for the data calls (default 8)
  --hash-threads N      threads for sign-in, registration and account deletion (default: one per core)
  --connections-per-address N
                        open connections one address may hold (default 16; not with --trusted-proxy)
  --session-days N      how long a session lives unless refreshed (default 7)
  --session-lifetime-days N
                        a session ends this long after its sign-in, refreshed or not (default 90)
  --tls-cert FILE       serve HTTPS with this PEM certificate chain ...
  --tls-key FILE        ... and this PEM key
  --trusted-proxy ADDR  take the player's address from X-Forwarded-For when the peer is ADDR
  --content DIR         serve the files of DIR read-only under /content/ (the version table, pictures)
)";

std::string defaultStore() {
    std::string base;
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // sqlite:/home/u/.local/share/kitchora-cloud/cloud.db.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = ".";
    }
    return "sqlite:" + base + "/kitchora-cloud/cloud.db";
}

bool wholeNumber(const std::string& text, int low, int high, int& out) {
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used);
        // used is where stol stopped reading: "80x" gives 2 of 3 characters and is refused. Empty
        // text and numbers too large for a long throw and end as false too; out is written only on
        // success.
        if (used != text.size() || v < low || v > high) return false;
        out = static_cast<int>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct Options {
    cloud::ServerOptions server;
    cloud::ServiceConfig service;
    std::string store = defaultStore();
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Each flag takes a value, so a flag standing last without one is an error.
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        int n = 0;
        if (flag == "--listen") {
            // The last colon separates the port, so an IPv6 host keeps the colons of its own.
            const auto colon = value.rfind(':');
            if (colon == std::string::npos || !wholeNumber(value.substr(colon + 1), 0, 65535, n))
                return false;
            o.server.host = value.substr(0, colon);
            o.server.port = n;
        } else if (flag == "--store") {
            o.store = value;
        } else if (flag == "--threads" && wholeNumber(value, 1, 256, n)) {
            // A number out of range fails its condition, matches no later flag and ends in the
            // last branch, just as an unknown flag does.
            o.server.threads = n;
        } else if (flag == "--hash-threads" && wholeNumber(value, 1, 256, n)) {
            o.server.hashThreads = n;
        } else if (flag == "--connections-per-address" && wholeNumber(value, 1, 10000, n)) {
            o.server.connectionsPerAddress = n;
        } else if (flag == "--session-days" && wholeNumber(value, 1, 365, n)) {
            o.service.sessionSeconds = std::int64_t{n} * 24 * 3600;
        } else if (flag == "--session-lifetime-days" && wholeNumber(value, 1, 3650, n)) {
            // Days to seconds: the upper limit of 3650 days comes to 315360000.
            o.service.sessionLifetimeSeconds = std::int64_t{n} * 24 * 3600;
        } else if (flag == "--tls-cert") {
            o.server.certificateFile = value;
        } else if (flag == "--tls-key") {
            o.server.keyFile = value;
        } else if (flag == "--trusted-proxy") {
            o.server.trustedProxy = value;
        } else if (flag == "--content") {
            std::error_code ec;
            // Checked here so that a wrong folder stops the start with the usage text;
            // ContentFolder itself would accept it and answer 404 to each file request.
            if (!std::filesystem::is_directory(value, ec)) return false;
            o.server.contentFolder = value;
        } else {
            return false;
        }
    }
    // Certificate and key go together: both or neither.
    return o.server.certificateFile.empty() == o.server.keyFile.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Signals wait for their own thread; the request threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the mask of the thread that starts them, so this must come before the server
    // and its pools are created.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a connection the peer has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    // Every connection is a descriptor: take all the system allows.
    rlimit files{};
    // Raises the soft limit to the hard one; if that fails, the service goes on with the limit it
    // has.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    try {
        auto store = cloud::openAccountStore(options.store);
        cloud::log::line("store: ", cloud::storeKind(options.store));
        cloud::Service service(*store, options.service);
        cloud::HttpServer server(service, options.server);
        const int port = server.bind();
        std::printf("listening on %s:%d\n", options.server.host.c_str(), port);
        // Output to a pipe is buffered in blocks, so without the flush a program waiting for this
        // line might not see it. The socket already listens, and early connections queue until run
        // accepts them.
        std::fflush(stdout);
        std::atomic<bool> done{false};
        std::thread stopper([&] {
            const timespec tick{0, 200'000'000};
            while (!done) {
                // Returns the signal's number, or -1 when the 200 ms pass without one. The timeout
                // lets the loop look at done, which matters when run ends without a signal.
                if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) {
                    server.stop();
                    return;
                }
            }
        });
        const bool served = server.run();
        // Must be set before the join; otherwise, after a failed start, the join would wait until
        // a signal came.
        done = true;
        stopper.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        cloud::log::line("cannot start: ", e.what());
        return 1;
    }
}
