// The save store on SQLite: one WAL-mode file, every write committed at once, a memory copy for reads.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/log.h"
#include "platform/store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// Statements live as long as the connection; reset after each use so they can run again.
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept : stmt_(std::exchange(o.stmt_, nullptr)), ok_(o.ok_) {}
    Statement& operator=(Statement&& o) noexcept {
        std::swap(stmt_, o.stmt_);
        std::swap(ok_, o.ok_);
        return *this;
    }
    ~Statement() { sqlite3_finalize(stmt_); }

    [[nodiscard]] bool ok() const noexcept { return ok_; }
    [[nodiscard]] sqlite3_stmt* get() const noexcept { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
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

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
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

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class OpenResult { Ok, Broken, Busy };

class SqliteStore final : public Store {
  public:
    explicit SqliteStore(fs::path file) : file_(std::move(file)) {}
    ~SqliteStore() override { close(); }

    // Opens the file, checks it and reads every value; a failure leaves the store closed.
    OpenResult open(std::string& why) {
        int rc = sqlite3_open_v2(file_.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return fail(rc, why);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        if (sqlite3_db_readonly(db_, "main") == 1) {
            why = "the file is read-only";
            return closeWith(OpenResult::Broken);
        }
        // Normal locking, not exclusive: the driver and tests open a new store on a file before the old one
        // is gone, and an exclusive lock would turn that into an unsaved run.
        // WAL with synchronous=NORMAL: a commit is one append to the log, safe against the process dying;
        // save() checkpoints, which syncs both files.
        std::string answer;
        if (rc = pragma("PRAGMA journal_mode=WAL", answer); rc != SQLITE_OK) return fail(rc, why);
        if (answer != "wal") {
            why = "cannot switch to write-ahead logging";
            return closeWith(OpenResult::Broken);
        }
        if (!exec(db_, "PRAGMA synchronous=NORMAL")) return fail(sqlite3_errcode(db_), why);
        // A file in use elsewhere must read as busy here, never as broken.
        if (rc = pragma("PRAGMA quick_check", answer); rc != SQLITE_OK) return fail(rc, why);
        if (answer != "ok") {
            why = "integrity check failed";
            return closeWith(OpenResult::Broken);
        }
        if (!exec(db_,
                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
            return fail(sqlite3_errcode(db_), why);
        put_ = Statement(db_,
                         "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value "
                         "= excluded.value");
        erase_ = Statement(db_, "DELETE FROM prefs WHERE key = ?1");
        eraseAll_ = Statement(db_, "DELETE FROM prefs");
        if (!put_.ok() || !erase_.ok() || !eraseAll_.ok()) return fail(sqlite3_errcode(db_), why);
        if (!readAll()) return fail(sqlite3_errcode(db_), why);
        return OpenResult::Ok;
    }

    void setInt(std::string_view key, int value) override { write(key, Value(value)); }
    void setFloat(std::string_view key, float value) override { write(key, Value(value)); }
    void setString(std::string_view key, std::string_view value) override {
        write(key, Value(std::string(value)));
    }

    int getInt(std::string_view key, int fallback) const override { return read<int>(key, fallback); }
    float getFloat(std::string_view key, float fallback) const override { return read<float>(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::string(fallback);
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
        return std::string(fallback);
    }
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    Kind kindOf(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return Kind::Missing;
        return static_cast<Kind>(it->second.index() + 1);
    }

    void deleteKey(std::string_view key) override {
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
        if (!db_) return;
        Use use(erase_);
        bindKey(use.stmt, key);
        step(use.stmt, "delete", key);
    }

    void deleteAll() override {
        values_.clear();
        if (!db_) return;
        Use use(eraseAll_);
        step(use.stmt, "delete every key", {});
    }

    void save() override {
        if (!db_) return;
        // A full checkpoint syncs the log, copies it into the database file and syncs that too.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(FULL)", -1, &stmt, nullptr) != SQLITE_OK) {
            engine::log::error("save store: write-out failed: ", sqlite3_errmsg(db_));
            return;
        }
        int rc = sqlite3_step(stmt);
        bool complete = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0 &&
                        sqlite3_column_int(stmt, 1) == sqlite3_column_int(stmt, 2);
        sqlite3_finalize(stmt);
        if (!complete) engine::log::error("save store: write-out incomplete: ", sqlite3_errmsg(db_));
        if (!folderSynced_) {
            // A freshly created file is only durable once its folder entry is.
            syncFolder(file_.parent_path());
            folderSynced_ = true;
        }
    }

  private:
    OpenResult fail(int rc, std::string& why) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int primary = rc & 0xff;
        return closeWith(primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenResult::Busy
                                                                            : OpenResult::Broken);
    }

    OpenResult closeWith(OpenResult result) {
        close();
        return result;
    }

    void close() {
        put_ = Statement();
        erase_ = Statement();
        eraseAll_ = Statement();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    // Runs a pragma and keeps the text of its first row; SQLITE_OK or the error code.
    int pragma(const char* sql, std::string& answer) {
        answer.clear();
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (text) answer = text;
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    bool readAll() {
        Statement all(db_, "SELECT key, value FROM prefs");
        if (!all.ok()) return false;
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
                    values_.emplace(std::move(key), static_cast<int>(v));
                    break;
                }
                case SQLITE_FLOAT:
                    values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(use.stmt, 1)));
                    break;
                case SQLITE_NULL:  // SQLite keeps a NaN as NULL
                    values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
                    break;
                case SQLITE_TEXT: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 1));
                    values_.emplace(
                        std::move(key),
                        std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(use.stmt, 1))));
                    break;
                }
                default:
                    engine::log::warn("save store: key ", key, " holds a value of no known kind; ignored");
            }
        }
        return rc == SQLITE_DONE;
    }

    template <class T>
    T read(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }

    static bool same(const Value& a, const Value& b) {
        if (a.index() != b.index()) return false;
        if (const float* f = std::get_if<float>(&a)) {
            float g = std::get<float>(b);
            return std::memcmp(f, &g, sizeof g) == 0;  // bitwise, so NaN and -0 are not "unchanged"
        }
        return a == b;
    }

    void write(std::string_view key, Value value) {
        auto it = values_.find(key);
        // The game rewrites unchanged values often; they are on disk already unless a write failed.
        if (it != values_.end() && same(it->second, value) && !writeFailed_) return;
        if (it == values_.end()) {
            it = values_.emplace(std::string(key), std::move(value)).first;
        } else {
            it->second = std::move(value);
        }
        if (!db_) return;
        Use use(put_);
        bindKey(use.stmt, key);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) {
                    sqlite3_bind_int(use.stmt, 2, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    sqlite3_bind_double(use.stmt, 2, static_cast<double>(v));
                } else {
                    sqlite3_bind_text(use.stmt, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                }
            },
            it->second);
        step(use.stmt, "write", key);
    }

    void bindKey(sqlite3_stmt* stmt, std::string_view key) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }

    // Key names only in the log: values may be secrets.
    void step(sqlite3_stmt* stmt, const char* what, std::string_view key) {
        if (!db_) return;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return;
        writeFailed_ = true;
        engine::log::error("save store: ", what, key.empty() ? "" : " of key ", key,
                           " failed: ", sqlite3_errmsg(db_));
    }

    fs::path file_;
    sqlite3* db_ = nullptr;
    Statement put_, erase_, eraseAll_;
    std::map<std::string, Value, std::less<>> values_;
    bool writeFailed_ = false;
    bool folderSynced_ = false;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec)
        engine::log::error("save store: cannot create folder ", file.parent_path().string(), ": ",
                           ec.message());

    auto store = std::make_unique<SqliteStore>(file);
    std::string why;
    OpenResult result = store->open(why);
    if (result == OpenResult::Ok) return store;
    if (result == OpenResult::Busy) {
        // Another run holds the file: leave it alone and play this run without saving.
        engine::log::error("save store: ", file.string(), " is in use (", why, "); this run is not saved");
        return makeMemoryStore();
    }
    if (!fs::exists(file, ec)) {
        engine::log::error("save store: ", file.string(), " cannot be created (", why,
                           "); this run is not saved");
        return makeMemoryStore();
    }
    auto aside = moveAside(file);
    if (!aside) {
        engine::log::error("save store: ", file.string(), " cannot be opened (", why,
                           ") nor moved aside; this run is not saved");
        return makeMemoryStore();
    }
    engine::log::error("save store: ", file.string(), " cannot be opened (", why, "); moved it to ",
                       aside->string(), " and started a fresh store");
    store = std::make_unique<SqliteStore>(file);
    if (store->open(why) == OpenResult::Ok) return store;
    engine::log::error("save store: fresh store at ", file.string(), " cannot be opened either (", why,
                       "); this run is not saved");
    return makeMemoryStore();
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
