// The save store when the disk will not take its writes: a lock held by another program, a full disk, a
// read-only file or folder, and things at the save's path that are no file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/log.h"
#include "platform/store.h"
#include "store_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::Store;
using Health = platform::Store::Health;

// Another process with its own connection to the file, running SQL when told. It is forked before this
// process opens the file, so the two share no SQLite state and meet only through the file's locks.
class OtherProcess {
  public:
    explicit OtherProcess(const fs::path& file) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0) return;
        if (pipe(fromChild) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            serve(file, toChild[0], fromChild[1]);
            _exit(0);
        }
        close(toChild[0]);
        close(fromChild[1]);
        to_ = toChild[1];
        from_ = fromChild[0];
    }
    ~OtherProcess() {
        close(to_);
        close(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // Runs the SQL there and waits for it; SQLITE_OK or its error code.
    int run(const std::string& sql) {
        auto size = static_cast<std::uint32_t>(sql.size());
        if (write(to_, &size, sizeof size) != sizeof size ||
            write(to_, sql.data(), size) != static_cast<ssize_t>(size))
            return SQLITE_IOERR;
        int rc = SQLITE_IOERR;
        if (read(from_, &rc, sizeof rc) != sizeof rc) return SQLITE_IOERR;
        return rc;
    }

  private:
    static void serve(const fs::path& file, int in, int out) {
        sqlite3* db = nullptr;
        std::uint32_t size = 0;
        while (read(in, &size, sizeof size) == sizeof size) {
            std::string sql(size, '\0');
            if (read(in, sql.data(), size) != static_cast<ssize_t>(size)) break;
            int rc = db ? SQLITE_OK : sqlite3_open(file.c_str(), &db);
            if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            if (write(out, &rc, sizeof rc) != sizeof rc) break;
        }
        sqlite3_close(db);
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

const char* const kSaveWithLevels =
    "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO prefs VALUES ('Levels', 40);";

TEST(StoreLock, ASaveAnotherProgramWritesIsPlayedReadOnlyAndLeftAlone) {
    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    OtherProcess other(file);
    ASSERT_EQ(other.run(std::string(kSaveWithLevels) + "BEGIN IMMEDIATE;"), SQLITE_OK);
    {
        engine::log::Capture log;
        auto store = platform::openSqliteStore(file);
        EXPECT_TRUE(log.contains("in use")) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(store->health(), Health::ReadOnly);
        EXPECT_EQ(store->takeNotice(), Health::ReadOnly);
        EXPECT_EQ(store->takeNotice(), std::nullopt);
        EXPECT_EQ(store->getInt("Levels"), 40);
        EXPECT_FALSE(store->setInt("Levels", 41));
        EXPECT_EQ(store->getInt("Levels"), 41);
        // Read-only for the whole run: it never waits on the lock again, even once the lock is free.
        ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
        EXPECT_FALSE(store->setInt("Levels", 42));
        EXPECT_FALSE(store->save());
    }
    EXPECT_TRUE(asideFiles(folder.path()).empty());
    EXPECT_EQ(platform::openSqliteStore(file)->getInt("Levels"), 40);
}

// An old-style journal under an exclusive lock cannot even be read: an empty run that touches nothing.
TEST(StoreLock, ASaveAnotherProgramLocksWhollyIsLeftAlone) {
    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    OtherProcess other(file);
    ASSERT_EQ(other.run("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                        "INSERT INTO prefs VALUES ('Levels', 40); BEGIN EXCLUSIVE;"),
              SQLITE_OK);
    {
        engine::log::Capture log;
        auto store = platform::openSqliteStore(file);
        EXPECT_TRUE(log.contains("in use"));
        EXPECT_EQ(store->health(), Health::ReadOnly);
        EXPECT_FALSE(store->setInt("Levels", 1));
    }
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"save.db"});
    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    EXPECT_EQ(platform::openSqliteStore(file)->getInt("Levels"), 40);
}

// A store of ours with a change saved, and another program that takes the write lock when told.
class LockedElsewhere : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(store->setInt("Levels", 1)); }

    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    OtherProcess other{file};
    std::unique_ptr<Store> store = platform::openSqliteStore(file);
};

TEST_F(LockedElsewhere, WritesAreKeptAndSavedOnceItLetsGo) {
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    engine::log::Capture log;
    EXPECT_FALSE(store->setInt("PlayerCoins", 5));
    EXPECT_EQ(store->health(), Health::WritesFailing);
    EXPECT_EQ(store->takeNotice(), Health::WritesFailing);
    EXPECT_FALSE(store->setInt("Levels", 2));
    EXPECT_FALSE(store->save());
    EXPECT_EQ(store->takeNotice(), std::nullopt);  // told once
    EXPECT_EQ(store->getInt("PlayerCoins"), 5);
    EXPECT_EQ(store->getInt("Levels"), 2);
    EXPECT_TRUE(log.contains("database is locked"));

    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(store->save());
    EXPECT_EQ(store->health(), Health::Ok);

    // Again, and the lock goes before the run ends: the last try at exit saves the waiting change.
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_FALSE(store->setInt("Stars", 3));
    EXPECT_EQ(store->takeNotice(), Health::WritesFailing);
    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    store.reset();

    auto reopened = platform::openSqliteStore(file);
    EXPECT_EQ(reopened->getInt("Levels"), 2);
    EXPECT_EQ(reopened->getInt("PlayerCoins"), 5);
    EXPECT_EQ(reopened->getInt("Stars"), 3);
}

// A lock held elsewhere never holds a frame: each call gives up at once and the change waits. One call
// used to wait 2 s for the lock; the bound is far above any call that does not wait at all.
TEST_F(LockedElsewhere, NoCallWaitsForTheLock) {
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
    using Clock = std::chrono::steady_clock;
    const std::function<bool()> calls[] = {
        [&] { return store->setInt("PlayerCoins", 5); },
        [&] { return store->setInt("Levels", 2); },
        [&] { return store->deleteKey("Levels"); },
        [&] { return store->retryWaiting(); },
        [&] { return store->save(); },
    };
    Clock::duration longest{};
    for (const auto& call : calls) {
        const auto start = Clock::now();
        EXPECT_FALSE(call());
        longest = std::max(longest, Clock::now() - start);
    }
    EXPECT_LT(longest, std::chrono::milliseconds(50));
    EXPECT_EQ(store->health(), Health::WritesFailing);

    // Retried from the queue once the lock is gone, with no new change needed.
    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(store->retryWaiting());
    EXPECT_EQ(store->health(), Health::Ok);
    store.reset();
    auto reopened = platform::openSqliteStore(file);
    EXPECT_EQ(reopened->getInt("PlayerCoins"), 5);
    EXPECT_FALSE(reopened->hasKey("Levels"));
}

// A full disk, made with the process's file size limit: a write past it fails with EFBIG ("File too
// large"), which SQLite reports as a disk I/O error where a full disk reads "database or disk is full";
// the store answers every failed write alike. A tiny file system needs mount rights that CI lacks, and a
// page limit would need a hook into the store's connection; the limit needs neither and binds root too.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    sighandler_t oldSignal_ = SIG_DFL;
};

TEST(StoreFullDisk, ChangesAreKeptInTheirOrderAndSavedOnceThereIsRoom) {
    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    auto store = platform::openSqliteStore(file);
    ASSERT_TRUE(store->setInt("a", 1));
    ASSERT_TRUE(store->setInt("c", 3));
    engine::log::Capture log;
    {
        FullDisk full(1024);
        EXPECT_FALSE(store->setString("big", std::string(5000, 'x')));
        EXPECT_EQ(store->health(), Health::WritesFailing);
        EXPECT_EQ(store->takeNotice(), Health::WritesFailing);
        EXPECT_FALSE(store->deleteAll());
        EXPECT_FALSE(store->setInt("b", 2));
        EXPECT_FALSE(store->setInt("c", 4));
        EXPECT_FALSE(store->deleteKey("c"));
        EXPECT_FALSE(store->setInt("b", 2));  // unchanged, yet not on disk: still answers false
        EXPECT_FALSE(store->save());
        EXPECT_EQ(store->takeNotice(), std::nullopt);
        EXPECT_EQ(store->getInt("b"), 2);
        EXPECT_FALSE(store->hasKey("a"));
    }
    EXPECT_TRUE(log.contains("disk I/O error")) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_FALSE(log.contains("not an error"));
    EXPECT_TRUE(store->setInt("d", 5));  // the next change takes the waiting ones along
    EXPECT_EQ(store->health(), Health::Ok);
    store.reset();

    auto reopened = platform::openSqliteStore(file);
    EXPECT_FALSE(reopened->hasKey("a"));
    EXPECT_FALSE(reopened->hasKey("big"));
    EXPECT_EQ(reopened->getInt("b"), 2);
    EXPECT_FALSE(reopened->hasKey("c"));
    EXPECT_EQ(reopened->getInt("d"), 5);
}

// The game's start-up ignores the file-size signal, so a write past the limit fails and is kept instead of
// ending the process. In a child: the signal's handling is process-wide.
TEST(StoreFullDisk, AWritePastTheFileSizeLimitFailsWithoutEndingTheProcess) {
    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::log::setSink([](engine::log::Level, std::string_view) {});
        signal(SIGXFSZ, SIG_DFL);
        platform::ignoreFileSizeSignal();
        auto store = platform::openSqliteStore(file);
        if (!store->setInt("Levels", 3)) _exit(2);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = store->setString("big", std::string(200000, 'x'));
        _exit(written ? 3 : store->health() == Health::WritesFailing ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(platform::openSqliteStore(file)->getInt("Levels"), 3);
}

// Root writes through permission bits, so as root these cases run as an unprivileged user for their
// length; only the effective ids change, and root comes back at the end.
class AsAnotherUser {
  public:
    AsAnotherUser() {
        if (geteuid() != 0) return;
        constexpr id_t kNobody = 65534;
        if (setegid(kNobody) != 0) return;
        if (seteuid(kNobody) == 0) {
            switched_ = true;
        } else if (setegid(0) != 0) {
            std::abort();
        }
    }
    ~AsAnotherUser() {
        if (switched_ && (seteuid(0) != 0 || setegid(0) != 0)) std::abort();
    }
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;

    [[nodiscard]] bool bound() const { return geteuid() != 0; }

  private:
    bool switched_ = false;
};

struct ReadOnlyCase {
    const char* name;
    fs::perms file, folder;
};

class ReadOnlySave : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlySave, IsPlayedWithItsProgressAndLeftAsItIs) {
    TempFolder temp;
    const fs::path folder = temp.path() / "kitchora", file = folder / "save.db";
    {
        auto store = platform::openSqliteStore(file);
        store->setInt("Levels", 12);
        store->setString("_Language", "German");
    }
    const std::string before = contents(file);
    const auto names = entries(folder);
    fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(file, GetParam().file);
    fs::permissions(folder, GetParam().folder);
    {
        AsAnotherUser player;
        ASSERT_TRUE(player.bound());
        engine::log::Capture log;
        auto store = platform::openSqliteStore(file);
        EXPECT_TRUE(log.contains("cannot be written")) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(store->health(), Health::ReadOnly);
        EXPECT_EQ(store->takeNotice(), Health::ReadOnly);
        EXPECT_EQ(store->getInt("Levels"), 12);
        EXPECT_EQ(store->getString("_Language"), "German");
        EXPECT_FALSE(store->setInt("Levels", 13));
        EXPECT_EQ(store->getInt("Levels"), 13);
        EXPECT_FALSE(store->save());
    }
    EXPECT_EQ(entries(folder), names);
    EXPECT_EQ(contents(file), before);
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr fs::perms kEnterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

INSTANTIATE_TEST_SUITE_P(Saves, ReadOnlySave,
                         ::testing::Values(ReadOnlyCase{"file", kReadable, fs::perms::all},
                                           ReadOnlyCase{"folder", kReadable | kWritable,
                                                        kReadable | kEnterable}),
                         [](const auto& p) { return std::string(p.param.name); });

// Makes a unix socket's file at the path.
void makeSocket(const fs::path& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

struct NotAFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class NotASaveFile : public ::testing::TestWithParam<NotAFileCase> {};

// A link to /dev/null stands for the device itself: were it ever moved, only the link in the test's folder
// would move.
TEST_P(NotASaveFile, IsRefusedAndLeftAsItIs) {
    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    GetParam().make(file);
    const auto type = fs::symlink_status(file).type();
    const auto names = entries(folder.path());
    {
        engine::log::Capture log;
        auto store = platform::openSqliteStore(file);
        EXPECT_TRUE(log.contains("not a save file")) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(store->health(), Health::ReadOnly);
        EXPECT_FALSE(store->setInt("PlayerCoins", 5));
        EXPECT_EQ(store->getInt("PlayerCoins"), 5);
    }
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    EXPECT_EQ(entries(folder.path()), names);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NotASaveFile,
    ::testing::Values(NotAFileCase{"folder", [](const fs::path& p) { fs::create_directory(p); }},
                      NotAFileCase{"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
                      NotAFileCase{"socket", makeSocket},
                      NotAFileCase{"linkToDevice",
                                   [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
                      NotAFileCase{"linkToFolder",
                                   [](const fs::path& p) {
                                       fs::create_directory(p.parent_path() / "elsewhere");
                                       fs::create_symlink(p.parent_path() / "elsewhere", p);
                                   }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
