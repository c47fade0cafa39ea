// The save notice: read from the store each frame, shown for a few seconds of real time.
#include "game/save_notice.h"

#include "engine/image.h"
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
    if (!store_) return;
    const double now = world.time().realtime;
    using Health = platform::Store::Health;
    if (store_->health() == Health::WritesFailing && now >= retryAt_) {
        retryAt_ = now + kRetrySeconds;
        store_->retryWaiting();
    }
    if (auto finding = store_->takeFinding()) {
        if (finding->kind == platform::Store::Finding::Kind::Newer) {
            // Its text says nothing will be saved; the read-only notice would only repeat it.
            if (store_->health() == Health::ReadOnly) (void)store_->takeNotice();
            engine::log::warn(
                "save: the save is of a later version and is played read-only; the player is told");
            show(world, "UI.Save.Newer", {}, kFindingSeconds);
            finding_ = true;
        } else {
            engine::log::warn("save: the save could not be read and was moved aside; the player is told");
            show(world, "UI.Save.MovedAside", finding->aside.string(), kFindingSeconds);
            finding_ = true;
        }
        return;
    }
    // A later notice waits until the finding has been read.
    const bool findingShown = finding_ && line_ && line_->activeSelf();
    if (auto health = findingShown ? std::nullopt : store_->takeNotice()) {
        const bool readOnly = *health == Health::ReadOnly;
        engine::log::warn(readOnly ? "save: nothing of this run will be saved; the player is told"
                                   : "save: progress cannot be saved right now; the player is told");
        show(world, readOnly ? "UI.Save.ReadOnly" : "UI.Save.CannotSave", {}, kShownSeconds);
    }
    if (line_ && line_->activeSelf() && now >= hideAt_) line_->setActive(false);
}

void SaveNotice::show(engine::World& world, std::string key, const std::string& fill, double seconds) {
    shownKey_ = std::move(key);
    finding_ = false;
    if (!line_) {
        const auto& camera = world.input().camera();
        // Along the bottom edge of the design area, over every scene, on a dark band that keeps it readable
        // over a busy kitchen; long texts wrap in the middle, clear of the buttons scenes keep in the
        // bottom corners. Room for three lines.
        const float width = camera.designWidth * kWidthShare;
        engine::Object& band = world.create("SaveNoticeBand", &world.persistentRoot());
        band.localPosition = {0, -camera.designHeight / 2 + 100, 0};
        band.size = {width + 60, 160};
        band.add<engine::Image>("", engine::Color{0, 0, 0, 0.6f});
        engine::Object& line = world.create("SaveNotice", &band);
        line.size = {width, 0};
        line.add<engine::Text>("", 36.0f);
        line_ = band;
        text_ = engine::Ref<engine::Text>(*line.get<engine::Text>());
    }
    line_->setActive(true);
    // Shown first: showing a keyed text looks it up again and would drop the filled part.
    engine::Text* text = text_.get();
    text->setLocalizationKey(shownKey_);
    text->refreshLocalized();
    if (const auto at = text->text.find("{0}"); at != std::string::npos) text->text.replace(at, 3, fill);
    hideAt_ = world.time().realtime + seconds;
}

}  // namespace game
