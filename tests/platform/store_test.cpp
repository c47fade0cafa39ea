// The save store: the contract both stores share, and what the file store adds (durability, broken files).
#include "platform/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

#include "engine/log.h"
#include "store_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::Store;

// One way to open a store. Each contract test runs once per case, so a promise tested there has to
// hold for both stores.
struct StoreCase {
    const char* name;
    std::function<std::unique_ptr<Store>(const fs::path&)> open;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoreCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

// A new fixture is built for each test, so no test sees keys another one wrote.
class StoreContract : public ::testing::TestWithParam<StoreCase> {
  protected:
    // Declared before the store: the store's initializer needs this path, and members are
    // destroyed in reverse order, so the store is gone before its folder is.
    TempFolder folder_;
    std::unique_ptr<Store> store_ = GetParam().open(folder_.path() / "save.db");
};

// The paired reads also show that a default is not stored. The first read of PlayerGems1 answers
// 0, and the next one, given 3, answers 3 and not a remembered 0.
TEST_P(StoreContract, MissingKeysReadAsTheDefault) {
    EXPECT_FALSE(store_->hasKey("PlayerGems1"));
    EXPECT_EQ(store_->kindOf("PlayerGems1"), Store::Kind::Missing);
    EXPECT_EQ(store_->getInt("PlayerGems1"), 0);
    EXPECT_EQ(store_->getInt("PlayerGems1", 3), 3);
    EXPECT_EQ(store_->getFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(store_->getFloat("SoundVolume", 0.5f), 0.5f);
    EXPECT_EQ(store_->getString("_Language"), "");
    EXPECT_EQ(store_->getString("_Language", "English"), "English");
    EXPECT_FALSE(store_->getBool("openNewLevel"));
    EXPECT_TRUE(store_->getBool("enableSound", true));
}

TEST_P(StoreContract, EachKindReadsBackAndAnotherKindReadsAsTheDefault) {
    // The smallest int. It is written as a subtraction because 2147483648 does not fit an int and
    // so cannot simply be negated as one.
    EXPECT_TRUE(store_->setInt("PlayerCoins", -2147483647 - 1));
    EXPECT_TRUE(store_->setFloat("MusicVolume", 0.1f));
    EXPECT_TRUE(store_->setString("_Language", "German"));
    EXPECT_TRUE(store_->setBool("Vibration", true));
    EXPECT_TRUE(store_->save());
    EXPECT_EQ(store_->health(), Store::Health::Ok);
    EXPECT_EQ(store_->takeNotice(), std::nullopt);

    EXPECT_EQ(store_->getInt("PlayerCoins", 5), -2147483647 - 1);
    // Compared exactly on purpose: 0.1 has no exact binary form, so a store that rounded it on the
    // way, say through short decimal text, would fail here.
    EXPECT_EQ(store_->getFloat("MusicVolume"), 0.1f);
    EXPECT_EQ(store_->getString("_Language"), "German");
    // A bool has no kind of its own to read back: true is also readable as the int 1.
    EXPECT_EQ(store_->getInt("Vibration"), 1);
    EXPECT_TRUE(store_->getBool("Vibration"));

    EXPECT_EQ(store_->kindOf("PlayerCoins"), Store::Kind::Int);
    EXPECT_EQ(store_->kindOf("MusicVolume"), Store::Kind::Float);
    EXPECT_EQ(store_->kindOf("_Language"), Store::Kind::String);

    // Kinds are not converted into each other. Each default here differs from what a conversion
    // would give, so a converted value could not pass for the default.
    EXPECT_EQ(store_->getFloat("PlayerCoins", 9.5f), 9.5f);
    EXPECT_EQ(store_->getString("PlayerCoins", "none"), "none");
    EXPECT_EQ(store_->getInt("_Language", 7), 7);
    EXPECT_EQ(store_->getInt("MusicVolume", 7), 7);

    // A later write of another kind replaces the value and its kind.
    store_->setString("PlayerCoins", "12");
    // The text "12" is not parsed as a number, so the int read falls back to -1.
    EXPECT_EQ(store_->getInt("PlayerCoins", -1), -1);
    EXPECT_EQ(store_->getString("PlayerCoins"), "12");
}

TEST_P(StoreContract, DeleteOneKeyAndDeleteAll) {
    store_->setInt("a", 1);
    store_->setInt("b", 2);
    store_->setString("c", "x");
    EXPECT_TRUE(store_->deleteKey("a"));
    // Deleting a key that is not there succeeds: the answer tells whether the change was taken,
    // not whether something was removed.
    EXPECT_TRUE(store_->deleteKey("never-written"));
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_EQ(store_->getInt("a", 4), 4);
    EXPECT_TRUE(store_->hasKey("b"));

    EXPECT_TRUE(store_->deleteAll());
    EXPECT_FALSE(store_->hasKey("b"));
    EXPECT_FALSE(store_->hasKey("c"));
    store_->setInt("b", 3);  // the store keeps working after a reset
    EXPECT_EQ(store_->getInt("b"), 3);
}

// Takes a path only to fit StoreCase::open, and ignores it.
std::unique_ptr<Store> memoryStore(const fs::path&) {
    return platform::makeMemoryStore();
}
std::unique_ptr<Store> fileStore(const fs::path& file) {
    return platform::openSqliteStore(file);
}

// The last argument turns the case name into the test's suffix, as in "DeleteAll/sqlite" instead
// of a bare index. GoogleTest needs these names to be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         ::testing::Values(StoreCase{"memory", memoryStore}, StoreCase{"sqlite", fileStore}),
                         [](const auto& p) { return std::string(p.param.name); });

// Holds only the path and opens nothing, since these tests open, close and damage the file
// themselves.
class SqliteStore : public ::testing::Test {
  protected:
    TempFolder folder_;
    // The "kitchora" folder does not exist yet, so a first open has to make it. Tests that put a
    // file there beforehand create the folder on their own.
    fs::path file_ = folder_.path() / "kitchora" / "save.db";
};

TEST_F(SqliteStore, CreatesItsFolderAndKeepsEveryKindAcrossReopen) {
    {
        // The scope closes this store before the next one opens, so the reads further down come
        // from the file and not from this store's memory.
        auto store = platform::openSqliteStore(file_);
        store->setInt("PlayerCoins", 1234);
        store->setFloat("SoundVolume", 0.3f);
        // SQLite turns a NaN bound as a double into NULL, so a NaN needs handling of its own to
        // come back as a float.
        store->setFloat("odd", std::nanf(""));
        // The length is given because a plain C string would end at the NUL and leave "two". It
        // counts 3 + 1 + 6 bytes up to and including the space, and 3 for the UTF-8 euro sign: 13.
        store->setString("DateOfExit", std::string("two\0parts \xE2\x82\xAC", 13));
        store->setString("empty", "");
        store->setInt("gone", 1);
        store->deleteKey("gone");
        store->save();
    }
    EXPECT_TRUE(fs::exists(file_));
    auto store = platform::openSqliteStore(file_);
    EXPECT_EQ(store->getInt("PlayerCoins"), 1234);
    EXPECT_EQ(store->getFloat("SoundVolume"), 0.3f);
    EXPECT_EQ(store->kindOf("odd"), Store::Kind::Float);
    // A NaN is unequal even to itself, so an EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(store->getFloat("odd")));
    EXPECT_EQ(store->getString("DateOfExit"), std::string("two\0parts \xE2\x82\xAC", 13));
    // Asked by kind, because getString would answer "" for a missing key as well.
    EXPECT_EQ(store->kindOf("empty"), Store::Kind::String);
    EXPECT_FALSE(store->hasKey("gone"));
}

TEST_F(SqliteStore, DeleteAllReachesTheFile) {
    {
        auto store = platform::openSqliteStore(file_);
        store->setInt("a", 1);
        store->deleteAll();
        // Written after the reset, so the file must get the changes in their order: a reset
        // applied last would take "b" with it.
        store->setInt("b", 2);
    }
    auto store = platform::openSqliteStore(file_);
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("b"), 2);
}

TEST_F(SqliteStore, KeysAndTextsThatLookLikeSqlAreStoredAsGiven) {
    // If keys or values were pasted into the SQL, the quotes in these two would end the literal
    // and run the rest as statements. Reading "other" back shows that the table and its other rows
    // are still there.
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string text = "\"; DELETE FROM prefs; SELECT '";
    {
        auto store = platform::openSqliteStore(file_);
        store->setString(key, text);
        store->setInt("other", 5);
    }
    auto store = platform::openSqliteStore(file_);
    EXPECT_EQ(store->getString(key), text);
    EXPECT_EQ(store->getInt("other"), 5);
}

// The one copy moved aside holds the bytes the save had, and the player hears of it once, with where it is.
void expectMovedAsideWhole(Store& store, const fs::path& folder, const std::string& bytes) {
    auto aside = asideFiles(folder);
    // A failed ASSERT leaves only this helper, not the test that called it. Here it also keeps
    // aside[0] from being read from an empty list.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(contents(aside[0]), bytes);
    auto finding = store.takeFinding();
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->kind, Store::Finding::Kind::MovedAside);
    EXPECT_EQ(finding->aside, aside[0]);
    // Taking the finding clears it, so the player is not told a second time.
    EXPECT_EQ(store.takeFinding(), std::nullopt);
}

TEST_F(SqliteStore, BrokenFileIsMovedAsideLoggedAndAFreshStoreStarts) {
    fs::create_directories(file_.parent_path());
    const std::string garbage = "this is not a database, but somebody's only copy of it";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(file_) << garbage;

    engine::log::Capture log;
    auto store = platform::openSqliteStore(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.contains("moved it to"));
    EXPECT_TRUE(log.contains("file is not a database"));
    EXPECT_FALSE(store->hasKey("anything"));
    // Written before the copy is checked, so the check also shows that using the fresh store
    // leaves the copy alone.
    store->setInt("PlayerCoins", 9);

    expectMovedAsideWhole(*store, file_.parent_path(), garbage);
    EXPECT_EQ(store->health(), Store::Health::Ok);

    // The same broken content again, within the same second, gets a name of its own.
    store.reset();
    // The store was dropped first, so that its connection is closed before the file under it is
    // replaced.
    fs::remove(file_);
    std::ofstream(file_) << garbage;
    store = platform::openSqliteStore(file_);
    // Two copies, so the second move did not overwrite the first.
    EXPECT_EQ(asideFiles(file_.parent_path()).size(), 2u);
    store->setInt("PlayerCoins", 10);
    store.reset();
    EXPECT_EQ(platform::openSqliteStore(file_)->getInt("PlayerCoins"), 10);
}

// Another program's database is no save of ours either; the log names what the failing call said.
TEST_F(SqliteStore, AForeignDatabaseIsMovedAsideWithItsRealReason) {
    fs::create_directories(file_.parent_path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // A valid database whose prefs table has "name" where a save has "key". SQLite opens it
    // without complaint, and the trouble shows only when the column is asked for.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE prefs (name TEXT, value); INSERT INTO prefs VALUES ('a', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    engine::log::Capture log;
    auto store = platform::openSqliteStore(file_);
    EXPECT_TRUE(log.contains("no such column: key")) << (log.lines().empty() ? "" : log.lines()[0].text);
    // "not an error" is SQLite's text for SQLITE_OK. It would appear if the message were fetched
    // after another call had already replaced the failing one's.
    EXPECT_FALSE(log.contains("not an error"));
    EXPECT_EQ(asideFiles(file_.parent_path()).size(), 1u);
    EXPECT_TRUE(store->setInt("fresh", 1));
    EXPECT_EQ(store->health(), Store::Health::Ok);
}

// A save cut short (a full disk, a copy that stopped half-way) is kept byte for byte and the player told.
TEST_F(SqliteStore, ATruncatedSaveIsMovedAsideWholeAndTold) {
    {
        auto store = platform::openSqliteStore(file_);
        // At least 20,000 bytes of values, so cutting the file in half loses real content while
        // its header stays.
        for (int i = 0; i < 200; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
        store->save();
    }
    fs::resize_file(file_, fs::file_size(file_) / 2);
    // Read before the store opens, because opening moves the file away.
    const std::string cut = contents(file_);
    engine::log::Capture log;
    auto store = platform::openSqliteStore(file_);
    EXPECT_TRUE(log.contains("moved it to"));
    expectMovedAsideWhole(*store, file_.parent_path(), cut);
    EXPECT_FALSE(store->hasKey("key1"));
    EXPECT_TRUE(store->setInt("fresh", 1));
}

TEST_F(SqliteStore, DamagedPagesAreCaughtAtOpen) {
    {
        auto store = platform::openSqliteStore(file_);
        for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
        store->save();
    }
    // Overwrite the middle of the file, leaving the header intact.
    {
        // Opening for both reading and writing keeps the content; an output stream alone would
        // empty the file first.
        std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(file_) / 2));
        // The values alone take 40,000 bytes, so the middle lies at 20,000 or later, far from the
        // header, and 8192 bytes from there still end inside the file. The size stays the same and
        // only the content is wrong.
        std::string junk(8192, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    engine::log::Capture log;
    auto store = platform::openSqliteStore(file_);
    EXPECT_TRUE(log.contains("moved it to"));
    EXPECT_EQ(asideFiles(file_.parent_path()).size(), 1u);
    store->setInt("fresh", 1);
    EXPECT_EQ(store->getInt("fresh"), 1);
}

// Saves written by a later version of the game: a higher user_version, or tables this version does not
// know. Opened without a writable connection, played with what can be read, and never written.
struct LaterCase {
    const char* name;
    const char* sql;
    int levels;  // what the run reads; 0: nothing readable
};

class LaterVersionSave : public ::testing::TestWithParam<LaterCase> {};

TEST_P(LaterVersionSave, IsPlayedReadOnlyAndItsBytesNeverChange) {
    TempFolder folder;
    const fs::path file = folder.path() / "save.db";
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closing the last connection folds a write-ahead log into the main file and removes the
        // side files, so the bytes and names taken next describe a settled save.
        sqlite3_close(other);
    }
    const std::string before = contents(file);
    const auto names = entries(folder.path());
    // The second run must find just what the first found: the same finding, and the old level
    // rather than the refused 41.
    for (int run = 0; run < 2; ++run) {
        engine::log::Capture log;
        auto store = platform::openSqliteStore(file);
        EXPECT_TRUE(log.contains("later version")) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(store->health(), Store::Health::ReadOnly);
        auto finding = store->takeFinding();
        ASSERT_TRUE(finding);
        EXPECT_EQ(finding->kind, Store::Finding::Kind::Newer);
        // Read before the setInt below, since a read-only store still answers with the changes it
        // could not write.
        EXPECT_EQ(store->getInt("Levels"), GetParam().levels);
        EXPECT_FALSE(store->setInt("Levels", 41));
        EXPECT_FALSE(store->setString("big", std::string(20000, 'x')));
        EXPECT_FALSE(store->deleteAll());
        EXPECT_FALSE(store->save());
        EXPECT_FALSE(store->retryWaiting());
    }
    EXPECT_EQ(contents(file), before);
    // Catches side files too, such as the -wal and -shm files SQLite may make beside a database it
    // merely reads.
    EXPECT_EQ(entries(folder.path()), names);
}

// Sets no user_version, which leaves SQLite's default of 0.
constexpr const char* kPrefs =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES "
    "('Levels', 40);";

// Each row brings its own sign of a later version. "unknownTable" leaves user_version at 0, so
// only the wardrobe table gives it away. "prefsReshaped" has no key column, so nothing can be read
// and Levels answers 0.
INSTANTIATE_TEST_SUITE_P(
    Saves, LaterVersionSave,
    ::testing::Values(LaterCase{"higherVersion",
                                "PRAGMA user_version = 2; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                                "value) WITHOUT ROWID; INSERT INTO prefs VALUES ('Levels', 40);",
                                40},
                      LaterCase{"unknownTable",
                                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                                "INSERT INTO prefs VALUES ('Levels', 40); CREATE TABLE wardrobe (item);",
                                40},
                      LaterCase{"writeAheadLog",
                                "PRAGMA journal_mode = WAL; PRAGMA user_version = 9; CREATE TABLE prefs (key "
                                "TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES "
                                "('Levels', 40);",
                                40},
                      LaterCase{"prefsReshaped",
                                "PRAGMA user_version = 3; CREATE TABLE prefs (name TEXT, value, kind);", 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Our own saves carry our version; one from before versions were written reads as ours and gets it.
TEST_F(SqliteStore, SavesCarryThisVersionAndAnUnversionedOneIsOurs) {
    fs::create_directories(file_.parent_path());
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        // Made with SQLite directly, as the store would write a version of its own.
        ASSERT_EQ(sqlite3_exec(other, kPrefs, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    {
        auto store = platform::openSqliteStore(file_);
        EXPECT_EQ(store->health(), Store::Health::Ok);
        EXPECT_EQ(store->takeFinding(), std::nullopt);
        EXPECT_EQ(store->getInt("Levels"), 40);
        EXPECT_TRUE(store->setInt("Levels", 41));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Read through a plain connection once the store is closed, so it is the number in the file.
    // It follows both an open and a write, and does not tell which of them set it.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), platform::kSaveVersion);
    // The statement has to go first: sqlite3_close refuses with SQLITE_BUSY while one is still
    // open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(platform::openSqliteStore(file_)->getInt("Levels"), 41);
}

// The driver opens the next store on a file before it drops the last one.
TEST_F(SqliteStore, ASecondStoreOnTheSameFileInOneRunSavesToo) {
    auto first = platform::openSqliteStore(file_);
    first->setInt("Levels", 7);
    engine::log::Capture log;
    auto second = platform::openSqliteStore(file_);
    EXPECT_EQ(log.count(engine::log::Level::Error), 0);
    // The first store is still open and save() was not called, so its write must already be
    // visible to another connection.
    EXPECT_EQ(second->getInt("Levels"), 7);
    // Works only if the first store holds no lock between its writes.
    second->setInt("PlayerCoins", 30);
    first.reset();
    second.reset();
    auto reopened = platform::openSqliteStore(file_);
    EXPECT_EQ(reopened->getInt("Levels"), 7);
    EXPECT_EQ(reopened->getInt("PlayerCoins"), 30);
}

TEST_F(SqliteStore, AFolderThatCannotBeMadeGivesAnUnsavedRun) {
    // A regular file in the folder's place makes creating the folder fail for root as well, which
    // permission bits would not.
    std::ofstream(folder_.path() / "kitchora") << "a file where the folder should be";
    engine::log::Capture log;
    auto store = platform::openSqliteStore(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.contains("not saved"));
    EXPECT_EQ(store->health(), Store::Health::ReadOnly);
    EXPECT_FALSE(store->setInt("PlayerCoins", 3));
    // The change was refused for the disk, yet the run goes on with it in memory.
    EXPECT_EQ(store->getInt("PlayerCoins"), 3);
    EXPECT_TRUE(fs::is_regular_file(folder_.path() / "kitchora"));
}

TEST_F(SqliteStore, LogLinesNameKeysButNeverValues) {
    fs::create_directories(file_.parent_path());
    // A broken file makes the store log its move, so the loop below has lines to look through.
    std::ofstream(file_) << "garbage";
    engine::log::Capture log;
    auto store = platform::openSqliteStore(file_);
    store->setString("AccountPassword", "hunter2-secret");
    store->save();
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
}

// A child writes keys and reports each write that returned; the parent kills it at random moments,
// reopens the file and expects every reported write.
TEST_F(SqliteStore, EveryReturnedWriteSurvivesTheProcessBeingKilled) {
    // A fixed seed repeats the numbers of reports waited for. Where in a write the kill lands
    // still varies with timing.
    std::mt19937 rng(20261227);
    // The first number with no reported write. Numbering goes on across rounds, so each round also
    // checks the keys of the earlier ones.
    int next = 0;
    for (int round = 0; round < 12; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // If the child kept a reading end itself, its writes to the pipe would not fail once
            // the parent was gone.
            close(pipeFds[0]);
            engine::log::setSink([](engine::log::Level, std::string_view) {});
            auto store = platform::openSqliteStore(file_);
            for (int i = next;; ++i) {
                store->setInt(std::string("k").append(std::to_string(i)), i);
                store->setString(std::string("s").append(std::to_string(i)),
                                 std::string(static_cast<std::size_t>(i % 300), 'x'));
                // Sent only after both writes have returned, so a number in the pipe vouches for
                // its "k" key and its "s" key.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // With this end still open here, the read that empties the pipe after the kill would wait
        // forever instead of seeing its end.
        close(pipeFds[1]);
        const int wanted = std::uniform_int_distribution<int>(1, 400)(rng);
        // Starts at the last number known from earlier rounds; in the first round that is -1,
        // which would leave nothing to check.
        int last = next - 1, got = 0, value;
        while (got < wanted && read(pipeFds[0], &value, sizeof value) == sizeof value) {
            last = value;
            ++got;
        }
        // The child has gone on writing while its reports were read, so this can strike in the
        // middle of a write.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting comes before emptying the pipe and reopening the file: once the child is gone,
        // no more reports can arrive and its file locks are released.
        waitpid(child, &status, 0);
        // Reports sent before the kill but not read yet are writes that returned too.
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own in round " << round;

        engine::log::Capture log;
        auto store = platform::openSqliteStore(file_);
        // What the kill left half done must be recovered quietly, without counting as a broken
        // save.
        EXPECT_EQ(log.count(engine::log::Level::Error), 0) << "round " << round;
        for (int i = 0; i <= last; ++i) {
            // The default of -1 equals no number checked here, so a lost key cannot pass.
            ASSERT_EQ(store->getInt(std::string("k").append(std::to_string(i)), -1), i) << "round " << round;
            ASSERT_EQ(store->getString(std::string("s").append(std::to_string(i))).size(),
                      static_cast<std::size_t>(i % 300));
        }
        // The child may have written past the last report. Those numbers are simply written again
        // with the same values: after a last report of 57 the next child starts at 58.
        next = last + 1;
    }
    // Each round should read at least one report, so twelve rounds alone bring this to 12. More
    // than that shows that some round got further than a single write.
    EXPECT_GT(next, 12);
}

}  // namespace
