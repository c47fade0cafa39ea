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
    // However often it is refreshed, a session ends this long after its sign-in.
    std::int64_t sessionLifetimeSeconds = 90 * 24 * 3600;
    HashCost hashCost = HashCost::interactive();
    AccountLimits accountLimits;
    std::size_t maxBodyBytes = 512 * 1024;
    // One user-data value: the longest list the game sends (1,552 level records) is about 100 KB.
    std::size_t maxValueBytes = 256 * 1024;
    std::size_t maxPairsPerWrite = 64;
    std::size_t maxStatisticsPerWrite = 25;
    // Failed passwords of one account from one address wait longer and longer; the same account from
    // another address does not wait for them.
    Backoff passwordBackoff;
    // Sign-ins plus registrations from one address, per window.
    int attemptsPerAddress = 60;
    std::int64_t limitWindowSeconds = 15 * 60;
    // cracklib's dictionary for new passwords; empty takes the installed one.
    std::string passwordDictionary;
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
    std::string contentType = "application/json";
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
    PasswordTooShort = 1011,
    PasswordTooCommon = 1012,
};

class Service {
  public:
    Service(AccountStore& store, ServiceConfig config);

    // Thread-safe; never throws.
    [[nodiscard]] Reply handle(const Call& call) noexcept;
    [[nodiscard]] const ServiceConfig& config() const noexcept { return config_; }
    // The refusal of a body over the cap, for an HTTP layer that stops reading it.
    [[nodiscard]] static Reply tooLarge();
    // The call checks a password (Argon2id): it is served apart from the data calls.
    [[nodiscard]] static bool hashesPassword(const Call& call) noexcept;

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
    // Starts a password try for this account from this address; refuses while it has to wait. Answers
    // the key that a right password clears.
    std::string beginPasswordTry(const std::string& email, const Call& call, std::int64_t now);
    [[nodiscard]] std::int64_t now() const;
    void sweep(std::int64_t now);

    AccountStore& store_;
    ServiceConfig config_;
    std::atomic<std::int64_t> lastSweep_{0};
};

}  // namespace cloud
