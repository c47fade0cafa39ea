// The in-memory HTTP client and the check of a server address.
#include "platform/http_client.h"

#include <algorithm>
#include <cctype>

namespace platform {

// Answers requests in memory and decides which server addresses are acceptable. send asks the
// handler at once but only queues the answer, and deliver later hands the queued answers to their
// callbacks in request order. The address check stands apart and shares no state with the client.
void FakeHttpClient::send(HttpRequest request, Done done) {
    HttpResponse answer = handler_ ? handler_(request) : HttpResponse{0, {}, "no handler"};
    sent_.push_back(std::move(request));
    waiting_.emplace_back(std::move(answer), std::move(done));
}

void FakeHttpClient::deliver() {
    // The queue is moved out first, so a callback may call send; that answer waits for the next
    // deliver.
    auto ready = std::move(waiting_);
    waiting_.clear();
    for (auto& [answer, done] : ready)
        if (done) done(answer);
}

namespace {

bool loopback(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.substr(0, 4) != "127.") return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}

}  // namespace

bool serverUrlAllowed(std::string_view url) {
    const bool secure = url.substr(0, 8) == "https://";
    const bool plain = url.substr(0, 7) == "http://";
    if (!secure && !plain) return false;
    std::string_view rest = url.substr(secure ? 8 : 7);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    if (std::any_of(authority.begin(), authority.end(), [](char c) { return c <= ' ' || c == 0x7f; }))
        return false;
    std::string_view host = authority;
    if (host.front() == '[') {
        // The brackets stay, to match "[::1]". Without a closing one, npos + 1 wraps to 0, the
        // host comes out empty and the address is refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return false;
    return secure || loopback(host);
}

}  // namespace platform
