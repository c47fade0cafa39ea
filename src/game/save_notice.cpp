// The save notice: read from the store each frame, shown for a few seconds of real time.
#include "game/save_notice.h"

#include "engine/log.h"
#include "engine/text.h"

namespace game {

SaveNotice::~SaveNotice() {
    if (world_) world_->removeSystem(*this);
}

void SaveNotice::watch(platform::Store& store, engine::World& world) {
    store_ = &store;
    world_ = &world;
    world.addSystem(*this);
}

void SaveNotice::tick(engine::World& world) {
    if (auto health = store_ ? store_->takeNotice() : std::nullopt) {
        const bool readOnly = *health == platform::Store::Health::ReadOnly;
        shownKey_ = readOnly ? "UI.Save.ReadOnly" : "UI.Save.CannotSave";
        engine::log::warn(readOnly ? "save: nothing of this run will be saved; the player is told"
                                   : "save: progress cannot be saved right now; the player is told");
        if (!line_) {
            engine::Object& line = world.create("SaveNotice", &world.persistentRoot());
            // Along the bottom edge of the design area, over every scene.
            line.localPosition = {0, -world.input().camera().designHeight / 2 + 60, 0};
            line.add<engine::Text>("", 36.0f);
            line_ = line;
        }
        line_->get<engine::Text>()->setLocalizationKey(shownKey_);
        line_->setActive(true);
        hideAt_ = world.time().realtime + kShownSeconds;
    }
    if (line_ && line_->activeSelf() && world.time().realtime >= hideAt_) line_->setActive(false);
}

}  // namespace game
