// kitchora_headless: the game without a window, driven by commands on standard input.
#include <cstdlib>
#include <iostream>

#include "driver.h"
#include "platform/store.h"

#ifdef KITCHORA_SHOT_MODULE
#include <filesystem>

#include "frontend/render.h"
#include "platform/shared_library.h"

namespace {

// Opens the renderer module beside this program on the first shot; SDL is loaded only then.
bool shoot(engine::World& world, const std::string& file, int width, int height, std::string& error) {
    static platform::SharedLibrary module(
        {(std::filesystem::read_symlink("/proc/self/exe").parent_path() / KITCHORA_SHOT_MODULE).c_str()},
        "the renderer");
    static decltype(&kitchoraRenderToPng) render = nullptr;
    if (!render && !module.find(render, "kitchoraRenderToPng")) {
        error = "cannot load the renderer: " + module.problem();
        return false;
    }
    return render(world, file, error, width, height);
}

}  // namespace
#endif

int main() {
    // Under a file-size limit a save write fails and is told, instead of ending the driver.
    platform::ignoreFileSizeSignal();
    tools::Driver driver(tools::Driver::Start::Deferred);
#ifdef KITCHORA_SHOT_MODULE
    driver.setShooter(shoot);
#endif
    driver.runAll(std::cin, std::cout);
    // A script with any error answer fails as a whole.
    const int status = driver.failed() ? 1 : 0;
    // A game in memory is left to the system to take down: nothing of it is saved, and its teardown
    // would cost as much as a short script.
    if (driver.holdsNothingToSave()) {
        std::cout.flush();
        std::_Exit(status);
    }
    return status;
}
