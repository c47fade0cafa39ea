// kitchora: the game in a desktop window, saving to the player's data folder.
#include <cstdio>
#include <exception>

#include "frontend/window.h"
#include "game/app.h"
#include "platform/secret_store.h"
#include "platform/store.h"

int main(int, char**) {
    // Under a file-size limit a save write fails and is told, instead of ending the game.
    platform::ignoreFileSizeSignal();
    // No display: say so before the save folder is touched.
    if (!frontend::checkDisplay()) return 2;
    try {
        game::CloudOptions cloud;
        cloud.secrets = platform::openDesktopSecretStore();
        game::App app(platform::openSqliteStore(platform::defaultStorePath()), game::App::Outside::Desktop,
                      std::move(cloud));
        return frontend::runWindow(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Kitchora stopped: %s\n", e.what());
        return 1;
    }
}
