// The few small tables of the window (art recipes, motions): comma separated, header first, # comments.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

using Row = std::map<std::string, std::string>;

// Rows keyed by column name; a row with more cells than the header is logged and skipped, and a table
// lacking one of the `required` columns is logged and read as no rows, so every row holds them.
[[nodiscard]] std::vector<Row> readTable(const std::filesystem::path& file,
                                         std::initializer_list<std::string_view> required = {});

}  // namespace frontend
