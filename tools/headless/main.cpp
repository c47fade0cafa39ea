// kitchora_headless: the game without a window, driven by commands on standard input.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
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
        "renderer");
    static decltype(&kitchoraRenderToPng) render = nullptr;
    if (!render && !module.find(render, "kitchoraRenderToPng")) {
        error = "cannot load the renderer: " + module.problem();
        return false;
    }
    return render(world, file, error, width, height);
}

}  // namespace
#endif

namespace {

// The heap in huge pages where the system gives them on request: a level's scenes take some megabytes in
// small pieces, and taking them from the system 4 KB at a time cost about a sixth of a busy level's run.
// The heap grows once by a room larger than a level's scenes take, kept when freed, and that room is
// asked for in huge pages; where the system has none, nothing changes.
void heapInHugePages() {
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    constexpr std::size_t kRoom = std::size_t{48} << 20;
    if (mallopt(M_TOP_PAD, static_cast<int>(kRoom)) == 0 ||
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(kRoom)) == 0)
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Small blocks come from the heap itself; a few are enough for it to grow by the room.
    std::array<void*, 64> blocks{};
    std::size_t taken = 0;
    while (taken < blocks.size() && reinterpret_cast<std::uintptr_t>(sbrk(0)) == before)
        blocks[taken++] = std::malloc(std::size_t{32} << 10);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    for (std::size_t i = 0; i < taken; ++i) std::free(blocks[i]);
    const std::uintptr_t from = (before + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = after & ~(kHuge - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

int main() {
    heapInHugePages();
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
