// SQLite save store (placeholder until the durable store lands: falls back to memory).
#include <cstdlib>

#include "engine/log.h"
#include "platform/store.h"

namespace platform {

std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file) {
    engine::log::warn("save store on disk not built yet; ", file.string(), " is not used");
    return makeMemoryStore();
}

std::filesystem::path defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "kitchora" / "save.db";
}

}  // namespace platform
