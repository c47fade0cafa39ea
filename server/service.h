// The cloud save API: accounts, sessions, user data, display names and statistics as JSON calls. It knows
// nothing of HTTP sockets (http_server.h serves it), so tests and benchmarks can also call it directly.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "server/account_store.h"
#include "server/credentials.h"

namespace cloud {

struct ServiceConfig {
    std::int64_t sessionSeconds = 7 * 24 * 3600;
    HashCost hashCost = HashCost::interactive();
    AccountLimits accountLimits;
    std::size_t maxBodyBytes = 512 * 1024;
    // One user-data value: the longest list the game sends (1,552 level records) is about 100 KB.
    std::size_t maxValueBytes = 256 * 1024;
    std::size_t maxPairsPerWrite = 64;
    std::size_t maxStatisticsPerWrite = 25;
    // Failed sign-ins of one account, and sign-ins plus registrations from one address, per window.
    int failedSignInsPerAccount = 10;
    int attemptsPerAddress = 60;
    std::int64_t limitWindowSeconds = 15 * 60;
    // Seconds since 1970; the system clock when empty.
    std::function<std::int64_t()> now;
};

// One request as the HTTP layer hands it over: the Authorization header and the peer's address.
struct Call {
    std::string method;
    std::string path;
    std::string authorization;
    std::string body;
    std::string address;
};

struct Reply {
    int status = 200;
    std::string body;
    int retryAfter = 0;  // seconds, for 429
};

// Error codes of the API; a refused call answers {"error": {"code", "name", "message"}}.
enum class ErrorCode {
    InvalidRequest = 1000,
    AccountNotFound = 1001,
    InvalidEmailOrPassword = 1002,
    EmailAddressNotAvailable = 1003,
    NotAuthenticated = 1004,
    TooManyRequests = 1005,
    RequestTooLarge = 1006,
    DataLimitExceeded = 1007,
    OutOfOrder = 1008,
    NotFound = 1009,
    InternalError = 1010,
};

class Service {
  public:
    Service(AccountStore& store, ServiceConfig config);

    // Thread-safe; never throws.
    [[nodiscard]] Reply handle(const Call& call) noexcept;
    [[nodiscard]] const ServiceConfig& config() const noexcept { return config_; }

  private:
    struct Authorized;

    Reply route(const Call& call);
    Reply registerAccount(const Call& call);
    Reply signIn(const Call& call);
    Reply signOut(const Authorized& who);
    Reply refresh(const Authorized& who);
    Reply readUserData(const Authorized& who);
    Reply writeUserData(const Authorized& who, const Call& call);
    Reply writeDisplayName(const Authorized& who, const Call& call);
    Reply writeStatistics(const Authorized& who, const Call& call);
    Reply readStatistics(const Authorized& who);
    Reply deleteAccount(const Authorized& who, const Call& call);

    Reply startSession(const Account& account);
    bool addressOverLimit(const Call& call, std::int64_t now);
    [[nodiscard]] std::int64_t now() const;
    void sweep(std::int64_t now);

    AccountStore& store_;
    ServiceConfig config_;
    std::atomic<std::int64_t> lastSweep_{0};
};

}  // namespace cloud
