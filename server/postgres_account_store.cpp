// The account store on PostgreSQL through libpq: a few pooled connections, every statement with
// parameters, each write one transaction, so several service instances can share one database.
#include <libpq-fe.h>

#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "server/account_store.h"

namespace cloud {
namespace {

// Keeps accounts, sessions, user data, statistics and attempt counters in PostgreSQL tables. The
// constructor opens the connections and creates the schema; after that each public method takes
// one connection through Borrow, sends its SQL through run and reads the answer from a Result.
// Methods that need several statements to stand or fall together add a Transaction, and writes
// made under a session pass claim first. Failed statements surface as StoreError, while an
// expected miss, such as an unknown e-mail, comes back as an empty optional.
constexpr int kConnections = 4;

// Runs at each start, so each statement must be repeatable. A sessions table without ends_at gains
// the column with 0, and the UPDATE then sets it to expires_at; such a session keeps its current
// expiry but cannot be renewed beyond it. The UPDATE has to follow the ALTER, and accounts must
// come before the tables that reference it.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id BIGSERIAL PRIMARY KEY,
  player_id TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  display_name TEXT NOT NULL DEFAULT '',
  created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_at BIGINT NOT NULL,
  last_seq BIGINT NOT NULL DEFAULT 0,
  ends_at BIGINT NOT NULL DEFAULT 0);
ALTER TABLE sessions ADD COLUMN IF NOT EXISTS ends_at BIGINT NOT NULL DEFAULT 0;
UPDATE sessions SET ends_at = expires_at WHERE ends_at = 0;
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS user_data (
  account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (account_id, key));
CREATE TABLE IF NOT EXISTS statistics (
  account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (account_id, name));
CREATE TABLE IF NOT EXISTS attempts (
  key TEXT PRIMARY KEY,
  window_start BIGINT NOT NULL,
  count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS failures (
  key TEXT PRIMARY KEY,
  count INTEGER NOT NULL,
  last_at BIGINT NOT NULL);
)sql";

// libpq's messages end in a newline and may hold several lines: one line for the log.
std::string oneLine(std::string text) {
    for (char& ch : text)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    // For text of blanks only, find_first_not_of gives npos and the whole string goes. The next
    // line then gets npos + 1, which is 0, and erases nothing more, so the fallback text is
    // returned.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text.empty() ? "no message" : text;
}

// Only the primary message and the state code: the detail line can quote a row's values.
std::string describe(const PGresult* r, PGconn* c) {
    // A null result means libpq could not produce one, for example when the connection is lost or
    // memory runs out; the connection's own message is used then.
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string out = oneLine(primary ? primary : (c ? PQerrorMessage(c) : "no connection"));
    if (state) out += std::string(" (") + state + ")";
    return out;
}

// Owns one PGresult and clears it once. Copying is disabled because two owners would clear it
// twice; a move leaves null behind, which PQclear ignores.
class Result {
  public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }

    [[nodiscard]] int rows() const { return PQntuples(r_); }
    [[nodiscard]] std::string text(int row, int column) const {
        // The length comes from libpq, so the value is not scanned for its end.
        return std::string(PQgetvalue(r_, row, column),
                           static_cast<std::size_t>(PQgetlength(r_, row, column)));
    }
    [[nodiscard]] std::int64_t integer(int row, int column) const {
        // SQL NULL reads as an empty string here and would make stoll throw, so use this only on
        // columns or expressions that cannot be NULL.
        return std::stoll(PQgetvalue(r_, row, column));
    }
    [[nodiscard]] int affected() const {
        const char* n = PQcmdTuples(r_);
        // PQcmdTuples gives an empty string for commands that report no row count; that reads as
        // 0.
        return n && *n ? std::stoi(n) : 0;
    }

  private:
    PGresult* r_;
};

// Sends one statement with its parameters as text and lets the server infer their types from the
// SQL. The pointers in values refer to the strings in params, which live until the caller's full
// expression ends, long enough because PQexecParams waits for the answer. PQexecParams takes a
// single statement, so scripts such as kSchema need PQexec.
Result run(PGconn* c, const char* sql, std::initializer_list<std::string> params = {}) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p.c_str());
    PGresult* r =
        PQexecParams(c, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The text is copied out before PQclear, which frees the memory it points into.
        const std::string why = describe(r, c);
        PQclear(r);
        throw StoreError("PostgreSQL: " + why);
    }
    return Result(r);
}

std::string num(std::int64_t v) {
    return std::to_string(v);
}

class PostgresAccountStore final : public AccountStore {
  public:
    explicit PostgresAccountStore(const std::string& connection) {
        for (int i = 0; i < kConnections; ++i) {
            PGconn* c = PQconnectdb(connection.c_str());
            if (PQstatus(c) != CONNECTION_OK) {
                const std::string why = oneLine(PQerrorMessage(c));
                PQfinish(c);
                // The destructor does not run for a constructor that throws, so connections opened
                // in earlier rounds are closed here. The failed one is not in all_ yet and was
                // finished above.
                closeAll();
                throw StoreError("cannot connect to PostgreSQL: " + why);
            }
            // Notices ("relation already exists") are not the service's to print.
            PQsetNoticeProcessor(
                c, [](void*, const char*) {}, nullptr);
            all_.push_back(c);
        }
        // Must come before the first Borrow, which would otherwise wait forever on an empty pool.
        free_ = all_;
        Borrow b(*this);
        // Instances starting together create the tables once.
        run(b.c, "SELECT pg_advisory_lock(7710311)");
        // PQexec runs the whole script as one implicit transaction, so a failing statement leaves
        // no half-made schema. The advisory lock belongs to the database session, which is why
        // lock, script and unlock use the same connection. The error is kept in why and thrown
        // only after the unlock, so other instances do not wait on a failed one.
        PGresult* r = PQexec(b.c, kSchema);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string why = ok ? std::string() : describe(r, b.c);
        PQclear(r);
        run(b.c, "SELECT pg_advisory_unlock(7710311)");
        if (!ok) throw StoreError("PostgreSQL schema: " + why);
    }
    ~PostgresAccountStore() override { closeAll(); }

    std::optional<std::int64_t> createAccount(const Account& a, std::int64_t now) override {
        Borrow b(*this);
        auto r = run(b.c,
                     "INSERT INTO accounts(player_id, email, password_hash, display_name, created_at) "
                     "VALUES($1, $2, $3, $4, $5) ON CONFLICT(email) DO NOTHING RETURNING id",
                     {a.playerId, a.email, a.passwordHash, a.displayName, num(now)});
        // ON CONFLICT covers the e-mail only: a taken address inserts nothing and returns no row.
        // A repeated player_id still raises an error and ends in StoreError.
        if (r.rows() == 0) return std::nullopt;
        return r.integer(0, 0);
    }

    std::optional<Account> findAccount(const std::string& email) override {
        Borrow b(*this);
        auto r = run(
            b.c, "SELECT id, player_id, email, password_hash, display_name FROM accounts WHERE email = $1",
            {email});
        if (r.rows() == 0) return std::nullopt;
        return Account{r.integer(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4)};
    }

    std::optional<Account> accountById(std::int64_t id) override {
        Borrow b(*this);
        auto r =
            run(b.c, "SELECT id, player_id, email, password_hash, display_name FROM accounts WHERE id = $1",
                {num(id)});
        if (r.rows() == 0) return std::nullopt;
        return Account{r.integer(0, 0), r.text(0, 1), r.text(0, 2), r.text(0, 3), r.text(0, 4)};
    }

    void deleteAccount(std::int64_t id) override {
        Borrow b(*this);
        // Declared after the Borrow on purpose: destructors run in reverse, so a rollback is sent
        // before the connection returns to the pool. The dependent rows go before the account they
        // reference.
        Transaction t(b.c);
        for (const char* sql :
             {"DELETE FROM user_data WHERE account_id = $1", "DELETE FROM statistics WHERE account_id = $1",
              "DELETE FROM sessions WHERE account_id = $1", "DELETE FROM accounts WHERE id = $1"})
            run(b.c, sql, {num(id)});
        t.commit();
    }

    void addSession(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAt,
                    std::int64_t endsAt) override {
        Borrow b(*this);
        run(b.c, "INSERT INTO sessions(token_hash, account_id, expires_at, ends_at) VALUES($1, $2, $3, $4)",
            {tokenHash, num(accountId), num(expiresAt), num(endsAt)});
    }

    std::optional<Session> findSession(const std::string& tokenHash, std::int64_t now) override {
        Borrow b(*this);
        // A session is live only while expires_at is greater than now. With expires_at 1000 it is
        // found at 999 and gone at 1000, the same edge removeExpiredSessions deletes at.
        auto r = run(b.c,
                     "SELECT s.account_id, a.player_id, s.expires_at FROM sessions s JOIN accounts a ON a.id "
                     "= s.account_id "
                     "WHERE s.token_hash = $1 AND s.expires_at > $2",
                     {tokenHash, num(now)});
        if (r.rows() == 0) return std::nullopt;
        return Session{r.integer(0, 0), r.text(0, 1), r.integer(0, 2)};
    }

    void removeSession(const std::string& tokenHash) override {
        Borrow b(*this);
        run(b.c, "DELETE FROM sessions WHERE token_hash = $1", {tokenHash});
    }

    std::optional<Renewal> renewSession(const std::string& oldHash, const std::string& newHash,
                                        std::int64_t now, std::int64_t expiresAt) override {
        Borrow b(*this);
        // Swaps the token in place, so last_seq and ends_at carry over. The new expiry is capped
        // by ends_at: with now 1000, expiresAt 4600 and ends_at 3000 the session gets 3000. Being
        // one UPDATE, it lets only one of two parallel renewals of the same token succeed; the
        // second no longer finds the old hash.
        auto r =
            run(b.c,
                "UPDATE sessions SET token_hash = $2, expires_at = LEAST($4, ends_at) "
                "WHERE token_hash = $1 AND expires_at > $3 AND ends_at > $3 RETURNING last_seq, expires_at",
                {oldHash, newHash, num(now), num(expiresAt)});
        if (r.rows() == 0) return std::nullopt;
        return Renewal{r.integer(0, 0), r.integer(0, 1)};
    }

    void removeExpiredSessions(std::int64_t now) override {
        Borrow b(*this);
        run(b.c, "DELETE FROM sessions WHERE expires_at <= $1", {num(now)});
        // Attempt rows are kept for 86400 seconds after their window began. A window no longer
        // than that cannot lose its count while it is still running.
        run(b.c, "DELETE FROM attempts WHERE window_start < $1", {num(now - 86400)});
        run(b.c, "DELETE FROM failures WHERE last_at < $1", {num(now - Backoff::kForgetSeconds)});
    }

    UserData userData(std::int64_t accountId) override {
        Borrow b(*this);
        auto r = run(b.c, "SELECT key, value FROM user_data WHERE account_id = $1", {num(accountId)});
        UserData out;
        for (int i = 0; i < r.rows(); ++i) out.emplace(r.text(i, 0), r.text(i, 1));
        return out;
    }

    WriteOutcome mergeUserData(const SessionWrite& w, std::int64_t accountId, const UserData& pairs,
                               const AccountLimits& limits) override {
        Borrow b(*this);
        Transaction t(b.c);
        // Each return before commit rolls back through the Transaction's destructor.
        if (!claim(b.c, w, accountId)) return WriteOutcome::OutOfOrder;
        for (const auto& [key, value] : pairs)
            run(b.c,
                "INSERT INTO user_data(account_id, key, value) VALUES($1, $2, $3) "
                "ON CONFLICT(account_id, key) DO UPDATE SET value = excluded.value",
                {num(accountId), key, value});
        // The limits are measured after the upserts, inside the transaction, so a replaced value
        // counts once with its new size. Bytes cover the values only; keys are limited by their
        // number. OverLimit undoes the pairs and the claim alike, so last_seq stays and the same
        // seq can be sent again.
        auto total =
            run(b.c,
                "SELECT COUNT(*), COALESCE(SUM(OCTET_LENGTH(value)), 0) FROM user_data WHERE account_id = $1",
                {num(accountId)});
        if (static_cast<std::size_t>(total.integer(0, 0)) > limits.maxKeys ||
            static_cast<std::size_t>(total.integer(0, 1)) > limits.maxDataBytes)
            return WriteOutcome::OverLimit;
        t.commit();
        return WriteOutcome::Applied;
    }

    WriteOutcome setDisplayName(const SessionWrite& w, std::int64_t accountId,
                                const std::string& name) override {
        Borrow b(*this);
        Transaction t(b.c);
        if (!claim(b.c, w, accountId)) return WriteOutcome::OutOfOrder;
        run(b.c, "UPDATE accounts SET display_name = $2 WHERE id = $1", {num(accountId), name});
        t.commit();
        return WriteOutcome::Applied;
    }

    WriteOutcome updateStatistics(const SessionWrite& w, std::int64_t accountId,
                                  const std::vector<Statistic>& values,
                                  const AccountLimits& limits) override {
        Borrow b(*this);
        Transaction t(b.c);
        if (!claim(b.c, w, accountId)) return WriteOutcome::OutOfOrder;
        // Rows are written one by one in list order, so when a name appears twice the later value
        // stands.
        for (const auto& s : values)
            run(b.c,
                "INSERT INTO statistics(account_id, name, value) VALUES($1, $2, $3) "
                "ON CONFLICT(account_id, name) DO UPDATE SET value = excluded.value",
                {num(accountId), s.name, num(s.value)});
        auto count = run(b.c, "SELECT COUNT(*) FROM statistics WHERE account_id = $1", {num(accountId)});
        if (static_cast<std::size_t>(count.integer(0, 0)) > limits.maxStatistics)
            return WriteOutcome::OverLimit;
        t.commit();
        return WriteOutcome::Applied;
    }

    std::vector<Statistic> statistics(std::int64_t accountId) override {
        Borrow b(*this);
        auto r = run(b.c, "SELECT name, value FROM statistics WHERE account_id = $1 ORDER BY name",
                     {num(accountId)});
        std::vector<Statistic> out;
        for (int i = 0; i < r.rows(); ++i)
            out.push_back({r.text(i, 0), static_cast<std::int32_t>(r.integer(i, 1))});
        return out;
    }

    int attempts(const std::string& key, std::int64_t now, std::int64_t window) override {
        Borrow b(*this);
        // Looks without counting. Windows are aligned to multiples of their length: now 1000 and
        // window 300 give 1000 - 100 = 900. The window must be above 0 because of the remainder,
        // and a row from an earlier window reads as 0.
        auto r = run(b.c, "SELECT count FROM attempts WHERE key = $1 AND window_start = $2",
                     {key, num(now - now % window)});
        return r.rows() ? static_cast<int>(r.integer(0, 0)) : 0;
    }

    int countAttempt(const std::string& key, std::int64_t now, std::int64_t window) override {
        Borrow b(*this);
        // Counts and returns the new total in one statement, so parallel calls each get their own
        // number. Within the window a stored 4 becomes 5; once window_start differs, the row is
        // reused and starts again at 1.
        auto r = run(b.c,
                     "INSERT INTO attempts(key, window_start, count) VALUES($1, $2, 1) "
                     "ON CONFLICT(key) DO UPDATE SET "
                     "count = CASE WHEN attempts.window_start = excluded.window_start THEN attempts.count + "
                     "1 ELSE 1 END, "
                     "window_start = excluded.window_start "
                     "RETURNING count",
                     {key, num(now - now % window)});
        return r.rows() ? static_cast<int>(r.integer(0, 0)) : 1;
    }

    std::int64_t beginAttempt(const std::string& key, std::int64_t now, const Backoff& backoff) override {
        Borrow b(*this);
        Transaction t(b.c);
        // Makes sure there is a row to lock. SELECT FOR UPDATE locks nothing when no row matches,
        // and two first tries could then both pass uncounted by each other.
        run(b.c, "INSERT INTO failures(key, count, last_at) VALUES($1, 0, 0) ON CONFLICT(key) DO NOTHING",
            {key});
        // The row lock holds parallel tries of the key until this one is counted.
        auto r = run(b.c, "SELECT count, last_at FROM failures WHERE key = $1 FOR UPDATE", {key});
        // A row last touched more than kForgetSeconds ago counts as no failures, so the update
        // below sets it back to 1.
        const bool recent = r.rows() && r.integer(0, 1) >= now - Backoff::kForgetSeconds;
        const int failures = recent ? static_cast<int>(r.integer(0, 0)) : 0;
        const std::int64_t next = failures ? backoff.nextAllowed(failures, r.integer(0, 1)) : 0;
        // Returning without commit leaves the row as it was: a refused try neither raises the
        // count nor moves last_at. With now 1000 and next 1030 the caller is told 30.
        if (now < next) return next - now;
        run(b.c, "UPDATE failures SET count = $2, last_at = $3 WHERE key = $1",
            {key, num(failures + 1), num(now)});
        t.commit();
        return 0;
    }

    void clearFailures(const std::string& key) override {
        Borrow b(*this);
        run(b.c, "DELETE FROM failures WHERE key = $1", {key});
    }

  private:
    // One pooled connection for one call; a broken one is reset before use.
    struct Borrow {
        // Blocks while the connections are all lent out. A method that holds one must not call
        // another public method of the store: threads that each hold one and wait for a second
        // would never go on.
        explicit Borrow(PostgresAccountStore& owner) : s(owner) {
            std::unique_lock guard(s.lock_);
            s.available_.wait(guard, [&] { return !s.free_.empty(); });
            c = s.free_.back();
            s.free_.pop_back();
            guard.unlock();
            // Done after the unlock, so a slow reconnect does not hold up other borrowers. If the
            // reset fails, the next statement throws StoreError and the connection still goes back
            // to the pool.
            if (PQstatus(c) != CONNECTION_OK) PQreset(c);
        }
        ~Borrow() {
            {
                std::lock_guard guard(s.lock_);
                s.free_.push_back(c);
            }
            s.available_.notify_one();
        }
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;
        PostgresAccountStore& s;
        PGconn* c = nullptr;
    };

    // Rolled back unless committed.
    class Transaction {
      public:
        explicit Transaction(PGconn* c) : c_(c) { run(c_, "BEGIN"); }
        ~Transaction() {
            // Sent with PQexec rather than run, because run throws on failure and a destructor may
            // be unwinding from another exception.
            if (!done_) PQclear(PQexec(c_, "ROLLBACK"));
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit() {
            run(c_, "COMMIT");
            // Set only once COMMIT has succeeded; if run throws, the destructor still sends
            // ROLLBACK.
            done_ = true;
        }

      private:
        PGconn* c_;
        bool done_ = false;
    };

    // Takes the write's place in its session's order; the row lock holds later writes of the session
    // until this transaction ends.
    static bool claim(PGconn* c, const SessionWrite& w, std::int64_t accountId) {
        // Numbers must rise but may skip: after last_seq 5, seq 6 or 9 is taken and a repeated 5
        // is refused. No row matches either when the session was removed, its token was renewed or
        // it belongs to another account, so those cases also end as OutOfOrder.
        auto r = run(
            c,
            "UPDATE sessions SET last_seq = $2 WHERE token_hash = $1 AND account_id = $3 AND last_seq < $2",
            {w.tokenHash, num(w.seq), num(accountId)});
        return r.affected() == 1;
    }

    void closeAll() {
        for (PGconn* c : all_) PQfinish(c);
        all_.clear();
        free_.clear();
    }

    // Owns the connections; free_ holds the same pointers, but only those not lent out.
    std::vector<PGconn*> all_;
    std::vector<PGconn*> free_;
    // Guards free_, and available_ waits on it. all_ changes only in the constructor and in
    // closeAll, so it is not locked.
    std::mutex lock_;
    std::condition_variable available_;
};

}  // namespace

std::unique_ptr<AccountStore> openPostgresAccountStore(const std::string& connection) {
    return std::make_unique<PostgresAccountStore>(connection);
}

}  // namespace cloud
