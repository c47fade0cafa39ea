// HTTP requests off the game's thread: sent one after another in the order given, their answers handed
// back on the game's thread when it calls deliver() (once a frame), so the game never waits on the network.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::string authorization;  // the whole header value; a secret, never logged
    std::string body;           // JSON
    std::size_t maxBytes = 0;   // a longer answer fails; 0: the client's own cap
};

// status 0: no answer came (error says why, without the request's contents).
struct HttpResponse {
    int status = 0;
    std::string body;
    std::string error;
};

class HttpClient {
  public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual void send(HttpRequest request, Done done) = 0;
    // Runs the callbacks of the answers that have arrived, in the order of their requests.
    virtual void deliver() = 0;
    // Requests sent whose callbacks have not run yet.
    [[nodiscard]] virtual std::size_t outstanding() const = 0;
};

// libcurl on one worker thread. Answers larger than a few MB are cut off as failures.
[[nodiscard]] std::unique_ptr<HttpClient> makeCurlHttpClient();

// In memory: the handler answers each request at send; the answer waits for deliver() like a real one.
class FakeHttpClient final : public HttpClient {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    explicit FakeHttpClient(Handler handler) : handler_(std::move(handler)) {}
    void send(HttpRequest request, Done done) override;
    void deliver() override;
    [[nodiscard]] std::size_t outstanding() const override { return waiting_.size(); }
    [[nodiscard]] const std::vector<HttpRequest>& sent() const noexcept { return sent_; }

  private:
    Handler handler_;
    std::vector<HttpRequest> sent_;
    std::deque<std::pair<HttpResponse, Done>> waiting_;
};

// A server address the game may talk to: https, or plain http to this machine only
// (127.0.0.0/8, [::1], localhost). No user name or password in it.
[[nodiscard]] bool serverUrlAllowed(std::string_view url);

}  // namespace platform
