// Serves the API over HTTP (or HTTPS with a certificate) on one address. A few event threads hold every
// connection, so a slow or idle socket costs memory, not a thread; finished requests go to the request
// threads, and the calls that hash a password to a pool of their own, so data calls never wait behind
// sign-ins.
#pragma once

#include <memory>
#include <string>

#include "server/service.h"

namespace cloud {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0 picks a free port
    // Request threads for the data calls.
    int threads = 8;
    // Threads for register, sign-in and account deletion (Argon2id); 0 gives one per core.
    int hashThreads = 0;
    // Threads that read and write the sockets.
    int eventThreads = 2;
    // Open connections from one address (not applied with a trusted proxy: every connection is its).
    int connectionsPerAddress = 16;
    int maxConnections = 4096;
    // A request's headers must be in within headerSeconds of its start, and the whole request within
    // requestSeconds; a connection with nothing moving closes after idleSeconds.
    int headerSeconds = 10;
    int requestSeconds = 30;
    int idleSeconds = 30;
    // Both set: HTTPS with this certificate chain and key (PEM files).
    std::string certificateFile, keyFile;
    // The address of a reverse proxy whose X-Forwarded-For names the player's address; empty trusts none.
    std::string trustedProxy;
    // A folder whose files are served read-only under /content/ (the version table, pictures); empty
    // serves none.
    std::string contentFolder;
};

class HttpServer {
  public:
    HttpServer(Service& service, ServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address; returns the port (the chosen one for port 0). Throws when it cannot.
    int bind();
    // Serves until stop(); false when serving failed.
    bool run();
    void stop();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace cloud
