// Where the game's data folder is.
#pragma once

#include <filesystem>

namespace frontend {

// data/ beside the program or a few folders up from it, else the source tree's.
[[nodiscard]] std::filesystem::path dataDir();

}  // namespace frontend
