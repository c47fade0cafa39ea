// The account store in one SQLite file (WAL mode), one connection behind a lock.
#include <sqlite3.h>

#include <filesystem>
#include <mutex>

#include "server/account_store.h"

namespace cloud {
namespace {

// Run at each open: IF NOT EXISTS leaves existing tables as they are, so a new column in an old
// file needs its own step, as in addSessionEnds(). SQLite keeps the foreign_keys setting per
// connection, so it has to be set here each time for the cascades to work.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  display_name TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL,
  last_seq INTEGER NOT NULL DEFAULT 0,
  ends_at INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS user_data (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (account_id, key));
CREATE TABLE IF NOT EXISTS statistics (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (account_id, name));
CREATE TABLE IF NOT EXISTS attempts (
  key TEXT PRIMARY KEY,
  window_start INTEGER NOT NULL,
  count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS failures (
  key TEXT PRIMARY KEY,
  count INTEGER NOT NULL,
  last_at INTEGER NOT NULL);
)sql";

// One statement of one call: bound by position, finalized at the end of the call.
class Query {
  public:
    Query(sqlite3* db, const char* sql) : db_(db) {
        // On an error SQLite leaves stmt_ null, so throwing from the constructor, which skips the
        // destructor, leaks no statement.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail("prepare");
    }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Parameters count from 1, like ?1 in the SQL, while the result columns of integer() and
    // text() count from 0.
    Query& bind(int i, std::int64_t v) {
        check(sqlite3_bind_int64(stmt_, i, v));
        return *this;
    }
    Query& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the
        // statement runs.
        check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while a row is there to read.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail("step");
    }
    void run() {
        // Steps until SQLite reports the end, so that an error on the last step is thrown too and
        // not lost in the finalizer.
        while (step()) {
        }
    }
    [[nodiscard]] std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    [[nodiscard]] std::string text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The length is asked for after sqlite3_column_text, which may convert the value first.
        // NULL reads as an empty string.
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    // SQLite counts per connection, not per statement: this is the result of the last finished
    // INSERT, UPDATE or DELETE, so read it before another write runs.
    [[nodiscard]] int changes() const { return sqlite3_changes(db_); }

  private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail("bind");
    }
    [[noreturn]] void fail(const char* what) const {
        throw StoreError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Each public override holds lock_ from start to end, and the private helpers rely on that. The
// mutex is not recursive: an override that called another one would deadlock.
class SqliteAccountStore final : public AccountStore {
  public:
    explicit SqliteAccountStore(const std::string& path) {
        std::error_code ec;
        const auto folder = std::filesystem::path(path).parent_path();
        // The folder is empty for a bare file name. An error here is not reported by itself; if
        // the folder is missing, the open below fails and throws.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when the open fails. The message belongs to
            // it, so it is copied before the close, and the close is needed here because a
            // throwing constructor never reaches the destructor.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open the SQLite store: " + why);
        }
        // Milliseconds to wait for a lock held by another connection before failing. Set before
        // the schema runs, since that may already meet such a lock.
        sqlite3_busy_timeout(db_, 5000);
        exec(kSchema);
        addSessionEnds();
    }
    ~SqliteAccountStore() override { sqlite3_close(db_); }

    // Answers the new row id, or nothing when the email is taken; a.id is not used. Only the email
    // conflict is handled this way: a player_id that already exists breaks its UNIQUE rule and
    // throws StoreError.
    std::optional<std::int64_t> createAccount(const Account& a, std::int64_t now) override {
        std::lock_guard guard(lock_);
        Query q(db_,
                "INSERT INTO accounts(player_id, email, password_hash, display_name, created_at) "
                "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(email) DO NOTHING");
        q.bind(1, a.playerId)
            .bind(2, a.email)
            .bind(3, a.passwordHash)
            .bind(4, a.displayName)
            .bind(5, now)
            .run();
        // Checked first because after a skipped insert sqlite3_last_insert_rowid would still give
        // the id of an earlier one.
        if (q.changes() == 0) return std::nullopt;
        return sqlite3_last_insert_rowid(db_);
    }

    std::optional<Account> findAccount(const std::string& email) override {
        std::lock_guard guard(lock_);
        Query q(db_,
                "SELECT id, player_id, email, password_hash, display_name FROM accounts WHERE email = ?1");
        q.bind(1, email);
        if (!q.step()) return std::nullopt;
        return Account{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
    }

    std::optional<Account> accountById(std::int64_t id) override {
        std::lock_guard guard(lock_);
        Query q(db_, "SELECT id, player_id, email, password_hash, display_name FROM accounts WHERE id = ?1");
        q.bind(1, id);
        if (!q.step()) return std::nullopt;
        return Account{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
    }

    // Removes the account and its rows together or not at all; an unknown id is no error. SQLite
    // may hand out a deleted id again here (no AUTOINCREMENT), so rows left behind could fall to a
    // later account.
    void deleteAccount(std::int64_t id) override {
        std::lock_guard guard(lock_);
        Transaction t(*this);
        for (const char* sql :
             {"DELETE FROM user_data WHERE account_id = ?1", "DELETE FROM statistics WHERE account_id = ?1",
              "DELETE FROM sessions WHERE account_id = ?1", "DELETE FROM accounts WHERE id = ?1"}) {
            Query q(db_, sql);
            q.bind(1, id).run();
        }
        t.commit();
    }

    // last_seq starts at its default of 0, so the first write that claim() accepts in a new
    // session needs a seq of at least 1.
    void addSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt,
                    std::int64_t endsAt) override {
        std::lock_guard guard(lock_);
        Query q(db_,
                "INSERT INTO sessions(token_hash, account_id, expires_at, ends_at) VALUES(?1, ?2, ?3, ?4)");
        q.bind(1, tokenHash).bind(2, accountId).bind(3, expiresAt).bind(4, endsAt).run();
    }

    // A session with expires_at 1000 is found at 999 and no longer at 1000, which matches the <=
    // in removeExpiredSessions(). ends_at is not looked at here, because renewSession() never
    // moves expires_at past it.
    std::optional<Session> findSession(const std::string& tokenHash, std::int64_t now) override {
        std::lock_guard guard(lock_);
        Query q(db_,
                "SELECT s.account_id, a.player_id, s.expires_at FROM sessions s JOIN accounts a ON a.id = "
                "s.account_id "
                "WHERE s.token_hash = ?1 AND s.expires_at > ?2");
        q.bind(1, tokenHash).bind(2, now);
        if (!q.step()) return std::nullopt;
        return Session{q.integer(0), q.text(1), q.integer(2)};
    }

    void removeSession(const std::string& tokenHash) override {
        std::lock_guard guard(lock_);
        Query q(db_, "DELETE FROM sessions WHERE token_hash = ?1");
        q.bind(1, tokenHash).run();
    }

    // Swaps the token hash in the same row, so the old token stops working at once while account,
    // last_seq and ends_at carry over. With ends_at 1000, a renewal at 900 that asks for 1500 gets
    // 1000. Answers nothing for an unknown, expired or ended session.
    std::optional<Renewal> renewSession(const std::string& oldHash, const std::string& newHash,
                                        std::int64_t now, std::int64_t expiresAt) override {
        std::lock_guard guard(lock_);
        Query q(db_,
                "UPDATE sessions SET token_hash = ?2, expires_at = MIN(?4, ends_at) "
                "WHERE token_hash = ?1 AND expires_at > ?3 AND ends_at > ?3 RETURNING last_seq, expires_at");
        q.bind(1, oldHash).bind(2, newHash).bind(3, now).bind(4, expiresAt);
        std::optional<Renewal> renewed;
        if (q.step()) renewed = Renewal{q.integer(0), q.integer(1)};
        // After a returned row the statement is not finished yet; stepping it to the end completes
        // the update and lets a late error throw.
        q.run();
        return renewed;
    }

    void removeExpiredSessions(std::int64_t now) override {
        std::lock_guard guard(lock_);
        Query q(db_, "DELETE FROM sessions WHERE expires_at <= ?1");
        q.bind(1, now).run();
        // Attempt windows are shorter than a day.
        Query a(db_, "DELETE FROM attempts WHERE window_start < ?1");
        a.bind(1, now - 86400).run();
        Query f(db_, "DELETE FROM failures WHERE last_at < ?1");
        // The counterpart of the last_at >= test in beginAttempt(): only rows which that test
        // would ignore anyway are deleted.
        f.bind(1, now - Backoff::kForgetSeconds).run();
    }

    UserData userData(std::int64_t accountId) override {
        std::lock_guard guard(lock_);
        Query q(db_, "SELECT key, value FROM user_data WHERE account_id = ?1");
        q.bind(1, accountId);
        UserData out;
        while (q.step()) out.emplace(q.text(0), q.text(1));
        return out;
    }

    // Adds or replaces the given keys and leaves the others alone. A return before commit() undoes
    // the claimed seq as well as the pairs, so a write that was over the limit does not use up its
    // number.
    WriteOutcome mergeUserData(const SessionWrite& w, std::int64_t accountId, const UserData& pairs,
                               const AccountLimits& limits) override {
        std::lock_guard guard(lock_);
        Transaction t(*this);
        if (!claim(w, accountId)) return WriteOutcome::OutOfOrder;
        for (const auto& [key, value] : pairs) {
            Query q(db_,
                    "INSERT INTO user_data(account_id, key, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(account_id, key) DO UPDATE SET value = excluded.value");
            q.bind(1, accountId).bind(2, key).bind(3, value).run();
        }
        // Measured after the write, so a replaced value counts only at its new size: with 60 and
        // 30 bytes stored, replacing the 60 by 50 gives 80. The cast makes LENGTH count bytes, not
        // characters, and COALESCE turns the NULL sum of no rows into 0.
        Query total(db_,
                    "SELECT COUNT(*), COALESCE(SUM(LENGTH(CAST(value AS BLOB))), 0) FROM user_data WHERE "
                    "account_id = ?1");
        total.bind(1, accountId);
        total.step();
        // Exactly at a limit still passes. Keys count by number only; their own length is not part
        // of the bytes.
        if (static_cast<std::size_t>(total.integer(0)) > limits.maxKeys ||
            static_cast<std::size_t>(total.integer(1)) > limits.maxDataBytes)
            return WriteOutcome::OverLimit;
        t.commit();
        return WriteOutcome::Applied;
    }

    WriteOutcome setDisplayName(const SessionWrite& w, std::int64_t accountId,
                                const std::string& name) override {
        std::lock_guard guard(lock_);
        Transaction t(*this);
        // The claim and the new name share one transaction, so the seq is taken only if the name
        // is saved.
        if (!claim(w, accountId)) return WriteOutcome::OutOfOrder;
        Query q(db_, "UPDATE accounts SET display_name = ?2 WHERE id = ?1");
        q.bind(1, accountId).bind(2, name).run();
        t.commit();
        return WriteOutcome::Applied;
    }

    WriteOutcome updateStatistics(const SessionWrite& w, std::int64_t accountId,
                                  const std::vector<Statistic>& values,
                                  const AccountLimits& limits) override {
        std::lock_guard guard(lock_);
        Transaction t(*this);
        if (!claim(w, accountId)) return WriteOutcome::OutOfOrder;
        // Values replace the stored ones and are not added up. If a name occurs twice in the list,
        // the later entry wins.
        for (const auto& s : values) {
            Query q(db_,
                    "INSERT INTO statistics(account_id, name, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(account_id, name) DO UPDATE SET value = excluded.value");
            q.bind(1, accountId).bind(2, s.name).bind(3, s.value).run();
        }
        Query count(db_, "SELECT COUNT(*) FROM statistics WHERE account_id = ?1");
        count.bind(1, accountId);
        count.step();
        // Only the number of names is limited. Leaving here without commit() rolls back the claim
        // and all values of this call.
        if (static_cast<std::size_t>(count.integer(0)) > limits.maxStatistics) return WriteOutcome::OverLimit;
        t.commit();
        return WriteOutcome::Applied;
    }

    std::vector<Statistic> statistics(std::int64_t accountId) override {
        std::lock_guard guard(lock_);
        Query q(db_, "SELECT name, value FROM statistics WHERE account_id = ?1 ORDER BY name");
        q.bind(1, accountId);
        std::vector<Statistic> out;
        while (q.step()) out.push_back({q.text(0), static_cast<std::int32_t>(q.integer(1))});
        return out;
    }

    // Reads the count without adding to it. Windows start at multiples of their length: with a
    // window of 900, a now of 1000 belongs to the one starting at 900, and from 1800 on the old
    // row no longer matches and the answer is 0.
    int attempts(const std::string& key, std::int64_t now, std::int64_t window) override {
        std::lock_guard guard(lock_);
        Query q(db_, "SELECT count FROM attempts WHERE key = ?1 AND window_start = ?2");
        q.bind(1, key).bind(2, now - now % window);
        return q.step() ? static_cast<int>(q.integer(0)) : 0;
    }

    // Counts this attempt and answers the total including it. A key has one row, so a new window
    // overwrites the old one and starts again at 1; use the same window length for a key, or its
    // starts may differ and reset the count.
    int countAttempt(const std::string& key, std::int64_t now, std::int64_t window) override {
        std::lock_guard guard(lock_);
        Query q(db_,
                "INSERT INTO attempts(key, window_start, count) VALUES(?1, ?2, 1) "
                "ON CONFLICT(key) DO UPDATE SET "
                "count = CASE WHEN attempts.window_start = excluded.window_start THEN attempts.count + 1 "
                "ELSE 1 END, "
                "window_start = excluded.window_start "
                "RETURNING count");
        q.bind(1, key).bind(2, now - now % window);
        const int count = q.step() ? static_cast<int>(q.integer(0)) : 1;
        q.run();
        return count;
    }

    // Answers the seconds still to wait, or 0 when the try may go ahead. The try is recorded as a
    // failure before its outcome is known, so parallel tries each see the ones before them;
    // clearFailures() removes the record.
    std::int64_t beginAttempt(const std::string& key, std::int64_t now, const Backoff& backoff) override {
        std::lock_guard guard(lock_);
        Transaction t(*this);
        Query q(db_, "SELECT count, last_at FROM failures WHERE key = ?1 AND last_at >= ?2");
        q.bind(1, key).bind(2, now - Backoff::kForgetSeconds);
        const int failures = q.step() ? static_cast<int>(q.integer(0)) : 0;
        // The row's columns are readable only while q stands on it, which a failure count above 0
        // implies. If nextAllowed() gives 1030 and now is 1010, the caller is told 20.
        const std::int64_t next = failures ? backoff.nextAllowed(failures, q.integer(1)) : 0;
        // Leaves without writing, so a refused try neither raises the count nor moves last_at.
        if (now < next) return next - now;
        Query count(db_,
                    "INSERT INTO failures(key, count, last_at) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET count = excluded.count, last_at = excluded.last_at");
        count.bind(1, key).bind(2, failures + 1).bind(3, now).run();
        t.commit();
        return 0;
    }

    void clearFailures(const std::string& key) override {
        std::lock_guard guard(lock_);
        Query q(db_, "DELETE FROM failures WHERE key = ?1");
        q.bind(1, key).run();
    }

  private:
    // Files from before sessions had an end: theirs is their current expiry.
    void addSessionEnds() {
        // Finds no column only in an older file, since the schema has just created it in a new
        // one.
        Query columns(db_, "SELECT 1 FROM pragma_table_info('sessions') WHERE name = 'ends_at'");
        if (columns.step()) return;
        // Without the UPDATE the old rows would keep ends_at 0, and renewSession() would refuse
        // them all.
        exec(
            "ALTER TABLE sessions ADD COLUMN ends_at INTEGER NOT NULL DEFAULT 0;"
            "UPDATE sessions SET ends_at = expires_at;");
    }

    // Rolled back unless committed.
    class Transaction {
      public:
        // IMMEDIATE takes the write lock at the start, so what beginAttempt() reads cannot be
        // changed by another connection before it writes.
        explicit Transaction(SqliteAccountStore& s) : s_(s) { s_.exec("BEGIN IMMEDIATE"); }
        ~Transaction() {
            // The result is ignored because a destructor must not throw.
            if (!done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit() {
            s_.exec("COMMIT");
            // Set only after COMMIT has succeeded; if it throws, the destructor still rolls back.
            done_ = true;
        }

      private:
        SqliteAccountStore& s_;
        bool done_ = false;
    };

    // Takes the write's place in its session's order; false when a later write was applied already.
    bool claim(const SessionWrite& w, std::int64_t accountId) {
        // Test and update are one statement. With last_seq 5, a seq of 7 is taken, and after it 6
        // or a repeated 7 is refused; gaps are fine. It also fails when the token hash is unknown,
        // for instance after a renewal, or belongs to another account. Call it inside the write's
        // transaction.
        Query q(
            db_,
            "UPDATE sessions SET last_seq = ?2 WHERE token_hash = ?1 AND account_id = ?3 AND last_seq < ?2");
        q.bind(1, w.tokenHash).bind(2, w.seq).bind(3, accountId).run();
        return q.changes() == 1;
    }

    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is SQLite's memory: copied first, then freed, before the throw.
            const std::string why = message ? message : "unknown";
            sqlite3_free(message);
            throw StoreError("SQLite: " + why);
        }
    }

    sqlite3* db_ = nullptr;
    // Also keeps pairs of calls together, such as an insert and the reading of its row id, which
    // SQLite stores per connection.
    std::mutex lock_;
};

}  // namespace

// Creates the file if needed and brings its tables up to date before returning; throws StoreError
// when that fails. The caller owns the store, and destroying it closes the connection.
std::unique_ptr<AccountStore> openSqliteAccountStore(const std::string& path) {
    return std::make_unique<SqliteAccountStore>(path);
}

}  // namespace cloud
