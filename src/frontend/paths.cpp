// Finds data/ from the program's folder.
#include "frontend/paths.h"

#include <SDL.h>

namespace frontend {

// Climbs from the program's folder to one holding data/fonts, once; later calls get the kept path.
std::filesystem::path dataDir() {
    static const std::filesystem::path found = [] {
        std::error_code ec;
        if (char* base = SDL_GetBasePath()) {
            std::filesystem::path dir(base);
            SDL_free(base);
            for (int up = 0; up < 4 && !dir.empty(); ++up) {
                if (std::filesystem::is_directory(dir / "data" / "fonts", ec)) return dir / "data";
                // The base path ends in a separator, so the first step only drops that: "/a/b/"
                // becomes "/a/b".
                dir = dir.parent_path() == dir ? std::filesystem::path() : dir.parent_path();
            }
        }
        return std::filesystem::path(KITCHORA_SOURCE_DATA_DIR);
    }();
    return found;
}

}  // namespace frontend
