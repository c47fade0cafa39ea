// The bound outside services of the settings, the version check and the picture loader.
#include "game/map/shell_services.h"

#include <fstream>

#include "platform/downloads.h"

namespace game {

bool PictureFiles::adopt(std::string_view, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    // A file that is short or can't be opened yields fewer than eight bytes; gcount limits the
    // view to what was read.
    return platform::pictureFormat(std::string_view(head, static_cast<std::size_t>(in.gcount()))) !=
           platform::PictureFormat::None;
}

namespace shell {
namespace {

WindowControl fixedScreen;
PictureFiles checkedFiles;

struct Bound {
    ShellServices services;
    HookSlot<AccountScreenHook> account;
};

Bound& bound() {
    static Bound b;
    return b;
}

}  // namespace

void bind(const ShellServices& services) {
    // Replaces the whole set, including a window or pictures set singly before; the account hook
    // is kept apart and stays.
    bound().services = services;
}

platform::HttpClient* http() {
    return bound().services.http;
}

bool online() {
    return http() != nullptr;
}

std::string contentLink(std::string_view relative) {
    const std::string& base = bound().services.contentServer;
    // An empty result means there is nothing to download from.
    if (!online() || base.empty()) return {};
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    std::string link = base;
    while (!link.empty() && link.back() == '/') link.pop_back();
    // Slashes are trimmed on both sides first, so a base ending in "/" and "/a/b.png" join with a
    // single slash.
    return link + "/" + std::string(relative);
}

const std::filesystem::path& dataFolder() {
    return bound().services.dataFolder;
}

WindowControl& window() {
    WindowControl* w = bound().services.window;
    return w ? *w : fixedScreen;
}

PictureFiles& pictures() {
    PictureFiles* p = bound().services.pictures;
    return p ? *p : checkedFiles;
}

platform::Localization* localization() {
    return bound().services.localization;
}

void setWindow(WindowControl* window) {
    bound().services.window = window;
}

void setPictures(PictureFiles* pictures) {
    bound().services.pictures = pictures;
}

void setAccountScreen(AccountScreenHook* hook) {
    bound().account.set(hook);
}

AccountScreenHook* accountScreen() {
    return bound().account.get();
}

}  // namespace shell
}  // namespace game
