// kitchora: the game in a desktop window, saving to the player's data folder.
#include <cstdio>
#include <exception>
#include <future>
#include <memory>

#include "frontend/paths.h"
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
        // The game reads its save and tables, and the renderer its pictures' recipes, on workers while
        // the window opens: none needs another, and the window takes longest.
        std::future<std::unique_ptr<game::App>> making = std::async(std::launch::async, [] {
            game::CloudOptions cloud;
            cloud.secrets = platform::openDesktopSecretStore();
            return std::make_unique<game::App>(platform::openSqliteStore(platform::defaultStorePath()),
                                               game::App::Outside::Desktop, std::move(cloud));
        });
        std::future<frontend::Renderer::Tables> reading =
            std::async(std::launch::async,
                       [data = frontend::dataDir()] { return frontend::Renderer::Tables::read(data); });
        frontend::OpenWindow window = frontend::OpenWindow::open();
        std::unique_ptr<game::App> app = making.get();
        return frontend::runWindow(*app, window, reading.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Kitchora stopped: %s\n", e.what());
        return 1;
    }
}
