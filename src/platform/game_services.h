// The phone's game services: whether a player is signed in, activating the service and the two
// sign-ins, and the achievements (unlock, a progress report, their own screen). The desktop has none and
// says so; a recording one serves tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameServices {
  public:
    virtual ~GameServices() = default;
    // False where the platform has no game service: nothing else is asked.
    [[nodiscard]] virtual bool available() const = 0;
    [[nodiscard]] virtual bool signedIn() const = 0;
    virtual void activate() = 0;
    // The platform's general player sign-in and the game service's own; done gets whether it worked.
    virtual void signInPlayer(std::function<void(bool)> done) = 0;
    virtual void signInService(std::function<void(bool)> done) = 0;

    virtual void unlockAchievement(std::string_view /*id*/) {}
    // Percent 0 to 100; the answer is not waited for.
    virtual void reportProgress(std::string_view /*id*/, double /*percent*/) {}
    virtual void showAchievements() {}
};

// What each call was, in order: "activate", "signInPlayer", "signInService", "unlock ID",
// "progress ID 100", "show".
class RecordingGameServices final : public GameServices {
  public:
    bool present = true, playerSignedIn = false;
    std::vector<std::string> calls;

    [[nodiscard]] bool available() const override { return present; }
    [[nodiscard]] bool signedIn() const override { return playerSignedIn; }
    void activate() override { calls.emplace_back("activate"); }
    void signInPlayer(std::function<void(bool)> done) override {
        calls.emplace_back("signInPlayer");
        if (done) done(true);
    }
    void signInService(std::function<void(bool)> done) override {
        calls.emplace_back("signInService");
        if (done) done(true);
    }
    void unlockAchievement(std::string_view id) override { calls.push_back("unlock " + std::string(id)); }
    void reportProgress(std::string_view id, double percent) override;
    void showAchievements() override { calls.emplace_back("show"); }
};

// The desktop build's: unavailable, signs nobody in, reports nothing.
[[nodiscard]] std::unique_ptr<GameServices> makeDesktopGameServices();

}  // namespace platform
