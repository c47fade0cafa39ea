// The save store on SQLite: one WAL-mode file, every write committed at once, a memory copy for reads.
// A write that cannot be committed stays in memory and is retried; a save that cannot be written, or one
// of a later version, is played read-only; only a regular file that is not a readable database is moved
// aside.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "platform/memory_store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Waiting for the write lock at open, once: longer than any commit or checkpoint of ours takes.
constexpr int kProbeMs = 250;
// Waiting for the lock at exit, the last chance of changes that wait. During play writes never wait: a
// lock held elsewhere keeps them waiting in memory, retried from the frame loop.
constexpr int kLastTryMs = 2000;

// Statements live as long as the connection; reset after each use so they can run again.
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept : stmt_(std::exchange(o.stmt_, nullptr)), rc_(o.rc_) {}
    Statement& operator=(Statement&& o) noexcept {
        std::swap(stmt_, o.stmt_);
        std::swap(rc_, o.rc_);
        return *this;
    }
    ~Statement() { sqlite3_finalize(stmt_); }

    // SQLITE_OK once prepared.
    [[nodiscard]] int rc() const noexcept { return rc_; }
    [[nodiscard]] sqlite3_stmt* get() const noexcept { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

// Resets and unbinds a statement when a use of it ends, whatever path the use took.
struct Use {
    explicit Use(const Statement& s) : stmt(s.get()) {}
    ~Use() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_stmt* stmt;
};

// Why the call that answered rc failed; asked right after it, before another call replaces the message.
std::string reason(sqlite3* db, int rc) {
    if (db && (sqlite3_errcode(db) & 0xff) == (rc & 0xff)) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

bool busyCode(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Codes that say the file itself is not a save we can read (as opposed to: cannot reach it now).
bool brokenCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT;
}

// Runs a statement that answers at most one row and keeps the text of its first column.
int single(sqlite3* db, const char* sql, std::string& answer) {
    answer.clear();
    Statement stmt(db, sql);
    if (stmt.rc() != SQLITE_OK) return stmt.rc();
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        if (text) answer = text;
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLITE_OK when the file reads as a sound database; the reason otherwise.
int checkIntegrity(sqlite3* db, std::string& why) {
    std::string answer;
    int rc = single(db, "PRAGMA quick_check", answer);
    if (rc != SQLITE_OK) {
        why = reason(db, rc);
        return rc;
    }
    if (answer == "ok") return SQLITE_OK;
    why = "integrity check failed: " + answer;
    return SQLITE_CORRUPT;
}

// The layout a save says it has: its user_version and the tables it holds beside ours.
struct Layout {
    int version = 0;
    std::string unknownTable;  // the first one, for the log

    [[nodiscard]] bool newer() const noexcept { return version > kSaveVersion || !unknownTable.empty(); }
};

int readLayout(sqlite3* db, Layout& layout, std::string& why) {
    std::string answer;
    int rc = single(db, "PRAGMA user_version", answer);
    if (rc == SQLITE_OK) {
        layout.version = std::atoi(answer.c_str());
        rc = single(db,
                    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs' AND name NOT "
                    "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name LIMIT 1",
                    layout.unknownTable);
    }
    if (rc != SQLITE_OK) why = reason(db, rc);
    return rc;
}

// Reads every value of the prefs table; SQLITE_OK or the code of the failing call, with its reason.
int readAll(sqlite3* db, StoreValues& values, std::string& why) {
    Statement all(db, "SELECT key, value FROM prefs");
    if (all.rc() != SQLITE_OK) {
        why = reason(db, all.rc());
        return all.rc();
    }
    Use use(all);
    int rc;
    while ((rc = sqlite3_step(use.stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(use.stmt, 0)));
        switch (sqlite3_column_type(use.stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(use.stmt, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    engine::log::warn("save store: key ", key, " holds an integer out of range; ignored");
                    break;
                }
                values.emplace(std::move(key), static_cast<int>(v));
                break;
            }
            case SQLITE_FLOAT:
                values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(use.stmt, 1)));
                break;
            case SQLITE_NULL:  // SQLite keeps a NaN as NULL
                values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
                break;
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 1));
                values.emplace(
                    std::move(key),
                    std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(use.stmt, 1))));
                break;
            }
            default:
                engine::log::warn("save store: key ", key, " holds a value of no known kind; ignored");
        }
    }
    if (rc == SQLITE_DONE) return SQLITE_OK;
    why = reason(db, rc);
    return rc;
}

// A file: URI of a path with every byte outside the unreserved set escaped, so no name reads as a parameter.
std::string fileUri(const fs::path& file) {
    std::error_code ec;
    fs::path full = fs::absolute(file, ec);
    std::string uri = "file:";
    for (unsigned char c : (ec ? file : full).string()) {
        if (std::isalnum(c) || std::strchr("-._~/", c)) {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    return uri;
}

enum class Read { Ok, Missing, Broken, Unreadable };

// Every value of the prefs table, none when there is no such table; on failure values is left empty.
int readPrefs(sqlite3* db, StoreValues& values, std::string& why) {
    std::string table;
    int rc = single(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", table);
    if (rc != SQLITE_OK) why = reason(db, rc);
    if (rc == SQLITE_OK && table != "0") rc = readAll(db, values, why);
    if (rc != SQLITE_OK) values.clear();
    return rc;
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// A connection that can never write the file; inUse: another program holds it, so it is read under its
// locks. Null with the reason when it cannot be opened.
Connection openForReading(const fs::path& file, bool inUse, std::string& why) {
    std::error_code ec;
    // Without a log beside it the file holds everything: reading it as unchanging leaves no -wal or -shm
    // behind in a folder that is not ours to write.
    fs::path log = file;
    log += "-wal";
    const bool immutable = !inUse && !fs::exists(log, ec);
    const std::string name = immutable ? fileUri(file) + "?immutable=1" : file.string();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0),
                             nullptr);
    Connection owned(db, sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        why = reason(db, rc);
        return Connection(nullptr, sqlite3_close_v2);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kProbeMs);
    return owned;
}

// The layout of a save at the path, read without writing anything; empty when it cannot be read.
std::optional<Layout> peekLayout(const fs::path& file, Connection& db) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return std::nullopt;
    std::string why;
    db = openForReading(file, false, why);
    Layout layout;
    if (!db || readLayout(db.get(), layout, why) != SQLITE_OK) return std::nullopt;
    return layout;
}

// Reads the values of a save this run cannot write, without writing anything; inUse: another program
// holds it, so it is read under its locks and never judged broken.
Read readSave(const fs::path& file, bool inUse, StoreValues& values, std::string& why) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return Read::Missing;
    Connection owned = openForReading(file, inUse, why);
    if (!owned) return Read::Unreadable;
    int rc = checkIntegrity(owned.get(), why);
    if (rc == SQLITE_OK) rc = readPrefs(owned.get(), values, why);
    if (rc == SQLITE_OK) return Read::Ok;
    values.clear();
    return !inUse && brokenCode(rc) ? Read::Broken : Read::Unreadable;
}

std::string stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Pulls the broken file and its WAL companions out of the way under one fresh name; never overwrites.
std::optional<fs::path> moveAside(const fs::path& file) {
    std::error_code ec;
    fs::path target;
    for (int n = 0; n < 100; ++n) {
        std::string suffix = ".broken-";
        suffix += stamp();
        if (n) suffix.append("-").append(std::to_string(n));
        target = file;
        target += suffix;
        if (!fs::exists(target, ec)) break;
    }
    if (fs::exists(target, ec)) return std::nullopt;
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        if (ec) {
            engine::log::error("save store: cannot move ", file.string(), " aside: ", ec.message());
            return std::nullopt;
        }
    }
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = file;
        from += companion;
        if (!fs::exists(from, ec)) continue;
        fs::path to = target;
        to += companion;
        fs::rename(from, to, ec);
        if (ec) engine::log::warn("save store: cannot move ", from.string(), " aside: ", ec.message());
    }
    return target;
}

// What stands at the path when it is something a save can never be; a link is judged by its target.
std::optional<const char*> notASaveFile(const fs::path& file) {
    std::error_code ec;
    switch (fs::status(file, ec).type()) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::unknown:
            return "of an unknown kind";
        default:
            return std::nullopt;  // a regular file, nothing yet, or nothing we may look at
    }
}

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Why a file could not be opened for writing; inUse when another program holds its lock.
struct OpenFailure {
    std::string why;
    bool inUse = false;
    bool newer = false;
};

class SqliteStore final : public MemoryStore {
  public:
    explicit SqliteStore(fs::path file) : file_(std::move(file)) {}
    ~SqliteStore() override {
        // The last chance for waiting changes, worth the full wait.
        if (waiting() && !flush(kLastTryMs))
            engine::log::error("save store: ", waitingCount(), " changes could not be saved and are lost");
        close();
    }

    // Opens the file for writing, checks it and reads every value; false leaves the store closed.
    bool open(OpenFailure& failure) {
        int rc = sqlite3_open_v2(file_.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return fail(rc, failure);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kProbeMs);
        if (sqlite3_db_readonly(db_, "main") == 1) {
            failure.why = "the file is read-only";
            close();
            return false;
        }
        // Asked again before the first write, should a later version have written the file since it was
        // first looked at.
        Layout layout;
        if (rc = readLayout(db_, layout, failure.why); rc != SQLITE_OK) return fail(rc, failure, false);
        if (layout.newer()) {
            failure.why = "written by a later version";
            failure.newer = true;
            close();
            return false;
        }
        // Normal locking, not exclusive: the driver and tests open a new store on a file before the old one
        // is gone, and an exclusive lock would turn that into an unsaved run.
        // WAL with synchronous=NORMAL: a commit is one append to the log, safe against the process dying;
        // save() checkpoints, which syncs both files.
        std::string answer;
        if (rc = single(db_, "PRAGMA journal_mode=WAL", answer); rc != SQLITE_OK) return fail(rc, failure);
        if (answer != "wal") {
            failure.why = "cannot switch to write-ahead logging";
            close();
            return false;
        }
        if (rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return fail(rc, failure);
        if (rc = checkIntegrity(db_, failure.why); rc != SQLITE_OK) return fail(rc, failure, false);
        // Takes the write lock once: a file another program writes to is played read-only from the start.
        // The version is written only where it is missing, so a later version sees whose save this is.
        std::string create =
            "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) "
            "WITHOUT "
            "ROWID; ";
        if (layout.version < kSaveVersion)
            create += "PRAGMA user_version = " + std::to_string(kSaveVersion) + "; ";
        create += "COMMIT";
        if (rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, failure);
        }
        for (auto [stmt, sql] : {std::pair{&put_,
                                           "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO "
                                           "UPDATE SET value = excluded.value"},
                                 std::pair{&erase_, "DELETE FROM prefs WHERE key = ?1"},
                                 std::pair{&eraseAll_, "DELETE FROM prefs"}}) {
            *stmt = Statement(db_, sql);
            if (stmt->rc() != SQLITE_OK) return fail(stmt->rc(), failure);
        }
        if (rc = readAll(db_, values_, failure.why); rc != SQLITE_OK) return fail(rc, failure, false);
        sqlite3_busy_timeout(db_, 0);
        return true;
    }

    bool setInt(std::string_view key, int value) override { return write(key, StoreValue(value)); }
    bool setFloat(std::string_view key, float value) override { return write(key, StoreValue(value)); }
    bool setString(std::string_view key, std::string_view value) override {
        return write(key, StoreValue(std::string(value)));
    }

    bool deleteKey(std::string_view key) override {
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
        if (waiting()) {
            pending_.emplace(key);
            return flush(0);
        }
        return done(run(key, nullptr), "delete", key);
    }

    bool deleteAll() override {
        values_.clear();
        if (waiting()) {
            pending_.clear();
            clearAll_ = true;
            return flush(0);
        }
        Use use(eraseAll_);
        return done(step(use.stmt), "delete every key", {});
    }

    bool retryWaiting() override { return !waiting() || flush(0); }

    bool save() override {
        // While a lock is held elsewhere a checkpoint would wait for it too.
        if (waiting() && !flush(0)) return false;
        // A full checkpoint syncs the log, copies it into the database file and syncs that too.
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(FULL)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        bool complete = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0 &&
                        sqlite3_column_int(stmt, 1) == sqlite3_column_int(stmt, 2);
        if (!complete)
            engine::log::error("save store: write-out incomplete: ",
                               rc == SQLITE_ROW ? "the log is still in use" : reason(db_, rc));
        sqlite3_finalize(stmt);
        if (!folderSynced_) {
            // A freshly created file is only durable once its folder entry is.
            syncFolder(file_.parent_path());
            folderSynced_ = true;
        }
        return complete;
    }

  private:
    bool fail(int rc, OpenFailure& failure, bool askReason = true) {
        if (askReason) failure.why = reason(db_, rc);
        if (rc == SQLITE_READONLY_DIRECTORY) failure.why = "its folder is read-only: " + failure.why;
        failure.inUse = busyCode(rc);
        if (failure.inUse) failure.why = "in use by another program: " + failure.why;
        close();
        return false;
    }

    void close() {
        put_ = Statement();
        erase_ = Statement();
        eraseAll_ = Statement();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    static bool same(const StoreValue& a, const StoreValue& b) {
        if (a.index() != b.index()) return false;
        if (const float* f = std::get_if<float>(&a)) {
            float g = std::get<float>(b);
            return std::memcmp(f, &g, sizeof g) == 0;  // bitwise, so NaN and -0 are not "unchanged"
        }
        return a == b;
    }

    bool write(std::string_view key, StoreValue value) {
        auto it = values_.find(key);
        // The game rewrites unchanged values often; they are on disk already unless changes are waiting.
        if (it != values_.end() && !waiting() && same(it->second, value)) return true;
        it = assign(key, std::move(value));
        if (waiting()) {
            pending_.emplace(key);
            return flush(0);
        }
        return done(run(key, &it->second), "write", key);
    }

    static int step(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Puts the value under the key, or deletes the key without one; SQLITE_OK or the error code.
    int run(std::string_view key, const StoreValue* value) {
        Use use(value ? put_ : erase_);
        sqlite3_bind_text(use.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = value ? std::get_if<int>(value) : nullptr) {
            sqlite3_bind_int(use.stmt, 2, *i);
        } else if (const float* f = value ? std::get_if<float>(value) : nullptr) {
            sqlite3_bind_double(use.stmt, 2, static_cast<double>(*f));
        } else if (const auto* s = value ? std::get_if<std::string>(value) : nullptr) {
            sqlite3_bind_text(use.stmt, 2, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        }
        return step(use.stmt);
    }

    // Answers a single change; a failed one waits for the next try and the player is told.
    // Key names only in the log: values may be secrets.
    bool done(int rc, const char* what, std::string_view key) {
        if (rc == SQLITE_OK) return true;
        engine::log::error("save store: ", what, key.empty() ? "" : " of key ", key, " failed (",
                           reason(db_, rc), "); kept in memory, tried again on the next change");
        if (key.empty()) {
            clearAll_ = true;
        } else {
            pending_.emplace(key);
        }
        setHealth(Health::WritesFailing);
        return false;
    }

    [[nodiscard]] bool waiting() const noexcept { return clearAll_ || !pending_.empty(); }
    [[nodiscard]] std::size_t waitingCount() const noexcept { return pending_.size() + (clearAll_ ? 1 : 0); }

    // Writes every waiting change in one transaction, waiting up to waitMs for the lock.
    bool flush(int waitMs) {
        sqlite3_busy_timeout(db_, waitMs);
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && clearAll_) {
            Use use(eraseAll_);
            rc = step(use.stmt);
        }
        for (auto key = pending_.begin(); rc == SQLITE_OK && key != pending_.end(); ++key) {
            auto it = values_.find(*key);
            rc = run(*key, it == values_.end() ? nullptr : &it->second);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        std::string why = rc == SQLITE_OK ? std::string() : reason(db_, rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db_, 0);
        if (rc != SQLITE_OK) {
            engine::log::debug("save store: ", waitingCount(), " waiting changes still fail (", why, ")");
            return false;
        }
        engine::log::info("save store: ", waitingCount(), " waiting changes are saved now");
        pending_.clear();
        clearAll_ = false;
        setHealth(Health::Ok);
        return true;
    }

    fs::path file_;
    sqlite3* db_ = nullptr;
    Statement put_, erase_, eraseAll_;
    // Keys whose change is not on disk yet: written from values_, deleted when values_ lacks them; a
    // waiting delete of every key goes first.
    std::set<std::string, std::less<>> pending_;
    bool clearAll_ = false;
    bool folderSynced_ = false;
};

std::unique_ptr<Store> unsaved(StoreValues values = {}) {
    return std::make_unique<MemoryStore>(std::move(values), Store::Health::ReadOnly);
}

// A save of a later version: what it holds that we can read, played without ever writing to the file.
std::unique_ptr<Store> newerSave(const fs::path& file, const Layout& layout, sqlite3* db) {
    StoreValues values;
    std::string why;
    const bool read = db && readPrefs(db, values, why) == SQLITE_OK;
    engine::log::error(
        "save store: ", file.string(), " was written by a later version of the game (version ",
        layout.version,
        layout.unknownTable.empty() ? "" : ", with a table this version does not know: ", layout.unknownTable,
        "); ", read ? "playing the progress it holds" : "its progress cannot be read (" + why + ")",
        ", and nothing is written into it");
    auto store = unsaved(std::move(values));
    store->setFinding({Store::Finding::Kind::Newer, {}});
    return store;
}

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file) {
    if (auto what = notASaveFile(file)) {
        engine::log::error("save store: ", file.string(), " is ", *what,
                           ", not a save file; left as it is, and this run is not saved");
        return unsaved();
    }
    // A later version's save is never opened for writing: even a read through a writable connection may
    // change the file (a journal left behind is rolled back).
    {
        Connection db(nullptr, sqlite3_close_v2);
        if (auto layout = peekLayout(file, db); layout && layout->newer())
            return newerSave(file, *layout, db.get());
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec)
        engine::log::error("save store: cannot create folder ", file.parent_path().string(), ": ",
                           ec.message());

    auto store = std::make_unique<SqliteStore>(file);
    OpenFailure failure;
    if (store->open(failure)) return store;
    store.reset();
    if (failure.newer) {
        std::string why;
        Connection db = openForReading(file, false, why);
        Layout layout;
        if (db) readLayout(db.get(), layout, why);
        return newerSave(file, layout, db.get());
    }

    StoreValues values;
    std::string why;
    switch (readSave(file, failure.inUse, values, why)) {
        case Read::Ok:
            engine::log::error("save store: ", file.string(), " cannot be written (", failure.why,
                               "); playing the progress it holds, and this run is not saved");
            return unsaved(std::move(values));
        case Read::Missing:
            engine::log::error("save store: ", file.string(), " cannot be created (", failure.why,
                               "); this run is not saved");
            return unsaved();
        case Read::Unreadable:
            engine::log::error("save store: ", file.string(), " cannot be read (",
                               failure.inUse ? failure.why : why,
                               "); left as it is, and this run is not saved");
            return unsaved();
        case Read::Broken:
            break;
    }
    auto aside = moveAside(file);
    if (!aside) {
        engine::log::error("save store: ", file.string(), " cannot be opened (", why,
                           ") nor moved aside; this run is not saved");
        return unsaved();
    }
    engine::log::error("save store: ", file.string(), " cannot be opened (", why, "); moved it to ",
                       aside->string(), " and started a fresh store");
    const Store::Finding movedAside{Store::Finding::Kind::MovedAside, *aside};
    store = std::make_unique<SqliteStore>(file);
    if (store->open(failure)) {
        store->setFinding(movedAside);
        return store;
    }
    engine::log::error("save store: fresh store at ", file.string(), " cannot be opened either (",
                       failure.why, "); this run is not saved");
    auto fallback = unsaved();
    fallback->setFinding(movedAside);
    return fallback;
}

void ignoreFileSizeSignal() noexcept {
    ::signal(SIGXFSZ, SIG_IGN);
}

std::filesystem::path defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "kitchora" / "save.db";
}

}  // namespace platform
