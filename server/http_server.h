// Serves the API over HTTP (or HTTPS with a certificate) on one address, from a pool of threads.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "server/service.h"

namespace httplib {
class Server;
}

namespace cloud {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0 picks a free port
    int threads = 8;
    // Both set: HTTPS with this certificate chain and key (PEM files).
    std::string certificateFile, keyFile;
    // The address of a reverse proxy whose X-Forwarded-For names the player's address; empty trusts none.
    std::string trustedProxy;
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

  private:
    Service& service_;
    ServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> runs_{false}, stopped_{false};
};

}  // namespace cloud
