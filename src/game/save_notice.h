// Tells the player once about their save: a later version's save played read-only, an unreadable one
// moved aside, or progress not being saved; a log line and a line of text over every scene.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"
#include "engine/world.h"
#include "platform/store.h"

namespace game {

class SaveNotice final : public engine::FrameSystem {
  public:
    SaveNotice() = default;
    ~SaveNotice() override;
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    // Starts looking at the store's finding and notices once a frame, and retries its waiting changes.
    void watch(platform::Store& store, engine::World& world);
    void tick(engine::World& world) override;

    // The text key of the last notice shown; empty while none was needed.
    [[nodiscard]] const std::string& shownKey() const noexcept { return shownKey_; }

    static constexpr double kShownSeconds = 5;
    // A finding at start says more (where a copy was kept): longer to read.
    static constexpr double kFindingSeconds = 12;
    // Changes that wait (a lock held elsewhere, a full disk) are tried again this often, never waiting.
    static constexpr double kRetrySeconds = 1;
    // Of the design width, for the line's wrapping.
    static constexpr float kWidthShare = 0.66f;

  private:
    // Shows the key's text, "{0}" replaced by fill, for that long.
    void show(engine::World& world, std::string key, const std::string& fill, double seconds);

    platform::Store* store_ = nullptr;
    engine::World* world_ = nullptr;
    engine::Ref<engine::Object> line_;  // the band; the text is its child
    engine::Ref<engine::Text> text_;
    double hideAt_ = 0;
    double retryAt_ = 0;
    std::string shownKey_;
    bool finding_ = false;  // the line shows a finding
};

}  // namespace game
