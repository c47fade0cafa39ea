// The player is told once when progress is not being saved: a line over every scene for a few seconds.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/text.h"
#include "game/app.h"
#include "platform/memory_store.h"
#include "platform/store.h"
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

}  // namespace
