// The phone's game services as the game signs in to them: whether a player is signed in, activating the
// service and the two sign-ins. The desktop has none and says so; a recording one serves tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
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
};

// What each call was, in order: "activate", "signInPlayer", "signInService".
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
};

// The desktop build's: unavailable, signs nobody in.
[[nodiscard]] std::unique_ptr<GameServices> makeDesktopGameServices();

}  // namespace platform
