// Where the service keeps accounts, sessions, user data and statistics: one interface, an SQLite file
// (the embedded default) or a PostgreSQL database shared by several service instances. Every statement
// takes its values as parameters; nothing from a request is ever pasted into SQL.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cloud {

struct Account {
    std::int64_t id = 0;
    std::string playerId;
    std::string email;
    std::string passwordHash;
    std::string displayName;
};

// A live session; only the hash of its token is stored.
struct Session {
    std::int64_t accountId = 0;
    std::string playerId;
    std::int64_t expiresAt = 0;
};

struct Statistic {
    std::string name;
    std::int32_t value = 0;
    bool operator==(const Statistic&) const = default;
};

using UserData = std::map<std::string, std::string>;

// What one account may hold in all.
struct AccountLimits {
    std::size_t maxKeys = 256;
    std::size_t maxDataBytes = 4 * 1024 * 1024;
    std::size_t maxStatistics = 64;
};

// Every write names its session and a sequence number above the session's last one, so the writes of
// one session are applied in the order they were sent, whichever instance or thread answers them.
struct SessionWrite {
    std::string tokenHash;
    std::int64_t seq = 0;
};

enum class WriteOutcome { Applied, OutOfOrder, OverLimit };

// What a refresh gives: the session's place in the write order and its new end.
struct Renewal {
    std::int64_t lastSeq = 0;
    std::int64_t expiresAt = 0;
};

// Growing waits after failed attempts under one key: the first few are free, then each failure doubles
// the wait before the next try, up to a cap. Failures a day old are forgotten.
struct Backoff {
    int freeFailures = 5;
    std::int64_t firstDelaySeconds = 2;
    std::int64_t maxDelaySeconds = 15 * 60;
    static constexpr std::int64_t kForgetSeconds = 24 * 3600;

    // When the next attempt may come after this many failures, the last at lastAt.
    [[nodiscard]] std::int64_t nextAllowed(int failures, std::int64_t lastAt) const noexcept;
};

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Thread-safe: the service calls it from its request threads. Failures of the database throw StoreError.
class AccountStore {
  public:
    virtual ~AccountStore() = default;

    // Empty when the e-mail already has an account.
    virtual std::optional<std::int64_t> createAccount(const Account& account, std::int64_t now) = 0;
    virtual std::optional<Account> findAccount(const std::string& email) = 0;
    virtual std::optional<Account> accountById(std::int64_t accountId) = 0;
    // Removes the account with its sessions, user data and statistics.
    virtual void deleteAccount(std::int64_t accountId) = 0;

    // expiresAt comes first, endsAt bounds every renewal.
    virtual void addSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt,
                            std::int64_t endsAt) = 0;
    // A session that exists and has not expired at now.
    virtual std::optional<Session> findSession(const std::string& tokenHash, std::int64_t now) = 0;
    virtual void removeSession(const std::string& tokenHash) = 0;
    // Replaces a live session by a new token that keeps its place in the write order, expiring at
    // expiresAt or at the session's end, whichever is first; empty when the old one is gone, expired or
    // at its end.
    virtual std::optional<Renewal> renewSession(const std::string& oldHash, const std::string& newHash,
                                                std::int64_t now, std::int64_t expiresAt) = 0;
    // Drops the sessions that expired by now, and attempt windows and failures older than a day.
    virtual void removeExpiredSessions(std::int64_t now) = 0;

    [[nodiscard]] virtual UserData userData(std::int64_t accountId) = 0;
    // Merges the pairs into the account's data, leaving other keys alone; all or nothing.
    virtual WriteOutcome mergeUserData(const SessionWrite& write, std::int64_t accountId,
                                       const UserData& pairs, const AccountLimits& limits) = 0;
    virtual WriteOutcome setDisplayName(const SessionWrite& write, std::int64_t accountId,
                                        const std::string& name) = 0;
    virtual WriteOutcome updateStatistics(const SessionWrite& write, std::int64_t accountId,
                                          const std::vector<Statistic>& values,
                                          const AccountLimits& limits) = 0;
    [[nodiscard]] virtual std::vector<Statistic> statistics(std::int64_t accountId) = 0;

    // Counts one attempt under key in the fixed window of windowSeconds that holds now; returns the
    // window's count including this one. Shared by every instance on the same database.
    virtual int countAttempt(const std::string& key, std::int64_t now, std::int64_t windowSeconds) = 0;
    // The same count without adding one.
    [[nodiscard]] virtual int attempts(const std::string& key, std::int64_t now,
                                       std::int64_t windowSeconds) = 0;

    // Starts an attempt under key: counted as failed until clearFailures, unless the key still has to
    // wait after its failures; then nothing is counted and the answer is the seconds left (else 0). One
    // step, so parallel tries cannot slip past the wait.
    virtual std::int64_t beginAttempt(const std::string& key, std::int64_t now, const Backoff& backoff) = 0;
    // The attempt succeeded: the key starts over.
    virtual void clearFailures(const std::string& key) = 0;
};

// "sqlite:PATH" (or a plain path) opens an SQLite file, created with its folder when missing;
// "postgresql://..." or "postgres://..." connects to PostgreSQL. Throws StoreError.
[[nodiscard]] std::unique_ptr<AccountStore> openAccountStore(const std::string& connection);
[[nodiscard]] std::unique_ptr<AccountStore> openSqliteAccountStore(const std::string& path);
[[nodiscard]] std::unique_ptr<AccountStore> openPostgresAccountStore(const std::string& connection);

// Which kind a connection string names, for the log (the string itself may hold a password).
[[nodiscard]] std::string_view storeKind(std::string_view connection) noexcept;

}  // namespace cloud
