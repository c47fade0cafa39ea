// Tells the player once when progress is not being saved: a log line and a line of text over every scene.
#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/store.h"

namespace game {

class SaveNotice final : public engine::FrameSystem {
  public:
    SaveNotice() = default;
    ~SaveNotice() override;
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    // Starts looking at the store's notice once a frame.
    void watch(platform::Store& store, engine::World& world);
    void tick(engine::World& world) override;

    // The text key of the last notice shown; empty while none was needed.
    [[nodiscard]] const std::string& shownKey() const noexcept { return shownKey_; }

    static constexpr double kShownSeconds = 5;

  private:
    platform::Store* store_ = nullptr;
    engine::World* world_ = nullptr;
    engine::Ref<engine::Object> line_;
    double hideAt_ = 0;
    std::string shownKey_;
};

}  // namespace game
