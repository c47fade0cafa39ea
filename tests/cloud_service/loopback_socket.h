// A raw connection to the service from a loopback address of the test's choosing (127.0.0.2 and so on are
// all this machine), for calls from another address and for sockets that send slowly or not at all.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace cloud_test {

class LoopbackSocket {
  public:
    LoopbackSocket(const std::string& from, int port) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{}, remote{};
        local.sin_family = remote.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        remote.sin_port = htons(static_cast<std::uint16_t>(port));
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            if (fd_ >= 0) close(fd_);
            fd_ = -1;
        }
    }
    ~LoopbackSocket() {
        if (fd_ >= 0) close(fd_);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    LoopbackSocket(LoopbackSocket&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }

    [[nodiscard]] bool connected() const noexcept { return fd_ >= 0; }
    bool send(std::string_view text) {
        return fd_ >= 0 &&
               ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // What arrives until the service closes the connection or the wait runs out.
    std::string read(std::chrono::milliseconds wait, bool* closed = nullptr) {
        std::string out;
        const auto until = std::chrono::steady_clock::now() + wait;
        if (closed) *closed = false;
        while (fd_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (closed) *closed = true;
                break;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    // The service ended the connection within the wait (whatever it sent first).
    bool closedWithin(std::chrono::milliseconds wait) {
        bool closed = false;
        read(wait, &closed);
        return closed;
    }

  private:
    int fd_ = -1;
};

// One whole call from that address: the status and the body ({} when there is no answer).
inline std::pair<int, std::string> callFrom(const std::string& from, int port, const std::string& method,
                                            const std::string& path, const std::string& body = {},
                                            const std::string& headers = {}) {
    LoopbackSocket s(from, port);
    s.send(method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body);
    const std::string answer = s.read(std::chrono::seconds(20));
    const auto space = answer.find(' ');
    const auto split = answer.find("\r\n\r\n");
    if (space == std::string::npos || split == std::string::npos) return {0, {}};
    return {std::stoi(answer.substr(space + 1, 3)), answer.substr(split + 4)};
}

}  // namespace cloud_test
