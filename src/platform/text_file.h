// A whole file read into a string in one go, sized from the file first.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// False when the file cannot be opened or read; `text` is then left empty.
[[nodiscard]] bool readTextFile(const std::filesystem::path& file, std::string& text);

}  // namespace platform
