// The player is told once about their save: a later version's save played read-only, an unreadable one
// moved aside, progress not being saved; a line over every scene for a few seconds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/text.h"
#include "game/app.h"
#include "headless/driver.h"
#include "platform/memory_store.h"
#include "platform/store.h"
#include "platform/store_files.h"
#include "platform/temp_folder.h"

namespace {

using Health = platform::Store::Health;

std::string shownLine(engine::World& world) {
    engine::Object* line = world.findShown("SaveNotice");
    return line ? line->get<engine::Text>()->text : std::string();
}

// A folder where the save should be: the run is not saved, and the player hears of it once.
TEST(SaveNotice, AnUnsavedRunIsToldOnceAndTheLineGoesAfterAWhile) {
    TempFolder folder;
    engine::log::Capture log;
    game::App app(platform::openSqliteStore(folder.path()));
    engine::World& w = app.world();
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(shownLine(w), "This save is read-only: nothing will be saved.");
    EXPECT_EQ(app.saveNotice().shownKey(), "UI.Save.ReadOnly");
    w.advance(game::SaveNotice::kShownSeconds + 0.5);
    EXPECT_EQ(shownLine(w), "");
    EXPECT_EQ(log.count("the player is told"), 1);
}

// Stands in for a disk that stops taking writes during play.
class FailingStore : public platform::MemoryStore {
  public:
    void breakWrites() { setHealth(Health::WritesFailing); }
};

TEST(SaveNotice, WritesThatStartFailingDuringPlayAreTold) {
    auto owned = std::make_unique<FailingStore>();
    FailingStore& store = *owned;
    game::App app(std::move(owned));
    engine::World& w = app.world();
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(shownLine(w), "");
    EXPECT_EQ(app.saveNotice().shownKey(), "");

    store.breakWrites();
    w.step(engine::World::kFixedStep);
    EXPECT_EQ(shownLine(w), "Progress cannot be saved right now.");
    EXPECT_EQ(app.saveNotice().shownKey(), "UI.Save.CannotSave");
}

// Counts the retries of a store whose writes fail until told otherwise.
class RetriedStore : public platform::MemoryStore {
  public:
    RetriedStore() { setHealth(Health::WritesFailing); }
    bool retryWaiting() override {
        ++retries;
        if (letGo) setHealth(Health::Ok);
        return letGo;
    }
    int retries = 0;
    bool letGo = false;
};

// Changes held back by a lock are tried again from the frames, never every frame, and stop once saved.
TEST(SaveNotice, WaitingChangesAreRetriedFromTheFramesUntilSaved) {
    auto owned = std::make_unique<RetriedStore>();
    RetriedStore& store = *owned;
    game::App app(std::move(owned));
    engine::World& w = app.world();
    w.advance(3.5);
    EXPECT_GE(store.retries, 3);
    EXPECT_LE(store.retries, 5);
    store.letGo = true;
    w.advance(1.5);
    EXPECT_EQ(store.health(), Health::Ok);
    const int retries = store.retries;
    w.advance(3);
    EXPECT_EQ(store.retries, retries);
}

std::string run(tools::Driver& driver, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    driver.runAll(in, out);
    return out.str();
}

// A save a later version wrote, with its player's language: played and saved through the driver, the
// player reads why nothing is saved, in their language, and the file keeps every byte.
TEST(SaveNotice, ALaterVersionsSaveIsToldAndNeverWritten) {
    TempFolder folder;
    const auto file = folder.path() / "save.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "PRAGMA user_version = 4; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) "
                     "WITHOUT ROWID; INSERT INTO prefs VALUES ('Levels', 30), ('PlayerGems1', 17), "
                     "('_Language', 'German'); CREATE TABLE outfits (id);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    const std::string before = contents(file);
    engine::log::Capture log;
    {
        tools::Driver driver;
        const std::string out =
            run(driver, "store " + file.string() +
                            "\nboot\nframes 2\n"
                            "expect text SaveNotice Dieser Spielstand stammt aus einer neueren "
                            "Version des Spiels: Du kannst spielen, aber nichts wird gespeichert."
                            "\nexpect get Levels 30\nexpect get PlayerGems1 17\n"
                            "play 3\nwait 20\nset PlayerGems1 int 99\nquit\n");
        // The one error answer is the change the newer save must not take.
        const auto failed = out.find("error: PlayerGems1 was not saved");
        EXPECT_NE(failed, std::string::npos) << out;
        EXPECT_EQ(out.find("error", failed + 1), std::string::npos) << out;
        EXPECT_EQ(out.rfind("error", failed - 1), std::string::npos) << out;
        EXPECT_EQ(driver.app().saveNotice().shownKey(), "UI.Save.Newer");
    }
    EXPECT_EQ(log.count("the player is told"), 1);
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"save.db"});
}

// Restores an environment variable at the end of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The save's language went with it: the notice speaks the desktop's, names where the copy is, and comes
// once; the next start has nothing to tell.
TEST(SaveNotice, AnUnreadableSaveIsToldOnceWithWhereItsCopyIs) {
    TempFolder folder;
    const auto file = folder.path() / "save.db";
    std::ofstream(file) << "SQLite format 3 and then nothing a save could be read from";
    ScopedEnv language("LANGUAGE", "fr_FR.UTF-8");
    engine::log::Capture log;
    {
        game::App app(platform::openSqliteStore(file));
        engine::World& w = app.world();
        w.step(engine::World::kFixedStep);
        const auto aside = asideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(shownLine(w), "Votre sauvegarde n'a pas pu être lue. Une copie a été conservée dans " +
                                    aside[0].string() + ". Une nouvelle partie commence.");
        EXPECT_EQ(app.saveNotice().shownKey(), "UI.Save.MovedAside");
        w.advance(game::SaveNotice::kShownSeconds + 0.5);
        EXPECT_NE(shownLine(w), "") << "a longer text stays longer";
        w.advance(game::SaveNotice::kFindingSeconds - game::SaveNotice::kShownSeconds);
        EXPECT_EQ(shownLine(w), "");
        EXPECT_TRUE(app.store().setInt("Levels", 2));
    }
    game::App again(platform::openSqliteStore(file));
    again.world().step(engine::World::kFixedStep);
    EXPECT_EQ(shownLine(again.world()), "");
    EXPECT_EQ(log.count("the player is told"), 1);
    EXPECT_EQ(again.store().getInt("Levels"), 2);
}

}  // namespace
