// kitchora_headless: the game without a window, driven by commands on standard input.
#include <iostream>

#include "driver.h"
#include "platform/store.h"

#ifdef KITCHORA_HAS_RENDER
#include "frontend/render.h"
#endif

int main() {
    // Under a file-size limit a save write fails and is told, instead of ending the driver.
    platform::ignoreFileSizeSignal();
    tools::Driver driver;
#ifdef KITCHORA_HAS_RENDER
    driver.setShooter(
        [](engine::World& world, const std::string& file, int width, int height, std::string& error) {
            return frontend::renderToPng(world, file, error, width, height);
        });
#endif
    driver.app().boot();
    driver.runAll(std::cin, std::cout);
    // A script with any error answer fails as a whole.
    return driver.failed() ? 1 : 0;
}
