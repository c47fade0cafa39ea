// The API on cpp-httplib: one route for every path, bodies capped before they are read, one log line per
// request holding its method, path and status only.
#include "server/http_server.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "server/log.h"

namespace cloud {
namespace {

// The player's address: the peer's, or the last hop a trusted proxy names.
std::string addressOf(const httplib::Request& req, const std::string& trustedProxy) {
    if (trustedProxy.empty() || req.remote_addr != trustedProxy) return req.remote_addr;
    const std::string forwarded = req.get_header_value("X-Forwarded-For");
    const auto comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    return last.empty() ? req.remote_addr : last;
}

}  // namespace

HttpServer::HttpServer(Service& service, ServerOptions options)
    : service_(service), options_(std::move(options)) {
    if (!options_.certificateFile.empty() && !options_.keyFile.empty()) {
        server_ =
            std::make_unique<httplib::SSLServer>(options_.certificateFile.c_str(), options_.keyFile.c_str());
        if (!server_->is_valid()) throw std::runtime_error("the certificate or its key cannot be read");
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    const int threads = options_.threads > 0 ? options_.threads : 1;
    server_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    // A little above the service's own cap, so the service answers with its JSON refusal.
    server_->set_payload_max_length(service_.config().maxBodyBytes + 1);
    // Small JSON answers: no waiting for a full segment.
    server_->set_tcp_nodelay(true);
    server_->set_read_timeout(10, 0);
    server_->set_write_timeout(10, 0);

    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        Call call{req.method, req.path, req.get_header_value("Authorization"), req.body,
                  addressOf(req, options_.trustedProxy)};
        Reply reply = service_.handle(call);
        res.status = reply.status;
        if (reply.retryAfter > 0) res.set_header("Retry-After", std::to_string(reply.retryAfter));
        res.set_header("Cache-Control", "no-store");
        res.set_content(reply.body, "application/json");
    };
    server_->Get(R"(/.*)", handler);
    server_->Post(R"(/.*)", handler);
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        log::line(req.method, ' ', req.path, ' ', res.status);
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const int code = res.status == 413 ? 1006 : 1000;
        const char* name = res.status == 413 ? "RequestTooLarge" : "InvalidRequest";
        res.set_content(std::string(R"({"error":{"code":)") + std::to_string(code) + R"(,"name":")" + name +
                            R"(","message":"the request was refused"}})",
                        "application/json");
    });
}

HttpServer::~HttpServer() {
    stop();
}

int HttpServer::bind() {
    int port = options_.port;
    if (port == 0) {
        port = server_->bind_to_any_port(options_.host);
    } else if (!server_->bind_to_port(options_.host, port)) {
        port = -1;
    }
    if (port < 0)
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    return port;
}

bool HttpServer::run() {
    runs_ = true;
    if (stopped_) {
        runs_ = false;
        return true;
    }
    const bool served = server_->listen_after_bind();
    runs_ = false;
    return served;
}

// A stop that comes while run() is still on its way into the accept loop waits for it, or the loop would
// start after the stop and never end.
void HttpServer::stop() {
    if (!server_) return;
    stopped_ = true;
    while (runs_ && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
}

}  // namespace cloud
