// No game service on the desktop: every sign-in answers that it did not happen.
#include "platform/game_services.h"

namespace platform {
namespace {

class DesktopGameServices final : public GameServices {
  public:
    [[nodiscard]] bool available() const override { return false; }
    [[nodiscard]] bool signedIn() const override { return false; }
    void activate() override {}
    void signInPlayer(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void signInService(std::function<void(bool)> done) override {
        if (done) done(false);
    }
};

}  // namespace

std::unique_ptr<GameServices> makeDesktopGameServices() {
    return std::make_unique<DesktopGameServices>();
}

}  // namespace platform
