// The phone's game services as the achievements use them: unlock, a progress report and their own
// achievements screen. Desktop builds have none, so the default does nothing; tests record the calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameServices {
  public:
    virtual ~GameServices() = default;
    virtual void unlockAchievement(std::string_view /*id*/) {}
    // Percent 0 to 100; the answer is not waited for.
    virtual void reportProgress(std::string_view /*id*/, double /*percent*/) {}
    virtual void showAchievements() {}
};

// One line per call: "unlock ID", "progress ID 100", "show".
class RecordingGameServices final : public GameServices {
  public:
    std::vector<std::string> calls;
    void unlockAchievement(std::string_view id) override { calls.push_back("unlock " + std::string(id)); }
    void reportProgress(std::string_view id, double percent) override;
    void showAchievements() override { calls.emplace_back("show"); }
};

}  // namespace platform
