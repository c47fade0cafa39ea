// What the settings, the version check and the picture loader need of the outside world: the HTTP
// client for downloads, the persistent data folder, the window, the decoder of downloaded pictures and
// the account screen. App binds them once (tests bind their own); unbound, the game is offline, keeps
// no files, has no window and no account screen, and every feature goes on quietly.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/world.h"
#include "game/state/services.h"
#include "platform/http_client.h"
#include "platform/localization.h"

namespace game {

// The desktop window (full screen and size); the defaults stand for a screen the game cannot change.
class WindowControl {
  public:
    virtual ~WindowControl() = default;
    [[nodiscard]] virtual bool isFullScreen() const { return false; }
    // Full screen at the display's native size.
    virtual void setFullScreen() {}
    virtual void setWindowed(int /*width*/, int /*height*/) {}
    [[nodiscard]] virtual int nativeWidth() const { return 0; }
    [[nodiscard]] virtual int nativeHeight() const { return 0; }
    [[nodiscard]] virtual int windowWidth() const { return 0; }
    virtual void quit() {}
};

// Turns a downloaded picture file into a picture a screen element can show under `sprite`. The window
// decodes it; without one a file is taken when its first bytes are those of a PNG or JPEG picture.
class PictureFiles {
  public:
    virtual ~PictureFiles() = default;
    virtual bool adopt(std::string_view sprite, const std::filesystem::path& file);
};

// The account screen of the map (its e-mail sign-in and sign-out panels), bound by that screen.
class AccountScreenHook : public SceneHook {
  public:
    virtual void StartPlayfabLogin() {}
    virtual void StartPlayfabLogout() {}
};

struct ShellServices {
    platform::HttpClient* http = nullptr;  // null: offline
    // The address of the content folder the version table and pictures come from ("ContentServer");
    // set only together with http.
    std::string contentServer;
    std::filesystem::path dataFolder;  // empty: nothing is kept on disk
    WindowControl* window = nullptr;
    PictureFiles* pictures = nullptr;
    platform::Localization* localization = nullptr;  // the language choice
};

namespace shell {

void bind(const ShellServices& services);
// Null while offline.
[[nodiscard]] platform::HttpClient* http();
// The internet reachability check: an HTTP client is bound.
[[nodiscard]] bool online();
// The link of a file of the content folder (relative to it); empty while offline.
[[nodiscard]] std::string contentLink(std::string_view relative);
[[nodiscard]] const std::filesystem::path& dataFolder();
[[nodiscard]] WindowControl& window();
[[nodiscard]] PictureFiles& pictures();
[[nodiscard]] platform::Localization* localization();
void setWindow(WindowControl* window);
void setPictures(PictureFiles* pictures);

void setAccountScreen(AccountScreenHook* hook);
[[nodiscard]] AccountScreenHook* accountScreen();

// Hands the bound client's answers to their callers once a frame.
class Deliveries final : public engine::FrameSystem {
  public:
    void tick(engine::World&) override {
        if (platform::HttpClient* client = http()) client->deliver();
    }
};

}  // namespace shell
}  // namespace game
