// Picks the store a connection string names.
#include "server/account_store.h"

#include <algorithm>

namespace cloud {
namespace {

// Chooses the database from the prefix of the connection string, and works out how long a key must
// wait after failed attempts. storeKind and openAccountStore use the same test, so the kind named
// in the log is the kind opened.
bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

bool postgres(std::string_view connection) {
    return startsWith(connection, "postgresql://") || startsWith(connection, "postgres://");
}

}  // namespace

std::int64_t Backoff::nextAllowed(int failures, std::int64_t lastAt) const noexcept {
    if (failures < freeFailures) return 0;
    // The limit of 30 keeps the shift within 64 bits, however many failures are counted.
    const int doublings = std::min(failures - freeFailures, 30);
    // With the defaults, 5 failures wait 2 seconds, 8 wait 16, and from 14 on the cap of 900
    // applies.
    return lastAt + std::min(maxDelaySeconds, firstDelaySeconds << doublings);
}

std::string_view storeKind(std::string_view connection) noexcept {
    return postgres(connection) ? "PostgreSQL" : "SQLite";
}

std::unique_ptr<AccountStore> openAccountStore(const std::string& connection) {
    if (postgres(connection)) return openPostgresAccountStore(connection);
    // The 7 is the length of "sqlite:"; text without that prefix is taken whole as a path.
    std::string path = startsWith(connection, "sqlite:") ? connection.substr(7) : connection;
    if (path.empty()) throw StoreError("no SQLite file named");
    return openSqliteAccountStore(path);
}

}  // namespace cloud
