// The few small tables of the window (art recipes, motions): comma separated, header first, # comments.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace frontend {

using Row = std::map<std::string, std::string>;

// Rows keyed by column name; a row with more cells than the header is logged and skipped.
[[nodiscard]] std::vector<Row> readTable(const std::filesystem::path& file);

}  // namespace frontend
